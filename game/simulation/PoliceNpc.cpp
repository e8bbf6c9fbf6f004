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
    if (catchCriminal) ChangeMoveSpeed(false);
    StandOn(fmt::format("警察车位{0}警察下车点{1}", stall, pointIndex));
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

bool PoliceNpc::WalkInRoom() {
    auto arrived = [this] { On2Destination = false; };
    const PathRange out = PathRange::Outdoor;
    const PathRange in = PathRange::Indoor;
    switch (curBuildingID) {
        case BuildingID::PoliceLounge:
            Step("2");
            RunLegs(*this, {{"警察休息室检测点", out, [this] { OnRestRoom = true; }}}, arrived);
            return true;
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
                    return true;
                }
                case 2:
                case 5:
                    Step(destinationIndex == 2 ? "7" : "13");
                    RunLegs(*this, {{"警察更衣室检测点", out}, {SlotNode(), in}}, [this] {
                        On2Destination = false;
                        ArriveInteraction();
                    });
                    return true;
                case 3:
                    Step("9");
                    BeginShowImg(BuildingID::PoliceGarage);
                    RunLegs(*this,
                            {{"警察更衣室检测点", in},
                             {"警察大厅拐弯点", out, [this] { EndShowImg(); }},
                             {"警察等车点", out}},
                            arrived);
                    return true;
                case 4: {
                    Step("9");
                    int n = curCar ? curCar->StallIndex() : stallIndex;
                    RunLegs(*this,
                            {{fmt::format("警察车位{0}下车点", n), out},
                             {fmt::format("警察车位{0}警察下车点3", n), out}},
                            arrived);
                    return true;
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

bool PoliceNpc::ActInRoom() {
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
        if (isBed) StandOn(SlotNode());
    }
}

void PoliceNpc::WearEquipment(bool value) {
    SoldierAI::WearEquipment(value);
    ShowProp("spontoon", value);
}

}  // namespace game
