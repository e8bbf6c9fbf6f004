#pragma once
// The station's income rate (registry member InCome): rooms, vehicles, staff cards, research and
// the headquarters rank set the income per minute, the rooms' workers the salaries. Results are
// 32-bit floats per minute, computed from the save on every call; they need no instance, so
// tools and benchmarks may call them before the manager exists.
#include "game/core/ConfigEnums.h"
#include "game/framework/EventAwareBase.h"

namespace game {

struct BuildingData;

class InComeManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "InComeManager";
    static InComeManager* Instance();
    void OnInstanceInit() {}

    // The income boost is running ("GetIncomeRemainTime" > 0): room and vehicle incomes double,
    // salaries do not.
    static bool IsIncome();
    // One room's income: its list's equipment incomes, raised by a type-3 staff card and the
    // room's two income researches, doubled during the boost. 0 for an unknown room.
    static float GetIncome(BuildingID id);
    static float GetIncome(const BuildingData& room);
    // Salary × EmployeeCount, four times that in the garages (a crew is four).
    static float GetSalary(BuildingID id);
    static float GetSalary(const BuildingData& room);
    // Gross income: the rooms' sum × 2 × (1 + IncreaseRevenue), plus the garages' vehicle income
    // for the crews at work (half a minute's worth per crew, truncated).
    static float GetAllIncome();
    static float GetAllSalary();
    // GetAllIncome - GetAllSalary; may be negative.
    static float GetReallyIncome();

    struct HalfMinuteCredit {
        bool paid = false;  // false before the first tutorial is finished
        float income = 0;   // GetAllIncome × 0.5, the "+" tip
        float salary = 0;   // GetAllSalary × 0.5, the "-" tip
        double amount = 0;  // GetReallyIncome × 0.5, added to the money
    };
    // The main screen's payout, which it runs every 30 s of game time: once "BeginnerGuidance"
    // is set, adds half a minute of net income to the money (uncapped, with RefreshDataUI; the
    // money falls when salaries exceed income). The caller shows the tips and plays the sound.
    static HalfMinuteCredit CreditHalfMinute();
    // How many half-minute credits have been paid since this manager started (the client pops
    // each one's "+N" over the rooms that earn).
    int CreditsPaid() const { return creditsPaid_; }

  private:
    int creditsPaid_ = 0;
};

}  // namespace game
