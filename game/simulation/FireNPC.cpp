#include "game/simulation/FireNPC.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "game/boot/DataManager.h"
#include "game/boot/EquipmentData.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/simulation/RecordStore.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"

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
    ShowProp("fork", false);
    ShowProp("shower", false);
    ChangeMoveSpeed(true);
    if (hire && b_ID == BuildingID::FireLounge) Step("1");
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
    Step("11");
}

void FireNPC::EnterLeft(int index) {
    isOnLeft = true;
    StandOn(fmt::format("火警更衣室电梯站位下{0}", index));
    if (InteractionManager* rooms = GameEntry::Interaction()) rooms->EnterLeft(this);
    isWait2Lift = true;
    Step("12");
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

// --- Walks and actions

namespace {

constexpr float kNear = 4.0f;

bool FarFrom(const AIComponent& agent, PointNode* node) {
    if (!node) return true;
    return engine::Vec3::Distance(agent.GetTransform().Position(), node->Position()) > kNear;
}

std::string SlotNode(const AIComponent& agent) {
    return PointManager::InteractionNodeName(agent.curBuildingID, agent.curEquipmentID,
                                             agent.BuildIndex);
}

bool KeyHas(EquipmentID e_ID, const char* part) {
    return EnumKey(e_ID).find(part) != std::string::npos;
}

bool IsBedEquipment(EquipmentID e_ID) {
    DataManager* data = GameEntry::Data();
    const EquipmentData* e = data ? data->GetEquipmentData(e_ID) : nullptr;
    return e && e->IsBed();
}

}  // namespace

void FireNPC::GetQueueNum() {
    if (curBuildingID == BuildingID::FireEquipmentRoom) Step(goBack ? "13" : "6");
    if (curBuildingID == BuildingID::Canteen) Step("15a");
    if (curBuildingID == BuildingID::FireWashroom) Step("15b");
    NPCBase::GetQueueNum();
}

bool FireNPC::CanCameIn() {
    bool granted = NPCBase::CanCameIn();
    if (granted && curBuildingID == BuildingID::FireEquipmentRoom) Step(goBack ? "13" : "6");
    return granted;
}

void FireNPC::SetQueuePos() {
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(curBuildingID, queueOrder, goBack, NPCType::Fire),
               goBack ? PathRange::Indoor : PathRange::Outdoor);
}

bool FireNPC::Judgment2Destination() {
    PointManager* points = GameEntry::Point();
    if (!points) return true;
    switch (curBuildingID) {
        case BuildingID::Canteen:
        case BuildingID::FireWashroom:
            return FarFrom(*this, points->FindQueueNode(curBuildingID, false, NPCType::Fire));
        case BuildingID::FireEquipmentRoom:
            return FarFrom(*this, points->FindQueueNode(curBuildingID, goBack, NPCType::Fire));
        case BuildingID::FireLounge:
            return !OnRestRoom;
        default:
            engine::log::Error("FireNPC:Judgment2Destination 发生错误，没有补齐条件");
            return true;
    }
}

void FireNPC::Go2Destination() {
    On2Destination = true;
    auto arrived = [this] { On2Destination = false; };
    const PathRange out = PathRange::Outdoor;
    const PathRange in = PathRange::Indoor;
    switch (curBuildingID) {
        case BuildingID::FireLounge:
            if (destinationIndex != 1) break;
            Step("2");
            BeginShowImg();
            RunLegs(*this, {{"火警休息室检测点", out, [this] {
                                 EndShowImg();
                                 OnRestRoom = true;
                             }}},
                    arrived);
            return;
        case BuildingID::FireEquipmentRoom:
            switch (destinationIndex) {
                case 1: {
                    Step("5");
                    BeginShowImg();
                    bool inside = OnRestRoom;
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
                            {{"火警休息室检测点", inside ? in : out,
                              [this, inside] {
                                  if (inside) OnRestRoom = false;
                                  EndShowImg();
                              }}},
                            arrived);
                    return;
                }
                case 2:
                    Step("7");
                    RunLegs(*this, {{"火警更衣室检测点", out}, {SlotNode(*this), in}}, [this] {
                        On2Destination = false;
                        ArriveInteraction();
                    });
                    return;
                case 3:
                    Step("9");
                    BeginShowImg(BuildingID::FireGarage);
                    RunLegs(*this,
                            {{fmt::format("火警更衣室滑杆交互点上{0}", temporaryEquiptIndex), in,
                              [this] {
                                  SetHeading(-27.7f);
                                  EndShowImg();
                              }}},
                            arrived);
                    return;
                case 4: {
                    Step("10");
                    int n = curCar ? curCar->StallIndex() : stallIndex;
                    StandOn(fmt::format("火警车位{0}火警出现点", n));
                    RunLegs(*this,
                            {{fmt::format("火警车位{0}火警上车点{1}", n, engine::Rng().Range(1, 3)),
                              out}},
                            arrived);
                    return;
                }
                case 5:
                    Step("12");
                    RunLegs(*this, {{liftPointName, out}}, arrived);
                    return;
                case 6:
                    Step("14");
                    RunLegs(*this, {{SlotNode(*this), in}}, [this] {
                        On2Destination = false;
                        ArriveInteraction();
                    });
                    return;
                default:
                    break;
            }
            break;
        case BuildingID::FireWashroom:
            Step("15b");
            if (destinationIndex == 1) {
                BeginShowImg();
                RunLegs(*this,
                        {{"火警更衣室检测点", in},
                         {PointManager::QueueNodeName(curBuildingID, 4, false, NPCType::Fire), out,
                          [this] { EndShowImg(); }}},
                        arrived);
                return;
            }
            if (destinationIndex == 2) {
                RunLegs(*this, {{"火警厕所检测点", out}, {SlotNode(*this), in}}, [this] {
                    ArriveInteraction();
                    On2Destination = false;
                });
                return;
            }
            break;
        case BuildingID::Canteen: {
            Step("15a");
            BeginShowImg();
            if (destinationIndex == 1) {
                RunLegs(*this,
                        {{"火警更衣室检测点", in},
                         {PointManager::QueueNodeName(curBuildingID, 4, false, NPCType::Fire), out,
                          [this] { EndShowImg(); }}},
                        arrived);
                return;
            }
            if (destinationIndex == 2) {
                int n = EquipmentNumber();
                RunLegs(*this,
                        {{"餐厅火警检测点", out},
                         {fmt::format("餐厅拐角点{0}", n), in},
                         {fmt::format("餐桌交互点{0}", BuildIndex + 2 * n - 1), in}},
                        [this] {
                            StandOn(SlotNode(*this));
                            ArriveInteraction();
                            On2Destination = false;
                        });
                return;
            }
            if (destinationIndex == 3) {
                int n = temporaryEquiptIndex;
                StandOn(fmt::format("餐桌交互点{0}", BuildIndex + 2 * n - 1));
                RunLegs(*this,
                        {{fmt::format("餐厅拐角点{0}", n), in}, {"餐厅火警检测点", in}},
                        arrived);
                return;
            }
            break;
        }
        default:
            break;
    }
    On2Destination = false;
}

void FireNPC::Interaction() {
    OnInteraction = true;
    GameDataManager* save = GameEntry::GameData();
    const PathRange in = PathRange::Indoor;
    switch (curBuildingID) {
        case BuildingID::FireLounge: {
            Step("3");
            WaitTaskAction({});
            const int number = EquipmentNumber();
            if (KeyHas(curEquipmentID, "足球")) {
                isBed = false;
                RunLegs(*this, {{fmt::format("火警休息室桌面足球交互点{0}", BuildIndex + 1), in}},
                        [this] { ArriveInteraction(); });
                return;
            }
            isBed = IsBedEquipment(curEquipmentID);
            if (isBed) {
                bedName = fmt::format("火警休息室上床点{0}", number);
                RunLegs(*this, {{bedName, in}}, [this] { ArriveInteraction(); });
                return;
            }
            auto stillFree = [this] { return IsFree(); };
            if (number % 2 == 1) {
                RunLegs(*this,
                        {{"火警休息室拐角点1", in},
                         {"火警休息室拐角点2", in, {}, stillFree},
                         {fmt::format("火警休息室座位点{0}", number), in, {}, stillFree}},
                        [this] {
                            if (!IsFree()) return;
                            StandOn(SlotNode(*this));
                            ArriveInteraction();
                        });
            } else {
                RunLegs(*this, {{fmt::format("火警休息室座位点{0}", number), in}}, [this] {
                    StandOn(SlotNode(*this));
                    ArriveInteraction();
                });
            }
            return;
        }
        case BuildingID::FireEquipmentRoom:
            switch (interactionIndex) {
                case 1:
                    Step("7");
                    ShowProgress(InteractionManager::GetInteractionTime(BuildingID::FireEquipmentRoom),
                                 [this] {
                                     if (GameDataManager* s = GameEntry::GameData())
                                         s->SetBool("EquipInteraction", true);
                                     WearEquipment(true);
                                     ExitRoom();
                                     OnInteraction = false;
                                 });
                    return;
                case 2:
                    Step("9");
                    StandOn(fmt::format("火警更衣室滑杆交互点上{0}", temporaryEquiptIndex));
                    PlayAnim("slide");
                    StartAgentTimer(1.2, [this] {
                        PlayAnim(Idle);
                        StandOn(fmt::format("火警车位{0}火警出现点", temporaryEquiptIndex));
                        OnInteraction = false;
                    });
                    return;
                case 3: {
                    Step("10");
                    CarBase* car = curCar;
                    if (!car) {
                        // The seat was given back on the way (a dismissal re-seated the crew and
                        // no truck was free): no boarding without a truck; the routine starts over.
                        engine::log::Warning("FireNPC:Interaction 上车时没有车辆");
                        OnInteraction = false;
                        return;
                    }
                    if (save) save->SetBool("EnterCar", true);
                    int stall = car->StallIndex();
                    car->GetOn();
                    RecordNpc set = LoadRecordNpc();
                    set.AddRecord(NPCType::Fire, BuildingID::FireGarage, e_ID, true, stall);
                    SaveRecordNpc(set);
                    curCar = nullptr;
                    OnInteraction = false;
                    if (AIManager* ai = GameEntry::AI()) ai->GetOn(this);
                    return;
                }
                case 4: {
                    Step("14");
                    float time = InteractionManager::GetInteractionTime(curBuildingID);
                    if (!save || !save->GetBool("BeginnerGuidance")) time += (4 - BuildIndex) * 0.2f;
                    ShowProgress(time, [this] {
                        WearEquipment(false);
                        ExitRoom();
                        SetCurrentAction(Is2Canteen ? BuildingID::Canteen : BuildingID::FireWashroom);
                        OnInteraction = false;
                    });
                    return;
                }
                default:
                    break;
            }
            break;
        case BuildingID::FireWashroom: {
            Step("15b");
            const bool shower = KeyHas(curEquipmentID, "洗澡");
            const EquipmentID slot = curEquipmentID;
            if (shower) {
                Bath(true);
                ShowProp("shower", true);
                if (MapManager* map = GameEntry::Map())
                    if (auto* room = map->GetBuildBase<WashroomBuild>(slot)) room->PlayVFX("TX_Pr_Wash");
                PlayAnim("shower");
            } else {
                PlayAnim("sit");
            }
            ShowProgress(InteractionManager::GetInteractionTime(BuildingID::FireWashroom),
                         [this, shower, slot] {
                             if (shower) {
                                 if (MapManager* map = GameEntry::Map())
                                     if (auto* room = map->GetBuildBase<WashroomBuild>(slot))
                                         room->StopVFX();
                                 Bath(false);
                                 ShowProp("shower", false);
                             } else {
                                 StandOn(SlotNode(*this));
                             }
                             ExitRoom();
                             OnInteraction = false;
                         });
            return;
        }
        case BuildingID::Canteen: {
            Step("15a");
            PlayAnim("eat");
            ShowProp("fork", true);
            if (MapManager* map = GameEntry::Map())
                if (auto* canteen = map->GetBuildBase<CanteenBuild>(curEquipmentID))
                    canteen->ChangeFoodModle(BuildIndex, true);
            ShowProgress(InteractionManager::GetInteractionTime(BuildingID::Canteen), [this] {
                ExitRoom();
                ShowProp("fork", false);
                OnInteraction = false;
            });
            return;
        }
        default:
            break;
    }
    OnInteraction = false;
}

void FireNPC::ArriveInteraction() {
    switch (curBuildingID) {
        case BuildingID::FireLounge:
            if (KeyHas(curEquipmentID, "足球")) {
                TurnTo(*this, BuildIndex == 1 ? 180.0f : 0.0f);
                PlayAnim(Idle);
            } else {
                PlayAnim(isBed ? "lie" : "sit");
                TurnTo(*this, isBed ? -90.0f : 90.0f);
                if (isBed) StandOn(SlotNode(*this));
            }
            break;
        case BuildingID::FireEquipmentRoom:
            TurnTo(*this, 180.0f);
            break;
        case BuildingID::Canteen:
            TurnTo(*this, BuildIndex % 2 == 1 ? 180.0f : 0.0f);
            break;
        case BuildingID::FireWashroom: {
            int number = EquipmentNumber();
            if (KeyHas(curEquipmentID, "洗澡")) {
                TurnTo(*this, number > 2 ? 180.0f : 90.0f);
            } else {
                StandOn(fmt::format("火警厕所间交互点{0}", number));
                TurnTo(*this, number % 2 == 1 ? 0.0f : 180.0f);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace game
