// The station's income: rooms, cards, research, the boost, vehicles, salaries and the credit.
#include <gtest/gtest.h>

#include "game/economy/InComeManager.h"
#include "game/economy/StaffManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

class InComeManagerTest : public EconomyFixture {
  protected:
    // Desk 1 at level 3 (10 + 5 + 6) and desk 2 at level 1 (20): 41 per minute before bonuses.
    void EquipDispatch() {
        E("接线区域接线桌_1").SetCurLevel(3);
        E("接线区域接线桌_2").SetIsUnlock(true);
    }
    // Two fire stalls at level 1 (vehicle income 2 each, 8 for the room with its factor 2).
    void EquipGarage(int crews) {
        for (const char* id : {"火警车库_1", "火警车库_2"}) E(id).SetIsUnlock(true);
        B("火警车库").SetEmployeeCount(crews);
    }
};

TEST_F(InComeManagerTest, ARoomsIncomeTakesItsCardAndResearch) {
    EquipDispatch();
    const BuildingData& dispatch = B("接线区域");
    EXPECT_EQ(InComeManager::GetIncome(dispatch), 41.0f);
    data_.GetResearchItemData("接线区域收益1")->SetLevel(1);  // +10 %
    data_.GetResearchItemData("接线区域收益2")->SetLevel(1);  // +20 %
    EXPECT_FLOAT_EQ(InComeManager::GetIncome(dispatch), 41.0f * 1.3f);
    S("staff_2").SetCurLevel(1);  // an income card, +50 %
    Assign(S("staff_2"), "接线区域");
    EXPECT_FLOAT_EQ(InComeManager::GetIncome(dispatch), 41.0f * 1.3f * 1.5f);
    // A price card gives no income.
    S("staff_1").SetCurLevel(1);
    Assign(S("staff_1"), "接线区域");
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId("接线区域"), &S("staff_1"));
    EXPECT_FLOAT_EQ(InComeManager::GetIncome(dispatch), 41.0f * 1.3f);
    EXPECT_EQ(InComeManager::GetIncome(BuildingID::FireGarage), 0.0f);
}

TEST_F(InComeManagerTest, GrossIncomeAddsVehiclesForTheCrewsAtWork) {
    EquipDispatch();
    struct Case {
        int crews;
        float all;
    };
    // Rooms 41 × 2; vehicles 8 × 0.5 per crew, for at most two crews per stall.
    for (const Case& c : {Case{0, 82}, Case{1, 86}, Case{3, 94}, Case{4, 98}, Case{7, 98}}) {
        EquipGarage(c.crews);
        EXPECT_EQ(InComeManager::GetAllIncome(), c.all) << c.crews << " crews";
        EXPECT_EQ(data_.MinuteGains(), c.all);
    }
    data_.SetPrestigeLevel(2);  // +50 % on rooms and on the vehicles' values
    EquipGarage(4);
    EXPECT_EQ(InComeManager::GetAllIncome(), 41 * 2 * 1.5f + 24);
}

TEST_F(InComeManagerTest, TheBoostDoublesIncomeButNotSalaries) {
    EquipDispatch();
    EquipGarage(4);
    B("接线区域").SetEmployeeCount(2);
    EXPECT_EQ(InComeManager::GetSalary(B("接线区域")), 1.0f);
    EXPECT_EQ(InComeManager::GetSalary(BuildingID::FireGarage), 16.0f);  // four a crew
    EXPECT_EQ(InComeManager::GetAllSalary(), 17.0f);
    float before = InComeManager::GetAllIncome();
    save_.SetInt("GetIncomeRemainTime", 120);
    EXPECT_TRUE(InComeManager::IsIncome());
    EXPECT_EQ(InComeManager::GetAllIncome(), 2 * before);
    EXPECT_EQ(InComeManager::GetAllSalary(), 17.0f);
    EXPECT_EQ(InComeManager::GetReallyIncome(), 2 * before - 17);
}

TEST_F(InComeManagerTest, TheHalfMinuteCreditPaysHalfTheNetIncomeOnceTheFirstTutorialIsDone) {
    EquipDispatch();
    B("接线区域").SetEmployeeCount(2);
    data_.SetMoney(100);
    InComeManager::HalfMinuteCredit credit = InComeManager::CreditHalfMinute();
    EXPECT_FALSE(credit.paid);
    EXPECT_EQ(data_.Money(), 100);
    EXPECT_TRUE(events_.empty());

    save_.SetBool("BeginnerGuidance", true);
    credit = InComeManager::CreditHalfMinute();
    EXPECT_TRUE(credit.paid);
    EXPECT_EQ(credit.income, 41.0f);
    EXPECT_EQ(credit.salary, 0.5f);
    EXPECT_EQ(credit.amount, 40.5);
    EXPECT_EQ(data_.Money(), 140.5);
    EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::RefreshDataUI});

    // Salaries above income take money away; the cap does not apply. (A full garage on a high
    // wage: a stored count above the places of work reads as the places.)
    std::vector<BuildingData> rooms = data_.GetAllBuildingData();
    ASSERT_EQ(rooms[0].ID, "火警车库");
    rooms[0].Salary = 20;
    SetTables(rooms, data_.GetAllEquipmentData());
    B("火警车库").SetEmployeeCount(6);
    data_.SetMoney(6000);
    credit = InComeManager::CreditHalfMinute();
    EXPECT_LT(credit.amount, 0);
    EXPECT_EQ(data_.Money(), 6000 + credit.amount);
}

}  // namespace
}  // namespace economy_test
