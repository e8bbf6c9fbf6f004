/*
 * Drives the models, materials and effects of one piece of station equipment from its data record.
 * Init resolves the two keys, collects one model per level and schedules the capture of the
 * original materials. The other methods build on those lists: RefreshModel picks the visible
 * level, OnSelect swaps in the preview look, and DoUnlock puts the captured look back before the
 * grow-in. With no record or no models they leave the models alone, so a failed Init is harmless
 * to them.
 */
#include "game/station/BuildBase.h"

#include <map>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/time/Timers.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/framework/AudioManager.h"
#include "game/station/ParticleFx.h"

namespace game {

namespace {
constexpr double kGrowSeconds = 0.5;

// Looks at immediate children only, so an object of the same name deeper in the hierarchy is not
// mistaken for a level model.
engine::SceneObject* DirectChild(const engine::SceneObject& o, const std::string& name) {
    for (engine::SceneObject* c : o.Children())
        if (c->Name() == name) return c;
    return nullptr;
}
}  // namespace

station::MeshMaterial LoadStationMaterial(const std::string& name) {
    // Built once on first use and returned by copy, so callers may change their material without
    // affecting the table.
    static const std::map<std::string, station::MeshMaterial> materials = {
        {"mat_GreenLight", {"mat_GreenLight", "#3CCB5A", 1.0f, 0.0f}},
        {"Mat_ditu_01", {"Mat_ditu_01", "#6F8F5C", 1.0f, 0.0f}},
        {"Mat_ditu_02", {"Mat_ditu_02", "#9CCB7A", 1.0f, 0.0f}},
    };
    auto it = materials.find(name);
    if (it != materials.end()) return it->second;
    engine::log::Error("找不到材质" + name);
    return {};
}

void BuildBase::Configure(const engine::TemplateSettings& settings) {
    B_ID = settings.GetString("b_ID");
    E_ID = settings.GetString("e_ID");
}

// Equipment flagged as unlocked by default counts even when its own unlock state says no. Without
// a data record the answer is false.
bool BuildBase::IsUnlocked() const {
    return e_Data && (e_Data->IsUnlock() || e_Data->DefaultUnlock);
}

// Needs b_ID and e_Data, so it gives a useful answer only once Init has set them.
bool BuildBase::IsParkingSpot() const {
    return e_Data && (b_ID == BuildingID::FireGarage || b_ID == BuildingID::PoliceGarage) &&
           !e_Data->CarIncome.empty();
}

void BuildBase::Init() {
    if (B_ID.empty() || E_ID.empty()) {
        engine::log::Error(Object().Name() + "没有被赋值EquipmentID或者是BuildingID");
        return;
    }
    auto b = string2Enum<BuildingID>(B_ID);
    auto e = string2Enum<EquipmentID>(E_ID);
    // An unknown key leaves b_ID, e_ID and e_Data at their defaults, which the later methods read
    // as having no equipment.
    if (!b || !e) return;
    b_ID = *b;
    e_ID = *e;
    DataManager* data = GameEntry::Data();
    e_Data = data ? data->GetEquipmentData(e_ID) : nullptr;
    if (!e_Data) return;
    // Returning here leaves ObjLvs empty, so a parking spot logs no missing levels and the model
    // methods find nothing to show.
    if (IsParkingSpot()) return;

    ObjLvs.clear();
    const int maxLevel = e_Data->MaxLevel();
    for (int n = 1; n <= maxLevel; ++n) {
        engine::SceneObject* lv = DirectChild(Object(), "Lv" + std::to_string(n));
        // A missing level keeps its place, so the later levels still show their own models.
        if (!lv) engine::log::Error(Object().Name() + "没有找到模型Lv" + std::to_string(n));
        ObjLvs.push_back(lv);
    }
    // Only the level 1 model is previewed and unlocked, so only its renderers are collected,
    // including those on inactive objects.
    meshRenderer.clear();
    if (!ObjLvs.empty() && ObjLvs[0])
        meshRenderer = ObjLvs[0]->GetComponentsInChildren<station::PrimitiveMeshData>(true);
    RefreshModel();
    // The original looks are captured slightly later, so until this fires matSelf is empty. The
    // index checks in DoUnlock and OnSelect cover that gap by leaving the material as it is.
    GetScene().GetTimers().Start(Id(), 0.04, [this] {
        matGreenLight = LoadStationMaterial("mat_GreenLight");
        matSelf.clear();
        for (station::PrimitiveMeshData* r : meshRenderer) matSelf.push_back(r->material);
    });
}

engine::SceneObject* BuildBase::GetObjLv() const {
    if (ObjLvs.empty() || !e_Data) return nullptr;
    const int level = e_Data->CurLevel();
    // Levels count from 1 and the list from 0: level 3 reads ObjLvs[2]. Level 0 or one beyond the
    // list gives nullptr.
    if (level < 1 || level > static_cast<int>(ObjLvs.size())) return nullptr;
    return ObjLvs[level - 1];
}

// Hides all levels before showing one, so two models never overlap. Locked equipment ends with
// none visible.
void BuildBase::RefreshModel() {
    for (engine::SceneObject* lv : ObjLvs)
        if (lv) lv->SetActive(false);
    if (IsUnlocked())
        if (engine::SceneObject* lv = GetObjLv()) lv->SetActive(true);
}

void BuildBase::StopPulse() {
    // The pulses are registered under the renderers' ids in OnSelect, so the same ids find them
    // here.
    for (station::PrimitiveMeshData* r : meshRenderer) GetScene().GetTweens().KillByTarget(r->Id());
}

// Flattens the height to 0 and lets it bounce up to 1. A model with children grows child by child,
// each from its own origin, and keeps its own scale.
void BuildBase::GrowIn(engine::SceneObject& model) {
    auto grow = [](engine::SceneObject& o) {
        engine::Vec3 s = o.GetTransform().LocalScale();
        // Only y changes; x and z keep their scale. The target is always 1, whatever the height
        // was before.
        o.GetTransform().SetLocalScale({s.x, 0.0f, s.z});
        engine::TransformTweens::LocalScaleAxis(o, 1, 1.0f, kGrowSeconds)
            .SetEase(engine::Ease::OutBounce)
            .SetUpdate(true);
    };
    if (model.ChildCount() == 0) {
        grow(model);
        return;
    }
    for (engine::SceneObject* c : model.Children()) grow(*c);
}

void BuildBase::DoUnlock() {
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("YX_BuildUp");
    // The sound has already played by now, so equipment without a level 1 model still gives
    // audible feedback.
    if (ObjLvs.empty() || !ObjLvs[0]) return;
    engine::SceneObject& lv1 = *ObjLvs[0];
    lv1.SetActive(true);
    // The endless pulse must end before the materials are put back, or it would go on changing the
    // alpha of the restored look.
    StopPulse();
    previewing_ = false;
    for (std::size_t i = 0; i < meshRenderer.size(); ++i) {
        if (i < matSelf.size()) meshRenderer[i]->material = matSelf[i];
        meshRenderer[i]->SetShadows(true);
    }
    GrowIn(lv1);
}

void BuildBase::DoUpgrade() {
    RefreshModel();
    // These show their new level at once, without the bounce.
    if (b_ID == BuildingID::FireGarage || b_ID == BuildingID::PoliceGarage ||
        e_ID == EquipmentID::DispatchScreen || e_ID == EquipmentID::FireLift)
        return;
    engine::SceneObject* lv = GetObjLv();
    if (!lv || ObjLvs.empty() || !ObjLvs[0]) return;
    // Ends a bounce still running from a quick second upgrade, so two tweens don't fight over the
    // height.
    engine::TransformTweens::KillTweens(*lv);
    const engine::Vec3 base = ObjLvs[0]->GetTransform().LocalScale();
    // Takes the footprint from level 1 and starts at 0.8 of full height, so an upgrade gives a
    // small bounce where an unlock rises from 0.
    lv->GetTransform().SetLocalScale({base.x, 0.8f, base.z});
    engine::TransformTweens::LocalScaleAxis(*lv, 1, 1.0f, kGrowSeconds)
        .SetEase(engine::Ease::OutBounce)
        .SetUpdate(true);
}

void BuildBase::OnSelect(bool value) {
    // Unlocked equipment is never previewed, so its real model can't be turned green or hidden by
    // a deselect.
    if (!e_Data || IsUnlocked()) return;
    if (ObjLvs.empty() || !ObjLvs[0]) return;
    ObjLvs[0]->SetActive(value);
    if (value) {
        // Selecting twice would otherwise stack a second endless pulse on each renderer.
        StopPulse();
        for (station::PrimitiveMeshData* r : meshRenderer) {
            r->material = matGreenLight;
            r->SetShadows(false);
            // Runs from the current alpha to 0.4 in one second and back, without end; only
            // StopPulse ends it.
            GetScene()
                .GetTweens()
                .To(r->Id(), r->MaterialFloat("_AlphaRange"), 0.4f, 1.0)
                .SetLoops(-1, engine::LoopType::Yoyo);
        }
        previewing_ = true;
    } else {
        StopPulse();
        for (std::size_t i = 0; i < meshRenderer.size(); ++i) {
            if (i < matSelf.size()) meshRenderer[i]->material = matSelf[i];
            meshRenderer[i]->SetShadows(true);
        }
        previewing_ = false;
    }
}

// Collects the effects once, inactive ones included. Effects added below the object later are not
// picked up.
void BuildBase::CheckParticles() {
    if (particlesCollected_) return;
    particlesCollected_ = true;
    particles = Object().GetComponentsInChildren<ParticleFx>(true);
}

void BuildBase::PlayVFX(const std::string& vfxName) {
    CheckParticles();
    for (ParticleFx* p : particles) {
        // The list outlives the effects it points to, so destroyed ones have to be skipped before
        // they are used.
        if (p->IsDestroyed()) continue;
        if (vfxName.empty() || p->Object().FindParent(vfxName)) p->Play();
    }
}

void BuildBase::StopVFX() {
    CheckParticles();
    for (ParticleFx* p : particles)
        if (!p->IsDestroyed()) p->Stop();
}

}  // namespace game
