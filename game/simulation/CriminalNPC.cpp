#include "game/simulation/CriminalNPC.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"

namespace game {

void CriminalNPC::Init(CriminalID id, int stall, bool isRecord) {
    LeaveChair();
    chairIndex = -1;
    InterrogatorIndex = -1;
    c_ID = id;
    type = NPCType::Criminal;
    curBuildingID = BuildingID::Hall;
    stallIndex = stall;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    isReadyInterrogator = isGuilt = completeInterrogator = isGetOn = isSeek = false;
    npc = nullptr;
    GameDataManager* save = GameEntry::GameData();
    bool tutorial = !save || !save->GetBool("PoliceGuide");
    isCriminal = engine::Rng().Value() > 0.5f || tutorial;
    if (isRecord) {
        DataManager* data = GameEntry::Data();
        const EquipmentData* desk =
            data ? data->GetEquipmentData(EquipmentID::FrontDesk1) : nullptr;
        if (desk && desk->IsUnlock()) GetChair();
    }
    SetInitPos(stall, isRecord);
}

void CriminalNPC::GetChair() {
    if (chairIndex != -1) return;
    InteractionManager* rooms = GameEntry::Interaction();
    int index = rooms ? rooms->GetChairIndex() : -1;
    // All sixteen taken: no chair number that names no chair; it waits for one.
    if (index < 0) return;
    chairIndex = index + 1;
    holdsChair_ = true;
    engine::log::Info(fmt::format("chairIndex:{0}", chairIndex));
}

void CriminalNPC::SetInitPos(int stall, bool isRecord) {
    if (chairIndex == -1) {
        if (isRecord)
            StandOn("警察等车点");
        else
            StandOn(fmt::format("警察车位{0}下车点", stall));
        return;
    }
    SetStop();
    StandOn(fmt::format("犯人座位点{0}", chairIndex));
    PlayAnim(fmt::format("sit_{0}", engine::Rng().Range(2, 5)));
}

void CriminalNPC::LeaveChair() {
    if (!holdsChair_) return;
    holdsChair_ = false;
    if (InteractionManager* rooms = GameEntry::Interaction())
        rooms->ExitCriminalChair(chairIndex - 1);
}

void CriminalNPC::SetInterrogatorIndex(int index, InterrogatorNPC* interrogator) {
    npc = interrogator;
    isReadyInterrogator = false;
    InterrogatorIndex = index;
    LeaveChair();
}

bool CriminalNPC::IsWaitInteraction() const {
    if (!npc) {
        engine::log::Error("CriminalNPC:IsWaitInteraction:npc是空的");
        return false;
    }
    return !(isReadyInterrogator && npc->isReadyInterrogator);
}

void CriminalNPC::OnRecycle() {
    // A criminal taken away while still seated gives its chair back.
    LeaveChair();
    chairIndex = -1;
    NPCBase::OnRecycle();
    npc = nullptr;
    c_ID = CriminalID::None;
}

}  // namespace game
