#pragma once
// The scene: owns every scene object, the frame clock, the timers, routines and tweens, and the
// component factory, and runs the frame:
//   frame-start hooks (input) → Start of components created in earlier frames → the fixed steps
//   the game clock owes (each: fixed-step hooks, then FixedUpdate) → Update → routines →
//   timers and tweens → LateUpdate → destruction of what was destroyed → end-of-frame hooks
//   (render, save flush).
// Components run in creation order. Walking is safe while the tree changes: what is created
// during a frame first runs in the next one, and what is destroyed gets no call from then on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ComponentFactory.h"
#include "engine/core/SceneObject.h"
#include "engine/time/Clock.h"
#include "engine/time/Routines.h"
#include "engine/time/Timers.h"
#include "engine/time/Tweens.h"

namespace engine {

class SceneTemplate;
struct TemplateNode;

class Scene {
  public:
    Scene();
    // Destroys every object (OnDisable and OnDestroy run) before the clock and schedulers go.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object, last among the parent's children (or the roots).
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
    // The object and its subtree stop at once (OnDisable; their timers, routines and tweens
    // are cancelled) and are freed at the end of the frame (OnDestroy). Repeats are harmless.
    void Destroy(SceneObject* object);
    void Destroy(Component* component);

    // A copy of the template's tree under `parent` (a root when nullptr). Components are made
    // through the factory and configured with their settings; Awake runs once the whole tree
    // exists. An unknown type logs a warning and its node is made without it.
    SceneObject* Instantiate(const SceneTemplate& tmpl, SceneObject* parent = nullptr);

    // A live object by id; nullptr once destroyed.
    SceneObject* FindObject(ObjectId id) const;
    // The first object active in the hierarchy with that name, roots and subtrees in pre-order.
    SceneObject* Find(std::string_view name) const;
    // A root object by name, inactive included.
    SceneObject* FindRoot(std::string_view name) const;
    const std::vector<SceneObject*>& Roots() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // The first live component of type T in creation order (on an object active in the
    // hierarchy unless includeInactive): how a single-instance manager finds an existing one.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& [c, t] : OfType<T>())
            if (Eligible(*c, includeInactive)) return static_cast<T*>(t);
        return nullptr;
    }
    // Changes whenever a component is added or freed: a list of components found by a search
    // (includeInactive) holds the same components while this stays.
    std::uint64_t ComponentsVersion() const { return componentsVersion_; }
    // Changes whenever a component is added, destroyed, switched on or off, its object's
    // activity in the hierarchy changes or an object moves to another parent: which components
    // are live (enabled, on an active object, not destroyed) and where they hang stay the same
    // while this does.
    std::uint64_t LiveVersion() const { return liveVersion_; }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& [c, t] : OfType<T>())
            if (Eligible(*c, includeInactive)) out.push_back(static_cast<T*>(t));
        return out;
    }

    // Runs one frame of `realDelta` seconds of real time.
    void RunFrame(double realDelta);
    // Inside RunFrame.
    bool InFrame() const { return inFrame_; }

    // Tells every awake component (OnApplicationPause); the host stops running frames itself.
    void Pause(bool paused);
    bool IsPaused() const { return paused_; }

    using HookId = std::uint64_t;
    // Hooks run in the order added; removing one from inside a hook is safe.
    HookId AddFrameStartHook(std::function<void()> hook);
    HookId AddFixedStepHook(std::function<void(double fixedDelta)> hook);
    HookId AddEndOfFrameHook(std::function<void()> hook);
    void RemoveHook(HookId id);

    Clock& GetClock() { return clock_; }
    const Clock& GetClock() const { return clock_; }
    Timers& GetTimers() { return *timers_; }
    Routines& GetRoutines() { return *routines_; }
    Tweens& GetTweens() { return *tweens_; }
    ComponentFactory& GetFactory() { return factory_; }

  private:
    friend class SceneObject;
    friend class Component;

    struct Hook {
        HookId id;
        std::function<void(double)> fn;
        bool removed = false;
    };

    // Every component that is a T, in creation order, each with its T pointer: looked for again
    // only after components came or went, so a search per frame does not test every component.
    using Typed = std::vector<std::pair<Component*, void*>>;
    template <class T>
    const Typed& OfType() const {
        TypedList& list = typed_[std::type_index(typeid(T))];
        if (list.version != componentsVersion_) {
            list.items.clear();
            for (Component* c : components_)
                if (auto* t = dynamic_cast<T*>(c))
                    list.items.push_back({c, const_cast<void*>(static_cast<const void*>(t))});
            list.version = componentsVersion_;
        }
        return list.items;
    }
    static bool Eligible(const Component& c, bool includeInactive) {
        return !c.destroyed_ && (includeInactive || c.object_->ActiveInHierarchy());
    }
    // Calls that the objects and components forward here.
    void AttachComponent(SceneObject& object, Component& component, bool wake);
    void OnActiveChanged(SceneObject& object);
    void OnEnabledChanged(Component& component);
    void SetParentOf(SceneObject& object, SceneObject* parent, bool worldPositionStays);
    // Brings a component's Awake/OnEnable/OnDisable in line with its state.
    void Sync(Component& component);
    void RefreshHierarchy(SceneObject& object, std::vector<Component*>& touched);
    void CancelBound(const std::unordered_set<ObjectId>& ids);
    void CancelAllBound();
    void TearDown();
    SceneObject* Build(const TemplateNode& node, SceneObject* parent,
                       std::vector<Component*>& made);
    void RunStarts();
    void RunFixedSteps();
    template <class Fn>
    void ForEachRunnable(int phase, Fn&& fn);
    void FlushDestroyed();
    using HookList = std::vector<std::unique_ptr<Hook>>;
    void RunHooks(HookList& hooks, double arg);
    HookId AddHook(HookList& hooks, std::function<void(double)> fn);

    Clock clock_;
    std::unique_ptr<Timers> timers_;
    std::unique_ptr<Routines> routines_;
    std::unique_ptr<Tweens> tweens_;
    ComponentFactory factory_;

    std::unordered_map<ObjectId, std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> components_;   // creation order; destroyed ones removed at flush
    std::uint64_t componentsVersion_ = 0;  // counts the changes of components_
    std::uint64_t liveVersion_ = 0;        // LiveVersion()
    struct TypedList {
        std::uint64_t version = ~std::uint64_t{0};
        Typed items;
    };
    mutable std::unordered_map<std::type_index, TypedList> typed_;
    std::vector<Component*> unstarted_;
    // Per frame call (fixed step, update, late update), in creation order: the started
    // components that override it, as far as the scene has found out.
    std::vector<Component*> running_[3];
    std::vector<ObjectId> doomedObjects_;  // roots of destroyed subtrees
    std::vector<Component*> doomedComponents_;
    HookList frameStartHooks_, fixedHooks_, endOfFrameHooks_;
    HookId nextHook_ = 1;
    bool inFrame_ = false;
    bool paused_ = false;
};

}  // namespace engine
