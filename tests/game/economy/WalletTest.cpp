// The wallet, its cap, the rank and the counters the rank requirements read.
#include <gtest/gtest.h>

#include "game/actions/PrestigeActions.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

class WalletTest : public EconomyFixture {};

// The same sum runs on an empty store, so each value here comes from a default or a table. The
// three chest counts are added up so that one zero covers them all.
TEST_F(WalletTest, AFreshSaveHoldsTheStartingWallet) {
    EXPECT_EQ(data_.Money(), 500);
    EXPECT_EQ(data_.Diamond(), 0);
    EXPECT_EQ(data_.PrestigeLevel(), 1);
    EXPECT_EQ(data_.MoneyLimit(), 5000);
    EXPECT_FALSE(data_.IsFullMoney());
    EXPECT_EQ(data_.MediumChestCount() + data_.HugeChestCount() + data_.MegaChestCount(), 0);
    EXPECT_EQ(store_.Keys().size(), 0u);  // reads never write
}

TEST_F(WalletTest, CappedAdditionsStopAtTheLimitAndUncappedOnesDoNot) {
    // This set must be silent: the list checked after the addition holds one event, and it belongs
    // to AddMoney.
    data_.SetMoney(4500);
    // The second argument decides whether RefreshDataUI is sent, and false as the third applies
    // the limit. Here 4500 + 1000 would be 5500, so the wallet stops at 5000.
    data_.AddMoney(1000, true, false);
    EXPECT_EQ(data_.Money(), 5000);
    EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::RefreshDataUI});
    EXPECT_TRUE(data_.IsFullMoney());

    events_.clear();
    data_.AddMoney(1000, true, false);  // at the cap: nothing at all
    EXPECT_EQ(data_.Money(), 5000);
    EXPECT_TRUE(events_.empty());

    // With the defaults the limit is ignored and the event is sent: 5000 + 1000 gives 6000, above
    // the limit of 5000.
    data_.AddMoney(1000);
    EXPECT_EQ(data_.Money(), 6000);
    events_.clear();
    data_.AddMoney(250, false);
    EXPECT_EQ(data_.Money(), 6250);
    EXPECT_TRUE(events_.empty());
    // The stored text is what the wallet reads back.
    EXPECT_EQ(save_.GetString("Money"), "6250");
}

TEST_F(WalletTest, SpendingHasNoTestOfItsOwn) {
    // The wallet goes below zero: 500 - 600 = -100. A caller must check the price first, because
    // UseMoney does not refuse.
    data_.UseMoney(600);
    EXPECT_EQ(data_.Money(), -100);
    data_.AddDiamond(12.5);
    data_.UseDiamond(2.5);
    EXPECT_EQ(data_.Diamond(), 10);
    // One event each for UseMoney, AddDiamond and UseDiamond.
    EXPECT_EQ(EventIds(), (std::vector<EventID>(3, EventID::RefreshDataUI)));
}

TEST_F(WalletTest, RankingUpOpensTheNewAreaAndTheTutorialsOfThatRank) {
    EXPECT_TRUE(actions::RankUpHeadquarters().Execute().done);
    EXPECT_EQ(data_.PrestigeLevel(), 2);
    EXPECT_TRUE(save_.GetBool("BeginCriminalGuide"));
    EXPECT_FALSE(save_.HasKey("BeginOrderGuide"));
    EXPECT_STREQ(GameEntry::UI()->lastOpened, "UINewArea");
    EXPECT_EQ(EnumKey(DataManager::NewAreaOf(2)), "板块2");
    EXPECT_EQ(EventIds(), std::vector<EventID>{EventID::RefreshDataUI});
    EXPECT_EQ(data_.IncreaseRevenue(), 0.5f);
    EXPECT_EQ(data_.AddOffline(), 3600);

    EXPECT_TRUE(actions::RankUpHeadquarters().Execute().done);
    EXPECT_TRUE(save_.GetBool("BeginOrderGuide"));
    EXPECT_TRUE(data_.IsPrestigeMaxLevel());  // three areas
    // The last rank has nothing above it: no button asks for that.
    const actions::Result last = actions::RankUpHeadquarters().Execute();
    // A refused rank-up still reports the rank it leaves in place, so after stays at 3.
    EXPECT_EQ(last.check.error, "the headquarters is at its last rank");
    EXPECT_EQ(last.after, 3);
    // A rank beyond the table must count as the last one too, so the test is not for equality with
    // 3.
    data_.SetPrestigeLevel(9);
    EXPECT_TRUE(data_.IsPrestigeMaxLevel());
    EXPECT_EQ(DataManager::NewAreaOf(99), MapID::None);
}

TEST_F(WalletTest, TheScoresCountLevelsOfWhatIsOwned) {
    // One desk unlocked by default at level 1; a locked one at level 1 adds nothing.
    EXPECT_EQ(data_.GetEquipmentCount(), 1);
    // The level alone does not count: the garage is at 3 but locked, so the score stays at 1.
    // Unlocking it then gives 1 + 3 = 4.
    E("火警车库_1").SetCurLevel(3);
    EXPECT_EQ(data_.GetEquipmentCount(), 1);
    E("火警车库_1").SetIsUnlock(true);
    EXPECT_EQ(data_.GetEquipmentCount(), 4);

    EXPECT_EQ(data_.GetEmployeeCount(), 0);
    S("staff_1").SetCurLevel(2);
    S("staff_3").SetCurLevel(1);
    // Employees add their levels in the same way, with no unlock call: 2 + 1 = 3.
    EXPECT_EQ(data_.GetEmployeeCount(), 3);

    TaskData task;
    std::vector<TaskData> tasks;
    for (const char* id : {"task_1", "task_2", "task_3"}) {
        task.ID = id;
        tasks.push_back(task);
    }
    data_.TaskTable().Assign(tasks, &EnumTableOf(TaskID{}));
    // A finished task is a flag under "TaskID" plus its id. Two of the three rows have one, so the
    // count is 2.
    save_.SetBool("TaskIDtask_2", true);
    save_.SetBool("TaskIDtask_3", true);
    EXPECT_EQ(data_.TaskCount(), 2);
}

}  // namespace
}  // namespace economy_test
