/*
 * Takes a criminal through booking, a chair, the interrogation and then release or transport.
 * Go2Destination and Interaction each run one step, chosen by destinationIndex or
 * interactionIndex: they raise On2Destination or OnInteraction, and the step's last callback
 * lowers it again. Counters, queues and chairs are kept by the InteractionManager, so what is
 * taken there has to be given back there. chairIndex also names walking points after the chair is
 * given up, which is why holdsChair_ is tracked separately.
 */
#include "game/simulation/CriminalNPC.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/AgentTree.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/PointManager.h"

namespace game {

void CriminalNPC::Init(CriminalID id, int stall, bool isRecord) {
    // The object may be reused while still holding a chair; the release needs the old chairIndex,
    // so it comes before the reset.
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
    bool tutorial = !save || !UserData::PoliceGuide.Get(*save);
    // Guilt is rolled here at about even odds, long before Interrogate reads it. Without save
    // data, or until PoliceGuide is set, the criminal is guilty for certain.
    isCriminal = engine::Rng().Value() > 0.5f || tutorial;
    // The chair has to be taken before SetInitPos, which reads chairIndex to decide between
    // seating the figure and standing it outside.
    if (isRecord) {
        DataManager* data = GameEntry::Data();
        const EquipmentData* desk =
            data ? data->GetEquipmentData(EquipmentID::FrontDesk1) : nullptr;
        if (desk && desk->IsUnlock()) GetChair();
    }
    SetInitPos(stall, isRecord);
    ShowHandcuffs(true);
    electrocutionShown = false;
    personIndex = engine::Rng().Range(0, 3);
    // Two looks (man, woman) of three heads: the person index picks one of each.
    ShowOnlyLook(static_cast<std::size_t>(personIndex % 2));
    ShowHead(static_cast<std::size_t>(personIndex % 2), personIndex);
    // Its routine (AgentTree "Criminal") starts over once the pool has handed it out; a
    // criminal already seated skips the reception.
}

void CriminalNPC::GetChair() {
    // Only one number is kept, so taking a second chair would leave the first one marked as taken.
    if (chairIndex != -1) return;
    InteractionManager* rooms = GameEntry::Interaction();
    int index = rooms ? rooms->GetChairIndex() : -1;
    // All sixteen taken: no chair number that names no chair; it waits for one.
    if (index < 0) return;
    // The manager counts chairs from 0, the scene's points from 1: index 0 becomes chair 1, and
    // LeaveChair subtracts the 1 again.
    chairIndex = index + 1;
    holdsChair_ = true;
    engine::log::Info(fmt::format("chairIndex:{0}", chairIndex));
}

void CriminalNPC::SetInitPos(int stall, bool isRecord) {
    // Without a chair a recorded criminal starts at the one shared waiting point, a new one at the
    // drop-off point of its wagon's stall.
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
    // The flag is tested, not chairIndex, because the number outlives the chair. A second call
    // does nothing, so it cannot free a chair that has since gone to someone else.
    if (!holdsChair_) return;
    holdsChair_ = false;
    if (InteractionManager* rooms = GameEntry::Interaction())
        rooms->ExitCriminalChair(chairIndex - 1);
}

// Called when an interrogator claims the criminal. The chair becomes free for others at once,
// while chairIndex is kept because destination 4 starts its walk at that chair's point.
void CriminalNPC::SetInterrogatorIndex(int index, InterrogatorNPC* interrogator) {
    npc = interrogator;
    isReadyInterrogator = false;
    InterrogatorIndex = index;
    LeaveChair();
}

void CriminalNPC::LoseInterrogator() {
    npc = nullptr;
    InterrogatorIndex = -1;
    isReadyInterrogator = false;
    OnInteraction = false;
    On2Destination = false;
    // Timers of the broken-off interrogation would otherwise still fire and mark it complete after
    // the restart.
    CancelAgentTimers();
    ShowHandcuffs(true);
    // Its old chair was given up when it was taken; with none free it books in again.
    LeaveChair();
    // GetChair returns at once while a number is set, so the old one has to be wiped first.
    chairIndex = -1;
    GetChair();
    if (auto* tree = Object().GetComponent<AgentTree>()) tree->Restart();
}

// Keeps waiting until both the criminal and its interrogator have set isReadyInterrogator; one of
// them is not enough. With no interrogator assigned it logs an error and answers false.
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

// --- Routine

namespace game {
namespace {

PointNode* CriminalNode(const std::string& name) {
    PointManager* points = GameEntry::Point();
    return points ? points->FindNode(name) : nullptr;
}

}  // namespace

// Picks the counter first, since both the queue number and the place depend on it. queueNum is the
// ticket by which the current place is looked up later; order is that place, with 0 at the front.
void CriminalNPC::GetQueueNum() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!rooms) return;
    counterIndex = rooms->GetMinCounter();
    queueNum = rooms->GetQueueNum(counterIndex);
    order = rooms->GetOrder(counterIndex, queueNum);
    queueOrder = order;
    DeskStats::Step("Criminal", "Go2Queue", 0);
}

void CriminalNPC::SetQueuePos() {
    // Places count from 0 and points from 1: place 0 at counter 2 walks to "前台交互点2排队点1".
    SetPos(CriminalNode(fmt::format("前台交互点{0}排队点{1}", counterIndex, order + 1)),
           PathRange::Outdoor, [this] { PlayAnim(Idle_1); });
}

// Tells whether the criminal should walk up after the queue has moved. The new place is stored
// before answering, so each change is reported once. With a maximum of 5, a move to place 3 would
// give true, a change to place 4 false.
bool CriminalNPC::CanNextQueue() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!IsReach || !rooms || queueNum < 0) return false;
    const int now = rooms->GetOrder(counterIndex, queueNum);
    if (now == order) return false;
    order = queueOrder = now;
    return now < InteractionManager::GetMaxQueueCount() - 1;
}

// More than a test: when the criminal is at the front and the counter is free, it occupies the
// counter, leaves the queue and drops the ticket. With queueNum at -1, both queue checks then
// answer false.
bool CriminalNPC::CanExitQueue() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!IsReach || !rooms || queueNum < 0) return false;
    if (rooms->GetOrder(counterIndex, queueNum) != 0) return false;
    if (!rooms->CanInteraction(counterIndex)) return false;
    rooms->Interaction(counterIndex);
    rooms->FinishQueue(counterIndex);
    queueNum = -1;
    return true;
}

// Chooses the walking clip: "guilt_1" until the interrogation is over, then "guilt" for one found
// guilty and the ordinary walk for the others.
std::string CriminalNPC::GetAnimName() const {
    if (!completeInterrogator) return "guilt_1";
    return isGuilt ? "guilt" : Walk;
}

void CriminalNPC::Go2Destination() {
    On2Destination = true;
    DeskStats::Step("Criminal", "Go2Destination", destinationIndex);
    auto arrived = [this] { On2Destination = false; };
    // The callbacks below capture this copy, so a walk keeps to the chair it set out with even if
    // chairIndex changes on the way.
    const int c = chairIndex;
    // Four chairs share a corner point: chairs 1 to 4 give 1, 5 to 8 give 2, and 13 to 16 give 4.
    const int k = (c + 3) / 4;
    switch (destinationIndex) {
        case 1:
            SetPos(CriminalNode("前台交互点1排队点5"), PathRange::Outdoor, arrived);
            break;
        case 2:
            SetPos(CriminalNode(fmt::format("前台交互点{0}", counterIndex)), PathRange::Outdoor,
                   arrived);
            break;
        // To the chair: corner, front of the chair, then onto the seat. Each leg starts in the
        // arrival callback of the one before, and only the last ends the step.
        case 3:
            SetPos(CriminalNode(fmt::format("警察拐角点{0}", k)), PathRange::Outdoor,
                   [this, c, arrived] {
                       SetPos(CriminalNode(fmt::format("犯人交互点{0}", c)), PathRange::Outdoor,
                              [this, c, arrived] {
                                  StandOn(fmt::format("犯人座位点{0}", c));
                                  arrived();
                              });
                   });
            break;
        // To the interrogation: the way in reversed as far as the chair's corner, then corner 4
        // for every chair, then the seat in the room. isReadyInterrogator is set only once seated,
        // because IsWaitInteraction holds the interrogation back until then.
        case 4:
            StartAgentTimer(kLeadInDelay, [this, c, k, arrived] {
                SetPos(CriminalNode(fmt::format("犯人交互点{0}", c)), PathRange::Outdoor,
                       [this, k, arrived] {
                           SetPos(CriminalNode(fmt::format("警察拐角点{0}", k)), PathRange::Outdoor,
                                  [this, arrived] {
                                      SetPos(CriminalNode("警察拐角点4"), PathRange::Outdoor,
                                             [this, arrived] {
                                                 const std::string seat = fmt::format(
                                                     "审讯室{0}犯人交互点", InterrogatorIndex);
                                                 SetPos(CriminalNode(seat), PathRange::Outdoor,
                                                        [this, seat, arrived] {
                                                            StandOn(seat);
                                                            SetHeading(0.0f);
                                                            PlayAnim("sit");
                                                            isReadyInterrogator = true;
                                                            arrived();
                                                        });
                                             });
                                  });
                       });
            });
            break;
        case 5:
            SetPos(CriminalNode("犯人上车点"), PathRange::Outdoor, [this, arrived] {
                // Joins the waiting list only on arrival, so the escort vehicle is not offered a
                // criminal who is still walking.
                if (AIManager* ai = GameEntry::AI()) ai->AddWaitAI(this);
                if (GameDataManager* save = GameEntry::GameData())
                    UserData::EnterCarCriminal.Set(*save, true);
                arrived();
                StartAgentTimer(0.02, [this] { PlayAnim(Idle_1); });
            });
            break;
        case 6:
            SetPos(CriminalNode("犯人消失点"), PathRange::Outdoor, arrived);
            break;
        default:
            // An index without a walk still has to lower On2Destination, or the step would never
            // end.
            arrived();
            break;
    }
}

// OnInteraction stays up through the retries, so the booking is neither finished nor counted until
// a chair is held.
void CriminalNPC::TakeChairThenDone() {
    GetChair();
    if (chairIndex == -1) {
        // Every chair taken (only while the police tutorial brings criminals unchecked): try again.
        StartAgentTimer(kChairRetrySeconds, [this] { TakeChairThenDone(); });
        return;
    }
    ++DeskStats::Get().criminalsBooked;
    OnInteraction = false;
}

void CriminalNPC::Interaction() {
    OnInteraction = true;
    DeskStats::Step("Criminal", "Interaction", interactionIndex);
    switch (interactionIndex) {
        case 1:
            PlayAnim(Idle_1);
            ShowProgress(InteractionManager::GetInteractionTime(BuildingID::Hall), [this] {
                // The counter is released before the search for a chair, so a criminal left
                // without one does not block the queue.
                if (InteractionManager* rooms = GameEntry::Interaction())
                    rooms->ExitInteraction(counterIndex);
                TakeChairThenDone();
            });
            break;
        case 2: {
            PlayAnim(fmt::format("sit_{0}", engine::Rng().Range(2, 5)));
            if (GameDataManager* save = GameEntry::GameData())
                UserData::CriminalSit.Set(*save, true);
            isSeek = true;
            // The rows alternate: chairs 1 to 4 and 9 to 12 turn to -90, the others to 90. Chair
            // 10 gets -90, chair 6 gets 90.
            const bool west = chairIndex <= 4 || (chairIndex >= 9 && chairIndex <= 12);
            SetHeading(west ? -90.0f : 90.0f);
            OnInteraction = false;
            break;
        }
        case 3:
            Interrogate();
            break;
        case 5:
            ++DeskStats::Get().released;
            OnInteraction = false;
            // Comes last because it sends this object back to its pool.
            if (AIManager* ai = GameEntry::AI()) ai->RemoveCriminal(this);
            break;
        default:
            OnInteraction = false;
            break;
    }
}

// Starts two timers together: after h a guilty criminal gives itself away, after d the
// interrogation ends for everyone. An innocent one just sits through it, and isGuilt stays false.
void CriminalNPC::Interrogate() {
    ShowHandcuffs(false);
    const float d = InteractionManager::GetInteractionTime(BuildingID::InterrogationRoom);
    // With no interrogator the room counts as level 1, which gives the plain sitting version.
    int level = 1;
    if (npc) level = npc->RoomLevel();
    const bool electrocution = level > 10;
    // Up to level 10 the reaction comes at half time. Above that, h leaves room for the shock and
    // a rest: with d = 9, h is 2, the shock runs from 2 to 6, and the end comes at 9.
    const float h = level <= 10 ? d / 2.0f : (d - 1.0f) / 4.0f;
    PlayAnim("sit");
    StartAgentTimer(h, [this, level, electrocution, h] {
        if (!isCriminal) return;
        isGuilt = true;
        if (electrocution) {
            electrocutionShown = true;
            PlayFVX("TX_Pr_Electrocution");
        }
        // Room levels up to 5 keep the criminal sitting, 6 to 10 make it struggle, and 11 upwards
        // use the shock.
        PlayAnim(level <= 5 ? "sit" : level <= 10 ? "struggle" : "electrocution");
        if (electrocution)
            StartAgentTimer(2.0 * h, [this] {
                StopFVX();
                PlayFVX("TX_Pr_ElOver");
                electrocutionShown = false;
                PlayAnim("sit");
            });
    });
    StartAgentTimer(d, [this] {
        OnInteraction = false;
        // The cuffs taken off at the start go back on only for the guilty.
        ShowHandcuffs(isCriminal);
        completeInterrogator = true;
        ++DeskStats::Get().interrogated;
        if (GameDataManager* save = GameEntry::GameData())
            UserData::InterrogateFinish.Set(*save, true);
    });
}

void CriminalNPC::ShowHandcuffs(bool value) {
    handcuffsShown = value;
    ShowFigureProp("cuffs", value);
}

}  // namespace game
