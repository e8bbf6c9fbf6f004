#include "game/simulation/InterrogatorNPC.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "game/boot/GameEntry.h"

namespace game {

void InterrogatorNPC::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool inroom,
                           int stall, bool hire) {
    type = kind;
    e_ID = equipment;
    stallIndex = stall;
    isReadyInterrogator = false;
    npc = nullptr;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    SetCurrentEquip(equipment);
    SetCurrentAction(b_ID);
    SetInitPos(hire, inroom);
    isMan = engine::Rng().Value() > 0.5f;
}

void InterrogatorNPC::SetInitPos(bool, bool) {
    StandOn(fmt::format("审讯室站立点{0}", GetEquipmentIndex()));
    SetHeading(-90.0f);
    PlayAnim(Idle);
}

void InterrogatorNPC::OnRecycle() {
    NPCBase::OnRecycle();
    npc = nullptr;
    isReadyInterrogator = false;
}

}  // namespace game
