/*
 * Boots the game in two stages. Awake builds the services and managers, publishes each in the
 * registry r_, and repairs the tutorial state in the save. Start then opens the loading screen and
 * has the game manager load the map. The order inside Awake matters: each stage reads registry
 * slots that the one before it filled, and the repairs must see the flags that skipping the
 * tutorial has already set.
 */
#include "game/core/GameEntry.h"

#include "engine/core/Scene.h"
#include "game/core/SingleInstance.h"
#include "game/core/UserData.h"
#include "game/framework/AudioManager.h"
#include "game/framework/LocalizationManager.h"
#include "game/framework/PoolManager.h"
#include "game/host/BuiltinServices.h"
#include "game/host/GameManager.h"
#include "game/host/SkipTutorial.h"
#include "game/progression/TaskManager.h"
#include "game/sdk/SDKManager.h"
#include "game/simulation/RecordCar.h"
#include "game/simulation/RecordNpc.h"
#include "game/tutorial/GuideManager.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/UIManager.h"

namespace game {

TaskManager* GameEntry::Task() {
    return TaskManager::Instance();
}

void GameEntry::Awake() {
    // The host caps the frame rate at 60 and owns the asset loader.
    InitBuiltinComponents();
    // Must come before InitData. The skip marks BeginnerGuidance as done; if InitData ran first on
    // a new save, it would find that flag unset, delete the save and ask for the 70 zoom-out
    // instead of the skip's 30.
    if (services_.skipTutorial) ApplySkipTutorialStart();
    InitData();
    InitCustomComponents();
    r_.Util->ModifySettingsBasedOnPerformance();
}

// The map load only begins here and finishes in a later frame, so the loading screen is opened
// first to cover the wait.
void GameEntry::Start() {
    r_.UI->OpenUI("UILoading");
    GameManager::Instance()->Launcher();
    r_.Audio->PlayMusic("BGM", true);
}

// Objects made with make_unique are owned by services_, and r_ holds plain pointers to them, so
// services_ must outlive every use of the registry. The order follows the dependencies: the config
// and data managers read from the asset store, and the save manager wraps the host's store. Each
// slot is filled before OnInstanceInit runs, so that call can already find its own object through
// the registry.
void GameEntry::InitBuiltinComponents() {
    engine::Scene& scene = GetScene();
    BuiltinServices& s = services_;
    r_.Scene = &scene;
    r_.Assets = s.assets;
    s.util = std::make_unique<game::Util>();
    r_.Util = s.util.get();
    s.config = std::make_unique<ConfigManager>(*s.assets);
    r_.Config = s.config.get();
    s.config->OnInstanceInit();
    r_.GM = CreateManager<GameManager>(scene);
    s.gameData = std::make_unique<GameDataManager>(s.store);
    r_.GameData = s.gameData.get();
    s.gameData->OnInstanceInit();
    s.event = std::make_unique<EventManager>();
    r_.Event = s.event.get();
    s.event->OnInstanceInit();
    r_.Localization = CreateManager<LocalizationManager>(scene, LanguageFromCode(s.deviceLanguage));
    r_.UI = CreateManager<UIManager>(scene);
    r_.Pool = CreateManager<PoolManager>(scene);
    r_.Audio = CreateManager<AudioManager>(scene, s.audio);
    s.data = std::make_unique<DataManager>(*s.assets);
    r_.Data = s.data.get();
    s.data->OnInstanceInit();
}

void GameEntry::InitCustomComponents() {
    engine::Scene& scene = GetScene();
    r_.SDK = CreateManager<SDKManager>(scene, services_.savePath);
    r_.SDK->Init();
    r_.Atlas = CreateManager<AtlasManager>(scene);
}

// The steps run in order because later ones read flags that earlier ones write. For example, an
// unlocked first repair point sets FixGuide in step 3, so step 4 then leaves the repair counters
// alone.
void GameEntry::InitData() {
    GameDataManager& save = *r_.GameData;
    DataManager& data = *r_.Data;

    // 1. The first tutorial was never finished: start over from an empty save.
    if (!UserData::BeginnerGuidance.Get(save)) {
        // No camera rig exists yet, so the size waits in the game manager until the camera side
        // takes it.
        GameManager::Instance()->SetPendingCameraMaxSize(70.0f);
        save.DeleteAll();
    }
    // 2. The police tutorial is unfinished: it replays from an empty police station.
    if (!UserData::PoliceGuide.Get(save)) {
        for (FixedKey<SaveKind::Bool> flag :
             {UserData::EnterCarPolice, UserData::CarParkPolice, UserData::CriminalSit,
              UserData::InterrogateFinish, UserData::EnterCarCriminal, UserData::BeginPoliceGuide,
              UserData::CarStopPolice, UserData::CarFollowPolice})
            flag.Set(save, false);
        // The record is edited in a local object, so it has to be stored again with Set for the
        // removal to reach the save. The same goes for the characters below.
        RecordCar cars = UserData::RecordCar.Get<RecordCar>(save);
        cars.RemovePoliceCar();
        UserData::RecordCar.Set(save, cars);
        RecordNpc npcs = UserData::RecordNpc.Get<RecordNpc>(save);
        npcs.RemovePolice();
        UserData::RecordNpc.Set(save, npcs);
        if (const BuildingData* garage = data.GetBuildingData(BuildingID::PoliceGarage))
            garage->SetEmployeeCount(0);
        // Locks the garage stall again at level 1, to match the cleared crew count and the police
        // cars removed above.
        if (const EquipmentData* spot = data.GetEquipmentData(EquipmentID::PoliceGarageSpot_1)) {
            spot->SetIsUnlock(false);
            spot->SetCurLevel(1);
        }
    }
    // 3. The first repair point is unlocked: the repair tutorial counts as done.
    if (const EquipmentData* point = data.GetEquipmentData(EquipmentID::Repair1_Point_1);
        point && point->IsUnlock()) {
        GuideManager::CompleteGuide(GuideID::RepairGuide);
        UserData::FixGuide.Set(save, true);
    }
    // 4. The repair tutorial is unfinished: its counters start again.
    if (!UserData::FixGuide.Get(save)) {
        UserData::FireCarCount.Set(save, 0);
        for (FixedKey<SaveKind::Bool> flag :
             {UserData::CallFixGuide, UserData::BeginFixGuide, UserData::CanFix})
            flag.Set(save, false);
    }
    // 5. A staff card is owned: the employee tutorial counts as done.
    for (const StaffData& staff : data.GetAllStaffData()) {
        // One card above level 0 is enough, so the search stops at the first.
        if (staff.CurLevel() > 0) {
            GuideManager::CompleteGuide(GuideID::EmployeeGuideId);
            UserData::EmployeeGuide.Set(save, true);
            break;
        }
    }
    // 6, 7. Ranks past the collection and the order tutorials.
    if (data.PrestigeLevel() > 1) {
        GuideManager::CompleteGuide(GuideID::CollectionGuide);
        UserData::CriminalGuide.Set(save, true);
    }
    // Tested separately from the rank above, so the steps add up: level 2 completes only the
    // collection tutorial, level 3 completes both.
    if (data.PrestigeLevel() > 2) {
        GuideManager::CompleteGuide(GuideID::OrderGuideId);
        UserData::OrderGuide.Set(save, true);
    }
    // 8. The walking-bonus tutorial has begun: it counts as done.
    if (UserData::BeginCopperManGuide.Get(save)) UserData::CopperManGuide.Set(save, true);
}

}  // namespace game
