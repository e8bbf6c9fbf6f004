#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (SceneObject* child : root.Children()) CollectSubtree(*child, out);
}

// OnDestroy may destroy more; this many rounds is far beyond any real cascade.
constexpr int kMaxFlushRounds = 64;

}  // namespace

Scene::Scene()
    : timers_(std::make_unique<Timers>(clock_)),
      routines_(std::make_unique<Routines>(clock_)),
      tweens_(std::make_unique<Tweens>(clock_)) {}

Scene::~Scene() {
    TearDown();
    // Whatever OnDestroy made while the scene closed goes the ordinary way.
    for (int round = 0; round < kMaxFlushRounds && !objects_.empty(); ++round) {
        std::vector<SceneObject*> roots = roots_;
        for (SceneObject* root : roots) Destroy(root);
        FlushDestroyed();
    }
    // Routines first: their frames may hold handles into the other schedulers.
    routines_->StopEverything();
    routines_.reset();
    tweens_->KillAll();
    tweens_.reset();
    timers_.reset();
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    if (parent && &parent->GetScene() != this) {
        log::Error(fmt::format("CreateObject \"{}\": the parent belongs to another scene", name));
        parent = nullptr;
    }
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* obj = owned.get();
    objects_.emplace(obj->Id(), std::move(owned));
    if (parent) {
        obj->parent_ = parent;
        parent->children_.push_back(obj);
        obj->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    if (parent && parent->destroyed_) {
        // It would outlive its parent by a frame; it goes with it instead.
        log::Warning(
            fmt::format("CreateObject \"{}\" under destroyed \"{}\"", obj->Name(), parent->Name()));
        Destroy(obj);
    }
    return obj;
}

void Scene::AttachComponent(SceneObject& object, Component& component, bool wake) {
    component.createdFrame_ = clock_.FrameCount();
    components_.push_back(&component);
    ++componentsVersion_;
    ++liveVersion_;
    if (object.destroyed_) {
        component.destroyed_ = true;
        ++liveVersion_;
        return;
    }
    if (wake) Sync(component);
}

// Brings one component in line with its flags; repeating the call without a flag change does
// nothing. A component on an active object gets Awake once, even while disabled, and OnEnable and
// OnDisable then follow each change of want.
void Scene::Sync(Component& c) {
    if (!c.destroyed_ && c.object_->activeInHierarchy_ && !c.awoken_) {
        // Set before the call, so an Awake that re-enters Sync by changing its own enabled state
        // is not run twice.
        c.awoken_ = true;
        c.Awake();
    }
    // Worked out after Awake, which may itself have disabled or destroyed the component.
    const bool want = !c.destroyed_ && c.object_->activeInHierarchy_ && c.enabled_ && c.awoken_;
    if (want && !c.live_) {
        c.live_ = true;
        // Only enabled components wait for their Start: the many inactive parts of a scene
        // (level models, pooled figures) cost nothing per frame.
        if (!c.started_ && !c.awaitingStart_) {
            // The flag keeps one entry per component: enabling, disabling and enabling again
            // before Start must not queue it twice.
            c.awaitingStart_ = true;
            unstarted_.push_back(&c);
        }
        c.OnEnable();
    } else if (!want && c.live_) {
        c.live_ = false;
        c.OnDisable();
    }
}

void Scene::OnEnabledChanged(Component& component) {
    ++liveVersion_;
    if (!component.destroyed_) Sync(component);
}

void Scene::RefreshHierarchy(SceneObject& object, std::vector<Component*>& touched) {
    const bool parentActive = object.parent_ ? object.parent_->activeInHierarchy_ : true;
    const bool now = object.active_ && parentActive;
    if (now == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = now;
    ++liveVersion_;
    for (auto& c : object.components_) touched.push_back(c.get());
    for (SceneObject* child : object.children_) RefreshHierarchy(*child, touched);
}

void Scene::OnActiveChanged(SceneObject& object) {
    std::vector<Component*> touched;
    RefreshHierarchy(object, touched);
    // Flags first, calls after, so every hook sees the whole subtree in its new state.
    for (Component* c : touched) {
        if (c->destroyed_) continue;
        // Only deactivation gets here. OnEnabledChanged calls Sync alone, so disabling a component
        // does not stop its routines by this path.
        if (!c->object_->activeInHierarchy_) routines_->StopAll(c->id_);
        Sync(*c);
    }
}

void Scene::SetParentOf(SceneObject& object, SceneObject* parent, bool worldPositionStays) {
    if (parent == object.parent_) return;
    if (object.destroyed_) {
        log::Error(fmt::format("SetParent: \"{}\" is destroyed", object.Name()));
        return;
    }
    if (parent && (parent == &object || parent->IsChildOf(object))) {
        log::Error(fmt::format("SetParent: \"{}\" cannot go under \"{}\", its own descendant",
                               object.Name(), parent->Name()));
        return;
    }
    if (parent && (parent->destroyed_ || &parent->GetScene() != this)) {
        log::Error(
            fmt::format("SetParent: \"{}\" cannot go under \"{}\"", object.Name(), parent->Name()));
        return;
    }
    Transform& t = object.transform_;
    const Vec3 position = t.Position();
    const Quat rotation = t.Rotation();
    const Vec3 scale = t.LossyScale();

    auto& oldSiblings = object.parent_ ? object.parent_->children_ : roots_;
    std::erase(oldSiblings, &object);
    object.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&object);
    t.ParentChanged();
    ++liveVersion_;

    if (worldPositionStays) {
        t.SetPosition(position);
        t.SetRotation(rotation);
        const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3::One();
        auto divide = [](float s, float p, float keep) { return p != 0.0f ? s / p : keep; };
        const Vec3 local = t.LocalScale();
        t.SetLocalScale({divide(scale.x, parentScale.x, local.x),
                         divide(scale.y, parentScale.y, local.y),
                         divide(scale.z, parentScale.z, local.z)});
    }
    OnActiveChanged(object);
}

void Scene::CancelBound(const std::unordered_set<ObjectId>& ids) {
    timers_->CancelAll(ids);
    routines_->StopAll(ids);
    tweens_->KillByTargets(ids);
}

void Scene::CancelAllBound() {
    timers_->CancelAllBound();
    routines_->StopAllBound();
    tweens_->KillAllBound();
}

// The scene closing: every root destroyed, with the same calls in the same order as destroying
// them one by one (OnDisable root by root, then OnDestroy), but without the per-root sets and
// list edits that keep a living scene consistent, which cost a whole station tens of
// milliseconds.
void Scene::TearDown() {
    if (objects_.empty()) return;
    // Ids only grow: everything here is older than this one.
    const ObjectId fence = ObjectId::Next();
    std::vector<SceneObject*> all;
    all.reserve(objects_.size());
    for (SceneObject* root : roots_) CollectSubtree(*root, all);
    std::vector<Component*> stopping;
    for (SceneObject* o : all) {
        o->destroyed_ = true;
        for (auto& c : o->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                ++liveVersion_;
                stopping.push_back(c.get());
            }
    }
    // Every owner of a bound timer, routine or tween is in the scene, so all of them go.
    CancelAllBound();
    for (Component* c : stopping) Sync(*c);
    CancelAllBound();

    std::vector<Component*> loose = std::move(doomedComponents_);
    doomedComponents_.clear();
    auto notify = [](Component& c) {
        if (c.awoken_ && !c.destroyNotified_) {
            c.destroyNotified_ = true;
            c.OnDestroy();
        }
    };
    for (Component* c : loose) notify(*c);
    // Subtrees destroyed before the closing first, as a flush would take them.
    std::vector<SceneObject*> pending;
    for (ObjectId id : doomedObjects_)
        if (auto it = objects_.find(id); it != objects_.end()) CollectSubtree(*it->second, pending);
    for (SceneObject* o : pending)
        for (std::size_t i = 0; i < o->components_.size(); ++i) notify(*o->components_[i]);
    for (SceneObject* o : all)
        for (std::size_t i = 0; i < o->components_.size(); ++i) notify(*o->components_[i]);
    CancelAllBound();

    // Collected again: OnDestroy may have added (already doomed) children. Objects it made
    // elsewhere are newer than the fence and stay for the ordinary destruction.
    all.clear();
    std::vector<SceneObject*> old;
    for (SceneObject* root : roots_)
        if (root->Id() < fence) old.push_back(root);
    std::erase_if(roots_, [fence](const SceneObject* r) { return r->Id() < fence; });
    for (SceneObject* root : old) CollectSubtree(*root, all);
    auto gone = [](const Component* c) { return c && c->object_->destroyed_; };
    std::erase_if(doomedComponents_, gone);
    std::erase_if(components_, gone);
    ++componentsVersion_;
    ++liveVersion_;
    std::erase_if(unstarted_, gone);
    for (auto& list : running_) std::erase_if(list, gone);
    // Children first, so no freed object is ever reached through a parent.
    for (auto it = all.rbegin(); it != all.rend(); ++it) objects_.erase((*it)->Id());
}

void Scene::Destroy(SceneObject* object) {
    if (!object || object->destroyed_ || &object->GetScene() != this) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(*object, subtree);
    std::vector<Component*> stopping;
    for (SceneObject* o : subtree) {
        if (o->destroyed_) continue;  // destroyed on its own earlier; already queued
        o->destroyed_ = true;
        for (auto& c : o->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                ++liveVersion_;
                stopping.push_back(c.get());
            }
    }
    doomedObjects_.push_back(object->Id());
    std::unordered_set<ObjectId> ids;
    for (SceneObject* o : subtree) ids.insert(o->id_);
    for (Component* c : stopping) ids.insert(c->id_);
    // Before OnDisable, so nothing bound to the subtree fires from it, and again after, for
    // what OnDisable itself started.
    CancelBound(ids);
    for (Component* c : stopping) Sync(*c);
    CancelBound(ids);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroyed_ || &component->GetScene() != this) return;
    component->destroyed_ = true;
    ++liveVersion_;
    doomedComponents_.push_back(component);
    CancelBound({component->id_});
    Sync(*component);
    CancelBound({component->id_});
}

void Scene::FlushDestroyed() {
    for (int round = 0; round < kMaxFlushRounds; ++round) {
        if (doomedComponents_.empty() && doomedObjects_.empty()) return;
        std::vector<Component*> loose = std::move(doomedComponents_);
        std::vector<ObjectId> roots = std::move(doomedObjects_);
        doomedComponents_.clear();
        doomedObjects_.clear();

        auto notify = [](Component& c) {
            if (c.awoken_ && !c.destroyNotified_) {
                c.destroyNotified_ = true;
                c.OnDestroy();
            }
        };
        for (Component* c : loose) notify(*c);
        for (ObjectId id : roots) {
            auto it = objects_.find(id);
            if (it == objects_.end()) continue;
            std::vector<SceneObject*> subtree;
            CollectSubtree(*it->second, subtree);
            for (SceneObject* o : subtree)
                for (std::size_t i = 0; i < o->components_.size(); ++i) notify(*o->components_[i]);
        }

        // Collected again: OnDestroy may have added (already doomed) children.
        std::unordered_set<const Component*> freed(loose.begin(), loose.end());
        std::vector<SceneObject*> dying;
        std::unordered_set<const SceneObject*> seen;
        for (ObjectId id : roots) {
            auto it = objects_.find(id);
            if (it == objects_.end() || seen.count(it->second.get())) continue;
            std::vector<SceneObject*> subtree;
            CollectSubtree(*it->second, subtree);
            for (SceneObject* o : subtree) {
                // A root destroyed on its own and again with an ancestor is freed once.
                if (!seen.insert(o).second) continue;
                dying.push_back(o);
                for (auto& c : o->components_) freed.insert(c.get());
            }
            SceneObject* root = it->second.get();
            std::erase(root->parent_ ? root->parent_->children_ : roots_, root);
            root->parent_ = nullptr;
            root->transform_.ParentChanged();
        }
        // OnDestroy may have started timers or tweens on what is about to be freed.
        std::unordered_set<ObjectId> ids;
        for (SceneObject* o : dying) ids.insert(o->Id());
        for (const Component* c : freed) ids.insert(c->Id());
        CancelBound(ids);

        auto gone = [&freed](Component* c) { return freed.count(c) != 0; };
        std::erase_if(components_, gone);
        ++componentsVersion_;
        ++liveVersion_;
        std::erase_if(unstarted_, gone);
        for (auto& list : running_) std::erase_if(list, gone);
        for (Component* c : loose) {
            auto& list = c->object_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Children first, so no freed object is ever reached through a parent.
        for (auto it = dying.rbegin(); it != dying.rend(); ++it) objects_.erase((*it)->Id());
    }
    log::Error("Scene: destruction did not settle; objects destroyed by OnDestroy in a loop");
}

SceneObject* Scene::Instantiate(const SceneTemplate& tmpl, SceneObject* parent) {
    std::vector<Component*> made;
    SceneObject* root = Build(tmpl.Root(), parent, made);
    // Wake only once the whole tree exists, so Awake can search it.
    for (Component* c : made)
        if (!c->destroyed_) Sync(*c);
    return root;
}

// A node's components enter made before those of its children, so Instantiate wakes parents first.
SceneObject* Scene::Build(const TemplateNode& node, SceneObject* parent,
                          std::vector<Component*>& made) {
    SceneObject* obj = CreateObject(node.name, parent);
    obj->tag_ = node.tag;
    obj->layer_ = node.layer;
    obj->active_ = node.active;
    obj->activeInHierarchy_ = node.active && (parent ? parent->activeInHierarchy_ : true);
    obj->transform_.SetLocalPosition(node.position);
    obj->transform_.SetLocalEuler(node.rotation);
    obj->transform_.SetLocalScale(node.scale);
    for (const TemplateComponent& entry : node.components) {
        std::unique_ptr<Component> owned = factory_.Create(entry.type);
        if (!owned) {
            log::Warning(fmt::format("Scene template: unknown component type \"{}\" on \"{}\"",
                                     entry.type, node.name));
            continue;
        }
        Component& c = *owned;
        c.object_ = obj;
        obj->components_.push_back(std::move(owned));
        AttachComponent(*obj, c, false);
        // Configure comes before Awake, which waits until Instantiate has the whole tree.
        c.Configure(entry.settings);
        made.push_back(&c);
    }
    for (const TemplateNode& child : node.children) Build(child, obj, made);
    return obj;
}

SceneObject* Scene::FindObject(ObjectId id) const {
    auto it = objects_.find(id);
    return it == objects_.end() || it->second->destroyed_ ? nullptr : it->second.get();
}

SceneObject* Scene::Find(std::string_view name) const {
    SceneObject* found = nullptr;
    for (SceneObject* root : roots_) {
        root->VisitUntil(false, [&](const SceneObject& o) {
            if (o.Name() != name) return false;
            found = const_cast<SceneObject*>(&o);
            return true;
        });
        if (found) return found;
    }
    return nullptr;
}

SceneObject* Scene::FindRoot(std::string_view name) const {
    for (SceneObject* root : roots_)
        if (!root->destroyed_ && root->Name() == name) return root;
    return nullptr;
}

// Starts come before the updates, so a component's Start precedes its first FixedUpdate and
// Update, possibly in the same frame. Routines, timers and tweens advance between Update and
// LateUpdate, so LateUpdate can react to what they changed.
void Scene::RunFrame(double realDelta) {
    // A nested frame would free components and trim lists that the outer frame's loops are still
    // walking.
    if (inFrame_) {
        log::Error("Scene: RunFrame called from inside a frame");
        return;
    }
    inFrame_ = true;
    clock_.BeginFrame(realDelta);
    RunHooks(frameStartHooks_, 0.0);
    RunStarts();
    RunFixedSteps();
    const float dt = static_cast<float>(clock_.DeltaTime());
    ForEachRunnable(1, [dt](Component& c) { c.Update(dt); });
    routines_->Resume();
    timers_->Advance();
    tweens_->Advance();
    ForEachRunnable(2, [dt](Component& c) { c.LateUpdate(dt); });
    FlushDestroyed();
    RunHooks(endOfFrameHooks_, 0.0);
    inFrame_ = false;
}

template <class Fn>
void Scene::ForEachRunnable(int phase, Fn&& fn) {
    // By index over the count at the start: components started meanwhile wait for next frame.
    // Only started ones are listed, so the inactive parts of a scene cost nothing here, and a
    // component found not to override this call leaves the list after its first visit.
    std::vector<Component*>& list = running_[phase];
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << phase);
    bool dropped = false;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c->live_ || c->destroyed_) continue;
        fn(*c);
        dropped |= (c->idlePhases_ & bit) != 0;
    }
    if (dropped)
        std::erase_if(list, [bit](const Component* c) { return (c->idlePhases_ & bit) != 0; });
}

void Scene::RunStarts() {
    const std::uint64_t frame = clock_.FrameCount();
    const std::size_t count = unstarted_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = unstarted_[i];
        if (!c) continue;
        if (c->destroyed_ || c->started_ || !c->live_) {
            // A disabled one queues again when it is enabled.
            c->awaitingStart_ = false;
            unstarted_[i] = nullptr;
            continue;
        }
        if (c->createdFrame_ >= frame) continue;
        c->started_ = true;
        c->awaitingStart_ = false;
        unstarted_[i] = nullptr;
        // From now on it runs every frame it is enabled, in creation order.
        for (auto& list : running_) {
            auto at = std::upper_bound(
                list.begin(), list.end(), c,
                [](const Component* a, const Component* b) { return a->id_ < b->id_; });
            list.insert(at, c);
        }
        c->Start();
    }
    std::erase(unstarted_, nullptr);
}

void Scene::RunFixedSteps() {
    const int steps = clock_.FixedStepsThisFrame();
    const float fdt = static_cast<float>(Clock::kFixedStep);
    // Hooks and FixedUpdate alternate, so with 3 steps each round of FixedUpdate follows a hook
    // run for its own step; with 0 steps neither is called.
    for (int s = 0; s < steps; ++s) {
        RunHooks(fixedHooks_, Clock::kFixedStep);
        ForEachRunnable(0, [fdt](Component& c) { c.FixedUpdate(fdt); });
    }
}

void Scene::Pause(bool paused) {
    paused_ = paused;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        // Disabled components are told too, as long as they have woken and their object is active.
        if (!c->destroyed_ && c->awoken_ && c->object_->activeInHierarchy_)
            c->OnApplicationPause(paused);
    }
}

Scene::HookId Scene::AddHook(HookList& hooks, std::function<void(double)> fn) {
    auto hook = std::make_unique<Hook>();
    // One counter serves the three lists, so an id alone is enough for RemoveHook.
    hook->id = nextHook_++;
    hook->fn = std::move(fn);
    HookId id = hook->id;
    hooks.push_back(std::move(hook));
    return id;
}

Scene::HookId Scene::AddFrameStartHook(std::function<void()> hook) {
    return AddHook(frameStartHooks_, [h = std::move(hook)](double) { h(); });
}

Scene::HookId Scene::AddFixedStepHook(std::function<void(double)> hook) {
    return AddHook(fixedHooks_, std::move(hook));
}

Scene::HookId Scene::AddEndOfFrameHook(std::function<void()> hook) {
    return AddHook(endOfFrameHooks_, [h = std::move(hook)](double) { h(); });
}

// Only marks the hook: erasing here would disturb a RunHooks loop in progress or destroy the
// function that is making this call. An unknown id has no effect.
void Scene::RemoveHook(HookId id) {
    for (HookList* list : {&frameStartHooks_, &fixedHooks_, &endOfFrameHooks_})
        for (auto& h : *list)
            if (h->id == id) h->removed = true;
}

void Scene::RunHooks(HookList& hooks, double arg) {
    // Hooks added by a hook lie beyond count and first run next time.
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        Hook* h = hooks[i].get();  // stable while the list grows
        if (!h->removed && h->fn) h->fn(arg);
    }
    std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return h->removed; });
}

}  // namespace engine
