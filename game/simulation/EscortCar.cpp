/*
 * Runs the vehicle round a loop of three stops held in curArea. Go2Destination drives the road
 * that leads on from the current stop, and Interaction then does the work there and moves on to
 * the next stop, so each drive has to come before its interaction. From the start point it drives
 * to the waiting point and loads, from the pickup point it drives off the map, and from the end
 * point it returns to park.
 */
#include "game/simulation/EscortCar.h"

#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/PointManager.h"

namespace game {

// Looks the criminal up afresh on each call and keeps it in npc, which Interaction later loads.
bool EscortCar::IsReady2Go() {
    AIManager* ai = GameEntry::AI();
    npc = ai ? ai->GetWaitNpc() : nullptr;
    return npc != nullptr;
}

void EscortCar::Init(CarType kind, CarArea area, EquipmentID, bool hire) {
    type = kind;
    curArea = area;
    e_ID = EquipmentID::None;
    reserveCount = 0;
    curGetOnCount = 0;
    OnDuty = false;
    npc = nullptr;
    // Reads curArea, so it has to follow the assignment above.
    SetInitPos(hire);
    StopFVX();
}

void EscortCar::SetInitPos(bool) {
    if (curArea == CarArea::StartPoint) {
        StandOn("押运车出现点");
        SetHeading(180.0f);
    } else if (curArea == CarArea::EndPoint) {
        StandOn("押运车消失点");
    }
}

void EscortCar::Go2Destination() {
    const char* node = nullptr;
    switch (curArea) {
        case CarArea::StartPoint:
            node = "押运车等待点";
            break;
        case CarArea::PickupPoint:
            node = "押运车消失点";
            break;
        case CarArea::EndPoint:
            node = "押运车出现点";
            break;
        default:
            break;
    }
    DeskStats::Step("EscortCar", "Go2Destination", static_cast<int>(curArea));
    On2Destination = true;
    // A stop without a road ends the drive at once, before the exhaust effect starts.
    if (!node) {
        On2Destination = false;
        return;
    }
    PlayFVX("TX_Pr_Gas");
    PointManager* points = GameEntry::Point();
    SetPos(points ? points->FindNode(node) : nullptr, PathRange::Vehicle,
           [this] { On2Destination = false; });
}

void EscortCar::Interaction() {
    OnInteraction = true;
    DeskStats::Step("EscortCar", "Interaction", static_cast<int>(curArea));
    AIManager* ai = GameEntry::AI();
    switch (curArea) {
        case CarArea::StartPoint:
            if (npc) {
                // npc is cleared before the criminal is recycled, so the vehicle keeps no pointer
                // to a pooled figure; the local copy serves the remaining steps.
                CriminalNPC* criminal = npc;
                npc = nullptr;
                if (DataManager* data = GameEntry::Data())
                    if (const CriminalData* kind = data->GetCriminalData(criminal->c_ID))
                        kind->SetIsCatchCriminal(true);
                ++DeskStats::Get().takenAway;
                // Recycling does not touch isGetOn, only the criminal's next Init clears it, so
                // the mark set below lasts until the object is used again.
                if (ai) ai->RemoveCriminal(criminal);
                // Its interrogator waits for this mark, on the object now back in its pool.
                criminal->isGetOn = true;
            }
            // The vehicle moves on to the next stop even when there was nobody to load.
            curArea = CarArea::PickupPoint;
            OnInteraction = false;
            break;
        case CarArea::PickupPoint:
            // Lowered before the vehicle is handed on, so the new task does not find it still busy
            // here.
            OnInteraction = false;
            if (ai)
                ai->DealTask(this, CarType::EscortVehicle, CarArea::EndPoint, EquipmentID::None);
            break;
        case CarArea::EndPoint:
            StandOn("押运车出现点");
            SetHeading(180.0f);
            curArea = CarArea::StartPoint;
            StopFVX();
            OnInteraction = false;
            break;
        default:
            OnInteraction = false;
            break;
    }
}

void EscortCar::OnRecycle() {
    CarBase::OnRecycle();
    npc = nullptr;
}

}  // namespace game
