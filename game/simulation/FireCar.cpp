#include "game/simulation/FireCar.h"

#include <string>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/progression/CombatManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"

namespace game {

int FireCar::BodyTier(int level) const {
    if (level <= 5) return 0;
    if (level <= 10) return 1;
    if (level <= 15) return 2;
    return 3;
}

void FireCar::Init(CarType kind, CarArea area, EquipmentID stall, bool hire) {
    isInGuide = false;
    guideSlotReserved_ = false;
    GarageCar::Init(kind, area, stall, hire);
}

const GarageCar::Roads& FireCar::Names() const {
    static const Roads roads{
        .kind = "FireTruck",
        .park = "火警车位",
        .parkHeading = -90.0f,
        .turnOut = "火警出发中间点",
        .exit = "火警出发点",
        .cameraStop = "镜头停止点",
        .cameraStopFlag = "CarStop",
        .vanish = "火警消失点",
        .appear = "火警出现点",
        .homeFirst = "镜头停止点",
        .homeFirstFlag = "CarFollow",
        .entrance = "火警回来点",
        .parkFlag = nullptr,
        .parkedFlag = "CarPark",
        .snapWhenParked = false,
        // The fire truck opens its report entry once it is handed to its mission (pooled).
        .reportBeforeMission = false,
    };
    return roads;
}

void FireCar::PoliceFinish() {
    CarBase::PoliceFinish();
    GameDataManager* save = GameEntry::GameData();
    if (save && !UserData::FixGuide.Get(*save)) {
        int count = UserData::FireCarCount.Get(*save);
        CombatManager* combat = GameEntry::Combat();
        bool combating = combat && combat->IsCombating();
        if (count + 1 < 5 || UserData::CallFixGuide.Get(*save) || combating) {
            UserData::FireCarCount.Set(*save, count + 1);
        } else if (TakeGuideRepairSlot()) {
            // The fifth return before the repair tutorial: forced into repair point 1, while
            // the record stays at the end point.
            isInGuide = true;
            IsNeedFix = true;
            curArea = CarArea::RepairPoint;
            midlePoint = "火警修车点中间点1";
            UserData::CallFixGuide.Set(*save, true);
        }
    }
    RefreshModle();
}

bool FireCar::TakeGuideRepairSlot() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!rooms) return false;
    // A breakdown rolled just now holds another bay: give it back, with its record, so the
    // truck holds one slot and one record only.
    if (curArea == CarArea::RepairPoint) {
        rooms->ExitRoom(curEquipmentID, BuildIndex);
        SetCurrentEquip(EquipmentID::None);
        SetCurrentArea(CarArea::EndPoint);
        IsNeedFix = false;
    }
    // Reserved like every other repair, so the slot the repair frees is its own. With repair
    // point 1 taken by another vehicle the tutorial waits for a later return. A bay not yet
    // built has no slots to reserve: the tutorial repair then holds none and frees none.
    guideSlotReserved_ = false;
    DataManager* data = GameEntry::Data();
    const EquipmentData* bay =
        data ? data->GetEquipmentData(EquipmentID::Repair1_Point_1) : nullptr;
    if (bay && bay->IsUnlock() && bay->Interactive > 0) {
        int slot = rooms->IsEmpty(EquipmentID::Repair1_Point_1);
        if (slot != 0) {
            if (slot > 0) rooms->ExitRoom(EquipmentID::Repair1_Point_1, slot);
            return false;
        }
        guideSlotReserved_ = true;
    }
    SetCurrentEquip(EquipmentID::Repair1_Point_1);
    BuildIndex = 0;
    return true;
}

void FireCar::GetOff() {
    CarBase::GetOff();
    PriceReport();
    if (AIManager* ai = GameEntry::AI()) ai->GetOFF(StallIndex(), CarType::FireTruck, false);
}

// --- Repair drives and stops

void FireCar::DriveRepair() {
    const PathRange road = PathRange::Vehicle;
    auto arrived = [this] { On2Destination = false; };
    const std::string k =
        destinationIndex == 3 ? std::string() : std::to_string(GetEquipmentIndex());
    if (destinationIndex == 1) {
        DriveBroken();
        RunLegs(*this,
                {{"火警回来点", road},
                 {"火警修车点中间点" + k, road,
                  [this, k] {
                      GameDataManager* save = GameEntry::GameData();
                      if (!save || !UserData::FixGuide.Get(*save)) SetHeading(90.0f);
                      if (save) UserData::BeginFixGuide.Set(*save, true);
                      midlePoint = "火警修车点中间点" + k;
                  }}},
                arrived);
        return;
    }
    if (destinationIndex == 2) {
        DriveBroken();
        RunLegs(*this, {{"修车点" + k, road}}, arrived);
        return;
    }
    if (destinationIndex == 3) {
        DriveRepairedHome();
        return;
    }
    On2Destination = false;
}

void FireCar::LeaveRepairSlot() {
    if (isInGuide && !guideSlotReserved_)
        SetCurrentEquip(EquipmentID::None);
    else
        ExitRoom();
    guideSlotReserved_ = false;
}

void FireCar::BeforeRepairedPark() {
    if (isInGuide) {
        curArea = CarArea::EndPoint;
        isInGuide = false;
    }
}

}  // namespace game
