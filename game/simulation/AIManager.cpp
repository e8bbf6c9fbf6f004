/*
 * Keeps the live figures, criminals and vehicles in step with their saved records. At start it
 * rebuilds them from the records; afterwards events hire, dismiss, unlock and upgrade. Creation
 * follows one path: take an object from its pool, drop the record it replaces, run Init, then put
 * it in the list for its kind. A crew that boards leaves the lists and lives on as records with a
 * stall index, until the vehicle comes back and the figures are made again from those. Record
 * changes load the set, edit it and save it, so a set loaded earlier must not be saved after such
 * a call.
 */
#include "game/simulation/AIManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/time/Routine.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/GuideState.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/PoolManager.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/EscortCar.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/FireNPC.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/PoliceNpc.h"
#include "game/simulation/RecordStore.h"

namespace game {
namespace {

// Yields 0 when there is no DataManager or no data for the room, so the callers treat such a room
// as unstaffed.
int EmployeeCount(BuildingID id) {
    DataManager* data = GameEntry::Data();
    const BuildingData* room = data ? data->GetBuildingData(id) : nullptr;
    return room ? room->EmployeeCount() : 0;
}

// Without a save manager the flag reads as false, which the callers take as a guide not yet
// finished.
bool SaveFlag(FixedKey<SaveKind::Bool> key) {
    GameDataManager* save = GameEntry::GameData();
    return save && key.Get(*save);
}

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Compares addresses only and drops the first match, keeping the order of the rest. The two type
// parameters let a base pointer be looked up in a list of a derived type, as GetOn does. The
// object itself is not recycled; that is left to the caller.
template <class T, class U>
bool Erase(std::vector<T*>& list, const U* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The figure working at that desk or room leaves: out of its list, back to its pool.
template <class T>
void Dismiss(std::vector<T*>& list, EquipmentID e_ID) {
    auto it = std::find_if(list.begin(), list.end(), [e_ID](T* n) { return n->e_ID == e_ID; });
    if (it == list.end()) {
        engine::log::Error(
            fmt::format("AIManager:OnFire 发生错误，找不到ID为：{0}", EnumKey(e_ID)));
        return;
    }
    // The pointer is copied out first because erase invalidates the iterator. The figure leaves
    // the list before it is recycled, so the list does not hold a pooled object.
    T* npc = *it;
    list.erase(it);
    npc->RecycleSelf();
}

}  // namespace

void AIManager::OnInstanceInit() {
    // Slot 0 counts the fire equipment room, slot 1 the police one.
    queueCount = {0, 0};
}

void AIManager::OnDestroy() {
    // The mission timers started in DealTask capture this object and are registered under its id,
    // so they have to go before it does.
    GetScene().GetTimers().CancelAll(Id());
    EventAwareBase::OnDestroy();
}

void AIManager::Init() {
    InitNpcRecord();
    InitCriminalRecord();
    InitCarRecord();
}

void AIManager::DoEvent(EventID eventID, const EventArgs& args) {
    switch (eventID) {
        case EventID::UnlockBuild:
            if (!args.empty()) UnlockBuild(args.at(0).AsEnum<EquipmentID>());
            break;
        case EventID::UpgradeBuild:
            if (!args.empty()) UpgradeBuild(args.at(0).AsEnum<EquipmentID>());
            break;
        case EventID::RefreshEmployee:
            // The first argument is the desk or garage, the second is true for a hire and false
            // for a dismissal. An event with fewer arguments is ignored without a log.
            if (args.size() >= 2) {
                EquipmentID e_ID = args.at(0).AsEnum<EquipmentID>();
                if (args.at(1).AsBool())
                    OnHire(e_ID);
                else
                    OnFire(e_ID);
            }
            break;
        default:
            break;
    }
}

// Gives null when there is no pool manager or the pool hands out nothing; the callers test for it
// before touching any record.
template <class T>
T* AIManager::Take(const char* pool) {
    PoolManager* pools = GameEntry::Pool();
    return pools ? pools->CreateObj<T>(pool) : nullptr;
}

// `replaces` is the record the new figure takes over, null for a desk hire, and `at` is where the
// figure starts. They are the same record on a plain restore and differ when a figure changes
// place, for example from a vehicle stall to the equipment room.
template <class T>
T* AIManager::MakeFigure(const char* pool, const S_RecordNpc* replaces, const S_RecordNpc& at,
                         bool hire) {
    T* npc = Take<T>(pool);
    // Without a figure object the record stays, so a later launch can still restore it.
    if (!npc) return nullptr;
    // Comes after the null check and before Init: the old record goes only once there is an object
    // to take its place.
    if (replaces)
        CompleteAction(replaces->type, replaces->b_ID, replaces->e_ID, replaces->goBack,
                       replaces->stallIndex);
    npc->Init(at.type, at.b_ID, at.e_ID, at.goBack, at.stallIndex, hire);
    return npc;
}

// Kinds other than Fire become police figures here, and CrewList falls back the same way, so a
// caller must filter the kind first.
SoldierAI* AIManager::MakeCrewMember(const S_RecordNpc* replaces, const S_RecordNpc& at,
                                     bool hire) {
    if (at.type == NPCType::Fire) return MakeFigure<FireNPC>("FireNPC", replaces, at, hire);
    return MakeFigure<PoliceNpc>("PoliceNpc", replaces, at, hire);
}

std::vector<SoldierAI*>& AIManager::CrewList(NPCType kind) {
    return kind == NPCType::Fire ? firesAI : policesAI;
}

BuildingID AIManager::EquipmentRoomOf(NPCType kind) {
    return kind == NPCType::Fire ? BuildingID::FireEquipmentRoom : BuildingID::PoliceEquipmentRoom;
}

// The vehicle is looked up by object id on each call instead of through a kept pointer. DealTask
// recycles the escort without clearing escort_, so an object that is inactive in the hierarchy is
// reported as no escort.
EscortCar* AIManager::Escort() const {
    engine::SceneObject* o = GetScene().FindObject(escort_);
    EscortCar* car = o ? o->GetComponent<EscortCar>() : nullptr;
    return car && car->Object().ActiveInHierarchy() ? car : nullptr;
}

// --- Records

RecordNpc AIManager::GetRecordNpc() const {
    return LoadRecordNpc();
}
void AIManager::SetRecordNpc(const RecordNpc& set) const {
    SaveRecordNpc(set);
}
RecordCar AIManager::GetRecordCar() const {
    return LoadRecordCar();
}
void AIManager::SetRecordCar(const RecordCar& set) const {
    SaveRecordCar(set);
}
RecordCriminal AIManager::GetRecordCriminal() const {
    return LoadRecordCriminal();
}
void AIManager::SetRecordCriminal(const RecordCriminal& set) const {
    SaveRecordCriminal(set);
}

// Loads the set, adds the record and saves it at once, then returns the record as AddRecord
// delivered it.
S_RecordNpc AIManager::SetCurrentAction(NPCType type, BuildingID b_ID, EquipmentID e_ID,
                                        bool goback, int stallIndex) {
    RecordNpc set = GetRecordNpc();
    S_RecordNpc added = set.AddRecord(type, b_ID, e_ID, goback, stallIndex);
    SetRecordNpc(set);
    return added;
}

void AIManager::CompleteAction(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goback,
                               int stallIndex) {
    RecordNpc set = GetRecordNpc();
    set.RemoveRecord(type, b_ID, e_ID, goback, stallIndex);
    SetRecordNpc(set);
}

// Only logs a mismatch and repairs nothing. Desks hold one figure per employee and garages a crew
// of four: with 2 employees in the fire garage, 8 fire records are expected.
void AIManager::CheckRecord() const {
    RecordNpc set = GetRecordNpc();
    if (set.Count(NPCType::Operator) != EmployeeCount(BuildingID::DispatchArea))
        engine::log::Error("AIManager 接线区域NPC记录人数对不上");
    if (set.Count(NPCType::Fire) != 4 * EmployeeCount(BuildingID::FireGarage))
        engine::log::Error("AIManager 火警车库NPC记录人数对不上");
    if (set.Count(NPCType::Police) != 4 * EmployeeCount(BuildingID::PoliceGarage))
        engine::log::Error("AIManager 警察车库NPC记录人数对不上");
    if (set.Count(NPCType::Interrogator) != EmployeeCount(BuildingID::InterrogationRoom))
        engine::log::Error("AIManager 警察审讯室NPC记录人数对不上");
}

// How many figures of a kind the staffing holds: a save may list more records than that (a
// damaged or edited one), and a figure for each would cost every start dearly.
namespace {
int StaffedFigures(NPCType kind) {
    switch (kind) {
        case NPCType::Operator:
            return EmployeeCount(BuildingID::DispatchArea);
        case NPCType::Fire:
            return AIManager::kCrewSize * EmployeeCount(BuildingID::FireGarage);
        case NPCType::Police:
            return AIManager::kCrewSize * EmployeeCount(BuildingID::PoliceGarage);
        case NPCType::Interrogator:
            return EmployeeCount(BuildingID::InterrogationRoom);
        // Other kinds have no staffing, so InitNpcRecord skips their records.
        default:
            return 0;
    }
}
}  // namespace

// Works in two passes that share one tally of figures per kind. The first restores figures on
// foot, the second restarts crews that were only partly on board. A stall with four or more
// records gets no figures here; its crew stays as records until GetOFF needs them.
void AIManager::InitNpcRecord() {
    CheckRecord();
    // A copy, because making a figure rewrites the saved set while this loop runs.
    const RecordNpc copy = GetRecordNpc();
    // Figures made so far, by kind: a record beyond the staffing spawns nothing and stays in
    // the set (CheckRecord has said so), so the restore costs the staffing, not the records.
    std::map<NPCType, int> made;
    // The map starts a kind at 0 on first use. With one employee in the fire garage the limit is
    // 4, so a fifth fire record makes no figure.
    auto room = [&](NPCType kind) { return made[kind] < StaffedFigures(kind); };
    for (const S_RecordNpc& r : copy.records) {
        // A stall index other than 0 places the figure on a vehicle; the second pass deals with
        // those.
        if (r.stallIndex != 0) continue;
        if (!room(r.type)) continue;
        // Counted before the figure is made, so a pool that hands out nothing still uses up a
        // place.
        ++made[r.type];
        // Each figure where its record says, taking that record over.
        switch (r.type) {
            case NPCType::Operator:
                if (auto* npc = MakeFigure<OperatorNPC>("OperatorNPC", &r, r, false))
                    operatorAI.push_back(npc);
                break;
            case NPCType::Fire:
            case NPCType::Police:
                if (SoldierAI* npc = MakeCrewMember(&r, r, false)) CrewList(r.type).push_back(npc);
                break;
            case NPCType::Interrogator:
                if (auto* npc = MakeFigure<InterrogatorNPC>("InterrogatorNPC", &r, r, false))
                    interrogatorAI.push_back(npc);
                break;
            default:
                break;
        }
    }
    // A crew that had not finished boarding starts over from its equipment room.
    for (int stall = 1; stall <= kStallCount; ++stall) {
        for (NPCType kind : {NPCType::Fire, NPCType::Police}) {
            std::vector<S_RecordNpc> crew;
            // The saved set is read again for each stall and kind, since the restarts below change
            // it.
            for (const S_RecordNpc& r : GetRecordNpc().records)
                if (r.type == kind && r.stallIndex == stall) crew.push_back(r);
            // With 3 records for stall 2, three figures start again from the equipment room with
            // stall 0. With 4 the crew is complete and is left alone.
            if (crew.empty() || crew.size() >= static_cast<std::size_t>(kCrewSize)) continue;
            const S_RecordNpc start{kind, EquipmentRoomOf(kind), EquipmentID::None, false, 0};
            for (const S_RecordNpc& r : crew) {
                if (!room(kind)) break;
                ++made[kind];
                if (SoldierAI* npc = MakeCrewMember(&r, start, false))
                    CrewList(kind).push_back(npc);
            }
        }
    }
    // Needed after both passes, because restarted crews were appended in record order and not by
    // where they stand.
    SortNpc();
}

// Moves figures that stand in their equipment room and are not on the way back to the end of the
// list; the relative order is otherwise kept. OnFireGarage dismisses from the front and GetFree
// searches from the front, so those about to board are reached last. Police keeps the same order
// by moving a crew it sends out to the back.
void AIManager::SortNpc() {
    auto outgoing = [](BuildingID room) {
        return [room](SoldierAI* s) { return !(s->curBuildingID == room && !s->goBack); };
    };
    std::stable_partition(policesAI.begin(), policesAI.end(),
                          outgoing(BuildingID::PoliceEquipmentRoom));
    std::stable_partition(firesAI.begin(), firesAI.end(), outgoing(BuildingID::FireEquipmentRoom));
}

void AIManager::InitCriminalRecord() {
    const RecordCriminal read = GetRecordCriminal();
    for (CriminalID id : read.criminals) {
        // Dropped before AddCriminal stores a record of its own, so the number of records stays
        // level for the check below. The new figure's id is drawn afresh by GetCriminalID and need
        // not equal the one removed.
        RemoveCriminalRecord(id);
        AddCriminal(true, -1);
    }
    if (GetRecordCriminal().criminals.size() != read.criminals.size())
        engine::log::Error("AIManager 罪犯NPC记录人数对不上");
}

// --- Hiring and dismissal

void AIManager::OnHire(EquipmentID e_ID) {
    // The room of the equipment decides the kind of hire. A desk gets one figure at once and
    // replaces no record; a garage first stores a full crew and then lets the figures appear one
    // after another.
    switch (EquipmentRoom(e_ID)) {
        case BuildingID::DispatchArea:
            if (auto* npc = MakeFigure<OperatorNPC>(
                    "OperatorNPC", nullptr,
                    {NPCType::Operator, BuildingID::DispatchArea, e_ID, false, 0}, true))
                operatorAI.push_back(npc);
            break;
        case BuildingID::InterrogationRoom:
            if (auto* npc = MakeFigure<InterrogatorNPC>(
                    "InterrogatorNPC", nullptr,
                    {NPCType::Interrogator, BuildingID::InterrogationRoom, e_ID, false, 0}, true))
                interrogatorAI.push_back(npc);
            break;
        case BuildingID::FireGarage:
        case BuildingID::PoliceGarage: {
            bool fire = EquipmentRoom(e_ID) == BuildingID::FireGarage;
            NPCType kind = fire ? NPCType::Fire : NPCType::Police;
            BuildingID lounge = fire ? BuildingID::FireLounge : BuildingID::PoliceLounge;
            RecordNpc set = GetRecordNpc();
            // The whole crew is saved before the first figure exists, so the records already match
            // the staffing while IOnHire is still waiting between figures.
            for (int i = 0; i < kCrewSize; ++i) set.AddRecord(kind, lounge, e_ID, false, 0);
            SetRecordNpc(set);
            GetRecordNpc().CheckRecord(EmployeeCount(BuildingID::FireGarage),
                                       EmployeeCount(BuildingID::PoliceGarage));
            StartRoutine(IOnHire(fire ? BuildingID::FireGarage : BuildingID::PoliceGarage, e_ID));
            break;
        }
        default:
            break;
    }
}

// Brings in the crew 0.4 seconds apart, about 1.6 seconds for four. A figure the pool cannot
// supply leaves its lounge record in the set, and the loop goes on with the next.
engine::Routine AIManager::IOnHire(BuildingID b_ID, EquipmentID e_ID) {
    const bool fire = b_ID == BuildingID::FireGarage;
    const NPCType kind = fire ? NPCType::Fire : NPCType::Police;
    const BuildingID lounge = fire ? BuildingID::FireLounge : BuildingID::PoliceLounge;
    // Each takes over one of the four lounge records the hire added.
    const S_RecordNpc added{kind, lounge, e_ID, false, 0};
    // Same place as the stored record but without the garage's equipment id, so a figure starts
    // out tied to no equipment.
    const S_RecordNpc start{kind, lounge, EquipmentID::None, false, 0};
    for (int i = 0; i < kCrewSize; ++i) {
        // New members go to the front, where both GetFree and a later dismissal look first.
        if (SoldierAI* npc = MakeCrewMember(&added, start, true))
            CrewList(kind).insert(CrewList(kind).begin(), npc);
        co_await engine::Seconds(0.4);
    }
    GetRecordNpc().CheckRecord(EmployeeCount(BuildingID::FireGarage),
                               EmployeeCount(BuildingID::PoliceGarage));
}

void AIManager::OnFire(EquipmentID e_ID) {
    switch (EquipmentRoom(e_ID)) {
        case BuildingID::DispatchArea:
            Dismiss(operatorAI, e_ID);
            break;
        case BuildingID::InterrogationRoom:
            Dismiss(interrogatorAI, e_ID);
            break;
        case BuildingID::FireGarage:
            // Only the kind is passed on: crews are not bound to one garage, so whichever members
            // stand first in the list leave.
            OnFireGarage(NPCType::Fire);
            break;
        case BuildingID::PoliceGarage:
            OnFireGarage(NPCType::Police);
            break;
        default:
            break;
    }
}

// Closes gaps in the stall numbers after records were dropped. The away records are collected
// first because the set is edited while they are renumbered.
void AIManager::RenumberAwayRecords(NPCType kind) {
    RecordNpc set = GetRecordNpc();
    std::vector<S_RecordNpc> away;
    for (const S_RecordNpc& r : set.records)
        if (r.type == kind && r.stallIndex != 0) away.push_back(r);
    for (std::size_t k = 0; k < away.size(); ++k) {
        const S_RecordNpc& r = away[k];
        set.RemoveRecord(r.type, r.b_ID, r.e_ID, r.goBack, r.stallIndex);
        // Integer division puts four records on each stall, counting from 1. Records on stalls 2,
        // 2, 2, 2 and 3 become 1, 1, 1, 1 and 2.
        set.AddRecord(r.type, r.b_ID, r.e_ID, r.goBack, static_cast<int>(k) / 4 + 1);
    }
    SetRecordNpc(set);
}

// Both uses come after RenumberAwayRecords has saved the new stall numbers; keep that order. Kinds
// other than Fire are treated as police.
void AIManager::RefreshCarCounts(NPCType kind) {
    if (kind == NPCType::Fire)
        for (FireCar* car : fireCars) car->RefreshCount();
    else
        for (PoliceCar* car : policeCars) car->RefreshCount();
}

// Dismisses one crew of four. With more than four figures on foot, the first four leave. Otherwise
// everyone on foot leaves and the shortfall is taken from the records of crews on vehicles: with 1
// figure on foot, 3 away records go as well.
void AIManager::OnFireGarage(NPCType kind) {
    bool fire = kind == NPCType::Fire;
    std::vector<SoldierAI*>& list = fire ? firesAI : policesAI;
    const std::size_t n = list.size();
    if (n > static_cast<std::size_t>(kCrewSize)) {
        bool boarding = false;
        for (int i = 0; i < kCrewSize; ++i) {
            SoldierAI* member = list.front();
            // Read before the member goes back to the pool. A reserved seat means that a vehicle
            // was counting on this figure.
            if (member->curCar) boarding = true;
            list.erase(list.begin());
            member->RecycleSelf();
        }
        // None of the four had a seat reserved, so the vehicles are not affected.
        if (!boarding) return;
        int lack = fire ? FireCarLackCount() : PoliceCarLackCount();
        // Compares the figures left with the empty places on part-filled vehicles. If two vehicles
        // have 2 and 1 on board, they lack 2 + 3 = 5; with only 4 figures left they cannot both be
        // filled, so the away records are regrouped into fours.
        if (static_cast<int>(list.size()) < lack) {
            RenumberAwayRecords(kind);
            RefreshCarCounts(kind);
        }
        // Runs over a copy, so a change to the list during UpdateCurCar cannot upset the loop.
        for (SoldierAI* member : std::vector<SoldierAI*>(list)) member->UpdateCurCar();
        return;
    }
    // The list is emptied before the figures are recycled; the copy keeps them reachable for the
    // loop.
    std::vector<SoldierAI*> leaving = list;
    list.clear();
    for (SoldierAI* member : leaving) member->RecycleSelf();
    // The rest of the crew is away on a vehicle: drop their records, the first ones first.
    int missing = kCrewSize - static_cast<int>(n);
    RecordNpc set = GetRecordNpc();
    int removed = 0;
    // erase returns the following element, so the iterator moves on by itself only when nothing
    // was removed. The loop ends early once enough records are gone.
    for (auto it = set.records.begin(); it != set.records.end() && removed < missing;) {
        if (it->type == kind && it->stallIndex != 0) {
            it = set.records.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    SetRecordNpc(set);
    if (removed < missing)
        engine::log::Error(fire ? "AIManager:OnFire 发生错误，解雇火警车库 数据对不上"
                                : "AIManager:OnFire 发生错误，解雇警察车库 数据对不上");
    int away = 0;
    for (const S_RecordNpc& r : GetRecordNpc().records)
        if (r.type == kind && r.stallIndex != 0) ++away;
    // Away crews should come in whole fours. A remainder is logged and still renumbered: 6 records
    // give four on stall 1 and two on stall 2.
    if (away % 4 != 0) engine::log::Error("AIManager:OnFire 发生错误，重新分配到车子的 数据对不上");
    RenumberAwayRecords(kind);
    RefreshCarCounts(kind);
}

// Closes the gap a figure leaves in a queue: those behind it in the same room move up by one. If
// number 1 leaves a queue of 0 to 3, then 2 becomes 1 and 3 becomes 2. For soldiers the way out
// and the way back are separate lanes, so only the lane of the one who left moves; operators have
// a single queue.
void AIManager::OnFire(BuildingID b_ID, NPCType type, int queueNum, bool goBack) {
    auto moveUp = [&](auto& list, bool laneMatters) {
        for (auto* npc : list)
            if (npc->curBuildingID == b_ID && npc->queueNum > queueNum &&
                (!laneMatters || npc->goBack == goBack))
                --npc->queueNum;
    };
    switch (type) {
        case NPCType::Police:
            moveUp(policesAI, true);
            break;
        case NPCType::Fire:
            moveUp(firesAI, true);
            break;
        case NPCType::Operator:
            moveUp(operatorAI, false);
            break;
        default:
            break;
    }
}

// --- Crews

std::vector<SoldierAI*> AIManager::GetFree(NPCType type) {
    // Either a full crew of four or nothing: three free figures give an empty list. Police may be
    // anywhere as long as they are free, while fire figures must also be in their lounge. Nobody
    // is reserved here, so two calls in a row can return the same crew.
    std::vector<SoldierAI*> crew;
    if (type == NPCType::Police) {
        for (SoldierAI* s : policesAI)
            if (s->IsFree() && crew.size() < static_cast<std::size_t>(kCrewSize)) crew.push_back(s);
    } else if (type == NPCType::Fire) {
        for (SoldierAI* s : firesAI)
            if (s->IsFree() && s->curBuildingID == BuildingID::FireLounge &&
                crew.size() < static_cast<std::size_t>(kCrewSize))
                crew.push_back(s);
    } else {
        engine::log::Error(fmt::format("AIManager:GetFree {0}参数错误", EnumKey(type)));
        return {};
    }
    if (crew.size() < static_cast<std::size_t>(kCrewSize)) return {};
    return crew;
}

// More than a query: when a full crew is free it is sent out at once, and true means that this has
// happened.
bool AIManager::IsFree(NPCType type) {
    std::vector<SoldierAI*> crew = GetFree(type);
    if (crew.empty()) return false;
    Police(std::move(crew), type);
    return true;
}

void AIManager::Police(std::vector<SoldierAI*> list, NPCType type) {
    std::vector<SoldierAI*>& all = type == NPCType::Fire ? firesAI : policesAI;
    // Moves the chosen crew to the back of its list in the given order, so the next search meets
    // the others first.
    for (SoldierAI* member : list) {
        Erase(all, member);
        all.push_back(member);
    }
    GuideState* guide = GameEntry::Guide();
    const FixedKey<SaveKind::Bool> flag =
        type == NPCType::Police ? UserData::PoliceGuide : UserData::BeginnerGuidance;
    // During a guide whose flag is not yet saved the members start one per frame; otherwise they
    // start together. Both ways begin with the last member of the crew.
    if (guide && guide->IsInGuide() && !SaveFlag(flag)) {
        StartRoutine(IPolice(std::move(list)));
        return;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->Police();
}

// The list is taken by value so that it lives in the coroutine and stays valid across the frames
// it waits.
engine::Routine AIManager::IPolice(std::vector<SoldierAI*> list) {
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        (*it)->Police();
        co_await engine::NextFrame();
    }
}

// --- Criminals

CriminalNPC* AIManager::AddCriminal(bool isRecord, int stallIndex) {
    CriminalNPC* npc = Take<CriminalNPC>("CriminalNPC");
    if (!npc) return nullptr;
    CriminalID id = GetCriminalID();
    // The same fallback that GetCriminalID uses, so no criminal is set up without an id.
    if (id == CriminalID::None) id = static_cast<CriminalID>(1);
    npc->Init(id, stallIndex, isRecord);
    // A figure already in the list is logged and returned as it is, with no second entry and no
    // further record.
    if (Contains(criminalAI, npc)) {
        engine::log::Error("AIManager: AddCriminal 发生错误");
        return npc;
    }
    criminalAI.push_back(npc);
    AddCriminalRecord(id);
    return npc;
}

void AIManager::RemoveCriminal(CriminalNPC* npc) {
    if (!Contains(criminalAI, npc)) {
        engine::log::Error("AIManager: RemoveCriminal 发生错误");
        return;
    }
    // The id is read while the figure is still in use, because its record is removed only after it
    // has been recycled.
    CriminalID id = npc->c_ID;
    Erase(criminalAI, npc);
    // The waiting list may hold the same pointer, so it has to be cleared there too before the
    // object returns to the pool.
    RemoveWaitAI(npc);
    npc->RecycleSelf();
    RemoveCriminalRecord(id);
}

void AIManager::AddCriminalRecord(CriminalID c_ID) {
    // Criminals are not stored until the PoliceGuide flag is set, so those met before that are not
    // restored.
    if (!SaveFlag(UserData::PoliceGuide)) return;
    RecordCriminal set = GetRecordCriminal();
    set.Add(c_ID);
    SetRecordCriminal(set);
}

void AIManager::RemoveCriminalRecord(CriminalID c_ID) {
    RecordCriminal set = GetRecordCriminal();
    // Saves only when a record was really removed.
    if (set.Remove(c_ID)) SetRecordCriminal(set);
}

// Claims a criminal: the flag is cleared on the one returned, so the next call finds another. The
// search follows the order in which they were added.
CriminalNPC* AIManager::SeekCriminal() {
    for (CriminalNPC* c : criminalAI) {
        if (c->isSeek) {
            c->isSeek = false;
            return c;
        }
    }
    return nullptr;
}

void AIManager::AddWaitAI(CriminalNPC* npc) {
    if (Contains(waitCarAI, npc)) {
        engine::log::Error("AIManager: AddWaitAI 发生错误");
        return;
    }
    waitCarAI.push_back(npc);
}

void AIManager::RemoveWaitAI(CriminalNPC* npc) {
    // An absent figure is fine here, since RemoveCriminal calls this whether or not the criminal
    // was waiting.
    Erase(waitCarAI, npc);
}

CriminalNPC* AIManager::GetWaitNpc() const {
    // Shows the one that has waited longest and leaves it in the list; RemoveWaitAI has to take it
    // out.
    return waitCarAI.empty() ? nullptr : waitCarAI.front();
}

bool AIManager::IsCriminal() const {
    // The number of criminals is tested first, so no random value is drawn when there are too
    // many. The answer can change from call to call, so ask once per decision.
    return criminalAI.size() <= static_cast<std::size_t>(kMaxCriminals) &&
           engine::Rng().Value() < 0.7f;
}

// Draws at random from the criminals not yet caught. The map of the current prestige level says
// how many rows, from the top of the table, are in play: with 5 in play and 2 caught, the draw is
// among 3. No data, no map or nothing left to catch gives value 1.
CriminalID AIManager::GetCriminalID() const {
    DataManager* data = GameEntry::Data();
    if (!data) return static_cast<CriminalID>(1);
    const MapData* map = data->GetMapDataAtLevel(data->PrestigeLevel());
    int kinds = map ? map->Criminal : 0;
    const auto& rows = data->GetAllCriminalData();
    GameDataManager* save = GameEntry::GameData();
    std::vector<CriminalID> open;
    for (int i = 0; i < kinds && i < static_cast<int>(rows.size()); ++i) {
        bool caught = save && UserData::IsCatchCriminal.Get(*save, rows[i].ID);
        if (caught) continue;
        // A row whose ID matches no enum value is left out.
        if (auto id = string2Enum<CriminalID>(rows[i].ID)) open.push_back(*id);
    }
    if (open.empty()) return static_cast<CriminalID>(1);
    return open[engine::Rng().Range(0, static_cast<int>(open.size()))];
}

// --- Equipment-room queues

void AIManager::AddQueueCount(BuildingID b_ID) {
    // Rooms other than the fire equipment room count in the police slot, so pass only the two
    // equipment rooms.
    ++queueCount[b_ID == BuildingID::FireEquipmentRoom ? 0 : 1];
}

void AIManager::RemoveQueueCount(BuildingID b_ID) {
    // Each removal must match an earlier AddQueueCount. A negative count is logged but not reset,
    // and CanCameIn tests for exactly 0.
    --queueCount[b_ID == BuildingID::FireEquipmentRoom ? 0 : 1];
    for (int count : queueCount)
        if (count < 0)
            engine::log::Error(std::string("AIManager: RemoveQueueCount 发生错误") +
                               std::string(EnumKey(b_ID)));
}

// True only while the room's queue is empty. Other rooms are logged and refused, unlike in the two
// counting methods.
bool AIManager::CanCameIn(BuildingID b_ID) const {
    if (b_ID == BuildingID::FireEquipmentRoom) return queueCount[0] == 0;
    if (b_ID == BuildingID::PoliceEquipmentRoom) return queueCount[1] == 0;
    engine::log::Error(std::string("AIManager:CanCameIn BuildingID传递的参数发生错误") +
                       std::string(EnumKey(b_ID)));
    return false;
}

// Alternates between yes and no, separately for police and fire. Each call flips the flag, so ask
// once per figure: with the flag at false the first call returns true and the next one false.
bool AIManager::Is2Canteen(NPCType type) {
    bool* flag = type == NPCType::Police ? &policeCanteen
                 : type == NPCType::Fire ? &fireCanteen
                                         : nullptr;
    if (!flag) {
        engine::log::Error("AIManager Is2Canteen :type 参数错误");
        return false;
    }
    bool before = *flag;
    *flag = !*flag;
    return !before;
}

// --- Vehicle fleet

void AIManager::SetCurrentArea(CarType type, CarArea area, EquipmentID e_ID) {
    RecordCar set = GetRecordCar();
    set.AddRecord(type, area, e_ID);
    SetRecordCar(set);
}

void AIManager::CompleteArea(CarType type, CarArea area, EquipmentID e_ID) {
    RecordCar set = GetRecordCar();
    set.RemoveRecord(type, area, e_ID);
    SetRecordCar(set);
}

// Follows the same order as MakeFigure: take the object, drop the replaced record, Init, then
// list. `replaces` is null for a newly unlocked vehicle.
template <class Car>
Car* AIManager::MakeCar(const char* pool, std::vector<Car*>& list, CarType type, CarArea area,
                        EquipmentID e_ID, bool hire, const S_RecordCar* replaces) {
    Car* car = Take<Car>(pool);
    // Without a vehicle object the record stays, so a later launch can still restore it.
    if (!car) return nullptr;
    if (replaces) CompleteArea(replaces->type, replaces->area, replaces->e_ID);
    car->Init(type, area, e_ID, hire);
    list.push_back(car);
    return car;
}

PoliceCar* AIManager::MakePoliceCar(CarArea area, EquipmentID e_ID, bool hire,
                                    const S_RecordCar* replaces) {
    return MakeCar("PoliceCar", policeCars, CarType::PatrolWagon, area, e_ID, hire, replaces);
}

FireCar* AIManager::MakeFireCar(CarArea area, EquipmentID e_ID, bool hire,
                                const S_RecordCar* replaces) {
    return MakeCar("FireCar", fireCars, CarType::FireTruck, area, e_ID, hire, replaces);
}

// The escort is in no vehicle list and no record is replaced for it; only its object id is kept,
// which Escort() resolves.
void AIManager::MakeEscort(CarArea area, bool hire) {
    if (EscortCar* car = Take<EscortCar>("EscortCar")) {
        car->Init(CarType::EscortVehicle, area, EquipmentID::None, hire);
        escort_ = car->Object().Id();
    }
}

// The escort is made anew at each start. Other vehicles return where their record says, except
// those at the end point, which are set aside and arrive later one by one.
void AIManager::InitCarRecord() {
    MakeEscort(CarArea::StartPoint, true);
    // A copy, because each vehicle made rewrites the saved set.
    const RecordCar copy = GetRecordCar();
    std::vector<S_RecordCar> away;
    for (const S_RecordCar& r : copy.records) {
        if (r.area == CarArea::EndPoint) {
            away.push_back(r);
            continue;
        }
        if (r.type == CarType::FireTruck)
            MakeFireCar(r.area, r.e_ID, false, &r);
        else if (r.type == CarType::PatrolWagon)
            MakePoliceCar(r.area, r.e_ID, false, &r);
    }
    if (!away.empty()) StartRoutine(IInitCarRecord(std::move(away)), "InitCarRecord");
}

// Owns the records by value, so the references in the loop survive the waits. A record stays in
// the save until its vehicle is made, so a run that ends during the wait does not lose it.
engine::Routine AIManager::IInitCarRecord(std::vector<S_RecordCar> records) {
    for (const S_RecordCar& r : records) {
        // Waits 2 to 3 seconds before each vehicle, so three of them take 6 to 9 seconds to come
        // in.
        co_await engine::Seconds(engine::Rng().Range(2.0f, 3.0f));
        if (r.type == CarType::FireTruck)
            MakeFireCar(CarArea::EndPoint, r.e_ID, false, &r);
        else if (r.type == CarType::PatrolWagon)
            MakePoliceCar(CarArea::EndPoint, r.e_ID, false, &r);
    }
}

void AIManager::UnlockBuild(EquipmentID e_ID) {
    // This item brings no vehicle, so it is turned away before its room is looked at.
    if (e_ID == EquipmentID::FireGarageDecor) return;
    BuildingID room = EquipmentRoom(e_ID);
    if (room == BuildingID::PoliceGarage)
        MakePoliceCar(CarArea::StartPoint, e_ID, true);
    else if (room == BuildingID::FireGarage)
        MakeFireCar(CarArea::StartPoint, e_ID, true);
}

void AIManager::UpgradeBuild(EquipmentID e_ID) {
    // One generic lambda serves both vehicle lists and stops at the first match. A vehicle out on
    // a mission is not in its list, so the upgrade call does not reach it.
    auto upgrade = [e_ID](const auto& cars) {
        for (CarBase* car : cars)
            if (car->e_ID == e_ID) {
                car->DoUpgrade();
                return;
            }
    };
    BuildingID room = EquipmentRoom(e_ID);
    if (room == BuildingID::PoliceGarage)
        upgrade(policeCars);
    else if (room == BuildingID::FireGarage)
        upgrade(fireCars);
}

namespace {

// Sorts the caller's list by stall and then looks twice: first for a vehicle that already has
// someone on board, then for any that can be reserved. With stall 1 empty and stall 2 holding
// three, stall 2 is chosen, so crews fill one vehicle before starting the next. The seat itself is
// not reserved here.
template <class Car>
CarBase* SeekIn(std::vector<Car*>& cars) {
    std::stable_sort(cars.begin(), cars.end(),
                     [](const Car* a, const Car* b) { return a->StallIndex() < b->StallIndex(); });
    for (Car* car : cars)
        if (car->CanReserve() && car->curGetOnCount != 0) return car;
    for (Car* car : cars)
        if (car->CanReserve()) return car;
    return nullptr;
}

}  // namespace

CarBase* AIManager::SeekFreeCar(CarType type) {
    if (type == CarType::PatrolWagon) return SeekIn(policeCars);
    if (type == CarType::FireTruck) return SeekIn(fireCars);
    return nullptr;
}

// Sends a vehicle off: it leaves its list and goes back to the pool, and a timer brings a new one
// later. Type, area and equipment id are captured by value because the object may serve something
// else by then. A null vehicle still starts the timer.
void AIManager::DealTask(CarBase* car, CarType type, CarArea area, EquipmentID e_ID) {
    if (type != CarType::EscortVehicle) ++figures.missionsOut;
    if (auto* truck = dynamic_cast<FireCar*>(car)) {
        // A vehicle missing from its list is logged, but it is recycled all the same.
        if (!Erase(fireCars, truck))
            engine::log::Error("AIManager：DealTask 发生错误；删除没有存在的数据FireTruck");
        truck->RecycleSelf();
    } else if (auto* wagon = dynamic_cast<PoliceCar*>(car)) {
        if (!Erase(policeCars, wagon))
            engine::log::Error("AIManager：DealTask 发生错误；删除没有存在的数据PatrolWagon");
        wagon->RecycleSelf();
    } else if (car) {
        car->RecycleSelf();
    }
    // Started under this object's id so that OnDestroy can cancel it.
    GetScene().GetTimers().Start(Id(), DealTaskTime(type),
                                 [this, type, area, e_ID] { PoliceFinish(type, area, e_ID); });
}

// While the matching guide is not cleared, a mission lasts 2 seconds. The escort always takes 5,
// and the others take the interaction time of their garage.
float AIManager::DealTaskTime(CarType type) const {
    if (type == CarType::FireTruck && !GuideState::IsGuideClear(GuideID::BeginnerGuide))
        return 2.0f;
    if (type == CarType::PatrolWagon && !GuideState::IsGuideClear(GuideID::PoliceGuideId))
        return 2.0f;
    if (type == CarType::EscortVehicle) return 5.0f;
    return InteractionManager::GetInteractionTime(
        type == CarType::FireTruck ? BuildingID::FireGarage : BuildingID::PoliceGarage);
}

// The return of a vehicle once its mission time is over. The record with the same type, area and
// equipment id is dropped as the new vehicle is made. The escort has no such record and comes back
// at the end point.
void AIManager::PoliceFinish(CarType type, CarArea area, EquipmentID e_ID) {
    switch (type) {
        case CarType::PatrolWagon: {
            const S_RecordCar away{CarType::PatrolWagon, area, e_ID};
            if (PoliceCar* car = MakePoliceCar(area, e_ID, false, &away)) car->PoliceFinish();
            break;
        }
        case CarType::FireTruck: {
            const S_RecordCar away{CarType::FireTruck, area, e_ID};
            if (FireCar* car = MakeFireCar(area, e_ID, false, &away)) car->PoliceFinish();
            break;
        }
        case CarType::EscortVehicle:
            MakeEscort(CarArea::EndPoint, false);
            break;
        default:
            break;
    }
}

// Takes a boarding figure out of its list and recycles it. No record is written here, yet GetOFF
// rebuilds the crew from the records that carry the vehicle's stall index, so those must be right
// by then.
void AIManager::GetOn(NPCBase* npc) {
    if (!npc) return;
    if (npc->type == NPCType::Fire) {
        if (!Erase(firesAI, npc))
            engine::log::Error("AIManager GetOn 发生错误，无法删除掉不存在的数据Fire");
    } else if (npc->type == NPCType::Police) {
        if (!Erase(policesAI, npc))
            engine::log::Error("AIManager GetOn 发生错误，无法删除掉不存在的数据Police");
    }
    npc->RecycleSelf();
}

// Turns the records of one stall back into figures that walk from the vehicle to the equipment
// room. The new record has stall 0 and the way-back flag set but keeps the equipment id.
void AIManager::GetOFF(int stallIndex, CarType carType, bool criminal) {
    ++figures.missionsBack;
    NPCType kind = NPCType::None;
    if (carType == CarType::FireTruck)
        kind = NPCType::Fire;
    else if (carType == CarType::PatrolWagon)
        kind = NPCType::Police;
    else
        engine::log::Warning(
            fmt::format("AIManager:GetOFF 发生错误  CarType:{0} 传递值错误", EnumKey(carType)));
    std::vector<S_RecordNpc> crew;
    for (const S_RecordNpc& r : GetRecordNpc().records)
        if (r.type == kind && r.stallIndex == stallIndex) crew.push_back(r);
    // Only a warning, because OnFireGarage may have dropped records of a crew that was away. Those
    // who remain still get off.
    if (crew.size() != static_cast<std::size_t>(kCrewSize))
        engine::log::Warning(fmt::format(
            "AIManager:GetOFF 发生错误  stallIndex:{0},CarType:{1}，有可能是解雇员工导致的",
            stallIndex, EnumKey(carType)));
    // Two of the four go to eat. Until the BeginnerGuidance flag is saved these are the first two;
    // after that the flags are shuffled from the end, each swapped with one at the same or a lower
    // position.
    std::array<bool, kCrewSize> canteen{true, true, false, false};
    if (SaveFlag(UserData::BeginnerGuidance))
        for (int i = kCrewSize - 1; i > 0; --i)
            std::swap(canteen[i], canteen[engine::Rng().Range(0, i + 1)]);
    for (std::size_t k = 0; k < crew.size(); ++k) {
        const S_RecordNpc& r = crew[k];
        // Records beyond the fourth do not eat, and the size test keeps the index inside the
        // array.
        bool eat = k < canteen.size() && canteen[k];
        int point = static_cast<int>(k) + 1;
        if (kind != NPCType::Fire && kind != NPCType::Police) continue;
        // Out of the vehicle into the equipment room, coming back.
        const S_RecordNpc back{kind, EquipmentRoomOf(kind), r.e_ID, true, 0};
        if (SoldierAI* npc = MakeCrewMember(&r, back, false)) {
            npc->PoliceFinish(eat, stallIndex, point, kind == NPCType::Police && criminal);
            // Each one goes to the front, so the crew stands in the list in reverse order of
            // getting off.
            CrewList(kind).insert(CrewList(kind).begin(), npc);
        }
    }
}

// Counts how many of the three repair points are unlocked; a point without data counts as locked.
int AIManager::FixBuildCount() const {
    DataManager* data = GameEntry::Data();
    if (!data) return 0;
    int count = 0;
    for (EquipmentID id :
         {EquipmentID::Repair1_Point_1, EquipmentID::Repair2_Point_2, EquipmentID::Repair3_Point_3})
        if (const EquipmentData* e = data->GetEquipmentData(id); e && e->IsUnlock()) ++count;
    return count;
}

bool AIManager::NeedFix() const {
    // Half of the calls end here, so the answer is random and should be asked once per vehicle.
    if (engine::Rng().Value() <= 0.5f) return false;
    int atRepair = 0;
    for (const FireCar* car : fireCars)
        if (car->curArea == CarArea::RepairPoint) ++atRepair;
    for (const PoliceCar* car : policeCars)
        if (car->curArea == CarArea::RepairPoint) ++atRepair;
    // With two points unlocked and one vehicle at repair there is room for another. With none
    // unlocked the answer is always false.
    return atRepair < FixBuildCount();
}

namespace {

// Adds up the free places on vehicles that are partly filled; empty and full ones add nothing.
// Counts of 0, 1, 3 and 4 give 3 + 1 = 4. OnFireGarage compares this with the figures left on
// foot.
template <class Car>
int LackCount(const std::vector<Car*>& cars) {
    int lack = 0;
    for (const Car* car : cars)
        if (car->curGetOnCount >= 1 && car->curGetOnCount <= 3) lack += 4 - car->curGetOnCount;
    return lack;
}

}  // namespace

int AIManager::PoliceCarLackCount() const {
    return LackCount(policeCars);
}

int AIManager::FireCarLackCount() const {
    return LackCount(fireCars);
}

}  // namespace game
