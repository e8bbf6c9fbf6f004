/*
 * Turns the saved state of rooms, equipment, staff and research into per-minute income and salary,
 * and pays the difference out in half-minute portions. Room rates are summed and raised by the
 * rank bonus, vehicle income is added on top, and salaries are totalled separately. Nothing is
 * cached between calls, so a change in the save shows in the next result. The only state kept is
 * the count of credits paid.
 */
#include "game/economy/InComeManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/economy/StaffManager.h"

namespace game {

InComeManager* InComeManager::Instance() {
    return GameEntry::InCome();
}

bool InComeManager::IsIncome() {
    return UserData::GetIncomeRemainTime.Get(*GameEntry::GameData()) > 0;
}

float InComeManager::GetIncome(BuildingID id) {
    const BuildingData* room = GameEntry::Data()->GetBuildingData(id);
    return room ? GetIncome(*room) : 0.0f;
}

float InComeManager::GetIncome(const BuildingData& room) {
    DataManager& data = *GameEntry::Data();
    float sum = 0.0f;
    // A key without an equipment row adds nothing, and locked equipment contributes 0 through its
    // own GetIncome.
    for (const std::string& key : room.Equipments)
        if (const EquipmentData* e = data.GetEquipmentData(std::string_view(key)))
            sum += e->GetIncome();
    float s = 1.0f;
    const StaffData* card = StaffManager::GetStaffDataByBuildingId(room.ID);
    if (card && card->StaffType == 3) s = 1.0f + card->CurBuffValue() / 100.0f;
    float r1 = ResearchManager::GetValue(room.ID, "收益1");
    float r2 = ResearchManager::GetValue(room.ID, "收益2");
    float boost = IsIncome() ? 2.0f : 1.0f;
    // The two research percentages add up, while card and boost multiply: a sum of 100 with
    // researches 10 and 20 and a card of 50 gives 195, or 390 during the boost.
    return boost * s * ((r1 + 100.0f + r2) / 100.0f * sum);
}

float InComeManager::GetSalary(BuildingID id) {
    const BuildingData* room = GameEntry::Data()->GetBuildingData(id);
    return room ? GetSalary(*room) : 0.0f;
}

float InComeManager::GetSalary(const BuildingData& room) {
    float salary = room.Salary * static_cast<float>(room.EmployeeCount());
    return room.IsGarage() ? salary * 4.0f : salary;
}

float InComeManager::GetAllIncome() {
    DataManager& data = *GameEntry::Data();
    float rooms = 0.0f;
    for (const BuildingData& room : data.GetAllBuildingData()) rooms += GetIncome(room);
    // A station without one of the garages simply has no vehicles there.
    static const std::string kFire = EnumKey(BuildingID::FireGarage);
    static const std::string kPolice = EnumKey(BuildingID::PoliceGarage);
    float g = 0.0f;
    int vehicles = 0;
    int crews = 0;
    for (const std::string* key : {&kFire, &kPolice}) {
        // The quiet lookup avoids a not-found warning on each call for a station lacking that
        // garage.
        const BuildingData* garage = data.BuildingTable().FindQuiet(*key);
        if (!garage) continue;
        g += garage->GetCarMoney();
        vehicles += garage->GetSelfCount();
        crews += garage->EmployeeCount();
    }
    // Each vehicle takes at most two crews, pooled over both garages. Three vehicles and four
    // crews give 4, so a vehicle income of 100 yields 200.
    int crewed = std::min(2 * vehicles, crews);
    float v = std::trunc(g * 0.5f * static_cast<float>(crewed));
    // The rank bonus applies to the rooms only: 195 at a bonus of 0.1 becomes 429, and the 200
    // from vehicles makes 629.
    return rooms * 2.0f * (1.0f + data.IncreaseRevenue()) + v;
}

float InComeManager::GetAllSalary() {
    float sum = 0.0f;
    for (const BuildingData& room : GameEntry::Data()->GetAllBuildingData()) sum += GetSalary(room);
    return sum;
}

float InComeManager::GetReallyIncome() {
    return GetAllIncome() - GetAllSalary();
}

InComeManager::HalfMinuteCredit InComeManager::CreditHalfMinute() {
    HalfMinuteCredit credit;
    if (!UserData::BeginnerGuidance.Get(*GameEntry::GameData())) return credit;
    // Both rates are read once, before the money changes, so the tips and the amount come from the
    // same figures.
    float income = GetAllIncome();
    float salary = GetAllSalary();
    credit.paid = true;
    credit.income = income * 0.5f;
    credit.salary = salary * 0.5f;
    credit.amount = static_cast<double>((income - salary) * 0.5f);
    GameEntry::Data()->AddMoney(credit.amount);
    // The money is paid even when no manager exists; only the counter needs an instance.
    if (InComeManager* self = Instance()) ++self->creditsPaid_;
    return credit;
}

}  // namespace game
