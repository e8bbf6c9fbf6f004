/*
 * Holds the shared counts that figures coordinate through: room queues, reception counters,
 * equipment slots, criminal chairs, the lift and the alarms. Queues hand out rising numbers, and a
 * place in line is the number minus the count already served. Slots and chairs are reserved by the
 * call that finds them and must be given back by whoever took them. Alarms pass from a timer to a
 * waiting count, DealAlarm turns them into fire or police tasks, and Update takes tasks off as
 * crews become free. Alarm and task counts live in the save.
 */
#include "game/simulation/InteractionManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/time/Routine.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/economy/StaffManager.h"
#include "game/framework/EventManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"

namespace game {
namespace {

// The lift's lower position in its own local space; the top is the local origin.
constexpr engine::Vec3 kLeftDownPos{0.0f, -3.2f, 0.0f};
// Used twice: as the wait for more riders below, and as the pause after the lift starts up, before
// the list is cleared.
constexpr double kLeftWait = 5.0;

int Lane(bool goBack) {
    return goBack ? 1 : 0;
}

void SendRefreshTaskCount() {
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTaskCount);
}

GameDataManager* Save() {
    return GameEntry::GameData();
}

int Capped(int value) {
    return std::min(value, InteractionManager::kCountCap);
}

}  // namespace

InteractionManager* InteractionManager::Instance() {
    return GameEntry::Interaction();
}

void InteractionManager::OnInstanceInit() {
    int operators = 0;
    if (DataManager* data = GameEntry::Data())
        if (const BuildingData* dispatch = data->GetBuildingData(BuildingID::DispatchArea))
            operators = dispatch->EmployeeCount();
    // Starts with as many alarms as the dispatch area has employees, but no fewer than 3. Until
    // the beginner guidance is done this is replaced by exactly 1. The save has to exist by now.
    SetAlarmCount(std::max(operators, 3));
    if (!UserData::BeginnerGuidance.Get(*Save())) SetAlarmCount(1);

    alarmCurTime_ = AlarmTime();
    alarmElapsed_ = 0.0;
    // An endless loop: only its update callback counts, the cycle never completes.
    alarmTimer_ = GetScene().GetTimers().Start(
        Id(), 1e18, {}, [this](double elapsed) { OnAlarmTick(elapsed); }, /*looped=*/true);
    // Sent after 0.04 s, so listeners that subscribe within that time still get the first counts.
    GetScene().GetTimers().Start(Id(), 0.04, [] { SendRefreshTaskCount(); });

    // Counters are numbered from 1. They must be marked usable here, because CanInteraction
    // answers false for a counter it does not know.
    for (int i = 1; i <= 3; ++i) {
        counterQueueCount_[i] = 0;
        counterQueueHead_[i] = 0;
        counterQueueNum_[i] = 0;
        canInteraction_[i] = true;
    }
}

void InteractionManager::OnDestroy() {
    // The timer callbacks hold this object's pointer, so none may outlive it.
    GetScene().GetTimers().CancelAll(Id());
    EventAwareBase::OnDestroy();
}

void InteractionManager::OnAlarmTick(double elapsed) {
    alarmElapsed_ = elapsed;
    // alarmCurTime_ is a due time on the timer's running clock, not a countdown. With 10 s between
    // alarms it goes 10, 20, 30. The gap is read anew at each ring, and one tick rings at most
    // once.
    if (elapsed > alarmCurTime_) {
        alarmCurTime_ += AlarmTime();
        Alarm();
    }
}

float InteractionManager::NextAlarmIn() const {
    return static_cast<float>(std::max(0.0, alarmCurTime_ - alarmElapsed_));
}

// --- Room queues

void InteractionManager::CheckQueue(BuildingID b_ID) {
    // Adds a zeroed pair for a room seen for the first time and leaves existing counts alone.
    // Index 0 is the way out, index 1 the way back.
    queueNum_.try_emplace(b_ID, std::array<int, 2>{0, 0});
    queueHead_.try_emplace(b_ID, std::array<int, 2>{0, 0});
}

int InteractionManager::GetQueueNum(BuildingID b_ID, bool goBack) {
    CheckQueue(b_ID);
    // Returns the number and then raises it, so the first figure in a lane gets 0.
    return queueNum_[b_ID][Lane(goBack)]++;
}

int InteractionManager::GetOrder(BuildingID b_ID, int num, bool goBack) {
    CheckQueue(b_ID);
    // Number 7 with 4 served gives place 3; place 0 is the front. Places past the last one share
    // it, so a long queue still gets a valid node.
    return std::min(num - queueHead_[b_ID][Lane(goBack)], kMaxQueueCount - 1);
}

void InteractionManager::FinishQueue(BuildingID b_ID, bool goBack) {
    CheckQueue(b_ID);
    // Moving the head forward brings all waiting figures one place closer the next time they ask
    // for their order.
    ++queueHead_[b_ID][Lane(goBack)];
}

void InteractionManager::Fire(BuildingID b_ID, bool goBack) {
    CheckQueue(b_ID);
    // Takes back the last number handed out; the head is left alone.
    --queueNum_[b_ID][Lane(goBack)];
}

// --- Reception counters

int InteractionManager::GetMinCounter() const {
    // Counter 1 is the starting choice and also the answer when no data is loaded. The comparison
    // is strict, so a tie goes to the lower number: with all three unlocked, counts of 3, 1, 1
    // give counter 2.
    int best = 1;
    int count = CounterCount(1);
    DataManager* data = GameEntry::Data();
    for (int i = 1; i <= 3; ++i) {
        std::string key = "前台" + std::to_string(i);
        const EquipmentData* desk = data ? data->GetEquipmentData(std::string_view(key)) : nullptr;
        if (desk && desk->IsUnlock() && CounterCount(i) < count) {
            best = i;
            count = CounterCount(i);
        }
    }
    return best;
}

int InteractionManager::CounterCount(int counterIndex) const {
    auto it = counterQueueCount_.find(counterIndex);
    return it == counterQueueCount_.end() ? 0 : it->second;
}

int InteractionManager::GetQueueNum(int counterIndex) {
    // Two values are kept: the count falls when a visitor is done and is what GetMinCounter
    // compares, while the number keeps rising so that two visitors never share one.
    ++counterQueueCount_[counterIndex];
    return counterQueueNum_[counterIndex]++;
}

int InteractionManager::GetOrder(int counterNum, int num) const {
    auto it = counterQueueHead_.find(counterNum);
    int head = it == counterQueueHead_.end() ? 0 : it->second;
    return std::min(num - head, kMaxQueueCount - 1);
}

void InteractionManager::FinishQueue(int counterIndex) {
    --counterQueueCount_[counterIndex];
    ++counterQueueHead_[counterIndex];
}

bool InteractionManager::CanInteraction(int counterIndex) const {
    auto it = canInteraction_.find(counterIndex);
    return it != canInteraction_.end() && it->second;
}

void InteractionManager::Interaction(int counterIndex) {
    canInteraction_[counterIndex] = false;
}

void InteractionManager::ExitInteraction(int counterIndex) {
    canInteraction_[counterIndex] = true;
}

// --- Equipment slots

const std::vector<InteractionManager::RoomRow>& InteractionManager::RoomRows(
    DataManager& data, const BuildingData& room) {
    // The cached rows point into the tables and are keyed by the room's address, so they are
    // dropped when either table is reloaded or another DataManager is in use. A key without a row
    // is cached as null.
    const std::uint64_t generation = data.EquipmentTable().Generation();
    if (rowsData_ != &data || rowsGeneration_ != generation ||
        roomsGeneration_ != data.BuildingTable().Generation()) {
        roomRows_.clear();
        rowsData_ = &data;
        rowsGeneration_ = generation;
        roomsGeneration_ = data.BuildingTable().Generation();
    }
    auto [it, made] = roomRows_.try_emplace(&room);
    if (made)
        for (const std::string& key : room.Equipments)
            it->second.push_back({&key, data.EquipmentTable().FindQuiet(key)});
    return it->second;
}

// Finds and reserves a slot in one step: a returned index belongs to the caller, who must give it
// back through ExitRoom. Equipment is tried in the room's order. Returning figures are first
// checked with AIManager; a refusal or a full room gives the default slot.
InteractionManager::Slot InteractionManager::CanCameIn(BuildingID b_ID, bool goback) {
    Slot slot;
    if (goback) {
        AIManager* ai = GameEntry::AI();
        if (ai && !ai->CanCameIn(b_ID)) return slot;
    }
    DataManager* data = GameEntry::Data();
    const BuildingData* room = data ? data->GetBuildingData(b_ID) : nullptr;
    if (!room) return slot;
    // The room's rows are looked up once per table load; a key without a row is looked up
    // (and reported) every time, as before.
    for (const RoomRow& row : RoomRows(*data, *room)) {
        const EquipmentData* e =
            row.equipment ? row.equipment : data->GetEquipmentData(std::string_view(*row.key));
        if (!e) continue;
        int index = IsEmpty(e->GetEquipmentID());
        if (index != EmptyIndex) {
            slot.e_ID = e->GetEquipmentID();
            slot.index = index;
            return slot;
        }
    }
    return slot;
}

// Despite its name this takes the slot it finds, so it must not be called merely to look. Locked
// equipment and equipment without places give EmptyIndex and create no entry.
int InteractionManager::IsEmpty(EquipmentID e_ID) {
    // Every slot taken: nothing to learn from the row (most asks end here in a busy station).
    auto known = equipmentMap_.find(e_ID);
    if (known != equipmentMap_.end() &&
        std::find(known->second.begin(), known->second.end(), false) == known->second.end())
        return EmptyIndex;
    DataManager* data = GameEntry::Data();
    const EquipmentData* e = data ? data->GetEquipmentData(e_ID) : nullptr;
    if (!e || !e->IsUnlock() || e->Interactive <= 0) return EmptyIndex;
    if (known == equipmentMap_.end())
        known = equipmentMap_.emplace(e_ID, std::vector<bool>(e->Interactive, false)).first;
    std::vector<bool>& slots = known->second;
    // The lowest free place wins: with places 0 and 2 taken, the caller gets 1.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = true;
            return static_cast<int>(i);
        }
    }
    return EmptyIndex;
}

void InteractionManager::ExitRoom(EquipmentID e_ID, int index) {
    // An entry exists only after IsEmpty has created it, so a missing one means the slot was never
    // taken from here.
    auto it = equipmentMap_.find(e_ID);
    if (it == equipmentMap_.end()) {
        engine::log::Error(std::string("InteractionManager.Room:ExitRoom 发生错误，找不到ID为：") +
                           std::string(EnumKey(e_ID)));
        return;
    }
    // A stale index from a recycled figure must not write outside the slot list.
    if (index < 0 || index >= static_cast<int>(it->second.size())) return;
    it->second[index] = false;
}

int InteractionManager::TakenSlots(EquipmentID e_ID) const {
    auto it = equipmentMap_.find(e_ID);
    if (it == equipmentMap_.end()) return 0;
    return static_cast<int>(std::count(it->second.begin(), it->second.end(), true));
}

// --- Criminal chairs

int InteractionManager::GetChairIndex() {
    for (int i = 0; i < kChairCount; ++i) {
        if (!criminalChair_[i]) {
            criminalChair_[i] = true;
            return i;
        }
    }
    engine::log::Error("InteractionManager:罪犯的座位下标发生错误");
    return -1;
}

void InteractionManager::ExitCriminalChair(int index) {
    if (index < 0 || index >= kChairCount) return;
    if (!criminalChair_[index]) engine::log::Error("InteractionManager:ExitCriminalChair 发生错误");
    criminalChair_[index] = false;
}

bool InteractionManager::ChairTaken(int index) const {
    return index >= 0 && index < kChairCount && criminalChair_[index];
}

// --- The lift

void InteractionManager::EnterLeft(FireNPC* fire) {
    // The position in this list decides the place upstairs: the first to join gets place 1. Each
    // newcomer cancels the running wait, so the 5 s start again unless CanLeftUp lets the lift
    // leave at once.
    fires.push_back(fire);
    GetScene().GetTimers().Cancel(leftTimer_);
    leftTimer_ = {};
    if (CanLeftUp()) {
        LeftActivate();
        return;
    }
    leftTimer_ = GetScene().GetTimers().Start(Id(), kLeftWait, [this] {
        leftTimer_ = {};
        LeftActivate();
    });
}

void InteractionManager::LeftActivate() {
    // A trip may start without waiting for the timer, so a pending one is cancelled here;
    // otherwise it would start a second trip.
    GetScene().GetTimers().Cancel(leftTimer_);
    leftTimer_ = {};
    // The lift is remembered by id and searched by name again only when that id no longer leads to
    // an object.
    if (!GetScene().FindObject(lift_))
        if (engine::SceneObject* o = GetScene().Find(kLiftName)) lift_ = o->Id();
    isLefttUping = true;
    StartRoutine(LiftTrip(), "LiftTrip");
}

// One second down, one second up with the riders, then the list is cleared 5 s after the upward
// ride began. The lift is looked up again after the pause, as it may be gone by then.
engine::Routine InteractionManager::LiftTrip() {
    if (engine::SceneObject* lift = GetScene().FindObject(lift_))
        engine::TransformTweens::LocalMove(*lift, kLeftDownPos, 1.0);
    co_await engine::Seconds(1.0);
    if (engine::SceneObject* lift = GetScene().FindObject(lift_))
        engine::TransformTweens::LocalMove(*lift, engine::Vec3{0, 0, 0}, 1.0);
    PointManager* points = GameEntry::Point();
    for (std::size_t i = 0; i < fires.size(); ++i) {
        FireNPC* fire = fires[i];
        // Recycled figures leave a null entry. Skipping it keeps the place numbers of the others.
        if (!fire) continue;
        int place = static_cast<int>(i) + 1;
        // The callback keeps the id, not the pointer, and goes through the list again, so a figure
        // that left during the ride is not touched. Without an upper node the figure moves to its
        // own position and still gets its ExitLeft.
        engine::ObjectId id = fire->Id();
        std::string name = "火警更衣室电梯站位上" + std::to_string(place);
        PointNode* node = points ? points->FindNode(name) : nullptr;
        engine::Vec3 to = node ? node->Position() : fire->GetTransform().Position();
        engine::TransformTweens::Move(fire->Object(), to, 1.0).OnComplete([this, id, place] {
            // The figure may have been dismissed during the ride.
            for (FireNPC* f : fires)
                if (f && f->Id() == id && f->IsActiveAndEnabled()) f->ExitLeft(place);
        });
    }
    co_await engine::Seconds(kLeftWait);
    // Cleared only now, because the callbacks above need the list when the ride ends. The next
    // rider starts again at place 1.
    fires.clear();
    leftWaitCount = 0;
    isLefttUping = false;
}

// --- Alarms

int InteractionManager::AlarmCount() const {
    return UserData::AlarmCount.Get(*Save());
}
void InteractionManager::SetAlarmCount(int value) const {
    UserData::AlarmCount.Set(*Save(), Capped(value));
}
int InteractionManager::PoliceTaskCount() const {
    return UserData::PoliceTaskCount.Get(*Save());
}
void InteractionManager::SetPoliceTaskCount(int value) const {
    UserData::PoliceTaskCount.Set(*Save(), Capped(value));
}
int InteractionManager::FireTaskCount() const {
    return UserData::FireTaskCount.Get(*Save());
}
void InteractionManager::SetFireTaskCount(int value) const {
    UserData::FireTaskCount.Set(*Save(), Capped(value));
}

float InteractionManager::AlarmTime() const {
    DataManager* data = GameEntry::Data();
    int call = data ? data->CallEfficiency() : 0;
    // A rank without calls never rings.
    if (call <= 0) return 1e9f;
    // Calls per minute become seconds between calls: 6 calls give 10 s.
    return 60.0f / static_cast<float>(call);
}

// Each call flips the kind, so asking has an effect. Once the guidance is done, police and fire
// alternate. Before that the flag is reset each time, so all alarms are fires and the first one
// afterwards is for the police.
NPCType InteractionManager::GetAlarmType() {
    policeTask = !policeTask;
    if (UserData::BeginnerGuidance.Get(*Save()))
        return policeTask ? NPCType::Police : NPCType::Fire;
    policeTask = false;
    return NPCType::Fire;
}

void InteractionManager::Alarm() {
    SetAlarmCount(AlarmCount() + 1);
    SendRefreshTaskCount();
}

void InteractionManager::DealAlarm() {
    if (GetAlarmType() == NPCType::Fire) {
        SetFireTaskCount(FireTaskCount() + 1);
    } else {
        SetPoliceTaskCount(PoliceTaskCount() + 1);
        UserData::BeginPoliceGuide.Set(*Save(), true);
    }
    SendRefreshTaskCount();
}

bool InteractionManager::CanPolice(NPCType type) {
    // Types other than police and fire have no tasks and get false. The count is checked before
    // AIManager is asked for a free crew.
    int count = type == NPCType::Police ? PoliceTaskCount()
                : type == NPCType::Fire ? FireTaskCount()
                                        : 0;
    if (count <= 0) return false;
    AIManager* ai = GameEntry::AI();
    return ai && ai->IsFree(type);
}

// Call it only after CanPolice has agreed: that check ensures at least one task, so the count does
// not fall below 0.
void InteractionManager::Police(NPCType type) {
    if (type == NPCType::Fire)
        SetFireTaskCount(FireTaskCount() - 1);
    else
        SetPoliceTaskCount(PoliceTaskCount() - 1);
    SendRefreshTaskCount();
}

void InteractionManager::Update(float dt) {
    (void)dt;
    // At most one task of each kind is taken per frame; a backlog drains over the following
    // frames.
    if (CanPolice(NPCType::Fire)) Police(NPCType::Fire);
    if (CanPolice(NPCType::Police)) Police(NPCType::Police);
}

// --- Durations

float InteractionManager::GetInteractionTime(BuildingID id) {
    const BuildingData* room = GameEntry::Data()->GetBuildingData(id);
    return room ? GetInteractionTime(*room) : 0.0f;
}

// The equipment's seconds come off first, then the two research percentages together, then the
// staff card's. With 10 s, 2 s of equipment, research of 10 and 15 and a card of 20: 8 s, then 6
// s, then 4.8 s.
float InteractionManager::GetInteractionTime(const BuildingData& room) {
    DataManager& data = *GameEntry::Data();
    float t = room.DefaultTime;
    for (const std::string& key : room.Equipments)
        if (const EquipmentData* e = data.GetEquipmentData(std::string_view(key)))
            t -= e->GetReduceTime();
    float r1 = ResearchManager::GetValue(room.ID, "效率1");
    float r2 = ResearchManager::GetValue(room.ID, "效率2");
    float s = 1.0f;
    const StaffData* card = StaffManager::GetStaffDataByBuildingId(room.ID);
    // Only cards of StaffType 2 shorten the time; with another card or none the factor stays 1.
    if (card && card->StaffType == 2) s = 1.0f - card->CurBuffValue() / 100.0f;
    return s * (t * (100.0f - r1 - r2) / 100.0f);
}

}  // namespace game
