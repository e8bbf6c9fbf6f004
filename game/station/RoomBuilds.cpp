/*
 * Gives each kind of station room its own props and effects on top of BuildBase. The Init
 * overrides run the base first, then look up child objects and keep plain pointers to them; later
 * calls use those pointers and mostly do nothing when a prop was not found. Unlock and upgrade
 * overrides also call the base before starting an effect. Where Configure is overridden it has to
 * run before Init, because Init or the trigger volume reads the settings it stores.
 */
#include "game/station/RoomBuilds.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/time/Timers.h"
#include "engine/time/Tweens.h"
#include "game/core/GameEntry.h"
#include "game/economy/EquipmentData.h"
#include "game/station/Animator.h"

namespace game {

namespace {
constexpr const char* kUnlockFx = "TX_Pr_Unlock";

// rfind with position 0 can match only at the start, so the rest of the name is never searched.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Appends matches in pre-order, which fixes the index callers use later. The root is left out even
// if its own name matches, and out is not cleared here, so callers empty it first.
void CollectByPrefix(engine::SceneObject& root, const char* prefix,
                     std::vector<engine::SceneObject*>& out) {
    root.VisitPreOrder([&](engine::SceneObject& o) {
        if (&o != &root && StartsWith(o.Name(), prefix)) out.push_back(&o);
    });
}

// The named child the template set for a field (a descendant, inactive included).
engine::SceneObject* Named(engine::SceneObject& root, const std::string& name) {
    return name.empty() ? nullptr : root.FindChild(name);
}

// FixedWorker is an interface outside the component hierarchy, so it is found by casting each
// component in turn; the first match wins. A null npc gives nullptr, which DoFix and FinishFix
// rely on.
FixedWorker* WorkerOf(engine::SceneObject* npc) {
    if (!npc) return nullptr;
    for (std::size_t i = 0; i < npc->ComponentCount(); ++i)
        if (auto* w = dynamic_cast<FixedWorker*>(npc->ComponentAt(i))) return w;
    return nullptr;
}
}  // namespace

// --- canteen ---------------------------------------------------------------------------------

void CanteenBuild::Init() {
    BuildBase::Init();
    // Without this a second Init would append the same seats again and shift the count.
    foodModles.clear();
    CollectByPrefix(Object(), "Mod_CT_zuo_", foodModles);
}

void CanteenBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(kUnlockFx);
}

void CanteenBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

void CanteenBuild::ChangeFoodModle(int i, bool v) {
    // With four seats only 0 to 3 pass; before Init the list is empty, so every index is ignored.
    if (i < 0 || i >= static_cast<int>(foodModles.size())) return;
    foodModles[i]->SetActive(v);
}

// --- equipment rooms -------------------------------------------------------------------------

const char* EquipBuild::EffectName() const {
    // The match may be anywhere in the equipment key, not just at its start.
    return E_ID.find("储物") != std::string::npos ? "TX_Pr_levelUpgys" : kUnlockFx;
}

void EquipBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(EffectName());
}

void EquipBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(EffectName());
}

void EquipBuild::OpenLeftDoor() {
    engine::SceneObject* lv = GetObjLv();
    if (!lv) return;
    engine::SceneObject* left = lv->Find("电梯门_L");
    engine::SceneObject* right = lv->Find("电梯门_R");
    if (!left || !right) return;
    // The closed positions are kept for the timer. With both doors at z 0, the left slides to 2
    // and the right to -2 in half a second; the timer sends them back at 4 s, so they stand fully
    // open for about 3.5 s.
    const float leftZ = left->GetTransform().LocalPosition().z;
    const float rightZ = right->GetTransform().LocalPosition().z;
    engine::TransformTweens::LocalMoveAxis(*left, 2, leftZ + 2.0f, 0.5);
    engine::TransformTweens::LocalMoveAxis(*right, 2, rightZ - 2.0f, 0.5);
    // The timer keeps ids instead of pointers and looks the doors up again, so a door that is gone
    // by then is skipped.
    const engine::ObjectId l = left->Id(), r = right->Id();
    GetScene().GetTimers().Start(Id(), 4.0, [this, l, r, leftZ, rightZ] {
        if (engine::SceneObject* o = GetScene().FindObject(l))
            engine::TransformTweens::LocalMoveAxis(*o, 2, leftZ, 0.5);
        if (engine::SceneObject* o = GetScene().FindObject(r))
            engine::TransformTweens::LocalMoveAxis(*o, 2, rightZ, 0.5);
    });
}

// --- garages ---------------------------------------------------------------------------------

void GarageBuild::Init() {
    BuildBase::Init();
    // For anything but a parking spot, car, door and marking stay null.
    if (!IsParkingSpot()) return;
    car = Object().FindChild("Modle");
    transParkingLine = Object().FindChild("chewei");
    if (b_ID == BuildingID::FireGarage && Object().ChildCount() > 0) {
        // Relies on child order: the door must be the first child of a fire garage spot.
        door = Object().Child(0);
        door->SetActive(false);
    }
    if (transParkingLine)
        matParkingLine = transParkingLine->GetComponent<station::PrimitiveMeshData>();
    if (car) car->SetActive(false);
}

void GarageBuild::PulseLine() {
    if (!transParkingLine) return;
    engine::Vec3 p = transParkingLine->GetTransform().LocalPosition();
    // Clear of the floor's surface, so the two never flicker through each other.
    transParkingLine->GetTransform().SetLocalPosition({p.x, 0.03f, p.z});
    if (!matParkingLine) return;
    // Ends the running pulse first; otherwise each call would leave one more endless tween working
    // on the same brightness.
    GetScene().GetTweens().KillByTarget(matParkingLine->Id());
    GetScene()
        .GetTweens()
        .To(matParkingLine->Id(), matParkingLine->MaterialFloat("_Brightness"), 2.0f, 1.0)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void GarageBuild::DoUnlock() {
    BuildBase::DoUnlock();
    if (!IsParkingSpot()) return;
    PulseLine();
    // Selecting the spot while it was locked may have left the preview vehicle showing.
    if (car) car->SetActive(false);
    PlayVFX("");
}

void GarageBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    if (IsParkingSpot()) PlayVFX("");
}

// SpotVehicle is an interface, so the search casts the scene's components one by one and costs
// time in proportion to their number. Garage and spot must both match.
SpotVehicle* GarageBuild::FindCar() const {
    for (engine::Component* c : GetScene().FindComponents<engine::Component>(true))
        if (auto* v = dynamic_cast<SpotVehicle*>(c))
            if (v->Garage() == b_ID && v->Spot() == e_ID) return v;
    return nullptr;
}

// Three cases: a build that is no parking spot uses the base selection, a locked spot shows or
// hides its preview vehicle, and an unlocked spot passes the selection to its parked vehicle and
// pulses the marking. The base is not called for spots.
void GarageBuild::OnSelect(bool value) {
    if (!IsParkingSpot()) {
        BuildBase::OnSelect(value);
        return;
    }
    if (!IsUnlocked()) {
        if (car) car->SetActive(value);
        previewing_ = value;
        return;
    }
    // Comes before the marking check, so the vehicle is told even at a spot without a marking.
    if (SpotVehicle* v = FindCar()) v->Select(value);
    if (!transParkingLine) return;
    if (value) {
        PulseLine();
        return;
    }
    // Undoes PulseLine: the marking drops from 0.03 back to 0, and the pulse is killed before the
    // brightness is set, since a live tween would overwrite 1.45.
    engine::Vec3 p = transParkingLine->GetTransform().LocalPosition();
    transParkingLine->GetTransform().SetLocalPosition({p.x, 0.0f, p.z});
    if (matParkingLine) {
        GetScene().GetTweens().KillByTarget(matParkingLine->Id());
        matParkingLine->material.brightness = 1.45f;
    }
}

// --- hall ------------------------------------------------------------------------------------

void HallBuild::Configure(const engine::TemplateSettings& settings) {
    BuildBase::Configure(settings);
    npcName_ = settings.GetString("npc");
}

void HallBuild::Init() {
    BuildBase::Init();
    // An empty name in the settings means this build has no worker, and npc stays null.
    npc = Named(Object(), npcName_);
    if (!npc) return;
    if (FixedWorker* w = WorkerOf(npc)) w->Init(true);
    // The worker is set up even in a locked room but stays hidden until DoUnlock; missing
    // equipment data counts as locked.
    npc->SetActive(e_Data && e_Data->IsUnlock());
}

void HallBuild::DoUnlock() {
    BuildBase::DoUnlock();
    if (npc) {
        npc->SetActive(true);
        if (FixedWorker* w = WorkerOf(npc)) w->Init(true);
    }
    PlayVFX(kUnlockFx);
}

void HallBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

// --- interrogation ---------------------------------------------------------------------------

void InquestBuild::Configure(const engine::TemplateSettings& settings) {
    BuildBase::Configure(settings);
    trigger_ = settings.GetVec3("trigger");
}

// Decided by the object's name, so renaming it would switch off the door and the trigger volume.
bool InquestBuild::IsRoom() const {
    return Object().Name().find("房间") != std::string::npos;
}

void InquestBuild::Init() {
    BuildBase::Init();
    if (!IsRoom()) return;
    count = 0;
    door = Object().FindChild("Mod_JC_shenwenshi_men");
    // The closed pose. Both swings are measured from it and not from the current angle, so an
    // interrupted swing adds no drift.
    if (door) firsteulerAngles = door->GetTransform().LocalEuler();
}

void InquestBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(kUnlockFx);
}

void InquestBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

engine::Vec3 InquestBuild::TriggerHalfSize() const {
    // The setting holds full sizes: 4 by 3 by 2 gives half extents 2, 1.5 and 1. Zero means no
    // volume for builds that are not the room.
    return IsRoom() ? trigger_ * 0.5f : engine::Vec3{};
}

// Only the first figure in opens the door and only the last one out closes it. Two entries and two
// exits take count through 1, 2, 1, 0, with the door moving at the first and last step.
void InquestBuild::OnTriggerEnter(engine::SceneObject& other) {
    if (!other.CompareTag("NPC") || !IsRoom()) return;
    if (count == 0) {
        if (door)
            engine::TransformTweens::LocalRotate(
                *door, firsteulerAngles + engine::Vec3{0.0f, 75.0f, 0.0f}, 0.25);
        count = 1;
    } else {
        ++count;
    }
}

void InquestBuild::OnTriggerExit(engine::SceneObject& other) {
    // OnTriggerLost receives no object, so the tag has to be checked here.
    if (other.CompareTag("NPC")) OnTriggerLost();
}

void InquestBuild::OnTriggerLost() {
    if (!IsRoom()) return;
    // Never below zero: an exit without its entry (a figure placed inside) changes nothing.
    if (count <= 0) return;
    --count;
    if (count == 0 && door) engine::TransformTweens::LocalRotate(*door, firsteulerAngles, 0.25);
}

// --- lounges ---------------------------------------------------------------------------------

void LoungeBuild::Configure(const engine::TemplateSettings& settings) {
    BuildBase::Configure(settings);
    ballName_ = settings.GetString("ball");
}

void LoungeBuild::Init() {
    BuildBase::Init();
    // Stays null when no name is set, and ChangeBall then does nothing.
    ball = Named(Object(), ballName_);
}

void LoungeBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(kUnlockFx);
}

void LoungeBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

void LoungeBuild::ChangeBall(bool v) {
    if (ball) ball->SetActive(v);
}

// --- dispatch desks --------------------------------------------------------------------------

void OperatorBuild::Init() {
    BuildBase::Init();
    animators = Object().GetComponentsInChildren<Animator>(true);
    // The animators are replaced by assignment, but the models are appended, so this list needs
    // emptying.
    modles.clear();
    CollectByPrefix(Object(), "Mod_JXJ_erji", modles);
}

void OperatorBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(kUnlockFx);
}

void OperatorBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

void OperatorBuild::CallPhone() {
    for (Animator* a : animators) {
        // OnPhone may have hidden the figure, so it is shown before its animation is started.
        a->Object().SetActive(true);
        a->CrossFade("telephone");
    }
    for (engine::SceneObject* m : modles) m->SetActive(true);
}

void OperatorBuild::OnPhone() {
    for (Animator* a : animators) a->Object().SetActive(false);
    for (engine::SceneObject* m : modles) m->SetActive(false);
}

void OperatorBuild::PutPhone() {
    for (Animator* a : animators) {
        a->Object().SetActive(true);
        a->CrossFade("telephoneStop");
    }
    for (engine::SceneObject* m : modles) m->SetActive(true);
}

// --- repair bay ------------------------------------------------------------------------------

void RepairBuild::Configure(const engine::TemplateSettings& settings) {
    BuildBase::Configure(settings);
    npcName_ = settings.GetString("npc");
}

void RepairBuild::Init() {
    BuildBase::Init();
    npc = Named(Object(), npcName_);
    if (!npc) return;
    // False selects the repair role; HallBuild passes true for reception.
    if (FixedWorker* w = WorkerOf(npc)) w->Init(false);
    npc->SetActive(e_Data && e_Data->IsUnlock());
    StopVFX();
}

void RepairBuild::DoUnlock() {
    BuildBase::DoUnlock();
    if (npc) {
        npc->SetActive(true);
        if (FixedWorker* w = WorkerOf(npc)) w->Init(false);
    }
    PlayVFX(kUnlockFx);
}

void RepairBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

void RepairBuild::DoFix() {
    // The worker is optional: without one the repair effect still plays, until FinishFix stops it.
    if (FixedWorker* w = WorkerOf(npc)) w->DoFix();
    PlayVFX("TX_Pr_FixCar");
}

void RepairBuild::FinishFix() {
    if (FixedWorker* w = WorkerOf(npc)) w->FinishFix();
    StopVFX();
}

// --- tea room, washrooms ---------------------------------------------------------------------

void TeaBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(kUnlockFx);
}

void TeaBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

void WashroomBuild::DoUnlock() {
    BuildBase::DoUnlock();
    PlayVFX(kUnlockFx);
}

void WashroomBuild::DoUpgrade() {
    BuildBase::DoUpgrade();
    PlayVFX(kUnlockFx);
}

}  // namespace game
