#include "game/boot/GameEntry.h"

#include "engine/core/Scene.h"
#include "game/boot/BuiltinServices.h"
#include "game/boot/GameManager.h"
#include "game/boot/SingleInstance.h"
#include "game/boot/SkipTutorial.h"
#include "game/framework/AudioManager.h"
#include "game/framework/LocalizationManager.h"
#include "game/framework/PoolManager.h"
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
    if (services_.skipTutorial) ApplySkipTutorialStart();
    InitData();
    InitCustomComponents();
    r_.Util->ModifySettingsBasedOnPerformance();
}

void GameEntry::Start() {
    r_.UI->OpenUI("UILoading");
    r_.GM->Launcher();
    r_.Audio->PlayMusic("BGM", true);
}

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

void GameEntry::InitData() {
    GameDataManager& save = *r_.GameData;
    DataManager& data = *r_.Data;

    // 1. The first tutorial was never finished: start over from an empty save.
    if (!save.GetBool("BeginnerGuidance")) {
        r_.GM->SetPendingCameraMaxSize(70.0f);
        save.DeleteAll();
    }
    // 2. The police tutorial is unfinished: it replays from an empty police station.
    if (!save.GetBool("PoliceGuide")) {
        for (const char* flag : {"EnterCarPolice", "CarParkPolice", "CriminalSit", "InterrogateFinish",
                                 "EnterCarCriminal", "BeginPoliceGuide", "CarStopPolice", "CarFollowPolice"})
            save.SetBool(flag, false);
        RecordCar cars = save.GetObject<RecordCar>("RecordCar", RecordCar{});
        cars.RemovePoliceCar();
        save.SetObject("RecordCar", cars);
        RecordNpc npcs = save.GetObject<RecordNpc>("RecordNpc", RecordNpc{});
        npcs.RemovePolice();
        save.SetObject("RecordNpc", npcs);
        if (const BuildingData* garage = data.GetBuildingData(BuildingID::PoliceGarage))
            garage->SetEmployeeCount(0);
        if (const EquipmentData* spot = data.GetEquipmentData(EquipmentID::PoliceGarageSpot_1)) {
            spot->SetIsUnlock(false);
            spot->SetCurLevel(1);
        }
    }
    // 3. The first repair point is unlocked: the repair tutorial counts as done.
    if (const EquipmentData* point = data.GetEquipmentData(EquipmentID::Repair1_Point_1);
        point && point->IsUnlock()) {
        GuideManager::CompleteGuide(GuideID::RepairGuide);
        save.SetBool("FixGuide", true);
    }
    // 4. The repair tutorial is unfinished: its counters start again.
    if (!save.GetBool("FixGuide")) {
        save.SetInt("FireCarCount", 0);
        for (const char* flag : {"CallFixGuide", "BeginFixGuide", "CanFix"}) save.SetBool(flag, false);
    }
    // 5. A staff card is owned: the employee tutorial counts as done.
    for (const StaffData& staff : data.GetAllStaffData()) {
        if (staff.CurLevel() > 0) {
            GuideManager::CompleteGuide(GuideID::EmployeeGuideId);
            save.SetBool("EmployeeGuide", true);
            break;
        }
    }
    // 6, 7. Ranks past the collection and the order tutorials.
    if (data.PrestigeLevel() > 1) {
        GuideManager::CompleteGuide(GuideID::CollectionGuide);
        save.SetBool("CriminalGuide", true);
    }
    if (data.PrestigeLevel() > 2) {
        GuideManager::CompleteGuide(GuideID::OrderGuideId);
        save.SetBool("OrderGuide", true);
    }
    // 8. The walking-bonus tutorial has begun: it counts as done.
    if (save.GetBool("BeginCopperManGuide")) save.SetBool("CopperManGuide", true);
}

}  // namespace game
