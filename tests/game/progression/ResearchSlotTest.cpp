// The research slot: starting and finishing through the item panel's actions, the frame finish,
// the restore after a restart, and the group list's order and badges.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/actions/ResearchActions.h"
#include "game/core/SingleInstance.h"
#include "game/economy/ResearchManager.h"
#include "game/ui/TipsManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using V = actions::Check::Verdict;

// Builds one row of the research table. With after given, the item's condition names that item
// with target 1, so it opens once the other has reached level 1.
ResearchItemData SlotItem(std::string id, int study, int price, int duration,
                          std::string after = {}) {
    ResearchItemData r = Research(std::move(id), 10);
    r.StudyID = study;
    r.Price = price;
    r.Duration = duration;
    // The first item of a group names itself with target 0: met whatever happens.
    ConditionData c;
    c.ID = after.empty() ? r.ID : after;
    c.Target = after.empty() ? 0 : 1;
    r.Condition = {c};
    r.BuildingID.ID = study == 1 ? "接线区域" : "火警车库";
    return r;
}

class ResearchSlotTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // The tests count on these prices and durations: item 1 costs 100 and takes 300 s, item 2
        // costs 200 and waits for item 1, and the fire garage's item costs 50 and takes 120 s.
        data_.ResearchItemTable().Assign(
            {SlotItem("接线区域收益1", 1, 100, 300),
             SlotItem("接线区域收益2", 1, 200, 600, "接线区域收益1"),
             SlotItem("火警车库效率1", 2, 50, 120),
             // Not in the shipped table: free to start and to finish.
             SlotItem(std::string(ResearchManager::kFreeItem), 2, 999, 300)},
            &EnumTableOf(ResearchItemID{}));
        GameEntry::Slots().Research = CreateManager<ResearchManager>(scene_);
        // Covers the price of any single row, so a start fails for lack of money only where a test
        // lowers this.
        save_.SetDouble("Money", 1000);
    }
    ResearchManager& Slot() { return *GameEntry::Research(); }
    const ResearchItemData& R(std::string_view id) {
        // The lookup is dereferenced unchecked, so id has to name a row of the table. The
        // reference is to the row itself, which lets tests compare addresses with GetShortestItem.
        return *data_.ResearchItemTable().FindQuiet(id);
    }
    actions::Result Start(std::string_view id) {
        // The action's result passes through Press before the tests look at the dialogs and tips
        // it led to.
        return Press(actions::StartResearch(R(id)).Execute());
    }
    actions::Result Finish(std::string_view id) {
        return Press(actions::FinishResearch(R(id)).Execute());
    }
    // A restart: the slot is rebuilt from the save.
    void Restart() { Slot().OnInstanceInit(); }
};

TEST_F(ResearchSlotTest, StartingChargesThePriceAndASecondStartMeetsTheBusyDialog) {
    const actions::Result first = Start("接线区域收益1");
    ASSERT_TRUE(first.done);
    EXPECT_EQ(data_.Money(), 900);
    EXPECT_TRUE(R("接线区域收益1").InBuilding());
    // Only the device clock moves research time, and this test does not advance it, so the full
    // duration is left.
    EXPECT_EQ(R("接线区域收益1").RemainingTime(), 300);
    EXPECT_EQ(Slot().GetShortestItem(), &R("接线区域收益1"));

    // The item costs 50 and 900 is left, so the occupied slot is the only obstacle. This is a
    // refusal with a dialog, not an invalid request, and it charges nothing.
    const actions::Result busy = Start("火警车库效率1");
    EXPECT_EQ(busy.check.verdict, V::Refused);
    EXPECT_STREQ(busy.check.reason, "busy");
    EXPECT_STREQ(GameEntry::UI()->lastOpened, "UIResearchBusy");
    EXPECT_FALSE(R("火警车库效率1").InBuilding());
    EXPECT_EQ(data_.Money(), 900);
}

TEST_F(ResearchSlotTest, WhatTheBuyButtonRefusesOrNeverOffers) {
    // A null reason means that the verdict comes without one. The only reason used here is money,
    // which is why the loop checks the tip under the same condition.
    struct Case {
        const char* what;
        std::function<void()> setup;
        const char* item;
        V verdict;
        const char* reason;
    };
    // Refused stands for a press that the player can make but not pay for, Invalid for a request
    // that the panel has no button for. The 99 is one short of the price of 100.
    const Case cases[] = {
        {"money short", [this] { save_.SetDouble("Money", 99); }, "接线区域收益1", V::Refused,
         "money"},
        {"prerequisite missing", [] {}, "接线区域收益2", V::Invalid, nullptr},
        {"researched already", [this] { R("接线区域收益1").SetLevel(1); }, "接线区域收益1",
         V::Invalid, nullptr},
        {"under research", [this] { Start("接线区域收益1"); }, "接线区域收益1", V::Invalid,
         nullptr},
        {"room not built", [this] { B("火警车库").SetIsUnlock(false); }, "火警车库效率1",
         V::Invalid, nullptr},
        {"prerequisite met", [this] { R("接线区域收益1").SetLevel(1); }, "接线区域收益2",
         V::Allowed, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs before the balance is read, because the setup of the case under research itself
        // pays 100.
        c.setup();
        const double money = data_.Money();
        const std::uint64_t unMoney = TipsManager::Instance()->UnMoneyCount();
        const actions::Result r = Start(c.item);
        EXPECT_EQ(r.check.verdict, c.verdict);
        if (c.reason) {
            EXPECT_STREQ(r.check.reason, c.reason);
            EXPECT_EQ(TipsManager::Instance()->LastKey(), "金钱不足");
            EXPECT_EQ(TipsManager::Instance()->UnMoneyCount(), unMoney + 1);  // the subsidy
        }
        // The allowed case pays 200 for item 2, so the unchanged balance is expected only from the
        // others.
        if (c.verdict != V::Allowed) {
            EXPECT_EQ(data_.Money(), money);
        }
        // Leave the slot empty for the next case.
        save_.DeleteAll();
        // The money goes back after the wipe, which clears it too. The slot is rebuilt last, since
        // it would otherwise restore research that the save still marks as running.
        save_.SetDouble("Money", 1000);
        Restart();
    }
}

TEST_F(ResearchSlotTest, FinishingCostsADiamondPerStartedMinuteAndOnlyTheItemInTheSlot) {
    ASSERT_TRUE(Start("接线区域收益1").done);
    save_.SetDouble("Diamond", 10);
    // Leaves 61 s, which is one full minute and a started second one, so 2 diamonds. One second
    // later exactly 60 s are left and the cost drops to 1.
    engine::DeviceClock().Advance(300 - 61);
    EXPECT_EQ(ResearchManager::FinishCost(R("接线区域收益1")), 2);
    engine::DeviceClock().Advance(1);
    EXPECT_EQ(ResearchManager::FinishCost(R("接线区域收益1")), 1);

    // The cost is now 1, so an empty balance is refused and the level stays at 0.
    save_.SetDouble("Diamond", 0);
    const actions::Result shortOf = Finish("接线区域收益1");
    EXPECT_STREQ(shortOf.check.reason, "diamond");
    EXPECT_STREQ(GameEntry::UI()->lastOpened, "UIDiamondBonus");
    EXPECT_EQ(R("接线区域收益1").Level(), 0);

    save_.SetDouble("Diamond", 1);
    // Drops the events of the start, so the last one checked below belongs to the finish.
    events_.clear();
    const actions::Result done = Finish("接线区域收益1");
    ASSERT_TRUE(done.done);
    EXPECT_EQ(done.after, 1);
    EXPECT_EQ(data_.Diamond(), 0);
    EXPECT_FALSE(R("接线区域收益1").InBuilding());
    EXPECT_EQ(Slot().GetShortestItem(), nullptr);
    EXPECT_EQ(EventIds().back(), EventID::RefreshDataUI);
    // Nothing left to finish: a second press is no button's request.
    EXPECT_TRUE(Finish("接线区域收益1").check.Invalid());
    // This item was never started. Finishing works only on the item in the slot, not on any row of
    // the table.
    EXPECT_TRUE(Finish("火警车库效率1").check.Invalid());
    EXPECT_EQ(R("接线区域收益1").Level(), 1);
}

// A dialog left open while its item finishes by itself must neither level it twice nor pay
// for a negative time.
TEST_F(ResearchSlotTest, AnItemThatFinishedByItselfCannotBeFinishedAgain) {
    ASSERT_TRUE(Start("火警车库效率1").done);
    save_.SetDouble("Diamond", 5);
    // The clock alone finishes nothing: the item is 380 s overdue but still at level 0 until a
    // frame runs. The cost has to be held at 0 here, or the negative time would give a negative
    // price.
    engine::DeviceClock().Advance(500);
    EXPECT_EQ(ResearchManager::FinishCost(R("火警车库效率1")), 0);  // never below 0
    RunSeconds(0.1);
    EXPECT_EQ(R("火警车库效率1").Level(), 1);
    EXPECT_TRUE(Finish("火警车库效率1").check.Invalid());
    EXPECT_EQ(R("火警车库效率1").Level(), 1);
    // Neither the frame's finish nor the late press takes a diamond.
    EXPECT_EQ(data_.Diamond(), 5);
}

TEST_F(ResearchSlotTest, TheFreeItemCostsNothingToStartOrFinish) {
    // With no money the listed price of 999 could not be paid, and 300 s left would cost any other
    // item 5 diamonds.
    save_.SetDouble("Money", 0);
    ASSERT_TRUE(Start(ResearchManager::kFreeItem).done);
    EXPECT_EQ(data_.Money(), 0);
    ASSERT_TRUE(Finish(ResearchManager::kFreeItem).done);
    EXPECT_EQ(data_.Diamond(), 0);
    EXPECT_EQ(R(ResearchManager::kFreeItem).Level(), 1);
}

TEST_F(ResearchSlotTest, TheFrameFinishesAnItemOnceItsTimeHasRunOut) {
    ASSERT_TRUE(Start("火警车库效率1").done);
    // One second short of the 120, so the frames that follow must leave the item alone.
    engine::DeviceClock().Advance(119);
    RunSeconds(0.1);
    EXPECT_EQ(R("火警车库效率1").Level(), 0);
    engine::DeviceClock().Advance(1);
    events_.clear();
    RunSeconds(0.1);
    EXPECT_EQ(R("火警车库效率1").Level(), 1);
    EXPECT_FALSE(R("火警车库效率1").InBuilding());
    EXPECT_FALSE(Slot().IsBusy());
    // The whole list is compared, so the order counts: the item's own refresh first, then the
    // general one, and each just once.
    EXPECT_EQ(EventIds(),
              (std::vector<EventID>{EventID::RefreshResearchItemUI, EventID::RefreshDataUI}));
    RunSeconds(0.5);
    EXPECT_EQ(R("火警车库效率1").Level(), 1);  // once
}

TEST_F(ResearchSlotTest, AClockSetBackNeverMakesTheResearchLonger) {
    ASSERT_TRUE(Start("接线区域收益1").done);
    // An hour back makes the elapsed time negative. Unclamped, 3900 s would be left at a cost of
    // 65 diamonds. The remaining time is held at the full 300 s, which costs 300 / 60 = 5.
    engine::DeviceClock().SetManual(engine::DeviceClock().Now() - 3600);
    EXPECT_EQ(R("接线区域收益1").RemainingTime(), 300);
    EXPECT_EQ(ResearchManager::FinishCost(R("接线区域收益1")), 5);
}

TEST_F(ResearchSlotTest, ARestartPutsTheSavedResearchBackWithItsStart) {
    ASSERT_TRUE(Start("接线区域收益1").done);
    // The restore must keep the saved start: 300 - 100 = 200 s are left, where a fresh start would
    // show 300 again.
    engine::DeviceClock().Advance(100);
    Restart();
    EXPECT_EQ(Slot().GetShortestItem(), &R("接线区域收益1"));
    EXPECT_EQ(R("接线区域收益1").RemainingTime(), 200);
    // Closed past its end: finished on the first frame.
    engine::DeviceClock().Advance(1000);
    // By now 1100 s have passed since the start, so the restored item is 800 s overdue. The
    // restore puts it back in the slot and the frame levels it.
    Restart();
    RunSeconds(0.1);
    EXPECT_EQ(R("接线区域收益1").Level(), 1);
    EXPECT_FALSE(Slot().IsBusy());
}

TEST_F(ResearchSlotTest, ASavedResearchWithoutAStartRunsFromTheRestoreAndASecondOneStops) {
    R("接线区域收益1").SetInBuilding(true);  // no "BuildDate"
    R("火警车库效率1").SetInBuilding(true);  // a second one: never written by the game
    // Has to be in place before the restart, because the warning is written during the restore.
    engine::log::Capture log;
    Restart();
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "火警车库效率1"));
    // The slot holds one item, so the restore keeps the first and clears the mark of the second,
    // which then no longer counts as under research.
    EXPECT_FALSE(R("火警车库效率1").InBuilding());
    // The restore sets the missing start to the current time, so the whole duration runs from
    // here: after 299 s one second is left.
    EXPECT_TRUE(R("接线区域收益1").HasBuildDate());
    engine::DeviceClock().Advance(299);
    EXPECT_EQ(R("接线区域收益1").RemainingTime(), 1);
    engine::DeviceClock().Advance(1);
    RunSeconds(0.1);
    EXPECT_EQ(R("接线区域收益1").Level(), 1);
}

// The group's ID and the condition's ID are the same room. The string is copied first and moved
// last, since a moved-from string no longer holds a known value.
ResearchUIData SlotGroup(std::string room, int study) {
    ResearchUIData g;
    g.ID = room;
    g.StudyID = study;
    g.Conditions.ID = std::move(room);
    return g;
}

// The group list: built rooms first in ascending StudyID, then the rooms still to build in
// descending StudyID; the badge follows the last ready item in table order.
TEST_F(ResearchSlotTest, GroupListOrderAndBadges) {
    BuildingData lobby = Room("大厅", {});
    BuildingData yard = Room("修车位", {});
    yard.Built = false;
    BuildingData cells = Room("警察车库", {});
    cells.Built = false;
    // The built rooms have StudyID 1, 2 and 14, the others 6 and 12. The lists mix them, so the
    // expected order can only come from sorting: 1, 2, 14 and then 12, 6.
    SetTables({B("火警车库"), B("接线区域"), lobby, yard, cells}, {});
    data_.ResearchUITable().Assign(
        {SlotGroup("接线区域", 1), SlotGroup("修车位", 6), SlotGroup("火警车库", 2),
         SlotGroup("大厅", 14), SlotGroup("警察车库", 12)},
        &EnumTableOf(ResearchUIID{}));
    std::vector<std::string> order;
    for (const ResearchUIData* g : ResearchManager::GroupsInListOrder()) order.push_back(g->ID);
    EXPECT_EQ(order,
              (std::vector<std::string>{"接线区域", "火警车库", "大厅", "警察车库", "修车位"}));

    struct Case {
        const char* what;
        std::function<void()> setup;
        const char* group;
        bool badge;
    };
    // The badge compares the money with the price of one item, not with the cheapest ready one.
    // After item 1 is researched, 150 would have covered its 100 but not the 200 of item 2.
    const Case cases[] = {
        // Group 1: item 1 ready (100), item 2 locked behind it.
        {"ready and covered", [] {}, "接线区域", true},
        {"ready, not covered", [this] { save_.SetDouble("Money", 99); }, "接线区域", false},
        // Item 1 researched: item 2 (200) is the last ready one and decides.
        {"the next one decides",
         [this] {
             R("接线区域收益1").SetLevel(1);
             save_.SetDouble("Money", 150);
         },
         "接线区域", false},
        {"nothing ready",
         [this] {
             R("接线区域收益1").SetLevel(1);
             R("接线区域收益2").SetLevel(1);
         },
         "接线区域", false},
        // Group 2: 效率1 (50) then the free item (999 listed, free): the free one decides.
        {"the last ready item is free", [this] { save_.SetDouble("Money", 0); }, "火警车库", true},
        {"a room not built shows no badge", [] {}, "修车位", false},
    };
    for (const Case& c : cases) {
        // No case starts any research, so wiping the save is enough and the slot need not be
        // rebuilt. The money is set before the setup, which may lower it.
        save_.DeleteAll();
        save_.SetDouble("Money", 1000);
        c.setup();
        const ResearchUIData* g = data_.ResearchUITable().FindQuiet(c.group);
        EXPECT_EQ(ResearchManager::GroupBadge(*g), c.badge) << c.what;
    }
}

}  // namespace
}  // namespace economy_test
