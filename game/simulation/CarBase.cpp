/*
 * Keeps a vehicle's stop, seat counts and duty flag in step with the saved records while it is
 * bought, boarded, sent for repair, brought home and pooled. Stop changes go through
 * SetCurrentArea, which drops the old stop's record before adding the new one, by way of the
 * population manager or, when there is none, straight in the store. Boarded seats can be recounted
 * from the crew records of the stall, so a rebuilt vehicle gets its crew count back without
 * replaying the boarding. Mission results reach the task counter, the orders and the incident
 * report from here.
 */
#include "game/simulation/CarBase.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/progression/OrderManager.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/RecordReport.h"
#include "game/simulation/RecordStore.h"

namespace game {

int CarBase::StallIndex() const {
    if (e_ID == EquipmentID::None) {
        engine::log::Error("CarBase:StallIndex 参数错误");
        return -1;
    }
    // Only the last character counts, so a key ending in "_3" gives 3 and stall numbers must stay
    // a single digit. A key without a final digit gives -1 with no error line.
    const std::string key = EnumKey(e_ID);
    if (key.empty() || key.back() < '0' || key.back() > '9') return -1;
    return key.back() - '0';
}

bool CarBase::CanReserve() const {
    if (OnDuty) return false;
    if (type == CarType::EscortVehicle) return reserveCount <= 0;
    return reserveCount < SoldierCount;
}

NPCType CarBase::CrewType() const {
    if (type == CarType::PatrolWagon) return NPCType::Police;
    if (type == CarType::FireTruck) return NPCType::Fire;
    return NPCType::None;
}

// The None check comes first because StallIndex would log an error for it.
int CarBase::CountCrewRecords(NPCType crew) const {
    int stall = e_ID == EquipmentID::None ? -1 : StallIndex();
    RecordNpc set = LoadRecordNpc();
    return static_cast<int>(std::count_if(
        set.records.begin(), set.records.end(),
        [&](const S_RecordNpc& r) { return r.stallIndex == stall && r.type == crew; }));
}

// Nothing changes when no slot is granted. Otherwise the bay's final key character is appended to
// the midpoint name, so a key ending in 2 gives "火警修车点中间点2".
bool CarBase::TakeRepairSlot() {
    InteractionManager* rooms = GameEntry::Interaction();
    if (!rooms) return false;
    InteractionManager::Slot slot = rooms->CanCameIn(BuildingID::RepairBay);
    if (!slot.Granted()) return false;
    SetCurrentEquip(slot.e_ID);
    BuildIndex = slot.index;
    const std::string key = EnumKey(slot.e_ID);
    midlePoint = "火警修车点中间点";
    if (!key.empty()) midlePoint += key.back();
    return true;
}

void CarBase::Init(CarType kind, CarArea area, EquipmentID stall, bool hire) {
    type = kind;
    e_ID = stall;
    IsNeedFix = false;
    OnDuty = false;
    reserveCount = 0;
    curGetOnCount = 0;
    if (area == CarArea::RepairPoint) {
        StopVFX();
        PlayFVX("TX_Pr_xiaofangcheBroken");
        IsNeedFix = true;
        TakeRepairSlot();
    }
    SetCurrentArea(area);
    SetInitPos(hire);
    RefreshModle();
    if (!hire) {
        // Boarded members hold their seats too: three crew records set both counts to 3, which
        // leaves one seat to reserve while the vehicle is off duty.
        int boarded = CountCrewRecords(CrewType());
        reserveCount = boarded;
        curGetOnCount = boarded;
    }
    Select(hire);
    // Anywhere but the start point counts as on duty, which makes CanReserve refuse new crew.
    if (curArea != CarArea::StartPoint) OnDuty = true;
    StopFVX();
    if (hire) Step("1");
}

void CarBase::PoliceFinish() {
    Step("4");
    IsNeedFix = false;
    AIManager* ai = GameEntry::AI();
    // The slot is requested only if a repair is due, and without a free one the vehicle comes home
    // unbroken.
    if (ai && ai->NeedFix() && TakeRepairSlot()) {
        IsNeedFix = true;
        SetCurrentArea(CarArea::RepairPoint);
    }
}

void CarBase::SetCurrentArea(CarArea area) {
    // Must run before curArea changes, since the old value selects the record to remove.
    CompleteArea();
    curArea = area;
    if (AIManager* ai = GameEntry::AI()) {
        ai->SetCurrentArea(type, area, e_ID);
        return;
    }
    RecordCar set = LoadRecordCar();
    set.AddRecord(type, area, e_ID);
    SaveRecordCar(set);
}

void CarBase::CompleteArea() {
    if (curArea == CarArea::None) return;
    if (AIManager* ai = GameEntry::AI()) {
        ai->CompleteArea(type, curArea, e_ID);
        return;
    }
    RecordCar set = LoadRecordCar();
    set.RemoveRecord(type, curArea, e_ID);
    SaveRecordCar(set);
}

void CarBase::GetOff() {
    reserveCount = 0;
    curGetOnCount = 0;
    OnDuty = false;
    TaskManager::SetDealTaskCount(TaskManager::DealTaskCount() + 1);
    // Counts towards an accepted order; with none offered (needRrefreshProgress false) it
    // counts nothing.
    if (OrderManager* orders = GameEntry::Order()) {
        if (type == CarType::PatrolWagon) orders->AddOrder(OrderTaskType::PoliceCarTask, 1);
        if (type == CarType::FireTruck) orders->AddOrder(OrderTaskType::FireTruckTask, 1);
    }
    Step("6");
    if (type == CarType::PatrolWagon) CrewSteps::Note("PatrolWagon", "parked");
    if (type == CarType::FireTruck) CrewSteps::Note("FireTruck", "parked");
}

namespace {

void SendRefreshReport() {
    if (EventManager* events = GameEntry::Event()) events->Send(EventID::RefreshReport);
}

}  // namespace

void CarBase::OpenReport(CarType kind) {
    // The entry is added before the event goes out, so listeners that read the report find it.
    RecordReport::AddRecord(ReportType(kind));
    SendRefreshReport();
}

void CarBase::PriceReport() {
    const BuildingID garage =
        type == CarType::PatrolWagon ? BuildingID::PoliceGarage : BuildingID::FireGarage;
    DataManager* data = GameEntry::Data();
    const BuildingData* room = data ? data->GetBuildingData(garage) : nullptr;
    // Range checks happen on the double because converting an out-of-range value to int is
    // undefined. 1250.9 becomes 1250, and missing garage data gives 0.
    const double money = room ? std::trunc(static_cast<double>(room->GetCarMoney())) : 0.0;
    // A price beyond what the entry's whole number holds is kept at its largest value.
    const int price = money >= static_cast<double>(INT_MAX) ? INT_MAX
                      : money <= 0.0                        ? 0
                                                            : static_cast<int>(money);
    RecordReport::UpdateRecord(ReportType(type), price);
    SendRefreshReport();
}

void CarBase::RefreshCount() {
    NPCType crew = CrewType();
    if (crew == NPCType::None) engine::log::Error("CarBase :RefreshCount npcType为none 发生错误");
    int count = CountCrewRecords(crew);
    if (count != curGetOnCount) {
        // Reservations shift by the same difference, so members still on their way keep their
        // seats: with 4 reserved and 3 boarded, a recount of 2 leaves 3 reserved and 2 boarded.
        reserveCount += count - curGetOnCount;
        curGetOnCount = count;
    }
}

void CarBase::Step(const std::string& step) {
    lifeStep = step;
    if (type == CarType::PatrolWagon) CrewSteps::Reached("PatrolWagon", step);
    if (type == CarType::FireTruck) CrewSteps::Reached("FireTruck", step);
}

void CarBase::RecycleSelf(bool includeChild) {
    Select(false);
    // Cleared directly, not through CompleteArea, so pooling leaves the saved stop alone and the
    // next Init has no old stop to remove.
    curArea = CarArea::None;
    e_ID = EquipmentID::None;
    curGetOnCount = 0;
    reserveCount = 0;
    OnDuty = false;
    SetStop();
    AIComponent::RecycleSelf(includeChild);
}

}  // namespace game
