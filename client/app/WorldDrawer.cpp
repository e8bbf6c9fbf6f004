/*
 * Draws the 3D diorama of a scene and runs the particle effects tied to its objects. UpdateEffects
 * matches effect objects to particle systems and steps them; Draw then works out pose and vehicle
 * corrections, submits the scene's meshes with them applied, renders, and puts the world's
 * particles on top. Effects inside a canvas are stepped here too, but handed out through UiEffects
 * instead. Effect candidates, mesh looks and animation start times are kept between frames and
 * refreshed when the scene changes. With collectDrawn_ set, Draw also records what it submitted,
 * and BackgroundShare works from that record, so it comes after a Draw.
 */
#include "client/app/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "client/app/EffectLooks.h"
#include "client/app/FigurePoses.h"
#include "client/gl/RenderTarget.h"
#include "client/render/MeshRenderer.h"
#include "client/render/ParticleRenderer.h"
#include "engine/core/Quat.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/CombatNpc.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceNpc.h"
#include "game/simulation/StaffNPC.h"
#include "game/station/Animator.h"
#include "game/station/ParticleFx.h"
#include "game/station/StationComponents.h"

namespace client::app {

namespace {

using render::Color;
using render::ParticleSettings;

}  // namespace

// The looks are data: assets/Looks/EffectLooks.json (EffectLooks).
bool EffectLoops(std::string_view n) {
    return EffectLookTable::Shipped().For(n).loops;
}

// Returns a copy, which lets UpdateEffects scale the look for a canvas without touching the shared
// table.
ParticleSettings EffectLook(std::string_view n) {
    return EffectLookTable::Shipped().For(n).look;
}

// Gives nullptr as soon as one renderer can't be made; the half-built drawer is then freed by its
// unique_ptr. The quality set here also decides whether Draw works with shadow maps or with blob
// shadows.
std::unique_ptr<WorldDrawer> WorldDrawer::Create(std::string* error) {
    std::unique_ptr<WorldDrawer> d(new WorldDrawer());
    d->renderer_ = render::Renderer::Create(error);
    if (!d->renderer_) return nullptr;
    d->particles_ = render::ParticleRenderer::Create(error);
    if (!d->particles_) return nullptr;
    d->renderer_->SetQuality(render::RenderQuality::Mid());
    return d;
}

WorldDrawer::~WorldDrawer() = default;

// Works in three steps: find the effect objects, bring each one's particle system in line with
// whether its object is on, then step the live systems and drop those whose object was not found.
// `dt` is in seconds and only matters to the last step.
void WorldDrawer::UpdateEffects(engine::Scene& scene, float dt) {
    // The frame number marks the effects met in this call; an entry still carrying an older number
    // at the end has lost its object.
    ++frame_;
    // Flagged systems (a ParticleFx: plays while its flag is up) and bare effect objects
    // ("TX_…" without one: plays when switched on). Looking through the whole scene is the dear
    // part, so it is done again only when objects came or went, or now and then (a rename, a
    // component added later); in between the known ones are looked at.
    struct Found {
        engine::SceneObject* object;
        const game::ParticleFx* fx;
        const std::string* look;  // the name its look comes from
    };
    // The look pointers lead into candidates_, which a scan clears, so this list has to be filled
    // again by collect after any scan.
    std::vector<Found> found;
    // Walks the tree with its own stack, carrying the name of the nearest "TX_" object down. A
    // ParticleFx on "smoke" below "TX_fire" thus takes the look "TX_fire"; with no such object at
    // or above it, it takes its own name.
    auto scan = [&] {
        scannedObjects_ = scene.ObjectCount();
        framesSinceScan_ = 0;
        candidates_.clear();
        std::vector<std::pair<engine::SceneObject*, const std::string*>> stack;
        for (engine::SceneObject* root : scene.Roots()) stack.push_back({root, nullptr});
        while (!stack.empty()) {
            auto [o, effectName] = stack.back();
            stack.pop_back();
            // Skipping here also leaves out the whole branch, as the children are pushed further
            // down.
            if (o->IsDestroyed()) continue;
            const bool named = o->Name().rfind("TX_", 0) == 0;
            if (named) effectName = &o->Name();
            if (o->GetComponent<game::ParticleFx>()) {
                candidates_.push_back({o->Id(), true, effectName ? *effectName : o->Name()});
            } else if (named && !o->GetComponentInChildren<game::ParticleFx>(true)) {
                // A bare effect object counts only when nothing below it has a ParticleFx;
                // otherwise the flagged one is the candidate and the same effect would play twice.
                candidates_.push_back({o->Id(), false, o->Name()});
            }
            // Pushed in reverse, so that the stack gives siblings back in their own order.
            const auto& kids = o->Children();
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                stack.push_back({*it, effectName});
        }
    };
    // The known ones; false when one has gone (objects came and went: look again).
    auto collect = [&] {
        found.clear();
        for (const Candidate& c : candidates_) {
            engine::SceneObject* o = scene.FindObject(c.object);
            const game::ParticleFx* fx =
                o && c.flagged ? o->GetComponent<game::ParticleFx>() : nullptr;
            // A flagged candidate that lost its ParticleFx counts as gone too; without this test
            // its null `fx` would make it look like a bare effect, playing whenever its object is
            // on.
            if (!o || o->IsDestroyed() || (c.flagged && !fx)) return false;
            found.push_back({o, fx, &c.look});
        }
        return true;
    };
    // The count alone misses one object going while another comes. A known one that went is caught
    // by collect below, and a new one at the latest by the regular rescan.
    if (scene.ObjectCount() != scannedObjects_ || framesSinceScan_ >= kEffectRescanFrames) scan();
    ++framesSinceScan_;
    // The second collect reads a list made a moment ago from the same scene, so its result needs
    // no check.
    if (!collect()) {
        scan();
        collect();
    }
    // Nothing to compare with before the first look at the map: bare effect objects that are on
    // then stay quiet.
    const bool baseline = !baseline_ && !found.empty();
    // Set once, on the first call that finds an effect at all; calls on a scene still without
    // effects don't use the baseline up.
    if (baseline) baseline_ = true;

    for (const Found& f : found) {
        engine::SceneObject* o = f.object;
        auto [it, inserted] = effects_.try_emplace(o->Id());
        Effect& e = it->second;
        // A bare object is on when it is active in the hierarchy; a flagged one also needs its
        // component enabled and its flag up.
        const bool active =
            o->ActiveInHierarchy() && (!f.fx || (f.fx->Enabled() && f.fx->IsPlaying()));
        e.seenFrame = frame_;
        // Inside a canvas the effect lives in canvas units at its widget (looked for when the
        // effect is first seen, and then for those inside a canvas only).
        const engine::ui::Widget* widget = nullptr;
        // Climbs from the object itself to the nearest widget. World effects skip the climb after
        // their first frame, since e.ui is settled when the entry is made and not looked at again.
        if (inserted || e.ui)
            for (const engine::SceneObject* p = o; p && !widget; p = p->Parent())
                widget = engine::ui::Widget::Of(*p);
        if (inserted) {
            render::ParticleSettings look = EffectLook(*f.look);
            e.ui = widget && widget->GetCanvas();
            if (e.ui) {
                // Lengths and speeds are turned from world units into canvas units by the same
                // factor, so the effect keeps its proportions; times and counts are left as they
                // are.
                const float k = kUiEffectScale;
                look.speedMin *= k, look.speedMax *= k;
                look.gravity = look.gravity * k;
                look.startSize *= k, look.endSize *= k;
                look.shapeRadius *= k;
            }
            e.system = std::make_unique<render::ParticleSystem>(look, o->Id().value);
            // A bare effect already on at the baseline is noted as active, so the next frame sees
            // no change and doesn't play it. It has to be switched off and on again first. A
            // flagged one starts from false and plays at once.
            e.wasActive = !f.fx && baseline && active;
            if (!f.fx && baseline) continue;
        }
        if (e.ui && widget) {
            const engine::ui::Vec2 c = widget->CanvasCenter();
            e.system->SetPosition({c.x, c.y, 0.0f});
        } else {
            e.system->SetPosition(o->GetTransform().Position());
        }
        // Play and Stop act on changes only. A burst that has run out while its object stays on is
        // therefore not started again, and a plume is not restarted each frame.
        if (active && !e.wasActive) e.system->Play();
        if (!active && e.wasActive && e.system->IsPlaying()) e.system->Stop();
        e.wasActive = active;
    }
    stats_.effectsRunning = 0;
    stats_.burstsRunning = 0;
    // Steps what is alive, including systems stopped above that still have something to show.
    // Erasing returns the next iterator, hence no increment in the loop head.
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& e = it->second;
        if (e.seenFrame != frame_) {  // its object is gone
            it = effects_.erase(it);
            continue;
        }
        if (e.system->IsAlive()) {
            // After a stretch the game ran undrawn, in steps: a burst plays out, a plume is
            // steady again rather than one clump.
            if (dt > kLongStep)
                e.system->Simulate(std::min(dt, kSettleSeconds));
            else
                e.system->Update(dt);
            // Counted from being alive before the step, so a system that ends in this very step is
            // still in this frame's numbers.
            ++stats_.effectsRunning;
            // Bursts are the effects in the world that don't loop; those inside a canvas are left
            // out.
            if (!e.ui && !e.system->Settings().loop) ++stats_.burstsRunning;
        }
        ++it;
    }
}

// The live systems placed in canvas units, in the form UiDrawer::DrawParticles takes. The pointers
// belong to effects_ and hold only until the next UpdateEffects, which may erase their entries.
std::vector<const render::ParticleSystem*> WorldDrawer::UiEffects() const {
    std::vector<const render::ParticleSystem*> out;
    for (const auto& [id, e] : effects_)
        if (e.ui && e.system->IsAlive()) out.push_back(e.system.get());
    return out;
}

// False as well for an object that has no effect or that UpdateEffects has not met yet.
bool WorldDrawer::EffectRunning(engine::ObjectId object) const {
    auto it = effects_.find(object);
    return it != effects_.end() && it->second.system->IsAlive();
}

namespace {

// The kind a figure or vehicle is counted as, by the behaviour on its root object; empty for
// anything else.
std::string KindOf(const engine::SceneObject& root) {
    // The first match wins, so the order decides for a root carrying several of these behaviours.
    if (root.GetComponent<game::PoliceNpc>()) return "officer";
    if (root.GetComponent<game::FireNPC>()) return "firefighter";
    if (root.GetComponent<game::OperatorNPC>()) return "operator";
    if (root.GetComponent<game::InterrogatorNPC>()) return "interrogator";
    if (root.GetComponent<game::CriminalNPC>()) return "criminal";
    if (root.GetComponent<game::StaffNPC>()) return "staff";
    if (const auto* npc = root.GetComponent<game::CombatNpc>()) {
        if (npc->type == game::NPCType::Police) return "fighter";
        if (npc->type == game::NPCType::Criminal) return "enemy";
        // Fighters of other types end here with no kind, rather than going on to the vehicle and
        // name tests.
        return {};
    }
    if (const auto* car = root.GetComponent<game::CarBase>()) {
        switch (car->type) {
            case game::CarType::PatrolWagon:
                return "patrolWagon";
            case game::CarType::FireTruck:
                return "fireTruck";
            case game::CarType::EscortVehicle:
                return "escortVehicle";
            default:
                return "vehicle";
        }
    }
    // These two figures are known by name, not by behaviour. The search for the owning entity in
    // Draw tests the same two names, so a change here has to be made there as well.
    if (root.Name() == "Mod_NPC_qiantai") return "receptionist";
    if (root.Name() == "Mod_NPC_xiuche") return "mechanic";
    return {};
}

bool IsBlobShadow(std::string_view name) {
    return name == "Mod_shadow_juese" || name == "Mod_shadow_che";
}

}  // namespace

// Empties the table without touching its slots: raising the generation makes the old marks stale,
// so a frame's reset doesn't depend on the table's size. Mark 0 stays reserved for slots that hold
// nothing.
void WorldDrawer::CorrectionTable::Clear() {
    values_.clear();
    if (++generation_ == 0) {  // wrapped: old marks could read as current
        for (Slot& slot : slots_) slot.generation = 0;
        generation_ = 1;
    }
}

// The slot where the search for an object begins. The mask replaces a modulo and works only while
// the slot count is a power of two, which Grow keeps by starting at 1024 and doubling.
std::size_t WorldDrawer::CorrectionTable::Home(const engine::SceneObject* object) const {
    auto h = reinterpret_cast<std::uintptr_t>(object);
    h ^= h >> 17;
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 20) & (slots_.size() - 1);
}

// Places the current slots anew, since their home depends on the slot count; stale ones are
// dropped. The values don't move, as a slot holds an index into values_ and not the value.
void WorldDrawer::CorrectionTable::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(1024, old.size() * 2), Slot{});
    for (const Slot& slot : old) {
        if (slot.generation != generation_) continue;
        std::size_t i = Home(slot.key);
        while (slots_[i].generation == generation_) i = (i + 1) & (slots_.size() - 1);
        slots_[i] = slot;
    }
}

// Adds or replaces an object's correction; the later one wins, so a figure's correction in Draw
// replaces one a vehicle gave the same object.
void WorldDrawer::CorrectionTable::Set(const engine::SceneObject* object, const Correction& c) {
    // Keeps at least half of the slots free: 1024 slots take 512 entries and the 513th doubles
    // them. Free slots are what ends the probing here and in Find. An empty table grows here
    // before Home is called.
    if ((values_.size() + 1) * 2 > slots_.size()) Grow();
    std::size_t i = Home(object);
    while (slots_[i].generation == generation_ && slots_[i].key != object)
        i = (i + 1) & (slots_.size() - 1);
    Slot& slot = slots_[i];
    if (slot.generation == generation_) {
        values_[slot.value] = c;
        return;
    }
    slot = {object, generation_, static_cast<std::uint32_t>(values_.size())};
    values_.push_back(c);
}

// Probes from the home slot until the object or a slot not of this generation turns up. The
// pointer leads into values_ and may dangle after the next Set or Clear.
const WorldDrawer::Correction* WorldDrawer::CorrectionTable::Find(
    const engine::SceneObject* object) const {
    // Also covers a table that has no slots yet, for which the mask in Home would make no sense.
    if (values_.empty()) return nullptr;
    for (std::size_t i = Home(object);; i = (i + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[i];
        if (slot.generation != generation_) return nullptr;
        if (slot.key == object) return &values_[slot.value];
    }
}

// The order matters: corrections for vehicles and figures are complete before the first item is
// submitted, the items are rendered together, and the world's particles come last, over the
// finished picture.
void WorldDrawer::Draw(engine::Scene& scene, const render::OrthoCamera& camera,
                       const render::FrameTarget& target) {
    render::Renderer& r = *renderer_;
    r.Clear();
    lastWidth_ = target.width, lastHeight_ = target.height;
    const bool shadowMaps = r.Quality().shadows.enabled;

    // Corrections of world matrices: a figure's whole-body pose, each limb's turn about its
    // joint on top of its parent's, a vehicle's rolling wheels and flashing light bar. Every
    // object below a corrected one takes the nearest correction above it; the table holds it for
    // each such object, so a primitive finds its own with one look-up.
    corrections_.Clear();
    const double now = scene.GetClock().Time();
    // Gives every object below `o` (`o` excluded) the correction `c`, and the joints their turn.
    std::function<void(const engine::SceneObject&, const Correction&, const Pose*)> below =
        [&](const engine::SceneObject& o, const Correction& c, const Pose* pose) {
            for (const engine::SceneObject* child : o.Children()) {
                if (!child->ActiveSelf() || child->IsDestroyed()) continue;
                const Correction* here = &c;
                Correction mine;
                // With a pose, a child that is a joint gets its own turn on top; without one, as
                // below a vehicle's wheel, the children simply inherit `c`.
                if (pose) {
                    if (const std::optional<Joint> j = JointOf(child->Name())) {
                        const engine::Vec3 turn = (*pose)[*j];
                        if (turn != engine::Vec3{}) {
                            const engine::Mat4 w = child->GetTransform().LocalToWorld();
                            // Read from the right: into the joint's own space, turn there, back to
                            // the world, then the correction from above. The joint thus turns
                            // about its own origin and still follows its parent. The result goes
                            // in front of an uncorrected world matrix.
                            mine = {c.world * w *
                                        engine::Mat4::TRS({}, engine::Quat::FromEuler(turn),
                                                          {1, 1, 1}) *
                                        w.Inverse(),
                                    c.brightness};
                            here = &mine;
                        }
                    }
                }
                // The table copies the value, so `mine` may end with this loop pass; the recursion
                // below uses it while it still lives.
                corrections_.Set(child, *here);
                below(*child, *here, pose);
            }
        };
    VehicleParts(scene, now, [&](const engine::SceneObject& o, const engine::Mat4& m, float b) {
        const Correction c{m, b};
        corrections_.Set(&o, c);
        below(o, c, nullptr);
    });
    // Only figures on or near the screen are posed (the others' primitives are culled anyway);
    // with a shadow map, farther, as their shadows may reach in.
    const engine::Mat4 view = camera.View();
    const float reach = shadowMaps ? 10.0f : 4.0f;
    // Half the view's extent in world units plus the margin. With a camera size of 9, an aspect of
    // 2 and no shadow maps, a figure is posed within 22 units sideways and 13 up or down of the
    // view's centre.
    const float halfW = camera.size * target.Aspect() + reach, halfH = camera.size + reach;
    int posedFigures = 0;
    for (game::Animator* a : scene.FindComponents<game::Animator>()) {
        if (!a->Enabled()) continue;
        Posed& p = posed_[a->Id()];
        // The play count restarts the clock when the same state is played again. This comes before
        // the screen test, so a figure coming into view is at the right point of its animation
        // instead of at its start.
        if (p.state != a->CurrentState() || p.plays != a->PlayCount()) {
            p.state = a->CurrentState();
            p.plays = a->PlayCount();
            p.since = now;
        }
        if (p.state.empty()) continue;
        const engine::SceneObject& fig = a->Object();
        const engine::Vec3 e = view.TransformPoint(fig.GetTransform().Position());
        if (std::fabs(e.x) > halfW || std::fabs(e.y) > halfH) continue;
        PoseOptions options;
        if (const engine::SceneObject* root = fig.Parent()) {
            options.seated = root->GetComponent<game::OperatorNPC>() != nullptr;
            if (const auto* c = root->GetComponent<game::CriminalNPC>())
                options.cuffed = c->handcuffsShown;
        }
        // A speed of zero or below counts as normal speed, so the pose never freezes or runs
        // backwards.
        const float speed = a->speed > 0.0f ? a->speed : 1.0f;
        const Pose pose = PoseFor(p.state, static_cast<float>(now - p.since) * speed,
                                  a->ClipLength(p.state), options);
        const engine::Mat4 w = fig.GetTransform().LocalToWorld();
        // The pose's own matrix is given in the figure's space, so it is wrapped in the figure's
        // world matrix and its inverse, like a joint's turn.
        const Correction whole{w * pose.local * w.Inverse(), pose.brightness};
        corrections_.Set(&fig, whole);
        below(fig, whole, &pose);
        ++posedFigures;
    }
    stats_.posedFigures = posedFigures;
    if (scene.ObjectCount() != posedObjects_) {  // forget figures that are gone
        posedObjects_ = scene.ObjectCount();
        for (auto it = posed_.begin(); it != posed_.end();) {
            if (!scene.FindObject(it->first))
                it = posed_.erase(it);
            else
                ++it;
        }
    }
    // The pointers Find returns stay good from here on, because nothing is set in the table any
    // more during this Draw.
    auto poseOf = [&](const engine::SceneObject& o) { return corrections_.Find(&o); };

    drawn_.clear();
    drawnGround_.clear();
    drawnByEntity_.clear();
    // Records an item for later questions about the frame. The ground flag is pushed before any
    // early return, since drawnGround_ has to stay in step with drawn_: each item noted is pushed
    // there by the caller.
    auto note = [&](const engine::SceneObject& o, const render::DrawItem& item, bool ground) {
        if (!collectDrawn_) return;
        drawnGround_.push_back(ground || IsBlobShadow(o.Name()));
        // The figure or vehicle this primitive belongs to, if any.
        const engine::SceneObject* entity = nullptr;
        for (const engine::SceneObject* p = &o; p; p = p->Parent()) {
            if (p->GetComponent<game::AIComponent>() || p->Name() == "Mod_NPC_qiantai" ||
                p->Name() == "Mod_NPC_xiuche") {
                entity = p;
                break;
            }
        }
        // A blob shadow would widen the figure's box on the screen beyond the figure itself.
        if (!entity || IsBlobShadow(o.Name())) return;
        DrawnEntity& e = drawnByEntity_[entity];
        if (e.kind.empty()) e.kind = KindOf(*entity);
        // The bits of `i` pick the corner of the unit box: 5 is binary 101 and gives x +0.5, y
        // -0.5, z +0.5. Taking in the corners of each part on the screen gives the entity's box in
        // target pixels.
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f,
                                      (i & 4) ? 0.5f : -0.5f};
            const engine::Vec3 sp = camera.WorldToScreen(item.model.TransformPoint(corner),
                                                         target.width, target.height);
            e.minX = std::min(e.minX, sp.x), e.maxX = std::max(e.maxX, sp.x);
            e.minY = std::min(e.minY, sp.y), e.maxY = std::max(e.maxY, sp.y);
        }
    };

    int n = 0;
    for (render::MeshRenderer* mr : scene.FindComponents<render::MeshRenderer>()) {
        if (!mr->Enabled()) continue;
        render::DrawItem item = mr->MakeDrawItem();
        if (const Correction* a = poseOf(mr->Object())) {
            // The correction works in world space, so it goes in front of the model matrix.
            item.model = a->world * item.model;
            item.brightness *= a->brightness;
        }
        r.Submit(item);
        note(mr->Object(), item, false);
        if (collectDrawn_) drawn_.push_back(item);
        ++n;
    }
    // The diorama's primitives: the list and what each wears are kept while no component came
    // or went; a look is read again when its shape, colour or size changed.
    if (scene.ComponentsVersion() != meshesVersion_) {
        meshesVersion_ = scene.ComponentsVersion();
        meshes_.clear();
        for (auto* mesh : scene.FindComponents<game::station::PrimitiveMeshData>(true))
            meshes_.emplace_back().mesh = mesh;
        // liveMeshes_ points into meshes_, which was just rebuilt, so the live list has to be made
        // again even if nothing was switched on or off.
        liveMeshesVersion_ = ~std::uint64_t{0};
    }
    // Most of them are switched off (the other levels, broken looks): the live ones are listed
    // again only when something was switched on or off.
    if (scene.LiveVersion() != liveMeshesVersion_) {
        liveMeshesVersion_ = scene.LiveVersion();
        liveMeshes_.clear();
        for (MeshLook& look : meshes_)
            if (!look.mesh->IsDestroyed() && look.mesh->Enabled() &&
                look.mesh->Object().ActiveInHierarchy())
                liveMeshes_.push_back(&look);
    }
    // Looks at the ancestors only: an object in leftOut_ hides what is below it, not a primitive
    // on the object itself.
    auto leftOut = [&](const engine::SceneObject& o) {
        for (const engine::SceneObject* p = o.Parent(); p; p = p->Parent())
            if (std::find(leftOut_.begin(), leftOut_.end(), p) != leftOut_.end()) return true;
        return false;
    };
    for (MeshLook* live : liveMeshes_) {
        MeshLook& look = *live;
        const game::station::PrimitiveMeshData* mesh = look.mesh;
        const engine::SceneObject& o = mesh->Object();
        if (!leftOut_.empty() && leftOut(o)) continue;
        if (look.shape != mesh->shape || look.size != mesh->size || !look.known) {
            look.shape = mesh->shape;
            look.size = mesh->size;
            // A shape name that can't be read is drawn as a box.
            look.kind = render::ParsePrimitive(mesh->shape).value_or(render::PrimitiveKind::Box);
            look.capsuleHeight = 2.0f;
            if (look.kind == render::PrimitiveKind::Capsule) {
                // The capsule's height is given in diameters, the mean of x and z: a size of 0.5
                // by 2 by 0.5 gives 2 / 0.5 = 4. The lower bound keeps a flat size from dividing
                // by zero.
                const float diameter = std::max((look.size.x + look.size.z) * 0.5f, 1e-4f);
                look.capsuleHeight = look.size.y / diameter;
            }
            look.blobShadow = IsBlobShadow(o.Name());
            look.known = true;
        }
        // Blob shadows stand in for the shadow map where there is none.
        if (shadowMaps && look.blobShadow) continue;
        // What it wears now: a material's colour and floats, or the template's colour.
        const game::station::MeshMaterial& mat = mesh->material;
        const std::string& colour = mat.color.empty() ? mesh->color : mat.color;
        // The hex text is parsed again only when it differs from the one last read; a text that
        // can't be parsed gives white.
        if (colour != look.colourName || !look.colourKnown) {
            look.colourName = colour;
            look.colour = Color::FromHex(colour).value_or(Color::White());
            look.colourKnown = true;
        }
        render::DrawItem item;
        item.kind = look.kind;
        item.capsuleHeight = look.capsuleHeight;
        item.model = o.GetTransform().LocalToWorld();
        // The unit shape scaled to its size: the matrix's first three columns scaled.
        for (int row = 0; row < 3; ++row) {
            // Scales along the shape's own axes, before its turn and place; the fourth column, the
            // position, stays as it is.
            item.model.m[row] *= look.size.x;
            item.model.m[4 + row] *= look.size.y;
            item.model.m[8 + row] *= look.size.z;
        }
        item.color = look.colour;
        item.brightness = mat.brightness;
        item.alphaRange = mat.alphaRange;
        item.castShadows = mesh->castShadows && item.kind != render::PrimitiveKind::Plane;
        item.receiveShadows = mesh->receiveShadows;
        if (const Correction* a = poseOf(o)) {
            item.model = a->world * item.model;
            item.brightness *= a->brightness;
        }
        r.Submit(item);
        if (collectDrawn_) {
            note(o, item, o.Name() == "Ground" || o.Name().rfind("Land_", 0) == 0);
            drawn_.push_back(item);
        }
        ++n;
    }
    // The soft ground the diorama stands on.
    render::DrawItem ground;
    // Submitted like the others but not counted in the primitives, and recorded as ground so that
    // BackgroundShare leaves it out.
    ground.kind = render::PrimitiveKind::Plane;
    ground.model =
        engine::Mat4::TRS({0.0f, -0.45f, 0.0f}, engine::Quat::Identity(), {600.0f, 1.0f, 600.0f});
    ground.color = kGroundColour;
    ground.castShadows = false;
    r.Submit(ground);
    if (collectDrawn_) {
        drawn_.push_back(ground);
        drawnGround_.push_back(true);
    }
    stats_.primitives = n;
    r.Render(camera, target);

    std::vector<const render::ParticleSystem*> live;
    // Effects inside a canvas hold canvas positions, which would mean nothing to this camera.
    for (auto& [id, e] : effects_)
        if (!e.ui && e.system->IsAlive()) live.push_back(e.system.get());
    stats_.particles = live.empty() ? 0 : particles_->Draw(live, camera, target);
}

// The share of the view, 0 to 1, that shows no object other than ground and blob shadows. Without
// a recorded frame, with an empty size or when the mask can't be made, the answer is 1, all
// background.
float WorldDrawer::BackgroundShare(const render::OrthoCamera& camera, int width, int height) {
    if (drawn_.empty() || width <= 0 || height <= 0) return 1.0f;
    // Everything but the ground in white on black, at half size: the dark share is background.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::unique_ptr<gl::RenderTarget> mask = gl::RenderTarget::Create(w, h);
    if (!mask) return 1.0f;
    render::Renderer& r = *renderer_;
    // The caller's quality is put back after the mask is drawn, and the renderer's items are
    // cleared on both sides so that neither picture gets the other's.
    const render::RenderQuality quality = r.Quality();
    r.SetQuality(render::RenderQuality::Low());
    r.Clear();
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        if (drawnGround_[i]) continue;
        render::DrawItem item = drawn_[i];
        item.color = Color::White();
        // Bright enough that the shaded sides of an object don't fall below the threshold that
        // counts a pixel as background.
        item.brightness = 4.0f;
        item.alphaRange = 0.0f;
        r.Submit(item);
    }
    render::OrthoCamera black = camera;
    black.background = {0, 0, 0, 1};
    r.Render(black, {mask->Framebuffer(), w, h});
    r.Clear();
    r.SetQuality(quality);
    const gl::Image image = mask->Read();
    std::size_t empty = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const gl::Rgba c = image.At(x, y);
            if (c.r < 16 && c.g < 16 && c.b < 16) ++empty;
        }
    // For a 1920 by 1080 view the mask has 960 x 540 = 518400 pixels; 129600 dark ones give 0.25.
    return static_cast<float>(empty) / static_cast<float>(w * h);
}

// Reports the matrix and brightness of a vehicle's wheels and light bars through `set`, which in
// Draw also hands them to what hangs below. The rolling angle is carried from call to call, so it
// relies on being called once a frame.
void WorldDrawer::VehicleParts(
    engine::Scene& scene, double now,
    const std::function<void(const engine::SceneObject&, const engine::Mat4&, float)>& set) {
    for (game::CarBase* car : scene.FindComponents<game::CarBase>()) {
        const engine::SceneObject& v = car->Object();
        const engine::Vec3 at = v.GetTransform().Position();
        Rolling& roll = rolling_[car->Id()];
        // On first sight there is no earlier place to measure from, so the wheels don't turn yet.
        if (roll.seen) {
            const engine::Vec3 d = at - roll.last;
            // Distance on the ground only; height changes don't roll the wheels. Divided by the
            // radius it is an angle in radians, then turned into degrees: a step as long as the
            // radius turns them by about 57.3.
            const float step = std::sqrt(d.x * d.x + d.z * d.z);
            // A jump (placed at another node) is not a roll.
            if (step < 5.0f)
                roll.angle = std::fmod(roll.angle + step / kWheelRadius * 57.2958f, 360.0f);
        }
        // Kept after a jump as well, so that the next step is measured from the new place.
        roll.last = at;
        roll.seen = true;
        const bool mission = car->OnDuty || car->On2Destination;
        // Two flashes a second, red and blue in turn.
        const bool redPhase = std::fmod(now * 2.0, 1.0) < 0.5;
        std::function<void(const engine::SceneObject&)> visit = [&](const engine::SceneObject& o) {
            for (const engine::SceneObject* c : o.Children()) {
                if (!c->ActiveSelf() || c->IsDestroyed()) continue;
                const std::string& name = c->Name();
                if (name.rfind("wheel", 0) == 0) {
                    // The turn is about the wheel's own x axis through its origin. The search
                    // stops at a wheel, because `set` takes care of its children.
                    const engine::Mat4 w = c->GetTransform().LocalToWorld();
                    set(*c,
                        w *
                            engine::Mat4::TRS({}, engine::Quat::FromEuler({roll.angle, 0, 0}),
                                              {1, 1, 1}) *
                            w.Inverse(),
                        1.0f);
                    continue;
                }
                if (name == "lightbar_red" || name == "lightbar_blue") {
                    // On a mission at time 10.1 the phase is 0.2, so red shines at 2.2 and blue is
                    // dimmed to 0.6; at 10.3 it is 0.6 and they change places. Off a mission both
                    // rest at 0.85.
                    const bool lit = mission && (redPhase == (name == "lightbar_red"));
                    set(*c, engine::Mat4::Identity(), lit ? 2.2f : (mission ? 0.6f : 0.85f));
                    continue;
                }
                visit(*c);
            }
        };
        visit(v);
    }
    // Forgets the rolling state of vehicles that are gone, so the map doesn't grow as they come
    // and go.
    for (auto it = rolling_.begin(); it != rolling_.end();) {
        if (!scene.FindObject(it->first))
            it = rolling_.erase(it);
        else
            ++it;
    }
}

}  // namespace client::app
