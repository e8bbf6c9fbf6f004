#include "game/boot/SkipTutorial.h"

#include "engine/log/Log.h"
#include "game/boot/ConfigEnums.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/tutorial/GuideManager.h"

namespace game {

void ApplySkipTutorialStart() {
    GameDataManager& save = *GameEntry::GameData();
    if (save.GetInt("BeginnerGuidance", 0) == 1) return;
    static const char* const kFlags[] = {
        "BeginnerGuidance", "OperatorSit",      "EquipQueue",         "CanteenQueue",
        "EquipInteraction", "EnterCar",         "ExitLeft",           "CarPark",
        "CarStop",          "CarFollow",        "BeginPoliceGuide",   "PoliceGuide",
        "EnterCarPolice",   "CarParkPolice",    "CarStopPolice",      "CarFollowPolice",
        "CriminalSit",      "InterrogateFinish", "EnterCarCriminal",  "CallFixGuide",
        "BeginFixGuide",    "CanFix",           "FixGuide",           "BeginEmployeeGuide",
        "EmployeeChestGuide", "GuideOpenChest", "FinishChest",        "EmployeeGuide",
        "CriminalGuide",    "OrderGuide",       "BeginCopperManGuide", "CopperManGuide",
    };
    for (const char* flag : kFlags) save.SetBool(flag, true);
    save.SetInt("FireCarCount", 4);
    save.SetBool("IsFirstCopperMan", false);
    for (int i = 0; i < kGuideCount; ++i) GuideManager::CompleteGuide(static_cast<GuideID>(i));
    engine::log::Info("跳过新手引导: 新存档按已完成全部引导开始");
}

}  // namespace game
