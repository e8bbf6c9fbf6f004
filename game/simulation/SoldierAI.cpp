#include "game/simulation/SoldierAI.h"

#include <string>

#include "engine/core/Random.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/PointManager.h"

namespace game {

void SoldierAI::Wander() {
    std::string name = type == NPCType::Fire ? "火警休息室散步点" : "警察休息室散步点";
    name += std::to_string(engine::Rng().Range(1, 8));
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(name), PathRange::Indoor);
}

void SoldierAI::Police() {
    SetCurrentAction(type == NPCType::Fire ? BuildingID::FireEquipmentRoom
                                           : BuildingID::PoliceEquipmentRoom);
    isFree = false;
}

void SoldierAI::PoliceFinish(bool value, int stall, int pointIndex, bool catchCriminal) {
    (void)stall;
    (void)pointIndex;
    (void)catchCriminal;
    Is2Canteen = value;
}

void SoldierAI::SetFree() {
    isFree = true;
    OnRestRoom = false;
}

void SoldierAI::UpdateCurCar() {
    if (!curCar) return;
    curCar->CancelReserve();
    curCar = nullptr;
    AIManager* ai = GameEntry::AI();
    CarBase* car =
        ai ? ai->SeekFreeCar(type == NPCType::Fire ? CarType::FireTruck : CarType::PatrolWagon)
           : nullptr;
    SetCar(car);
}

}  // namespace game
