#include "game/simulation/OperatorNPC.h"

#include "engine/core/Random.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/PointManager.h"

namespace game {

void OperatorNPC::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool inroom, int stall,
                       bool hire) {
    type = kind;
    e_ID = equipment;
    isHire = hire;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    SetCurrentEquip(equipment);
    SetCurrentAction(b_ID);
    (void)stall;
    curWorkTime = 0.0f;
    onOperator = hire;
    onWork = b_ID == BuildingID::DispatchArea;
    SetInitPos(hire, inroom);
    isMan = engine::Rng().Value() > 0.5f;
}

void OperatorNPC::SetInitPos(bool hire, bool inroom) {
    (void)inroom;
    PointManager* points = GameEntry::Point();
    if (!points) return;
    if (curBuildingID == BuildingID::DispatchArea) {
        if (hire) {
            StandOn("接线员生成点");
            return;
        }
        SetStop();
        StandOn(points->FindNode(BuildingID::DispatchArea, e_ID, 0));
        SetHeading(180.0f);
    } else if (curBuildingID == BuildingID::TeaRoom) {
        StandOn("茶水间交互点1排队点5");
        PlayAnim(Idle);
    }
}

}  // namespace game
