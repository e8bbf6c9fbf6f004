/*
 * Gives the firefighter its node names, walks and room actions on top of SoldierAI's crew cycle.
 * WalkInRoom starts the walk to the current stop and clears On2Destination on arrival; ActInRoom
 * starts the action that belongs there. Both return false for a stop they do not handle. For the
 * lift, PoliceFinish stores the node to walk to, EnterLeft adds the figure to InteractionManager's
 * fires list, and the lift trip calls ExitLeft at the top. That list holds plain pointers, so a
 * recycled figure has to take itself out of it.
 */
#include "game/simulation/FireNPC.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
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

const SoldierAI::Crew& FireNPC::Names() const {
    // Built on the first call and shared by all firefighters, so nothing that differs between two
    // figures may go in here.
    static const Crew crew{
        .lounge = BuildingID::FireLounge,
        .equipmentRoom = BuildingID::FireEquipmentRoom,
        .washroom = BuildingID::FireWashroom,
        .garage = BuildingID::FireGarage,
        .spawn = "火警出生点",
        .loungeCheck = "火警休息室检测点",
        .dressCheck = "火警更衣室检测点",
        .washCheck = "火警厕所检测点",
        .canteenCheck = "餐厅火警检测点",
        .toiletStand = "火警厕所间交互点",
        .lowShowerHeading = 90.0f,
        .judgmentError = "FireNPC:Judgment2Destination 发生错误，没有补齐条件",
        .noCarWarning = "FireNPC:Interaction 上车时没有车辆",
        .boardFlag = "EnterCar",
        .stepOut = "6",
        .stepBack = "13",
        .stepCanteen = "15a",
        .stepWashroom = "15b",
        .stepFree = "16",
        .props = {"fork", "shower", nullptr},
    };
    return crew;
}

void FireNPC::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool back, int stall,
                   bool hire) {
    InitCrew(kind, b_ID, equipment, back, stall, hire);
}

// Puts the figure at its truck's boarding node: stall 2 and point 3 give 火警车位2火警上车点3. The lift
// node is only stored here; the ToLift walk later uses it as its single leg.
void FireNPC::PoliceFinish(bool value, int stall, int pointIndex, bool) {
    Is2Canteen = value;
    isWait2Lift = true;
    isOnLeft = false;
    liftPointName = fmt::format("火警车位{0}火警出现点", stall);
    StandOn(fmt::format("火警车位{0}火警上车点{1}", stall, pointIndex));
    Step("11");
}

// The figure stands on its lower place before it joins the lift, because joining can start the
// trip at once. The place at the top comes from the position in the fires list, not from this
// index.
void FireNPC::EnterLeft(int index) {
    isOnLeft = true;
    StandOn(fmt::format("火警更衣室电梯站位下{0}", index));
    if (InteractionManager* rooms = GameEntry::Interaction()) rooms->EnterLeft(this);
    isWait2Lift = true;
    Step("12");
}

// Called when the figure's upward tween completes. Standing on the upper node puts it exactly in
// place, and clearing both flags ends its part in the ride.
void FireNPC::ExitLeft(int index) {
    if (GameDataManager* save = GameEntry::GameData()) UserData::ExitLeft.Set(*save, true);
    StandOn(fmt::format("火警更衣室电梯站位上{0}", index));
    isWait2Lift = false;
    isOnLeft = false;
}

void FireNPC::OnRecycle() {
    SoldierAI::OnRecycle();
    // A figure pooled during a ride must not be moved or set down by the lift later.
    engine::TransformTweens::KillTweens(Object());
    // The entry is set to null, not erased: the lift derives place numbers from list positions, so
    // erasing would shift the figures behind this one to other places.
    if (InteractionManager* rooms = GameEntry::Interaction())
        for (FireNPC*& f : rooms->fires)
            if (f == this) f = nullptr;
    isWait2Lift = false;
    isOnLeft = false;
}

// --- Walks and actions

void FireNPC::SetQueuePos() {
    // The queue node depends on the room, the place in line and the direction. Returning figures
    // queue on the indoor paths, the others on the outdoor ones.
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(curBuildingID, queueOrder, goBack, NPCType::Fire),
               goBack ? PathRange::Indoor : PathRange::Outdoor);
}

bool FireNPC::WalkInRoom() {
    // The walk table is searched by room and destination index. Without a row nothing has been
    // changed yet, so the caller can treat false as not handled.
    const CrewWalkRow* walk = FindWalk(FireWalks(), curBuildingID, destinationIndex);
    if (!walk) return false;
    auto arrived = [this] { On2Destination = false; };
    auto node = [walk](std::size_t i, int a = 0, int b = 0) {
        return CrewNodeName(*walk, i, a, b);
    };
    const PathRange out = PathRange::Outdoor;
    const PathRange in = PathRange::Indoor;
    Step(walk->step);
    switch (walk->walk) {
        case CrewWalk::ToLounge:
            BeginShowImg();
            // OnRestRoom becomes true on reaching the lounge node, not at the start; LeaveLounge
            // reads it to choose between indoor and outdoor paths.
            RunLegs(*this,
                    {{node(0), out,
                      [this] {
                          EndShowImg();
                          OnRestRoom = true;
                      }}},
                    arrived);
            return true;
        case CrewWalk::LeaveLounge: {
            BeginShowImg();
            // Copied before the walk, so the path range and the arrival step use the same answer
            // even if OnRestRoom changes on the way.
            bool inside = OnRestRoom;
            // A figure called away while lying or sitting is first put back where a path can
            // start: at its bed node, or at its own x and z with the height set to 6.7. The agent
            // gets the same position, or it would walk from the old one.
            if (inside && temporaryInteraction) {
                temporaryInteraction = false;
                if (isBed) {
                    StandOn(bedName);
                } else {
                    engine::Vec3 p = GetTransform().Position();
                    p.y = 6.7f;
                    GetTransform().SetPosition(p);
                    if (Agent()) Agent()->SetPosition(p);
                }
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
            // Two legs: outdoors to the room's node, then indoors to the reserved slot.
            // On2Destination is cleared before ArriveInteraction, so the walk already counts as
            // finished when the arrival is handled.
            RunLegs(*this, {{node(0), out}, {SlotNode(), in}}, [this] {
                On2Destination = false;
                ArriveInteraction();
            });
            return true;
        case CrewWalk::ToPole:
            BeginShowImg(BuildingID::FireGarage);
            // The pole node is picked by temporaryEquiptIndex, the same number that ActInRoom uses
            // for the slide and for the stall node below.
            RunLegs(*this,
                    {{node(0, temporaryEquiptIndex), in,
                      [this] {
                          SetHeading(-27.7f);
                          EndShowImg();
                      }}},
                    arrived);
            return true;
        case CrewWalk::ToTruck: {
            // The car's own stall comes first; stallIndex is the fallback while no car is
            // assigned. The figure is placed on the garage node of that stall, then walks to a
            // randomly chosen boarding node of the same stall.
            int n = curCar ? curCar->StallIndex() : stallIndex;
            StandOn(node(0, n));
            RunLegs(*this, {{node(1, n, engine::Rng().Range(1, 3)), out}}, arrived);
            return true;
        }
        case CrewWalk::ToLift:
            RunLegs(*this, {{liftPointName, out}}, arrived);
            return true;
        case CrewWalk::HandIn:
            RunLegs(*this, {{SlotNode(), in}}, [this] {
                On2Destination = false;
                ArriveInteraction();
            });
            return true;
        default:
            break;
    }
    return false;
}

// Starts the action of the current room and returns without waiting for it; the callbacks finish
// the work later.
bool FireNPC::ActInRoom() {
    GameDataManager* save = GameEntry::GameData();
    const PathRange in = PathRange::Indoor;
    switch (curBuildingID) {
        case BuildingID::FireLounge: {
            Step("3");
            WaitTaskAction({});
            // The slot is told apart by its key. Table nodes are numbered from 1, so BuildIndex 0
            // walks to node 1. isBed is cleared because ArriveLounge and LeaveLounge both depend
            // on it.
            if (KeyHas(curEquipmentID, "足球")) {
                isBed = false;
                RunLegs(*this, {{fmt::format("火警休息室桌面足球交互点{0}", BuildIndex + 1), in}},
                        [this] { ArriveInteraction(); });
                return true;
            }
            auto stillFree = [this] { return IsFree(); };
            WalkToLoungePlace(
                "火警休息室上床点", "火警休息室座位点",
                {{"火警休息室拐角点1", in}, {"火警休息室拐角点2", in, {}, stillFree}});
            return true;
        }
        case BuildingID::FireEquipmentRoom:
            switch (interactionIndex) {
                // The slot is given back once the progress bar has run out and the equipment is
                // on. OnInteraction is cleared last, so the next step cannot begin with the slot
                // still taken.
                case 1:
                    Step("7");
                    ShowProgress(
                        InteractionManager::GetInteractionTime(BuildingID::FireEquipmentRoom),
                        [this] {
                            if (GameDataManager* s = GameEntry::GameData())
                                s->SetBool("EquipInteraction", true);
                            WearEquipment(true);
                            ExitRoom();
                            OnInteraction = false;
                        });
                    return true;
                // The slide is an animation of 1.2 s at the upper node; the figure then jumps to
                // the node of the stall with the same number.
                case 2:
                    Step("9");
                    StandOn(fmt::format("火警更衣室滑杆交互点上{0}", temporaryEquiptIndex));
                    PlayAnim("slide");
                    StartAgentTimer(1.2, [this] {
                        PlayAnim(Idle);
                        StandOn(fmt::format("火警车位{0}火警出现点", temporaryEquiptIndex));
                        OnInteraction = false;
                    });
                    return true;
                case 3:
                    Step("10");
                    Board();
                    return true;
                case 4: {
                    Step("14");
                    float time = InteractionManager::GetInteractionTime(curBuildingID);
                    // Until the beginner guidance is done, lower slots take longer: slot 0 adds
                    // 0.8 s and slot 3 adds 0.2 s, so figures handing in together finish one after
                    // another. A missing save counts as not done.
                    if (!save || !UserData::BeginnerGuidance.Get(*save))
                        time += (4 - BuildIndex) * 0.2f;
                    HandIn(time);
                    return true;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return false;
}

// Sets the pose at the lounge slot. At the football table slot 1 faces 180 degrees and other slots
// 0, while beds and seats face opposite ways. A lying figure is also moved onto its slot node,
// since its walk ended at the getting-in point.
void FireNPC::ArriveLounge() {
    if (KeyHas(curEquipmentID, "足球")) {
        TurnTo(*this, BuildIndex == 1 ? 180.0f : 0.0f);
        PlayAnim(Idle);
    } else {
        PlayAnim(isBed ? "lie" : "sit");
        TurnTo(*this, isBed ? -90.0f : 90.0f);
        if (isBed) StandOn(SlotNode());
    }
}

}  // namespace game
