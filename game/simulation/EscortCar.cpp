#include "game/simulation/EscortCar.h"

#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"

namespace game {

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

void EscortCar::OnRecycle() {
    CarBase::OnRecycle();
    npc = nullptr;
}

}  // namespace game
