#include "game/simulation/PoliceNpc.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/PointManager.h"

namespace game {

void PoliceNpc::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool back, int stall,
                     bool hire) {
    type = kind;
    e_ID = equipment;
    goBack = back;
    stallIndex = stall;
    OnRestRoom = !hire;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    isFree = hire || b_ID == BuildingID::PoliceLounge;
    SetCurrentEquip(equipment);
    SetCurrentAction(b_ID);
    SetInitPos(hire, goBack);
    catchCriminal = false;
    ChangeMoveSpeed(true);
    if (b_ID == BuildingID::PoliceEquipmentRoom && goBack)
        if (AIManager* ai = GameEntry::AI()) Is2Canteen = ai->Is2Canteen(NPCType::Police);
    isMan = engine::Rng().Value() > 0.5f;
    headIndex = engine::Rng().Range(0, 3);
    WearEquipment(goBack);
}

void PoliceNpc::SetInitPos(bool hire, bool back) {
    PointManager* points = GameEntry::Point();
    if (!points) return;
    switch (curBuildingID) {
        case BuildingID::PoliceLounge:
            if (hire) {
                StandOn("警察出生点");
            } else {
                StandOn("警察休息室检测点");
                SetStop();
            }
            break;
        case BuildingID::PoliceEquipmentRoom:
        case BuildingID::PoliceWashroom:
        case BuildingID::Canteen:
            StandOn(points->FindQueueNode(curBuildingID, back, NPCType::Police));
            break;
        default:
            break;
    }
}

void PoliceNpc::SetFree() {
    SoldierAI::SetFree();
    SetCurrentAction(BuildingID::PoliceLounge);
}

void PoliceNpc::PoliceFinish(bool value, int stall, int pointIndex, bool criminal) {
    Is2Canteen = value;
    catchCriminal = criminal;
    if (catchCriminal) ChangeMoveSpeed(false);
    StandOn(fmt::format("警察车位{0}警察下车点{1}", stall, pointIndex));
    bool back = (stall > 4 && pointIndex > 2) || (stall <= 4 && pointIndex < 3);
    getOffPoint = back ? fmt::format("警察车位{0}回来下车点", stall)
                       : fmt::format("警察车位{0}下车点", stall);
}

}  // namespace game
