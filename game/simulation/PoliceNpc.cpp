/*
 * Runs the police officer's part of the crew cycle on top of SoldierAI. WalkInRoom() looks up the
 * walk for the current room and destination and strings its nodes into legs; ActInRoom() does the
 * work at the place reached; both answer false when they have nothing for the situation.
 * PoliceFinish() places the officer beside the wagon and stores getOffPoint, which the later walk
 * back starts with. Walks, waits and progress bars end in callbacks, so state such as OnRestRoom,
 * On2Destination and catchCriminal changes on arrival, not when the walk is ordered.
 */
#include "game/simulation/PoliceNpc.h"

#include <fmt/format.h>

#include <vector>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PointManager.h"
#include "game/station/CrewWalks.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"

namespace game {

const SoldierAI::Crew& PoliceNpc::Names() const {
    static const Crew crew{
        .lounge = BuildingID::PoliceLounge,
        .equipmentRoom = BuildingID::PoliceEquipmentRoom,
        .washroom = BuildingID::PoliceWashroom,
        .garage = BuildingID::PoliceGarage,
        .spawn = "警察出生点",
        .loungeCheck = "警察休息室检测点",
        .dressCheck = "警察更衣室检测点",
        .washCheck = "警察厕所检测点",
        .canteenCheck = "餐厅警察检测点",
        .toiletStand = "警察厕所间交互点",
        .lowShowerHeading = -90.0f,
        .judgmentError = "PoliceNPC:Judgment2Destination 发生错误，没有补齐条件",
        .noCarWarning = "PoliceNpc:Interaction 上车时没有车辆",
        .boardFlag = "EnterCarPolice",
        .stepOut = "6",
        .stepBack = "12",
        .stepCanteen = "14a",
        .stepWashroom = "14b",
        .stepFree = "15",
        .props = {"ball", "fork", "shower"},
    };
    return crew;
}

void PoliceNpc::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool back, int stall,
                     bool hire) {
    InitCrew(kind, b_ID, equipment, back, stall, hire);
}

void PoliceNpc::PoliceFinish(bool value, int stall, int pointIndex, bool criminal) {
    Is2Canteen = value;
    catchCriminal = criminal;
    // Slowed here and set back to normal in the BackFromCar walk, where catchCriminal is cleared
    // too.
    if (catchCriminal) ChangeMoveSpeed(false);
    StandOn(fmt::format("警察车位{0}警察下车点{1}", stall, pointIndex));
    // Picks one of two nodes per stall. Stalls 1 to 4 use the return node for points below 3,
    // stalls from 5 up for points above 2: stall 2 with point 1 and stall 6 with point 3 both get
    // the "回来下车点" node, while stall 2 with point 3 gets "下车点".
    bool back = (stall > 4 && pointIndex > 2) || (stall <= 4 && pointIndex < 3);
    getOffPoint = back ? fmt::format("警察车位{0}回来下车点", stall)
                       : fmt::format("警察车位{0}下车点", stall);
    Step("10");
}

// --- Walks and actions

void PoliceNpc::SetQueuePos() {
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(curBuildingID, queueOrder, goBack, NPCType::Police),
               PathRange::Outdoor);
}

// Starts the walk the table holds for this room and destination and answers true; answers false
// when there is no row or the row's walk is not handled in the switch. Most walks clear
// On2Destination on arrival through the shared callback.
bool PoliceNpc::WalkInRoom() {
    const CrewWalkRow* walk = FindWalk(PoliceWalks(), curBuildingID, destinationIndex);
    if (!walk) return false;
    auto arrived = [this] { On2Destination = false; };
    auto node = [walk](std::size_t i, int a = 0) { return CrewNodeName(*walk, i, a); };
    const PathRange out = PathRange::Outdoor;
    const PathRange in = PathRange::Indoor;
    Step(walk->step);
    switch (walk->walk) {
        case CrewWalk::ToLounge:
            // OnRestRoom turns true only on reaching the node, so LeaveLounge can tell an officer
            // who got in from one still on the way.
            RunLegs(*this, {{node(0), out, [this] { OnRestRoom = true; }}}, arrived);
            return true;
        case CrewWalk::LeaveLounge: {
            BeginShowImg();
            // Read once before the walk, because the leg's callback clears OnRestRoom. It selects
            // the indoor or outdoor path, and an officer who never got in is not moved onto the
            // bed node.
            bool inside = OnRestRoom;
            if (inside) {
                if (temporaryInteraction) temporaryInteraction = false;
                if (isBed) StandOn(bedName);
            }
            RunLegs(*this,
                    {{node(0), inside ? in : out,
                      [this, inside] {
                          if (inside) OnRestRoom = false;
                          EndShowImg();
                      }}},
                    arrived);
            return true;
        }
        case CrewWalk::ToDressing:
        case CrewWalk::ToUndressing:
            // Ends at the officer's own slot and goes straight on to the interaction there,
            // instead of only clearing On2Destination as the shared callback does.
            RunLegs(*this, {{node(0), out}, {SlotNode(), in}}, [this] {
                On2Destination = false;
                ArriveInteraction();
            });
            return true;
        case CrewWalk::ToWaitForCar:
            BeginShowImg(BuildingID::PoliceGarage);
            RunLegs(*this,
                    {{node(0), in}, {node(1), out, [this] { EndShowImg(); }}, {node(2), out}},
                    arrived);
            return true;
        case CrewWalk::ToStall: {
            // The assigned wagon's stall wins; the officer's stored stall serves when no wagon is
            // assigned.
            int n = curCar ? curCar->StallIndex() : stallIndex;
            RunLegs(*this, {{node(0, n), out}, {node(1, n), out}}, arrived);
            return true;
        }
        case CrewWalk::BackFromCar: {
            // With a criminal the officer goes round by the interrogation corner, and walks at
            // the normal speed again from its last turn on.
            const CrewWalkRow& route =
                catchCriminal ? WalkRow(PoliceWalks(), CrewWalk::BackWithCriminal) : *walk;
            // The stored node beside the wagon comes first, then the route's nodes in table order.
            std::vector<Leg> legs{{getOffPoint, out}};
            for (std::size_t i = 0; i < route.nodes.size(); ++i)
                legs.push_back({CrewNodeName(route, i), out});
            // Takes the second to last leg: a route of three nodes makes four legs, so the
            // callback sits on index 2 and the final leg is covered at normal speed. The route
            // needs at least one node, or the index would wrap below zero. Clearing catchCriminal
            // also switches GetAnimName() back to "run".
            if (catchCriminal)
                legs[legs.size() - 2].onArrive = [this] {
                    catchCriminal = false;
                    ChangeMoveSpeed(true);
                };
            RunLegs(*this, std::move(legs), arrived);
            return true;
        }
        default:
            break;
    }
    return false;
}

// Starts the action for the place reached and answers true, or false when the room or
// interactionIndex has none here. In the equipment room index 1 dresses, 2 boards the wagon and 3
// hands the equipment in.
bool PoliceNpc::ActInRoom() {
    GameDataManager* save = GameEntry::GameData();
    switch (curBuildingID) {
        case BuildingID::PoliceLounge: {
            Step("3");
            const bool basket = KeyHas(curEquipmentID, "投篮机");
            const int number = EquipmentNumber();
            // Undoes what ArriveLounge() sets up: walking animation again, off the bed, ball
            // hidden in the hand and shown in the lounge through ChangeBall(true). It is
            // registered before the walk to the place starts.
            WaitTaskAction([this, basket, number] {
                PlayAnim(Walk);
                if (isBed) StandOn(fmt::format("警察休息室上床点{0}", number));
                if (basket) {
                    if (MapManager* map = GameEntry::Map())
                        if (auto* lounge = map->GetBuildBase<LoungeBuild>(curEquipmentID))
                            lounge->ChangeBall(true);
                }
                ShowProp("ball", false);
            });
            if (basket) {
                // The basketball place is not a bed; a value left from an earlier rest would make
                // the callback above and LeaveLounge move the officer to a bed node.
                isBed = false;
                RunLegs(*this, {{"篮球交互点", PathRange::Indoor}},
                        [this] { ArriveInteraction(); });
                return true;
            }
            auto stillFree = [this] { return IsFree(); };
            WalkToLoungePlace("警察休息室上床点", "警察休息室座位点",
                              {{"警察休息室拐角点1", PathRange::Indoor, {}, stillFree}});
            return true;
        }
        case BuildingID::PoliceEquipmentRoom:
            if (interactionIndex == 1) {
                Step("7");
                float time = InteractionManager::GetInteractionTime(curBuildingID);
                // Before the guide is done, dressing times are staggered by BuildIndex: index 1
                // adds 0.75, index 3 adds 0.25, index 4 adds nothing.
                if (!save || !UserData::PoliceGuide.Get(*save)) time += (4 - BuildIndex) * 0.25f;
                ShowProgress(time, [this] {
                    WearEquipment(true);
                    ExitRoom();
                    OnInteraction = false;
                });
                return true;
            }
            if (interactionIndex == 2) {
                Step("9");
                Board();
                return true;
            }
            if (interactionIndex == 3) {
                Step("13");
                HandIn(InteractionManager::GetInteractionTime(curBuildingID));
                return true;
            }
            break;
        default:
            break;
    }
    return false;
}

// Takes the pose for the place: ball in hand while the lounge's own ball is switched off, or lying
// or sitting. The callback registered in ActInRoom() reverses this, so a change here needs its
// counterpart there.
void PoliceNpc::ArriveLounge() {
    if (KeyHas(curEquipmentID, "投篮机")) {
        TurnTo(*this, 180.0f);
        PlayAnim("basketball");
        ShowProp("ball", true);
        if (MapManager* map = GameEntry::Map())
            if (auto* lounge = map->GetBuildBase<LoungeBuild>(curEquipmentID))
                lounge->ChangeBall(false);
    } else {
        PlayAnim(isBed ? "lie" : "sit");
        TurnTo(*this, isBed ? -90.0f : 90.0f);
        // Only a bed moves the officer onto the slot node; a seated officer stays where the walk
        // ended.
        if (isBed) StandOn(SlotNode());
    }
}

// The baton prop follows the equipment: shown when it is put on, hidden when it is taken off.
void PoliceNpc::WearEquipment(bool value) {
    SoldierAI::WearEquipment(value);
    ShowProp("spontoon", value);
}

}  // namespace game
