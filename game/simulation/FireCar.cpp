#include "game/simulation/FireCar.h"

#include <string>

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/progression/CombatManager.h"
#include "game/simulation/AIManager.h"

namespace game {

int FireCar::BodyTier(int level) const {
    if (level <= 5) return 0;
    if (level <= 10) return 1;
    if (level <= 15) return 2;
    return 3;
}

void FireCar::Init(CarType kind, CarArea area, EquipmentID stall, bool hire) {
    isInGuide = false;
    GarageCar::Init(kind, area, stall, hire);
}

void FireCar::SetInitPos(bool) {
    switch (curArea) {
        case CarArea::StartPoint:
            StandOn("火警车位" + std::to_string(StallIndex()));
            SetHeading(-90.0f);
            break;
        case CarArea::EndPoint:
            StandOn("火警出现点");
            SetHeading(90.0f);
            break;
        case CarArea::RepairPoint:
            StandOn("修车点" + std::to_string(BuildIndex + 1));
            SetHeading(90.0f);
            break;
        default:
            break;
    }
}

void FireCar::PoliceFinish() {
    CarBase::PoliceFinish();
    GameDataManager* save = GameEntry::GameData();
    if (save && !save->GetBool("FixGuide")) {
        int count = save->GetInt("FireCarCount", 0);
        CombatManager* combat = GameEntry::Combat();
        bool combating = combat && combat->IsCombating();
        if (count + 1 < 5 || save->GetBool("CallFixGuide") || combating) {
            save->SetInt("FireCarCount", count + 1);
        } else {
            // The fifth return before the repair tutorial: forced into repair point 1, while
            // the record stays at the end point.
            isInGuide = true;
            IsNeedFix = true;
            SetCurrentEquip(EquipmentID::Repair1_Point_1);
            BuildIndex = 0;
            curArea = CarArea::RepairPoint;
            midlePoint = "火警修车点中间点1";
            save->SetBool("CallFixGuide", true);
        }
    }
    RefreshModle();
}

void FireCar::GetOff() {
    CarBase::GetOff();
    if (AIManager* ai = GameEntry::AI()) ai->GetOFF(StallIndex(), CarType::FireTruck, false);
}

}  // namespace game
