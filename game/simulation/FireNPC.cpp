#include "game/simulation/FireNPC.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/TransformTweens.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"

namespace game {

void FireNPC::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool back, int stall,
                   bool hire) {
    type = kind;
    e_ID = equipment;
    goBack = back;
    stallIndex = stall;
    OnRestRoom = !hire;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    isWait2Lift = false;
    isOnLeft = false;
    isFree = hire || b_ID == BuildingID::FireLounge;
    SetCurrentEquip(equipment);
    SetCurrentAction(b_ID);
    SetInitPos(hire, goBack);
    if (b_ID == BuildingID::FireEquipmentRoom && goBack)
        if (AIManager* ai = GameEntry::AI()) Is2Canteen = ai->Is2Canteen(NPCType::Fire);
    isMan = engine::Rng().Value() > 0.5f;
    headIndex = engine::Rng().Range(0, 3);
    WearEquipment(goBack);
    ChangeMoveSpeed(true);
}

void FireNPC::SetInitPos(bool hire, bool back) {
    PointManager* points = GameEntry::Point();
    if (!points) return;
    switch (curBuildingID) {
        case BuildingID::FireLounge:
            if (hire) {
                StandOn("火警出生点");
            } else {
                StandOn("火警休息室检测点");
                SetStop();
            }
            break;
        case BuildingID::FireEquipmentRoom:
        case BuildingID::FireWashroom:
        case BuildingID::Canteen:
            StandOn(points->FindQueueNode(curBuildingID, back, NPCType::Fire));
            break;
        default:
            break;
    }
}

void FireNPC::SetFree() {
    SoldierAI::SetFree();
    SetCurrentAction(BuildingID::FireLounge);
}

void FireNPC::PoliceFinish(bool value, int stall, int pointIndex, bool) {
    Is2Canteen = value;
    isWait2Lift = true;
    isOnLeft = false;
    liftPointName = fmt::format("火警车位{0}火警出现点", stall);
    StandOn(fmt::format("火警车位{0}火警上车点{1}", stall, pointIndex));
}

void FireNPC::EnterLeft(int index) {
    isOnLeft = true;
    StandOn(fmt::format("火警更衣室电梯站位下{0}", index));
    if (InteractionManager* rooms = GameEntry::Interaction()) rooms->EnterLeft(this);
    isWait2Lift = true;
}

void FireNPC::ExitLeft(int index) {
    if (GameDataManager* save = GameEntry::GameData()) save->SetBool("ExitLeft", true);
    StandOn(fmt::format("火警更衣室电梯站位上{0}", index));
    isWait2Lift = false;
    isOnLeft = false;
}

void FireNPC::OnRecycle() {
    SoldierAI::OnRecycle();
    // A figure pooled during a ride must not be moved or set down by the lift later.
    engine::TransformTweens::KillTweens(Object());
    if (InteractionManager* rooms = GameEntry::Interaction())
        for (FireNPC*& f : rooms->fires)
            if (f == this) f = nullptr;
    isWait2Lift = false;
    isOnLeft = false;
}

}  // namespace game
