#include "client/app/WorldDrawer.h"

#include <algorithm>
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

ParticleSettings EffectLook(std::string_view n) {
    return EffectLookTable::Shipped().For(n).look;
}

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

void WorldDrawer::UpdateEffects(engine::Scene& scene, float dt) {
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
    std::vector<Found> found;
    auto scan = [&] {
        scannedObjects_ = scene.ObjectCount();
        framesSinceScan_ = 0;
        candidates_.clear();
        std::vector<std::pair<engine::SceneObject*, const std::string*>> stack;
        for (engine::SceneObject* root : scene.Roots()) stack.push_back({root, nullptr});
        while (!stack.empty()) {
            auto [o, effectName] = stack.back();
            stack.pop_back();
            if (o->IsDestroyed()) continue;
            const bool named = o->Name().rfind("TX_", 0) == 0;
            if (named) effectName = &o->Name();
            if (o->GetComponent<game::ParticleFx>()) {
                candidates_.push_back({o->Id(), true, effectName ? *effectName : o->Name()});
            } else if (named && !o->GetComponentInChildren<game::ParticleFx>(true)) {
                candidates_.push_back({o->Id(), false, o->Name()});
            }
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
            if (!o || o->IsDestroyed() || (c.flagged && !fx)) return false;
            found.push_back({o, fx, &c.look});
        }
        return true;
    };
    if (scene.ObjectCount() != scannedObjects_ || framesSinceScan_ >= kEffectRescanFrames) scan();
    ++framesSinceScan_;
    if (!collect()) {
        scan();
        collect();
    }
    // Nothing to compare with before the first look at the map: bare effect objects that are on
    // then stay quiet.
    const bool baseline = !baseline_ && !found.empty();
    if (baseline) baseline_ = true;

    for (const Found& f : found) {
        engine::SceneObject* o = f.object;
        auto [it, inserted] = effects_.try_emplace(o->Id());
        Effect& e = it->second;
        const bool active =
            o->ActiveInHierarchy() && (!f.fx || (f.fx->Enabled() && f.fx->IsPlaying()));
        e.seenFrame = frame_;
        // Inside a canvas the effect lives in canvas units at its widget.
        const engine::ui::Widget* widget = nullptr;
        for (const engine::SceneObject* p = o; p && !widget; p = p->Parent())
            widget = engine::ui::Widget::Of(*p);
        if (inserted) {
            render::ParticleSettings look = EffectLook(*f.look);
            e.ui = widget && widget->GetCanvas();
            if (e.ui) {
                const float k = kUiEffectScale;
                look.speedMin *= k, look.speedMax *= k;
                look.gravity = look.gravity * k;
                look.startSize *= k, look.endSize *= k;
                look.shapeRadius *= k;
            }
            e.system = std::make_unique<render::ParticleSystem>(look, o->Id().value);
            e.wasActive = !f.fx && baseline && active;
            if (!f.fx && baseline) continue;
        }
        if (e.ui && widget) {
            const engine::ui::Vec2 c = widget->CanvasCenter();
            e.system->SetPosition({c.x, c.y, 0.0f});
        } else {
            e.system->SetPosition(o->GetTransform().Position());
        }
        if (active && !e.wasActive) e.system->Play();
        if (!active && e.wasActive && e.system->IsPlaying()) e.system->Stop();
        e.wasActive = active;
    }
    stats_.effectsRunning = 0;
    stats_.burstsRunning = 0;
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
            ++stats_.effectsRunning;
            if (!e.ui && !e.system->Settings().loop) ++stats_.burstsRunning;
        }
        ++it;
    }
}

std::vector<const render::ParticleSystem*> WorldDrawer::UiEffects() const {
    std::vector<const render::ParticleSystem*> out;
    for (const auto& [id, e] : effects_)
        if (e.ui && e.system->IsAlive()) out.push_back(e.system.get());
    return out;
}

bool WorldDrawer::EffectRunning(engine::ObjectId object) const {
    auto it = effects_.find(object);
    return it != effects_.end() && it->second.system->IsAlive();
}

namespace {

// The kind a figure or vehicle is counted as, by the behaviour on its root object; empty for
// anything else.
std::string KindOf(const engine::SceneObject& root) {
    if (root.GetComponent<game::PoliceNpc>()) return "officer";
    if (root.GetComponent<game::FireNPC>()) return "firefighter";
    if (root.GetComponent<game::OperatorNPC>()) return "operator";
    if (root.GetComponent<game::InterrogatorNPC>()) return "interrogator";
    if (root.GetComponent<game::CriminalNPC>()) return "criminal";
    if (root.GetComponent<game::StaffNPC>()) return "staff";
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
    if (root.Name() == "Mod_NPC_qiantai") return "receptionist";
    if (root.Name() == "Mod_NPC_xiuche") return "mechanic";
    return {};
}

bool IsBlobShadow(std::string_view name) {
    return name == "Mod_shadow_juese" || name == "Mod_shadow_che";
}

}  // namespace

void WorldDrawer::Draw(engine::Scene& scene, const render::OrthoCamera& camera,
                       const render::FrameTarget& target) {
    render::Renderer& r = *renderer_;
    r.Clear();
    lastWidth_ = target.width, lastHeight_ = target.height;
    const bool shadowMaps = r.Quality().shadows.enabled;

    // Corrections of world matrices: a figure's whole-body pose, each limb's turn about its
    // joint on top of its parent's, a vehicle's rolling wheels and flashing light bar. A
    // primitive takes the correction of its nearest corrected ancestor.
    struct Adjust {
        engine::Mat4 world;
        float brightness;
    };
    std::unordered_map<const engine::SceneObject*, Adjust> adjust;
    const double now = scene.GetClock().Time();
    // Posing the limbs below one object: `c` is the correction in effect there.
    std::function<void(const engine::SceneObject&, const Adjust&, const Pose&)> limbs =
        [&](const engine::SceneObject& o, const Adjust& c, const Pose& pose) {
            for (const engine::SceneObject* child : o.Children()) {
                if (!child->ActiveSelf() || child->IsDestroyed()) continue;
                const Adjust* here = &c;
                Adjust mine;
                if (const std::optional<Joint> j = JointOf(child->Name())) {
                    const engine::Vec3 turn = pose[*j];
                    if (turn != engine::Vec3{}) {
                        const engine::Mat4 w = child->GetTransform().LocalToWorld();
                        mine = {
                            c.world * w *
                                engine::Mat4::TRS({}, engine::Quat::FromEuler(turn), {1, 1, 1}) *
                                w.Inverse(),
                            c.brightness};
                        adjust[child] = mine;
                        here = &mine;
                    }
                }
                limbs(*child, *here, pose);
            }
        };
    int posedFigures = 0;
    for (game::Animator* a : scene.FindComponents<game::Animator>()) {
        if (!a->Enabled()) continue;
        Posed& p = posed_[a->Id()];
        if (p.state != a->CurrentState() || p.plays != a->PlayCount()) {
            p.state = a->CurrentState();
            p.plays = a->PlayCount();
            p.since = now;
        }
        if (p.state.empty()) continue;
        const engine::SceneObject& fig = a->Object();
        PoseOptions options;
        if (const engine::SceneObject* root = fig.Parent()) {
            options.seated = root->GetComponent<game::OperatorNPC>() != nullptr;
            if (const auto* c = root->GetComponent<game::CriminalNPC>())
                options.cuffed = c->handcuffsShown;
        }
        const float speed = a->speed > 0.0f ? a->speed : 1.0f;
        const Pose pose = PoseFor(p.state, static_cast<float>(now - p.since) * speed,
                                  a->ClipLength(p.state), options);
        const engine::Mat4 w = fig.GetTransform().LocalToWorld();
        const Adjust whole{w * pose.local * w.Inverse(), pose.brightness};
        adjust[&fig] = whole;
        limbs(fig, whole, pose);
        ++posedFigures;
    }
    stats_.posedFigures = posedFigures;
    for (auto it = posed_.begin(); it != posed_.end();) {  // forget figures that are gone
        if (!scene.FindObject(it->first))
            it = posed_.erase(it);
        else
            ++it;
    }
    VehicleParts(scene, now, [&](const engine::SceneObject& o, const engine::Mat4& m, float b) {
        adjust[&o] = {m, b};
    });
    auto poseOf = [&](const engine::SceneObject& o) -> const Adjust* {
        if (adjust.empty()) return nullptr;
        for (const engine::SceneObject* p = &o; p; p = p->Parent()) {
            auto it = adjust.find(p);
            if (it != adjust.end()) return &it->second;
        }
        return nullptr;
    };

    drawn_.clear();
    drawnGround_.clear();
    drawnByEntity_.clear();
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
        if (!entity || IsBlobShadow(o.Name())) return;
        DrawnEntity& e = drawnByEntity_[entity];
        if (e.kind.empty()) e.kind = KindOf(*entity);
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
        if (const Adjust* a = poseOf(mr->Object())) {
            item.model = a->world * item.model;
            item.brightness *= a->brightness;
        }
        r.Submit(item);
        note(mr->Object(), item, false);
        if (collectDrawn_) drawn_.push_back(item);
        ++n;
    }
    for (auto* mesh : scene.FindComponents<game::station::PrimitiveMeshData>()) {
        if (!mesh->Enabled()) continue;
        const engine::SceneObject& o = mesh->Object();
        // Blob shadows stand in for the shadow map where there is none.
        if (shadowMaps && IsBlobShadow(o.Name())) continue;
        render::DrawItem item;
        item.kind = render::ParsePrimitive(mesh->shape).value_or(render::PrimitiveKind::Box);
        engine::Vec3 size = mesh->size;
        if (item.kind == render::PrimitiveKind::Capsule) {
            const float diameter = std::max((size.x + size.z) * 0.5f, 1e-4f);
            item.capsuleHeight = size.y / diameter;
        }
        item.model =
            o.GetTransform().LocalToWorld() * engine::Mat4::TRS({}, engine::Quat::Identity(), size);
        // What it wears now: a material's colour and floats, or the template's colour.
        const game::station::MeshMaterial& mat = mesh->material;
        item.color =
            Color::FromHex(mat.color.empty() ? mesh->color : mat.color).value_or(Color::White());
        item.brightness = mat.brightness;
        item.alphaRange = mat.alphaRange;
        item.castShadows = mesh->castShadows && item.kind != render::PrimitiveKind::Plane;
        item.receiveShadows = mesh->receiveShadows;
        if (const Adjust* a = poseOf(o)) {
            item.model = a->world * item.model;
            item.brightness *= a->brightness;
        }
        r.Submit(item);
        note(o, item, o.Name() == "Ground" || o.Name().rfind("Land_", 0) == 0);
        if (collectDrawn_) drawn_.push_back(item);
        ++n;
    }
    // The soft ground the diorama stands on.
    render::DrawItem ground;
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
    for (auto& [id, e] : effects_)
        if (!e.ui && e.system->IsAlive()) live.push_back(e.system.get());
    stats_.particles = live.empty() ? 0 : particles_->Draw(live, camera, target);
}

float WorldDrawer::BackgroundShare(const render::OrthoCamera& camera, int width, int height) {
    if (drawn_.empty() || width <= 0 || height <= 0) return 1.0f;
    // Everything but the ground in white on black, at half size: the dark share is background.
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    std::unique_ptr<gl::RenderTarget> mask = gl::RenderTarget::Create(w, h);
    if (!mask) return 1.0f;
    render::Renderer& r = *renderer_;
    const render::RenderQuality quality = r.Quality();
    r.SetQuality(render::RenderQuality::Low());
    r.Clear();
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        if (drawnGround_[i]) continue;
        render::DrawItem item = drawn_[i];
        item.color = Color::White();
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
    return static_cast<float>(empty) / static_cast<float>(w * h);
}

void WorldDrawer::VehicleParts(
    engine::Scene& scene, double now,
    const std::function<void(const engine::SceneObject&, const engine::Mat4&, float)>& set) {
    for (game::CarBase* car : scene.FindComponents<game::CarBase>()) {
        const engine::SceneObject& v = car->Object();
        const engine::Vec3 at = v.GetTransform().Position();
        Rolling& roll = rolling_[car->Id()];
        if (roll.seen) {
            const engine::Vec3 d = at - roll.last;
            const float step = std::sqrt(d.x * d.x + d.z * d.z);
            // A jump (placed at another node) is not a roll.
            if (step < 5.0f)
                roll.angle = std::fmod(roll.angle + step / kWheelRadius * 57.2958f, 360.0f);
        }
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
                    const bool lit = mission && (redPhase == (name == "lightbar_red"));
                    set(*c, engine::Mat4::Identity(), lit ? 2.2f : (mission ? 0.6f : 0.85f));
                    continue;
                }
                visit(*c);
            }
        };
        visit(v);
    }
    for (auto it = rolling_.begin(); it != rolling_.end();) {
        if (!scene.FindObject(it->first))
            it = rolling_.erase(it);
        else
            ++it;
    }
}

}  // namespace client::app
