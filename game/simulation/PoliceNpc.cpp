#include "game/simulation/PoliceNpc.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
    ShowProp("ball", false);
    ShowProp("fork", false);
    ShowProp("shower", false);
    if (hire && b_ID == BuildingID::PoliceLounge) Step("1");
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
    Step("10");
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

void PoliceNpc::Police() {
    SoldierAI::Police();
}

void PoliceNpc::GetQueueNum() {
    if (curBuildingID == BuildingID::PoliceEquipmentRoom) Step(goBack ? "12" : "6");
    if (curBuildingID == BuildingID::Canteen) Step("14a");
    if (curBuildingID == BuildingID::PoliceWashroom) Step("14b");
    NPCBase::GetQueueNum();
}

bool PoliceNpc::CanCameIn() {
    bool granted = NPCBase::CanCameIn();
    if (granted && curBuildingID == BuildingID::PoliceEquipmentRoom) Step(goBack ? "12" : "6");
    return granted;
}

void PoliceNpc::SetQueuePos() {
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(curBuildingID, queueOrder, goBack, NPCType::Police),
               PathRange::Outdoor);
}

bool PoliceNpc::Judgment2Destination() {
    PointManager* points = GameEntry::Point();
    if (!points) return true;
    switch (curBuildingID) {
        case BuildingID::Canteen:
        case BuildingID::PoliceWashroom:
            return FarFrom(*this, points->FindQueueNode(curBuildingID, false, NPCType::Police));
        case BuildingID::PoliceLounge:
            return !OnRestRoom;
        case BuildingID::PoliceEquipmentRoom:
            return FarFrom(*this, points->FindQueueNode(curBuildingID, goBack, NPCType::Police));
        default:
            engine::log::Error("PoliceNPC:Judgment2Destination 发生错误，没有补齐条件");
            return true;
    }
}

void PoliceNpc::Go2Destination() {
    On2Destination = true;
    auto arrived = [this] { On2Destination = false; };
    const PathRange out = PathRange::Outdoor;
    const PathRange in = PathRange::Indoor;
    switch (curBuildingID) {
        case BuildingID::PoliceLounge:
            Step("2");
            RunLegs(*this, {{"警察休息室检测点", out, [this] { OnRestRoom = true; }}}, arrived);
            return;
        case BuildingID::PoliceEquipmentRoom:
            switch (destinationIndex) {
                case 1: {
                    Step("5");
                    BeginShowImg();
                    bool inside = OnRestRoom;
                    if (inside) {
                        if (temporaryInteraction) temporaryInteraction = false;
                        if (isBed) StandOn(bedName);
                    }
                    RunLegs(*this,
                            {{"警察休息室检测点", inside ? in : out,
                              [this, inside] {
                                  if (inside) OnRestRoom = false;
                                  EndShowImg();
                              }}},
                            arrived);
                    return;
                }
                case 2:
                case 5:
                    Step(destinationIndex == 2 ? "7" : "13");
                    RunLegs(*this, {{"警察更衣室检测点", out}, {SlotNode(*this), in}}, [this] {
                        On2Destination = false;
                        ArriveInteraction();
                    });
                    return;
                case 3:
                    Step("9");
                    BeginShowImg(BuildingID::PoliceGarage);
                    RunLegs(*this,
                            {{"警察更衣室检测点", in},
                             {"警察大厅拐弯点", out, [this] { EndShowImg(); }},
                             {"警察等车点", out}},
                            arrived);
                    return;
                case 4: {
                    Step("9");
                    int n = curCar ? curCar->StallIndex() : stallIndex;
                    RunLegs(*this,
                            {{fmt::format("警察车位{0}下车点", n), out},
                             {fmt::format("警察车位{0}警察下车点3", n), out}},
                            arrived);
                    return;
                }
                case 6: {
                    Step("11");
                    std::vector<Leg> legs{{getOffPoint, out}};
                    if (catchCriminal) {
                        legs.push_back({"警察回去拐点1", out});
                        legs.push_back({"警察拐角点1", out});
                        legs.push_back({"警察拐角点4", out, [this] {
                                            catchCriminal = false;
                                            ChangeMoveSpeed(true);
                                        }});
                    } else {
                        legs.push_back({"警察大厅拐弯点", out});
                    }
                    legs.push_back({"警察更衣室卸装排队点5", out});
                    RunLegs(*this, std::move(legs), arrived);
                    return;
                }
                default:
                    break;
            }
            break;
        case BuildingID::PoliceWashroom:
            Step("14b");
            if (destinationIndex == 1) {
                BeginShowImg();
                RunLegs(*this,
                        {{"警察更衣室检测点", in},
                         {PointManager::QueueNodeName(curBuildingID, 4, false, NPCType::Police),
                          out, [this] { EndShowImg(); }}},
                        arrived);
                return;
            }
            if (destinationIndex == 2) {
                RunLegs(*this, {{"警察厕所检测点", out}, {SlotNode(*this), in}}, [this] {
                    ArriveInteraction();
                    On2Destination = false;
                });
                return;
            }
            break;
        case BuildingID::Canteen: {
            Step("14a");
            BeginShowImg();
            if (destinationIndex == 1) {
                RunLegs(*this,
                        {{"警察更衣室检测点", in},
                         {PointManager::QueueNodeName(curBuildingID, 4, false, NPCType::Police),
                          out, [this] { EndShowImg(); }}},
                        arrived);
                return;
            }
            if (destinationIndex == 2) {
                int n = EquipmentNumber();
                RunLegs(*this,
                        {{"餐厅警察检测点", out},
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
                        {{fmt::format("餐厅拐角点{0}", n), in}, {"餐厅警察检测点", in}},
                        arrived);
                return;
            }
            break;
        }
        default:
            break;
    }
    // No walk for this room and index: nothing to wait for.
    On2Destination = false;
}

void PoliceNpc::Interaction() {
    OnInteraction = true;
    GameDataManager* save = GameEntry::GameData();
    switch (curBuildingID) {
        case BuildingID::PoliceLounge: {
            Step("3");
            const bool basket = KeyHas(curEquipmentID, "投篮机");
            const int number = EquipmentNumber();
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
                isBed = false;
                RunLegs(*this, {{"篮球交互点", PathRange::Indoor}}, [this] { ArriveInteraction(); });
                return;
            }
            isBed = IsBedEquipment(curEquipmentID);
            if (isBed) {
                bedName = fmt::format("警察休息室上床点{0}", number);
                RunLegs(*this, {{bedName, PathRange::Indoor}}, [this] { ArriveInteraction(); });
                return;
            }
            auto stillFree = [this] { return IsFree(); };
            if (number % 2 == 1) {
                RunLegs(*this,
                        {{"警察休息室拐角点1", PathRange::Indoor, {}, stillFree},
                         {fmt::format("警察休息室座位点{0}", number), PathRange::Indoor, {},
                          stillFree}},
                        [this] {
                            if (!IsFree()) return;
                            StandOn(SlotNode(*this));
                            ArriveInteraction();
                        });
            } else {
                RunLegs(*this, {{fmt::format("警察休息室座位点{0}", number), PathRange::Indoor}},
                        [this] {
                            StandOn(SlotNode(*this));
                            ArriveInteraction();
                        });
            }
            return;
        }
        case BuildingID::PoliceEquipmentRoom:
            if (interactionIndex == 1) {
                Step("7");
                float time = InteractionManager::GetInteractionTime(curBuildingID);
                if (!save || !save->GetBool("PoliceGuide")) time += (4 - BuildIndex) * 0.25f;
                ShowProgress(time, [this] {
                    WearEquipment(true);
                    ExitRoom();
                    OnInteraction = false;
                });
                return;
            }
            if (interactionIndex == 2) {
                Step("9");
                CarBase* car = curCar;
                if (!car) {
                    // The seat was given back on the way (a dismissal re-seated the crew and no
                    // vehicle was free): no boarding without a vehicle; the routine starts over.
                    engine::log::Warning("PoliceNpc:Interaction 上车时没有车辆");
                    OnInteraction = false;
                    return;
                }
                int stall = car->StallIndex();
                car->GetOn();
                if (save) save->SetBool("EnterCarPolice", true);
                RecordNpc set = LoadRecordNpc();
                set.AddRecord(NPCType::Police, BuildingID::PoliceGarage, e_ID, true, stall);
                SaveRecordNpc(set);
                curCar = nullptr;
                OnInteraction = false;
                if (AIManager* ai = GameEntry::AI()) ai->GetOn(this);
                return;
            }
            if (interactionIndex == 3) {
                Step("13");
                ShowProgress(InteractionManager::GetInteractionTime(curBuildingID), [this] {
                    WearEquipment(false);
                    ExitRoom();
                    SetCurrentAction(Is2Canteen ? BuildingID::Canteen : BuildingID::PoliceWashroom);
                    OnInteraction = false;
                });
                return;
            }
            break;
        case BuildingID::PoliceWashroom: {
            Step("14b");
            const bool shower = KeyHas(curEquipmentID, "洗澡");
            const EquipmentID slot = curEquipmentID;
            if (shower) {
                Bath(true);
                if (MapManager* map = GameEntry::Map())
                    if (auto* room = map->GetBuildBase<WashroomBuild>(slot)) room->PlayVFX("TX_Pr_Wash");
                PlayAnim("shower");
                ShowProp("shower", true);
            } else {
                PlayAnim("sit");
            }
            ShowProgress(InteractionManager::GetInteractionTime(BuildingID::PoliceWashroom),
                         [this, shower, slot] {
                             if (shower) {
                                 ShowProp("shower", false);
                                 if (MapManager* map = GameEntry::Map())
                                     if (auto* room = map->GetBuildBase<WashroomBuild>(slot))
                                         room->StopVFX();
                                 Bath(false);
                             } else {
                                 StandOn(SlotNode(*this));
                             }
                             ExitRoom();
                             OnInteraction = false;
                         });
            return;
        }
        case BuildingID::Canteen: {
            Step("14a");
            if (MapManager* map = GameEntry::Map())
                if (auto* canteen = map->GetBuildBase<CanteenBuild>(curEquipmentID))
                    canteen->ChangeFoodModle(BuildIndex, true);
            PlayAnim("eat");
            ShowProp("fork", true);
            ShowProgress(InteractionManager::GetInteractionTime(BuildingID::Canteen), [this] {
                ShowProp("fork", false);
                ExitRoom();
                OnInteraction = false;
            });
            return;
        }
        default:
            break;
    }
    OnInteraction = false;
}

void PoliceNpc::ArriveInteraction() {
    switch (curBuildingID) {
        case BuildingID::PoliceLounge:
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
                if (isBed) StandOn(SlotNode(*this));
            }
            break;
        case BuildingID::PoliceEquipmentRoom:
            TurnTo(*this, 180.0f);
            break;
        case BuildingID::Canteen:
            TurnTo(*this, BuildIndex % 2 == 1 ? 180.0f : 0.0f);
            break;
        case BuildingID::PoliceWashroom: {
            int number = EquipmentNumber();
            if (KeyHas(curEquipmentID, "洗澡")) {
                TurnTo(*this, number > 2 ? 180.0f : -90.0f);
            } else {
                StandOn(fmt::format("警察厕所间交互点{0}", number));
                TurnTo(*this, number % 2 == 1 ? 0.0f : 180.0f);
            }
            break;
        }
        default:
            break;
    }
}

void PoliceNpc::WearEquipment(bool value) {
    SoldierAI::WearEquipment(value);
    ShowProp("spontoon", value);
}

void PoliceNpc::Bath(bool value) { SoldierAI::Bath(value); }

}  // namespace game
