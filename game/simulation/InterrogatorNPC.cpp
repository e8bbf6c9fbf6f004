/*
 * Takes an interrogator through four walks and two interactions, selected by destinationIndex and
 * interactionIndex. A walk is a chain of SetPos calls whose last callback clears On2Destination,
 * and the questioning clears OnInteraction from its progress callback. IsWaitNPC claims the
 * criminal into npc, which then supplies the chair for the route and the verdict for the
 * questioning. The isReadyInterrogator flags of both figures form a handshake: the wait in the
 * room ends once both are set.
 */
#include "game/simulation/InterrogatorNPC.h"

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"

namespace game {
namespace {

PointNode* Node(const std::string& name) {
    PointManager* points = GameEntry::Point();
    return points ? points->FindNode(name) : nullptr;
}

}  // namespace

void InterrogatorNPC::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool inroom,
                           int stall, bool hire) {
    // These fields come before SetCurrentAction, which writes type, equipment and stall into the
    // saved record, and before SetInitPos, which derives the room number from e_ID.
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
    ShowOnlyLook(isMan ? 0 : 1);
    ShowSpontoon(false);
}

// Both arguments are ignored: hired or restored, the figure is placed straight at its room's
// standing point without a walk.
void InterrogatorNPC::SetInitPos(bool, bool) {
    StandOn(fmt::format("审讯室站立点{0}", RoomNumber()));
    SetHeading(-90.0f);
    PlayAnim(Idle);
}

// Only the last character of the key counts, so the result is 0 to 9, with 0 meaning that the key
// is empty or ends in no digit.
int InterrogatorNPC::RoomNumber() const {
    const std::string key = EnumKey(e_ID);
    if (key.empty() || key.back() < '0' || key.back() > '9') return 0;
    return key.back() - '0';
}

int InterrogatorNPC::RoomLevel() const {
    DataManager* data = GameEntry::Data();
    const EquipmentData* room = data ? data->GetEquipmentData(e_ID) : nullptr;
    return room ? room->CurLevel() : 1;
}

// Chairs are counted from 1 here; without a criminal, chair 1 keeps the waypoint names well
// formed.
int InterrogatorNPC::Chair() const {
    return npc ? npc->chairIndex : 1;
}

bool InterrogatorNPC::IsWaitNPC() const {
    // Reading the list takes the criminal found, as the waiting task expects.
    auto* self = const_cast<InterrogatorNPC*>(this);
    AIManager* ai = GameEntry::AI();
    // The search result is stored even when null, so a failed search also drops the previous
    // criminal. Without an AI manager the figure goes on waiting.
    self->npc = ai ? ai->SeekCriminal() : nullptr;
    if (self->npc) DeskStats::Step("Interrogator", "Wait2NPC", 0);
    return self->npc == nullptr;
}

bool InterrogatorNPC::IsWaitInteraction() const {
    if (!npc) {
        engine::log::Error("InterrogatorNPC:IsWaitInteraction:npc是空的");
        return false;
    }
    // Either figure may arrive first; the wait lasts until both have raised their flag.
    return !(isReadyInterrogator && npc->isReadyInterrogator);
}

std::string InterrogatorNPC::GetAnimName() const {
    return destinationIndex == 1 ? "run" : Walk;
}

// Level 5 still gives "Interrogate", 6 to 10 give "hit" and 11 upwards "sit". Interaction compares
// with "hit", so the two must change together.
std::string InterrogatorNPC::GetAnimName_() const {
    const int level = RoomLevel();
    if (level <= 5) return "Interrogate";
    if (level <= 10) return "hit";
    return "sit";
}

void InterrogatorNPC::Go2Destination() {
    On2Destination = true;
    DeskStats::Step("Interrogator", "Go2Destination", destinationIndex);
    const int n = RoomNumber();
    const int c = Chair();
    // Four chairs share one corner point: chairs 1 to 4 give 1, chair 5 gives (5 + 3) / 4 = 2, and
    // chair 16 gives 4.
    const int k = (c + 3) / 4;
    auto arrived = [this] { On2Destination = false; };
    switch (destinationIndex) {
        case 1:
            ChangeMoveSpeed(true);
            // The way out passes corner 4, then the chair's own corner, then the chair; case 2
            // walks the same corners in reverse.
            SetPos(Node("警察拐角点4"), PathRange::Outdoor, [this, k, c, arrived] {
                SetPos(
                    Node(fmt::format("警察拐角点{0}", k)), PathRange::Outdoor, [this, c, arrived] {
                        SetPos(Node(fmt::format("犯人交互点{0}", c)), PathRange::Outdoor, arrived);
                    });
            });
            break;
        case 2:
            ChangeMoveSpeed(false);
            SetPos(Node(fmt::format("警察拐角点{0}", k)), PathRange::Outdoor, [this, n, arrived] {
                SetPos(Node("警察拐角点4"), PathRange::Outdoor, [this, n, arrived] {
                    const std::string place = fmt::format("审讯室{0}警察交互点", n);
                    SetPos(Node(place), PathRange::Outdoor, [this, place, arrived] {
                        StandOn(place);
                        SetHeading(180.0f);
                        // Raised only once the figure stands in place, because IsWaitInteraction
                        // takes it as proof of arrival.
                        isReadyInterrogator = true;
                        PlayAnim("Interrogate");
                        arrived();
                    });
                });
            });
            break;
        case 3:
            // On2Destination stays true through the delay as well as the walk, so the step is not
            // over before the figure has moved.
            StartAgentTimer(kStepBackDelay, [this, arrived] {
                ChangeMoveSpeed(false);
                SetPos(Node("审讯室警察站立点"), PathRange::Outdoor, arrived);
            });
            break;
        case 4:
            ChangeMoveSpeed(false);
            SetPos(Node(fmt::format("审讯室站立点{0}", n)), PathRange::Outdoor, [this, arrived] {
                SetHeading(-90.0f);
                PlayAnim(Idle);
                // Lowered back at the standing point, so the next criminal's wait starts from an
                // unready interrogator.
                isReadyInterrogator = false;
                arrived();
            });
            break;
        default:
            arrived();
            break;
    }
}

void InterrogatorNPC::Interaction() {
    OnInteraction = true;
    DeskStats::Step("Interrogator", "Interaction", interactionIndex);
    if (interactionIndex == 1) {
        // The first interaction is instant: it hands the criminal the room number and this
        // interrogator, with the ready flag lowered until the walk back has ended.
        isReadyInterrogator = false;
        if (npc) npc->SetInterrogatorIndex(RoomNumber(), this);
        OnInteraction = false;
        return;
    }
    // Without a criminal the interaction ends at once, since no progress callback would come to
    // clear OnInteraction.
    if (interactionIndex != 2 || !npc) {
        OnInteraction = false;
        return;
    }
    const float d = InteractionManager::GetInteractionTime(BuildingID::InterrogationRoom);
    const int level = RoomLevel();
    const std::string climax = GetAnimName_();
    const bool guilty = npc->isCriminal;
    ShowProgress(d, [this] {
        ShowSpontoon(false);
        OnInteraction = false;
    });
    PlayAnim("Interrogate");
    // The baton goes away one second before the progress ends. With d = 10 at level 8, the hitting
    // starts at 5 s, stops at 9 s and the interaction ends at 10 s.
    if (guilty && climax == "hit")
        StartAgentTimer(d - 1.0f, [this] {
            ShowSpontoon(false);
            PlayAnim(Idle);
        });
    // Above level 10 the climax comes earlier: d = 10 gives (10 - 1) / 4 = 2.25 s instead of 5 s.
    // An innocent criminal gets no climax, whatever the level.
    const float h = level <= 10 ? d / 2.0f : (d - 1.0f) / 4.0f;
    if (guilty)
        StartAgentTimer(h, [this, climax] {
            PlayAnim(climax);
            if (climax == "hit") {
                StandOn(fmt::format("审讯室{0}击打点", RoomNumber()));
                SetHeading(-230.0f);
                ShowSpontoon(true);
            }
        });
}

// The criminal is released while npc still points to it. It must point back to this figure, so one
// that belongs to another interrogator is left alone.
void InterrogatorNPC::OnRecycle() {
    // Dismissed with a criminal in its charge: the criminal is not left waiting for it.
    if (npc && npc->npc == this && !npc->completeInterrogator) npc->LoseInterrogator();
    NPCBase::OnRecycle();
    npc = nullptr;
    isReadyInterrogator = false;
    ShowSpontoon(false);
}

void InterrogatorNPC::ShowSpontoon(bool value) {
    spontoonShown = value;
    ShowFigureProp("spontoon", value);
}

}  // namespace game
