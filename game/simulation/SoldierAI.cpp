/*
 * Runs the walks, stops, looks and boarding that both crew kinds have in common. Once an index is
 * chosen, Go2Destination or Interaction branches on curBuildingID and raises On2Destination or
 * OnInteraction, which the code ending that walk or action lowers again. Names() supplies the
 * rooms, waypoints and texts of the kind, and WalkInRoom and ActInRoom take the rooms the kinds
 * treat differently. InitCrew has to come first, since it sets the room, equipment and flags that
 * the other methods read.
 */
#include "game/simulation/SoldierAI.h"

#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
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

void SoldierAI::Step(const std::string& step) {
    lifeStep = step;
    // A type other than Fire is reported as "Police".
    CrewSteps::Reached(type == NPCType::Fire ? "Fire" : "Police", step);
}

void SoldierAI::Wander() {
    std::string name = type == NPCType::Fire ? "火警休息室散步点" : "警察休息室散步点";
    name += std::to_string(engine::Rng().Range(1, 8));
    Step("3");
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(name), PathRange::Indoor);
}

// Changes only the room, the free flag and the step. The lounge routines notice the call
// themselves: WaitTaskAction polls IsFree, and legs guarded by it are dropped.
void SoldierAI::Police() {
    SetCurrentAction(type == NPCType::Fire ? BuildingID::FireEquipmentRoom
                                           : BuildingID::PoliceEquipmentRoom);
    isFree = false;
    Step("4");
}

void SoldierAI::PoliceFinish(bool value, int stall, int pointIndex, bool catchCriminal) {
    (void)stall;
    (void)pointIndex;
    (void)catchCriminal;
    // HandIn reads this later to choose between canteen and washroom; the other arguments have no
    // effect in this base version.
    Is2Canteen = value;
}

void SoldierAI::SetFree() {
    isFree = true;
    // Cleared so that Judgment2Destination asks for a walk once the lounge is the current room
    // again; left true, the member would count as already inside.
    OnRestRoom = false;
    Step(Names().stepFree);
    SetCurrentAction(Names().lounge);
}

void SoldierAI::UpdateCurCar() {
    if (!curCar) return;
    // Given back before the search, so that SeekFreeCar runs with the old seat no longer reserved.
    curCar->CancelReserve();
    curCar = nullptr;
    AIManager* ai = GameEntry::AI();
    CarBase* car =
        ai ? ai->SeekFreeCar(type == NPCType::Fire ? CarType::FireTruck : CarType::PatrolWagon)
           : nullptr;
    // This is nullptr when no vehicle is free; Board then ends the walk without one.
    SetCar(car);
}

void SoldierAI::SetCar(CarBase* car) {
    NPCBase::SetCar(car);
    if (car) Step("8");
}

void SoldierAI::ShowProp(const char* name, bool value) {
    if (engine::SceneObject* prop = Object().FindChild(name)) prop->SetActive(value);
}

// Looks: 0 man in uniform, 1 man bathing, 2 woman in uniform, 3 woman bathing.
void SoldierAI::WearEquipment(bool value) {
    wearing_ = value;
    bathing_ = false;
    ShowOnlyLook(isMan ? 0 : 2);
    // Both uniform looks get the head, whichever of them is shown. Head 3 is the duty head,
    // outside the off-duty range of 0 to 2.
    ShowHead(0, value ? 3 : headIndex);
    ShowHead(2, value ? 3 : headIndex);
}

void SoldierAI::Bath(bool value) {
    // wearing_ is not touched here, so the uniform shown after a bath has the off-duty head
    // whatever that flag says.
    bathing_ = value;
    if (value) {
        ShowOnlyLook(isMan ? 1 : 3);
        ShowHead(1, headIndex);
        ShowHead(3, headIndex);
    } else {
        ShowOnlyLook(isMan ? 0 : 2);
        ShowHead(0, headIndex);
        ShowHead(2, headIndex);
    }
}

int SoldierAI::EquipmentNumber() const {
    const std::string key = EnumKey(curEquipmentID);
    // Only the last character counts: a key ending in 3 gives 3, while an empty key or one ending
    // in a letter gives 0.
    if (key.empty() || key.back() < '0' || key.back() > '9') return 0;
    return key.back() - '0';
}

void SoldierAI::WaitTaskAction(std::function<void()> leave) {
    // Both values live on the heap because the callback outlives this call. The handle also has to
    // be shared, as Start returns it only after the callback has been built with its copy of the
    // pointer.
    auto called = std::make_shared<bool>(false);
    auto handle = std::make_shared<engine::TimerHandle>();
    // Polled every frame; bound to the figure, so pooling it ends the routine.
    *handle = GetScene().GetTimers().Start(
        Id(), 1e18, {},
        [this, called, handle, leave](double) {
            // The first poll that finds the member called only sets the mark, and the leaving work
            // runs on the next one. The mark stays set, so a member freed again in between still
            // leaves its place.
            if (!*called) {
                if (!IsFree()) *called = true;
                return;
            }
            // Cancelled first, because the looped timer would otherwise repeat the exit on the
            // following poll.
            GetScene().GetTimers().Cancel(*handle);
            if (leave) leave();
            ExitRoom();
            OnInteraction = false;
        },
        /*looped=*/true);
}

void SoldierAI::OnRecycle() {
    NPCBase::OnRecycle();
    // InitCrew itself leaves isBed alone and sets lifeStep only for a hire into the lounge, so a
    // pooled figure would carry both into its next use.
    lifeStep.clear();
    isBed = false;
}

// --- Shared by officers and firefighters

const SoldierAI::Crew& SoldierAI::Names() const {
    // The texts are empty rather than nullptr because they are turned into std::string, which must
    // not be built from a null pointer. The props may be nullptr, as InitCrew tests each one.
    static const Crew none{
        .lounge = BuildingID::None,
        .equipmentRoom = BuildingID::None,
        .washroom = BuildingID::None,
        .garage = BuildingID::None,
        .spawn = "",
        .loungeCheck = "",
        .dressCheck = "",
        .washCheck = "",
        .canteenCheck = "",
        .toiletStand = "",
        .lowShowerHeading = 0.0f,
        .judgmentError = "SoldierAI:Judgment2Destination 发生错误，没有补齐条件",
        .noCarWarning = "SoldierAI:Interaction 上车时没有车辆",
        .boardFlag = "",
        .stepOut = "",
        .stepBack = "",
        .stepCanteen = "",
        .stepWashroom = "",
        .stepFree = "",
        .props = {nullptr, nullptr, nullptr},
    };
    return none;
}

// The order matters: type and the current room must be set before SetInitPos, which chooses the
// node by them, and isMan and headIndex before WearEquipment, which shows them.
void SoldierAI::InitCrew(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool back, int stall,
                         bool hire) {
    const Crew& names = Names();
    type = kind;
    e_ID = equipment;
    goBack = back;
    stallIndex = stall;
    // A hired member still has to walk into the lounge from its spawn node, while one restored
    // there counts as inside and needs no walk.
    OnRestRoom = !hire;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    // A restored member is free only if its record places it in the lounge; in another room it
    // stays not free until SetFree.
    isFree = hire || b_ID == names.lounge;
    SetCurrentEquip(equipment);
    SetCurrentAction(b_ID);
    SetInitPos(hire, goBack);
    ResetCrewState();
    ChangeMoveSpeed(true);
    // A member restored on its way back needs its canteen wish before HandIn picks the next room.
    if (b_ID == names.equipmentRoom && goBack)
        if (AIManager* ai = GameEntry::AI()) Is2Canteen = ai->Is2Canteen(kind);
    // Drawn afresh on each call, so a member rebuilt from its record may come back with another
    // look.
    isMan = engine::Rng().Value() > 0.5f;
    headIndex = engine::Rng().Range(0, 3);
    // A member on its way back still wears the equipment it has to hand in.
    WearEquipment(goBack);
    for (const char* prop : names.props)
        if (prop) ShowProp(prop, false);
    if (hire && b_ID == names.lounge) Step("1");
}

// Without a point manager, or in a room not handled below, the figure stays where it is.
void SoldierAI::SetInitPos(bool hire, bool back) {
    PointManager* points = GameEntry::Point();
    if (!points) return;
    const Crew& names = Names();
    if (In(names.lounge)) {
        if (hire) {
            StandOn(names.spawn);
        } else {
            StandOn(names.loungeCheck);
            SetStop();
        }
    } else if (In(names.equipmentRoom) || In(names.washroom) ||
               curBuildingID == BuildingID::Canteen) {
        StandOn(points->FindQueueNode(curBuildingID, back, type));
    }
}

bool SoldierAI::In(BuildingID room) const {
    // None is refused first, because the table of a figure without a kind holds None for its rooms
    // and a member without a room would match it.
    return room != BuildingID::None && curBuildingID == room;
}

std::string SoldierAI::SlotNode() const {
    return PointManager::InteractionNodeName(curBuildingID, curEquipmentID, BuildIndex);
}

bool SoldierAI::FarFrom(PointNode* node) const {
    // A missing node counts as far, so Judgment2Destination answers that a walk is needed.
    if (!node) return true;
    return engine::Vec3::Distance(GetTransform().Position(), node->Position()) > 4.0f;
}

bool SoldierAI::KeyHas(EquipmentID id, const char* part) {
    return EnumKey(id).find(part) != std::string::npos;
}

bool SoldierAI::IsBedEquipment(EquipmentID id) {
    DataManager* data = GameEntry::Data();
    const EquipmentData* e = data ? data->GetEquipmentData(id) : nullptr;
    return e && e->IsBed();
}

void SoldierAI::GetQueueNum() {
    const Crew& names = Names();
    if (In(names.equipmentRoom)) Step(goBack ? names.stepBack : names.stepOut);
    if (curBuildingID == BuildingID::Canteen) Step(names.stepCanteen);
    if (In(names.washroom)) Step(names.stepWashroom);
    NPCBase::GetQueueNum();
}

bool SoldierAI::CanCameIn() {
    const Crew& names = Names();
    bool granted = NPCBase::CanCameIn();
    // Recorded only on a grant; a refused member gets this step from GetQueueNum when it queues.
    // Canteen and washroom record theirs in their walks.
    if (granted && In(names.equipmentRoom)) Step(goBack ? names.stepBack : names.stepOut);
    return granted;
}

bool SoldierAI::Judgment2Destination() {
    PointManager* points = GameEntry::Point();
    if (!points) return true;
    const Crew& names = Names();
    // Looked up with false, the out lane where WalkToRoomQueue also ends, so a member already
    // standing by that queue skips the walk.
    if (curBuildingID == BuildingID::Canteen || In(names.washroom))
        return FarFrom(points->FindQueueNode(curBuildingID, false, type));
    // The lounge has no queue to measure from, so the flag decides instead of a distance.
    if (In(names.lounge)) return !OnRestRoom;
    if (In(names.equipmentRoom)) return FarFrom(points->FindQueueNode(curBuildingID, goBack, type));
    engine::log::Error(names.judgmentError);
    return true;
}

void SoldierAI::Go2Destination() {
    // Raised before the walk starts, so that a walk ending at once can lower it without being
    // overwritten.
    On2Destination = true;
    bool walks = false;
    if (curBuildingID == BuildingID::Canteen)
        walks = WalkToCanteen();
    else if (In(Names().washroom))
        walks = WalkToWashroom();
    else
        walks = WalkInRoom();
    // No walk for this room and index: nothing to wait for.
    if (!walks) On2Destination = false;
}

void SoldierAI::Interaction() {
    OnInteraction = true;
    if (curBuildingID == BuildingID::Canteen) {
        CanteenInteraction();
        return;
    }
    if (In(Names().washroom)) {
        WashroomInteraction();
        return;
    }
    // The canteen and washroom actions lower OnInteraction when their progress ends. An ActInRoom
    // that answers true has to see to that itself.
    if (!ActInRoom()) OnInteraction = false;
}

void SoldierAI::WalkToRoomQueue() {
    RunLegs(*this,
            {{Names().dressCheck, PathRange::Indoor},
             {PointManager::QueueNodeName(curBuildingID, 4, false, type), PathRange::Outdoor,
              [this] { EndShowImg(); }}},
            [this] { On2Destination = false; });
}

bool SoldierAI::WalkToWashroom() {
    Step(Names().stepWashroom);
    if (destinationIndex == 1) {
        BeginShowImg();
        WalkToRoomQueue();
        return true;
    }
    if (destinationIndex == 2) {
        RunLegs(*this, {{Names().washCheck, PathRange::Outdoor}, {SlotNode(), PathRange::Indoor}},
                [this] {
                    // The pose comes before the flag drops, so the task that follows finds the
                    // member already turned.
                    ArriveInteraction();
                    On2Destination = false;
                });
        return true;
    }
    return false;
}

bool SoldierAI::WalkToCanteen() {
    const PathRange in = PathRange::Indoor;
    Step(Names().stepCanteen);
    BeginShowImg();
    if (destinationIndex == 1) {
        WalkToRoomQueue();
        return true;
    }
    if (destinationIndex == 2) {
        // Each table has two nodes, numbered BuildIndex + 2n - 1: at table 3, BuildIndex 0 gives 0
        // + 6 - 1 = 5 and BuildIndex 1 gives 6.
        int n = EquipmentNumber();
        RunLegs(*this,
                {{Names().canteenCheck, PathRange::Outdoor},
                 {fmt::format("餐厅拐角点{0}", n), in},
                 {fmt::format("餐桌交互点{0}", BuildIndex + 2 * n - 1), in}},
                [this] {
                    // The walk ends at the table's interaction node; the slot's own node is taken
                    // by placing the figure there, not by a path.
                    StandOn(SlotNode());
                    ArriveInteraction();
                    On2Destination = false;
                });
        return true;
    }
    if (destinationIndex == 3) {
        // CanteenInteraction has called ExitRoom by now, so the table number comes from
        // temporaryEquiptIndex and not from the granted equipment.
        int n = temporaryEquiptIndex;
        // Puts the member back on the node where its walk in ended, from which the legs retrace
        // the corner and the door.
        StandOn(fmt::format("餐桌交互点{0}", BuildIndex + 2 * n - 1));
        RunLegs(*this, {{fmt::format("餐厅拐角点{0}", n), in}, {Names().canteenCheck, in}},
                [this] { On2Destination = false; });
        return true;
    }
    return false;
}

// The walk ends in ArriveInteraction, which in the lounge hands over to the kind's ArriveLounge.
// This method itself lowers neither On2Destination nor OnInteraction.
void SoldierAI::WalkToLoungePlace(const char* bedPrefix, const char* seatPrefix,
                                  std::vector<Leg> oddCorners) {
    const PathRange in = PathRange::Indoor;
    const int number = EquipmentNumber();
    isBed = IsBedEquipment(curEquipmentID);
    if (isBed) {
        bedName = fmt::format("{0}{1}", bedPrefix, number);
        RunLegs(*this, {{bedName, in}}, [this] { ArriveInteraction(); });
        return;
    }
    if (number % 2 == 1) {
        // The guard goes on the seat leg appended here; the corner legs bring their own. The final
        // callback asks IsFree once more, so a member called away is not put on the seat. Beds and
        // even seats are a single unguarded leg.
        auto stillFree = [this] { return IsFree(); };
        oddCorners.push_back({fmt::format("{0}{1}", seatPrefix, number), in, {}, stillFree});
        RunLegs(*this, std::move(oddCorners), [this] {
            if (!IsFree()) return;
            StandOn(SlotNode());
            ArriveInteraction();
        });
    } else {
        RunLegs(*this, {{fmt::format("{0}{1}", seatPrefix, number), in}}, [this] {
            StandOn(SlotNode());
            ArriveInteraction();
        });
    }
}

void SoldierAI::Board() {
    const Crew& names = Names();
    CarBase* car = curCar;
    if (!car) {
        // The seat was given back on the way (a dismissal re-seated the crew and no vehicle was
        // free): no boarding without a vehicle; the routine starts over.
        engine::log::Warning(names.noCarWarning);
        OnInteraction = false;
        return;
    }
    if (GameDataManager* save = GameEntry::GameData())
        UserData::Flag(names.boardFlag).Set(*save, true);
    // Read before GetOn, so the record names the stall the vehicle had when the member boarded.
    int stall = car->StallIndex();
    car->GetOn();
    // Saving replaces the whole set, so the load, the change and the save stay together with
    // nothing else writing in between.
    RecordNpc set = LoadRecordNpc();
    set.AddRecord(type, names.garage, e_ID, true, stall);
    SaveRecordNpc(set);
    // Cleared without CancelReserve, unlike in UpdateCurCar: the seat is now taken, not given
    // back.
    curCar = nullptr;
    OnInteraction = false;
    // This comes last because the manager takes the figure over here; code added below it could
    // touch a pooled member.
    if (AIManager* ai = GameEntry::AI()) ai->GetOn(this);
}

void SoldierAI::HandIn(float time) {
    ShowProgress(time, [this] {
        WearEquipment(false);
        // The slot is left while the equipment room is still the current room; only then is the
        // next room set.
        ExitRoom();
        SetCurrentAction(Is2Canteen ? BuildingID::Canteen : Names().washroom);
        OnInteraction = false;
    });
}

void SoldierAI::WashroomInteraction() {
    Step(Names().stepWashroom);
    const bool shower = KeyHas(curEquipmentID, "洗澡");
    // Kept for the callback together with the shower flag, so that it ends the same shower it
    // started even if curEquipmentID has changed by then.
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
    ShowProgress(InteractionManager::GetInteractionTime(Names().washroom), [this, shower, slot] {
        if (shower) {
            if (MapManager* map = GameEntry::Map())
                if (auto* room = map->GetBuildBase<WashroomBuild>(slot)) room->StopVFX();
            Bath(false);
            ShowProp("shower", false);
        } else {
            // ArriveInteraction had moved the member to the cubicle's stand node. It returns to
            // the slot node before ExitRoom, since SlotNode is built from the granted slot.
            StandOn(SlotNode());
        }
        ExitRoom();
        OnInteraction = false;
    });
}

void SoldierAI::CanteenInteraction() {
    Step(Names().stepCanteen);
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
}

// Headings follow the slot: at a table an odd BuildIndex faces 180 and an even one 0, while toilet
// cubicle 3 faces 0 and cubicle 2 faces 180.
void SoldierAI::ArriveInteraction() {
    const Crew& names = Names();
    if (In(names.lounge)) {
        ArriveLounge();
    } else if (In(names.equipmentRoom)) {
        TurnTo(*this, 180.0f);
    } else if (curBuildingID == BuildingID::Canteen) {
        TurnTo(*this, BuildIndex % 2 == 1 ? 180.0f : 0.0f);
    } else if (In(names.washroom)) {
        int number = EquipmentNumber();
        if (KeyHas(curEquipmentID, "洗澡")) {
            TurnTo(*this, number > 2 ? 180.0f : names.lowShowerHeading);
        } else {
            StandOn(fmt::format("{0}{1}", names.toiletStand, number));
            TurnTo(*this, number % 2 == 1 ? 0.0f : 180.0f);
        }
    }
}

}  // namespace game
