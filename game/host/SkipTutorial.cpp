#include "game/host/SkipTutorial.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Routine.h"
#include "game/core/ActionPass.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/host/GameManager.h"
#include "game/station/BuildBase.h"
#include "game/station/CameraManager.h"
#include "game/station/MapManager.h"
#include "game/tutorial/GuideManager.h"

namespace game {

// The starter station is set up, not bought by the player: it calls the operations with a pass
// of its own (one of the two written exceptions to "through the actions only").
struct SkipTutorialStart {
    static void Unlock(EquipmentID id) {
        if (const EquipmentData* e = GameEntry::Data()->GetEquipmentData(id))
            const_cast<EquipmentData*>(e)->DoUnlock(ActionPass());
    }
    static void Hire(BuildingID id, int times) {
        if (const BuildingData* room = GameEntry::Data()->GetBuildingData(id))
            for (int i = 0; i < times; ++i) const_cast<BuildingData*>(room)->Hire(ActionPass());
    }
};

namespace {

constexpr float kStartViewSize = 22.0f;

void Unlock(EquipmentID id) {
    SkipTutorialStart::Unlock(id);
}

void Hire(BuildingID id, int times) {
    SkipTutorialStart::Hire(id, times);
}

// What needs the gameplay managers: the purchases and hires send events they answer.
engine::Routine StarterStation() {
    co_await engine::Until([] { return GameEntry::AI() != nullptr; });
    Unlock(EquipmentID::PoliceGarageSpot_1);
    Unlock(EquipmentID::FireGarageSpot_1);
    Hire(BuildingID::FireGarage, 2);
    Hire(BuildingID::PoliceGarage, 2);
    Hire(BuildingID::DispatchArea, 3);
    Hire(BuildingID::InterrogationRoom, 1);
    if (const StaffData* card = GameEntry::Data()->GetStaffData("staff_9")) card->AddPatch(10);
    // The main screen is up once the map has loaded, until the loading panel exists.
    co_await engine::Until([] { return GameEntry::GM()->finishLoad; });
    Unlock(EquipmentID::Repair1_Point_1);
    // The first view: the dispatch area's first desks with their operators, the rooms beside
    // it around (centred over the middle desk of the first row, clear of the task list; the
    // desk's camera point frames it above the building panel instead).
    CameraManager* cam = GameEntry::Camera();
    MapManager* map = GameEntry::Map();
    if (BuildBase* desk =
            cam && map ? map->GetBuildBase(EnumKey(EquipmentID::DispatchDesk_2)) : nullptr) {
        const engine::Vec3 at = desk->Object().GetTransform().Position();
        engine::Transform& rig = cam->Rig()->GetTransform();
        rig.SetPosition({at.x, rig.Position().y, at.z});
        cam->SetSize(kStartViewSize);
    }
    engine::log::Info("跳过新手引导: 初始车站已布置");
}

void ApplyStarterStation() {
    GameDataManager& save = *GameEntry::GameData();
    // Only once: a save that stores the first interrogation room as unlocked has it already.
    // (The row may be unlocked by default, which says nothing about the set-up.)
    if (UserData::IsUnlock.GetOr(save, EnumKey(EquipmentID::Interrogation1), false)) return;
    DataManager& data = *GameEntry::Data();
    data.SetMoney(2000);
    for (EquipmentID id :
         {EquipmentID::Interrogation1, EquipmentID::DispatchDesk_1, EquipmentID::DispatchDesk_2,
          EquipmentID::DispatchDesk_3, EquipmentID::CanteenTables_1, EquipmentID::FireToilet_1,
          EquipmentID::FireToilet_2, EquipmentID::FireLocker_1})
        if (const EquipmentData* e = data.GetEquipmentData(id)) e->SetIsUnlock(true);
    GameManager::Instance()->StartRoutine(StarterStation(), "StarterStation");
}

}  // namespace

void ApplySkipTutorialStart() {
    GameDataManager& save = *GameEntry::GameData();
    if (UserData::BeginnerGuidance.Get(save)) return;
    static constexpr FixedKey<SaveKind::Bool> kFlags[] = {
        UserData::BeginnerGuidance,
        UserData::OperatorSit,
        UserData::EquipQueue,
        UserData::CanteenQueue,
        UserData::EquipInteraction,
        UserData::EnterCar,
        UserData::ExitLeft,
        UserData::CarPark,
        UserData::CarStop,
        UserData::CarFollow,
        UserData::BeginPoliceGuide,
        UserData::PoliceGuide,
        UserData::EnterCarPolice,
        UserData::CarParkPolice,
        UserData::CarStopPolice,
        UserData::CarFollowPolice,
        UserData::CriminalSit,
        UserData::InterrogateFinish,
        UserData::EnterCarCriminal,
        UserData::CallFixGuide,
        UserData::BeginFixGuide,
        UserData::CanFix,
        UserData::FixGuide,
        UserData::BeginEmployeeGuide,
        UserData::EmployeeChestGuide,
        UserData::GuideOpenChest,
        UserData::FinishChest,
        UserData::EmployeeGuide,
        UserData::CriminalGuide,
        UserData::OrderGuide,
        UserData::BeginCopperManGuide,
        UserData::CopperManGuide,
    };
    for (FixedKey<SaveKind::Bool> flag : kFlags) flag.Set(save, true);
    UserData::FireCarCount.Set(save, 4);
    UserData::IsFirstCopperMan.Set(save, false);
    for (int i = 0; i < kGuideCount; ++i) GuideManager::CompleteGuide(static_cast<GuideID>(i));
    // The zoom-out the finished first tutorial leaves.
    if (GameManager* gm = GameManager::Instance()) gm->SetPendingCameraMaxSize(30.0f);
    engine::log::Info("跳过新手引导: 新存档按已完成全部引导开始");
    ApplyStarterStation();
}

}  // namespace game
