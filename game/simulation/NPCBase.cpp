/*
 * Keeps a figure's saved record, queue ticket, equipment slot and head icon in step. A figure
 * takes a ticket in GetQueueNum, walks to its spot, moves up through CanNextQueue and leaves
 * through CanExitQueue once it is at the front and a slot is reserved. Ticket calls are keyed by
 * curBuildingID and goBack, so neither may change while a ticket is held. Fire gives back whatever
 * is still held, and RecycleSelf calls it before the base class cleans up.
 */
#include "game/simulation/NPCBase.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/RecordStore.h"

namespace game {
namespace {

bool IsEquipmentRoom(BuildingID b_ID) {
    return b_ID == BuildingID::FireEquipmentRoom || b_ID == BuildingID::PoliceEquipmentRoom;
}

// The digit that ends an equipment key ("餐厅餐桌_3" is 3); 0 without one.
int EquipmentNumber(EquipmentID e_ID) {
    const std::string key = EnumKey(e_ID);
    if (key.empty() || key.back() < '0' || key.back() > '9') return 0;
    return key.back() - '0';
}

}  // namespace

void NPCBase::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool inroom, int stall,
                   bool hire) {
    // The fields are set before SetCurrentAction, which copies them into the saved record. It may
    // also clear goBack and stallIndex for a canteen or washroom, so SetInitPos runs last and sees
    // the final values.
    type = kind;
    e_ID = equipment;
    goBack = inroom;
    stallIndex = stall;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    SetCurrentEquip(equipment);
    SetCurrentAction(b_ID);
    SetInitPos(hire, inroom);
}

// GetQueueNum, CanExitQueue and Fire all use this test around the AI manager's queue count, which
// keeps its additions and removals paired.
bool NPCBase::InOutgoingEquipmentLane() const {
    return !goBack && IsEquipmentRoom(curBuildingID);
}

// --- Records

void NPCBase::SetCurrentAction(BuildingID b_ID) {
    // One read and one write of the set for the old record's removal and the new one.
    RecordNpc set = LoadRecordNpc();
    // The old record goes first, while curBuildingID, goBack and stallIndex still hold the values
    // it was saved under; the lines below overwrite them.
    RemoveCurrentRecord(set);
    // Washing or eating ends the mission: the figure is back on the normal lane.
    if (b_ID == BuildingID::Canteen || b_ID == BuildingID::FireWashroom ||
        b_ID == BuildingID::PoliceWashroom) {
        goBack = false;
        stallIndex = 0;
    }
    curBuildingID = b_ID;
    record = set.AddRecord(type, curBuildingID, e_ID, goBack, stallIndex);
    SaveRecordNpc(set);
}

// The set is written back only if a record was really removed; criminals and figures without a
// room cause no save.
void NPCBase::CompleteAction() {
    if (curBuildingID == BuildingID::None || type == NPCType::Criminal) return;
    RecordNpc set = LoadRecordNpc();
    if (RemoveCurrentRecord(set)) SaveRecordNpc(set);
}

bool NPCBase::RemoveCurrentRecord(RecordNpc& set) {
    if (curBuildingID == BuildingID::None || type == NPCType::Criminal) return false;
    // The kept copy must agree with the figure's present room and type. On a mismatch the set is
    // left as it is and false is returned.
    if (curBuildingID != record.b_ID || type != record.type) {
        engine::log::Error("NPCBase:CompleteAction :删除数据对不上");
        return false;
    }
    set.RemoveRecord(type, curBuildingID, e_ID, goBack, stallIndex);
    record = S_RecordNpc{};
    return true;
}

// --- Queue protocol

void NPCBase::GetQueueNum() {
    BeginShowImg();
    InteractionManager* rooms = GameEntry::Interaction();
    if (!rooms) return;
    queueNum = rooms->GetQueueNum(curBuildingID, goBack);
    // With the lane's head at 5, ticket 7 gives order 2, while ticket 12 is held to 4, the last
    // spot.
    queueOrder = rooms->GetOrder(curBuildingID, queueNum, goBack);
    if (InOutgoingEquipmentLane())
        if (AIManager* ai = GameEntry::AI()) ai->AddQueueCount(curBuildingID);
}

// Walks to the spot in queueOrder, so GetQueueNum or CanNextQueue must have updated it first.
void NPCBase::SetQueuePos() {
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(curBuildingID, queueOrder, goBack, type), PathRange::Indoor);
}

bool NPCBase::CanNextQueue() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!IsReach || !rooms || queueNum < 0) return false;
    int order = rooms->GetOrder(curBuildingID, queueNum, goBack);
    // An unchanged order means there is nowhere to move. Tickets beyond the last spot all share
    // order 4, so such a figure stands still until it drops to 3; going from 3 to 2 then gives
    // true again.
    if (order == queueOrder) return false;
    queueOrder = order;
    return order < InteractionManager::GetMaxQueueCount() - 1;
}

// More than a question: on true the slot is reserved, the ticket is given up and the lane has
// moved on. Call it only when the figure will really go in.
bool NPCBase::CanExitQueue() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!IsReach || !rooms || queueNum < 0) return false;
    if (rooms->GetOrder(curBuildingID, queueNum, goBack) != 0) return false;
    // These flags are saved as soon as a figure reaches the front, even if no slot is free yet.
    GameDataManager* save = GameEntry::GameData();
    if (save && curBuildingID == BuildingID::FireEquipmentRoom)
        UserData::EquipQueue.Set(*save, true);
    if (save && curBuildingID == BuildingID::Canteen) UserData::CanteenQueue.Set(*save, true);
    // Tested last because it reserves the slot; asked earlier, it would take one for a figure that
    // is not at the front.
    if (!CanCameIn()) return false;
    queueNum = -1;
    rooms->FinishQueue(curBuildingID, goBack);
    EndShowImg();
    if (InOutgoingEquipmentLane())
        if (AIManager* ai = GameEntry::AI()) ai->RemoveQueueCount(curBuildingID);
    return true;
}

bool NPCBase::CanCameIn() {
    // A figure that is already interacting is refused, so it cannot hold a second slot.
    if (OnInteraction) return false;
    InteractionManager* rooms = GameEntry::Interaction();
    if (!rooms) return false;
    InteractionManager::Slot slot = rooms->CanCameIn(curBuildingID, goBack);
    if (!slot.Granted()) return false;
    SetCurrentEquip(slot.e_ID);
    BuildIndex = slot.index;
    OnInteraction = true;
    temporaryInteraction = true;
    temporaryEquiptIndex = EquipmentNumber(slot.e_ID);
    return true;
}

// --- Dismissal

void NPCBase::Fire() {
    // Runs first because the record is found by type and room, which are cleared further down. A
    // repeated call does no harm here, as the room is then None.
    CompleteAction();
    // -1 means no ticket is held. A figure that left through CanExitQueue has already given its
    // ticket up, and returning it twice would upset the lane's numbering.
    if (queueNum != -1) {
        if (AIManager* ai = GameEntry::AI()) ai->OnFire(curBuildingID, type, queueNum, goBack);
        if (InteractionManager* rooms = GameEntry::Interaction())
            rooms->Fire(curBuildingID, goBack);
        if (InOutgoingEquipmentLane())
            if (AIManager* ai = GameEntry::AI()) ai->RemoveQueueCount(curBuildingID);
        queueNum = -1;
    }
    // The room is left before OnInteraction, curBuildingID and the equipment are reset, while they
    // still describe what the figure occupies.
    if (OnInteraction) ExitRoom();
    OnInteraction = false;
    ShowProgress(0);
    type = NPCType::None;
    curBuildingID = BuildingID::None;
    SetCurrentEquip(EquipmentID::None);
    e_ID = EquipmentID::None;
    // A reservation is cancelled before the pointer is dropped, since afterwards the figure no
    // longer knows which car it had.
    if (curCar) {
        curCar->CancelReserve();
        curCar = nullptr;
    }
    // Cancelled directly rather than through EndShowImg, which logs an error when no icon timer is
    // running.
    GetScene().GetTimers().Cancel(showImgTimer);
    showImgTimer = {};
}

void NPCBase::RecycleSelf(bool includeChild) {
    // Must come before the base recycling: OnRecycle only blanks the local record and would leave
    // the saved one behind.
    Fire();
    SetStop();
    AIComponent::RecycleSelf(includeChild);
}

void NPCBase::OnRecycle() {
    AIComponent::OnRecycle();
    showImgTimer = {};
    record = S_RecordNpc{};
    isFree = false;
    goBack = false;
    stallIndex = 0;
    temporaryInteraction = false;
}

// --- Head icons

void NPCBase::BeginShowImg(BuildingID b_ID) {
    engine::Timers& timers = GetScene().GetTimers();
    // Any earlier timer is stopped, so a figure never runs two icon timers.
    timers.Cancel(showImgTimer);
    // Shared because the callback moves its own next check forward. The times are absolute: a
    // first check at 0.7 s plus a draw of 3 s gives 3.7 s, and a shown icon with a draw of 10 s
    // pushes it to 13.7 s.
    auto checkTime = std::make_shared<double>(engine::Rng().Range(0.2f, 1.0f));
    // Never completes; the agent's id binds it, so recycling cancels it.
    showImgTimer = timers.Start(
        Id(), 1e18, {},
        [this, checkTime, b_ID](double elapsed) {
            if (elapsed <= *checkTime) return;
            *checkTime += engine::Rng().Range(2.0f, 5.0f);
            // About half of the checks show nothing, and none shows an icon during an interaction.
            if (engine::Rng().Value() < 0.5f && !OnInteraction) {
                *checkTime += engine::Rng().Range(8.0f, 15.0f);
                ShowImg(b_ID == BuildingID::None ? curBuildingID : b_ID);
            }
        },
        /*looped=*/true);
}

void NPCBase::EndShowImg() {
    engine::Timers& timers = GetScene().GetTimers();
    if (!timers.IsRunning(showImgTimer)) {
        engine::log::Error(std::string("EndShowImg:没有添加") + std::string(EnumKey(type)));
        return;
    }
    timers.Cancel(showImgTimer);
    showImgTimer = {};
}

const std::vector<engine::SceneObject*>& NPCBase::Looks() {
    // The flag, not the list, marks the search as done, so a figure without looks is not searched
    // again on every call.
    if (!looksFound_) {
        looksFound_ = true;
        if (engine::SceneObject* model = Object().Find("model"))
            for (std::size_t i = 0; i < model->ChildCount(); ++i)
                if (model->Child(i)->Name().rfind("look_", 0) == 0)
                    looks_.push_back(model->Child(i));
    }
    return looks_;
}

void NPCBase::ShowOnlyLook(std::size_t index) {
    const auto& looks = Looks();
    // An index past the end hides every look.
    for (std::size_t i = 0; i < looks.size(); ++i) looks[i]->SetActive(i == index);
}

void NPCBase::ShowHead(std::size_t index, int head) {
    const auto& looks = Looks();
    if (index >= looks.size()) return;
    const std::string shown = "head_" + std::to_string(head);
    engine::SceneObject* look = looks[index];
    for (std::size_t i = 0; i < look->ChildCount(); ++i) {
        engine::SceneObject* c = look->Child(i);
        // Children that are not heads keep their state. If no head has the wanted number, all
        // heads of the look are hidden.
        if (c->Name().rfind("head_", 0) == 0) c->SetActive(c->Name() == shown);
    }
}

void NPCBase::ShowFigureProp(const char* name, bool value) {
    // A figure without such a prop is skipped silently, so callers need not know which model they
    // have.
    if (engine::SceneObject* prop = Object().FindChild(name)) prop->SetActive(value);
}

}  // namespace game
