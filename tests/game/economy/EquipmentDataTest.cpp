// Equipment prices, incomes and times, the staff discount, and the unlock and upgrade operations.
#include <gtest/gtest.h>

#include "game/economy/StaffManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using engine::log::Level;

class EquipmentDataTest : public EconomyFixture {};

TEST_F(EquipmentDataTest, UpgradesStepByStepAndRefusesPastTheMaximumOrWithoutMoney) {
    const EquipmentData& desk = E("接线区域接线桌_1");
    ASSERT_TRUE(desk.IsUnlock());
    EXPECT_EQ(desk.MaxLevel(), 3);
    // The first upgrade costs 100, which leaves 400. SetMoney sends no event, so the three events
    // below all come from the upgrade.
    data_.SetMoney(500);
    EXPECT_TRUE(Upgrade(desk).done);
    EXPECT_EQ(desk.CurLevel(), 2);
    EXPECT_EQ(data_.Money(), 400);
    EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::RefreshDataUI, EventID::UpgradeBuild,
                                                EventID::RefreshTaskUI}));
    EXPECT_EQ(events_[1].args.at(0).AsEnum<EquipmentID>(), EquipmentID::DispatchDesk_1);

    // Sets the level directly, free of charge, so the 400 are still there.
    desk.SetCurLevel(3);
    events_.clear();
    // 300 is affordable, but level 3 is the last.
    actions::Result max = actions::UpgradeEquipment(desk).Execute();
    EXPECT_FALSE(max.done);
    EXPECT_STREQ(max.check.reason, "maxLevel");
    // More money would not help at the last level, so no subsidy is offered, unlike the refusal
    // for money below.
    EXPECT_EQ(max.check.alternative, actions::Alternative::None);
    EXPECT_EQ(desk.CurLevel(), 3);
    desk.SetCurLevel(2);
    data_.SetMoney(10);
    actions::Result poor = actions::UpgradeEquipment(desk).Execute();
    EXPECT_FALSE(poor.done);
    EXPECT_STREQ(poor.check.reason, "money");
    EXPECT_EQ(poor.check.alternative, actions::Alternative::Subsidy);
    EXPECT_EQ(desk.CurLevel(), 2);
    EXPECT_EQ(data_.Money(), 10);
    // Neither the two refusals nor the direct setters have sent anything since the list was
    // cleared.
    EXPECT_TRUE(events_.empty());
    // Locked equipment has no level to raise: no button asks for that.
    EXPECT_TRUE(actions::UpgradeEquipment(E("接线区域接线桌_2")).Query().Invalid());
}

TEST_F(EquipmentDataTest, ATypeOnePriceCardDiscountsWhatIsShownTestedAndCharged) {
    const EquipmentData& desk = E("接线区域接线桌_2");
    const EquipmentData& decor = E("接线区域装饰");
    // Exactly the discounted price. The purchase ends at 0 only if the charged price equals the
    // shown one.
    data_.SetMoney(1499);
    EXPECT_EQ(desk.GetUnlockPrice(), 1999);
    EXPECT_FALSE(desk.CanUnlock());

    S("staff_1").SetCurLevel(1);  // 25 %
    Assign(S("staff_1"), "接线区域");
    EXPECT_EQ(desk.GetUnlockPrice(), 1499);   // 1999 × 0.75 = 1499.25, truncated
    EXPECT_EQ(desk.GetUpgradePrice(), 1499);  // a locked equipment shows its unlock price
    EXPECT_TRUE(desk.CanUnlock());
    EXPECT_TRUE(Unlock(desk).done);
    EXPECT_TRUE(desk.IsUnlock());
    EXPECT_EQ(data_.Money(), 0);
    EXPECT_EQ(desk.GetUpgradePrice(), 1499);  // the level-1 upgrade, 1999 as well
    // Diamond prices keep their value.
    EXPECT_EQ(decor.GetUnlockPrice(), 50);
    // The decoration is still locked, so this is its unlock price of 50 and not the first upgrade
    // price of 60.
    EXPECT_EQ(decor.GetUpgradePrice(), 50);

    // The card stays assigned. Its new level counts at once because the discount is worked out
    // when the price is asked for.
    S("staff_1").SetCurLevel(2);  // 30 %: 1999 × 0.7 = 1399.3
    EXPECT_EQ(desk.GetUpgradePrice(), 1399);
    // Taking the card away ends the discount at once.
    Unassign(S("staff_1"));
    EXPECT_EQ(desk.GetUpgradePrice(), 1999);
}

TEST_F(EquipmentDataTest, IncomeVehicleIncomeAndTimeFollowTheLevelsReached) {
    struct Case {
        bool unlocked;
        int level;
        float income, nextIncome, carMoney, carNext, reduce, nextReduce;
    };
    // Current values are sums up to the level, next values are single steps. Desk 2 earns 20, then
    // 20 + 7 = 27, then 27 + 8 = 35.
    const Case cases[] = {
        {false, 1, 0, 20, 0, 2, 0, 5},  // locked: the next step is the first entry
        {true, 1, 20, 7, 2, 3, 5, 1},
        {true, 2, 27, 8, 5, 4, 6, 1},
        {true, 3, 35, 0, 9, 0, 7, 0},  // the maximum adds nothing more
    };
    const EquipmentData& desk = E("接线区域接线桌_2");
    const EquipmentData& stall = E("火警车库_1");
    for (const Case& c : cases) {
        for (const EquipmentData* e : {&desk, &stall}) {
            // Both values are set each time, so no case depends on the one before it.
            e->SetIsUnlock(c.unlocked);
            e->SetCurLevel(c.level);
        }
        SCOPED_TRACE(testing::Message() << "unlocked " << c.unlocked << " level " << c.level);
        EXPECT_EQ(desk.GetIncome(), c.income);
        EXPECT_EQ(desk.GetNextIncome(), c.nextIncome);
        EXPECT_EQ(stall.GetCarMoney(), c.carMoney);
        EXPECT_EQ(stall.GetCarNestMoney(), c.carNext);
        EXPECT_EQ(stall.GetReduceTime(), c.reduce);
        EXPECT_EQ(stall.GetNextReduceTime(), c.nextReduce);
    }
    // Lists a row does not have give nothing rather than a fault.
    desk.SetCurLevel(1);
    engine::log::Capture log;
    EXPECT_EQ(desk.GetCarNestMoney(), 0);
    EXPECT_EQ(desk.GetNextReduceTime(), 0);
    EXPECT_EQ(stall.GetIncome(), 0);
    // A missing list is normal and stays silent, whereas a level outside an existing list logs a
    // warning.
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 0u);
}

TEST_F(EquipmentDataTest, UnlockChargesItsCurrencyAndTellsTheStation) {
    data_.SetMoney(1000);
    // Stall 3 costs 300 and can be bought while stalls 1 and 2 are still locked.
    EXPECT_TRUE(Unlock(E("火警车库_3")).done);
    EXPECT_TRUE(E("火警车库_3").IsUnlock());
    EXPECT_EQ(data_.Money(), 700);
    EXPECT_EQ(EventIds(), (std::vector<EventID>{EventID::RefreshDataUI, EventID::UnlockBuild,
                                                EventID::RefreshTaskUI}));
    EXPECT_EQ(events_[1].args.at(0).AsEnum<EquipmentID>(), EquipmentID::FireGarageSpot_3);
    // The third fire-garage stall opens the employee tutorial.
    EXPECT_TRUE(save_.GetBool("BeginEmployeeGuide"));

    // Data manager and save share this key. The decoration takes 50 of the 80 diamonds and leaves
    // the money alone.
    save_.SetDouble("Diamond", 80);
    EXPECT_TRUE(Unlock(E("接线区域装饰")).done);
    EXPECT_EQ(data_.Diamond(), 30);
    EXPECT_EQ(data_.Money(), 700);

    events_.clear();
    data_.SetMoney(10);
    actions::Result poor = actions::UnlockEquipment(E("火警车库_2")).Execute();
    EXPECT_FALSE(poor.done);
    EXPECT_STREQ(poor.check.reason, "money");
    EXPECT_EQ(poor.check.alternative, actions::Alternative::Subsidy);
    EXPECT_FALSE(E("火警车库_2").IsUnlock());
    EXPECT_TRUE(events_.empty());
    // A refusal writes nothing to the save, not even a false value.
    EXPECT_FALSE(save_.HasKey("火警车库_2IsUnlock"));
    // What is unlocked cannot be bought again: no button asks for that.
    EXPECT_TRUE(actions::UnlockEquipment(E("火警车库_3")).Query().Invalid());
}

TEST_F(EquipmentDataTest, StoredLevelsOutsideTheListsAreClampedWithAWarning) {
    const EquipmentData& desk = E("接线区域接线桌_1");
    // The setter stores 99 as it is; only reading clamps. Level 99 is read as 3, giving the price
    // 300 and the income 10 + 5 + 6.
    desk.SetCurLevel(99);
    engine::log::Capture log;
    EXPECT_EQ(desk.GetUpgradePrice(), 300);
    EXPECT_EQ(desk.GetIncome(), 21);  // every AddInCome entry, no more
    EXPECT_TRUE(log.Contains(Level::Warning, "接线区域接线桌_1 UpgradePrice"));
    EXPECT_TRUE(desk.IsMaxLevel());
    // With this much money, only the level can be the cause of the refusal.
    data_.SetMoney(1e6);
    EXPECT_STREQ(Upgrade(desk).check.reason, "maxLevel");
    // The refused upgrade does not correct the stored level either.
    EXPECT_EQ(desk.CurLevel(), 99);

    // Below the range, the first level counts: price 100 and the default income of 10.
    desk.SetCurLevel(-4);
    EXPECT_EQ(desk.GetUpgradePrice(), 100);
    EXPECT_EQ(desk.GetIncome(), 10);
}

TEST_F(EquipmentDataTest, TheRankGateReadsTheRoomsRank) {
    // A copy to edit: index 0 is stall 1, index 1 is stall 2, and stall 3 keeps its rank of 1.
    std::vector<EquipmentData> equipment = data_.GetAllEquipmentData();
    equipment[0].UnlockRank = 2;
    equipment[1].BuidingID = "大厅";  // a room the tables do not have
    SetTables(data_.GetAllBuildingData(), equipment);
    EXPECT_FALSE(E("火警车库_1").IsUnlockRank());
    // The room's level is the rank compared with UnlockRank, so raising it to 2 opens stall 1.
    B("火警车库").SetCurLevel(2);
    EXPECT_TRUE(E("火警车库_1").IsUnlockRank());
    // Its required rank is only 1, but with no room to read a rank from, the gate stays shut.
    EXPECT_FALSE(E("火警车库_2").IsUnlockRank());
    EXPECT_TRUE(E("火警车库_3").IsUnlockRank());
}

}  // namespace
}  // namespace economy_test
