#include "game/simulation/FireCar.h"

#include <string>

#include "game/boot/DataManager.h"
#include "game/boot/EquipmentData.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/progression/CombatManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"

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
        } else if (TakeGuideRepairSlot()) {
            // The fifth return before the repair tutorial: forced into repair point 1, while
            // the record stays at the end point.
            isInGuide = true;
            IsNeedFix = true;
            curArea = CarArea::RepairPoint;
            midlePoint = "火警修车点中间点1";
            save->SetBool("CallFixGuide", true);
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
    const EquipmentData* bay = data ? data->GetEquipmentData(EquipmentID::Repair1_Point_1) : nullptr;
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
    if (AIManager* ai = GameEntry::AI()) ai->GetOFF(StallIndex(), CarType::FireTruck, false);
}

// --- Routes and stops

void FireCar::Go2Destination() {
    On2Destination = true;
    auto arrived = [this] { On2Destination = false; };
    const PathRange road = PathRange::Vehicle;
    const std::string n = std::to_string(StallIndex());
    auto flag = [](const char* key) {
        return [key] {
            if (GameDataManager* save = GameEntry::GameData()) save->SetBool(key, true);
        };
    };
    PlayVFX("carparticles");
    PlayVFX("TX_Pr_Gas");
    switch (curArea) {
        case CarArea::StartPoint:
            Step("3");
            RunLegs(*this,
                    {{"火警出发中间点" + n, road},
                     {"火警出发点", road},
                     {"镜头停止点", road, flag("CarStop")},
                     {"火警消失点", road}},
                    arrived);
            return;
        case CarArea::RepairPoint: {
            Step("5b");
            const std::string k =
                destinationIndex == 3 ? std::string() : std::to_string(GetEquipmentIndex());
            if (destinationIndex == 1) {
                PlayVFX("TX_Pr_xiaofangcheBroken");
                RunLegs(*this,
                        {{"火警回来点", road},
                         {"火警修车点中间点" + k, road,
                          [this, k] {
                              GameDataManager* save = GameEntry::GameData();
                              if (!save || !save->GetBool("FixGuide")) SetHeading(90.0f);
                              if (save) save->SetBool("BeginFixGuide", true);
                              midlePoint = "火警修车点中间点" + k;
                          }}},
                        arrived);
                return;
            }
            if (destinationIndex == 2) {
                PlayVFX("TX_Pr_xiaofangcheBroken");
                RunLegs(*this, {{"修车点" + k, road}}, arrived);
                return;
            }
            if (destinationIndex == 3) {
                RunLegs(*this,
                        {{midlePoint, road}, {"火警出发中间点" + n, road}, {"火警车位" + n, road}},
                        arrived);
                return;
            }
            break;
        }
        case CarArea::EndPoint:
            Step("5a");
            RunLegs(*this,
                    {{"镜头停止点", road, flag("CarFollow")},
                     {"火警回来点", road},
                     {"火警出发中间点" + n, road},
                     {"火警车位" + n, road}},
                    arrived);
            return;
        default:
            break;
    }
    On2Destination = false;
}

void FireCar::Interaction() {
    OnInteraction = true;
    switch (curArea) {
        case CarArea::StartPoint:
            Step("3");
            StopVFX();
            SetCurrentArea(CarArea::EndPoint);
            CrewSteps::Note("FireTruck", "departed");
            OnInteraction = false;
            if (AIManager* ai = GameEntry::AI())
                ai->DealTask(this, CarType::FireTruck, CarArea::EndPoint, e_ID);
            return;
        case CarArea::EndPoint:
            Step("5a");
            if (GameDataManager* save = GameEntry::GameData()) save->SetBool("CarPark", true);
            StopVFX();
            SetCurrentArea(CarArea::StartPoint);
            GetOff();
            OnInteraction = false;
            return;
        case CarArea::RepairPoint:
            Step("5b");
            if (IsNeedFix) {
                StopVFX();
                PlayVFX("TX_Pr_xiaofangcheBroken");
                const EquipmentID bay = curEquipmentID;
                if (MapManager* map = GameEntry::Map())
                    if (auto* repair = map->GetBuildBase<RepairBuild>(bay)) repair->DoFix();
                StartAgentTimer(InteractionManager::GetInteractionTime(BuildingID::RepairBay),
                                [this, bay] {
                                    if (MapManager* map = GameEntry::Map())
                                        if (auto* repair = map->GetBuildBase<RepairBuild>(bay))
                                            repair->FinishFix();
                                    StopVFX();
                                    if (isInGuide && !guideSlotReserved_)
                                        SetCurrentEquip(EquipmentID::None);
                                    else
                                        ExitRoom();
                                    guideSlotReserved_ = false;
                                    IsNeedFix = false;
                                    RefreshModle();
                                    OnInteraction = false;
                                });
                return;
            }
            if (isInGuide) {
                // The forced tutorial repair kept its record at the end point.
                curArea = CarArea::EndPoint;
                isInGuide = false;
            }
            GetOff();
            SetCurrentArea(CarArea::StartPoint);
            OnInteraction = false;
            return;
        default:
            break;
    }
    OnInteraction = false;
}

}  // namespace game
