// Staff cards' stored state, fragments, assignment and lookups; research levels and values.
#include <gtest/gtest.h>

#include "game/economy/ResearchManager.h"
#include "game/economy/StaffManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

class StaffDataTest : public EconomyFixture {};

TEST_F(StaffDataTest, FragmentsUnlockACardAndTheRestStayTowardsTheNextLevel) {
    const StaffData& card = S("staff_1");  // Patches 10, 20, 30
    card.AddPatch(4);
    EXPECT_EQ(card.CurLevel(), 0);
    EXPECT_EQ(card.CurBuffValue(), 0);  // not owned: no bonus
    card.AddPatch(9);
    EXPECT_EQ(card.CurLevel(), 1);
    EXPECT_EQ(card.CurPatch(), 3);
    EXPECT_EQ(card.CumulativePatch(), 13);
    EXPECT_EQ(card.CurNeedPatch(), 20);
    EXPECT_EQ(card.CurPrice(), 5);
    EXPECT_EQ(card.CurBuffValue(), 25);
    // An owned card never rises by fragments alone.
    card.AddPatch(40);
    EXPECT_EQ(card.CurLevel(), 1);
    EXPECT_EQ(card.CurPatch(), 43);
    EXPECT_EQ(EventIds(), (std::vector<EventID>(3, EventID::RefreshStaffUI)));

    save_.SetDouble("Diamond", 20);
    ASSERT_TRUE(actions::LevelUpStaff(card).Execute().done);
    EXPECT_EQ(card.CurLevel(), 2);
    EXPECT_EQ(card.CurPatch(), 23);
    EXPECT_EQ(data_.Diamond(), 15);
    EXPECT_FALSE(card.IsFullPatch());
    card.AddPatch(7);
    EXPECT_TRUE(card.IsFullPatch());  // 60 received of 60
    card.SetCurLevel(3);
    EXPECT_TRUE(card.IsMaxLevel());
    EXPECT_EQ(card.CurNeedPatch(), 0);
    // Two bonus entries for three levels: the stored level is clamped with a warning.
    engine::log::Capture log;
    EXPECT_EQ(card.CurBuffValue(), 30);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "staff_1 DefaValue"));
}

TEST_F(StaffDataTest, ARoomHoldsOneCardAndACardWorksInOneRoom) {
    for (const char* id : {"staff_1", "staff_2", "staff_3"}) S(id).SetCurLevel(1);
    Assign(S("staff_1"), "火警车库");
    EXPECT_EQ(S("staff_1").WorkBuildingId(), "火警车库");
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].id, EventID::RefreshWorkStaff);
    EXPECT_EQ(events_[0].args.at(0).AsRow(), &S("staff_1"));
    EXPECT_EQ(events_[1].id, EventID::RefreshDataUI);

    // Moving it leaves the garage without a card.
    Assign(S("staff_1"), "接线区域");
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId("火警车库"), nullptr);
    // Another card takes the dispatch room; the first one is sent away.
    Assign(S("staff_2"), "接线区域");
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId("接线区域"), &S("staff_2"));
    EXPECT_EQ(S("staff_1").WorkBuildingId(), "");
    Unassign(S("staff_2"));
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId("接线区域"), nullptr);
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId(""), nullptr);
}

// The staff tab lists only the owned cards that may work in the room: anything else is a request
// no button makes, and changes nothing.
TEST_F(StaffDataTest, AssignmentsNoTabOffersAreInvalid) {
    S("staff_2").SetCurLevel(1);
    struct Case {
        const char* card;
        const char* room;
        const char* error;
    };
    const Case cases[] = {
        {"staff_1", "接线区域", "\"staff_1\" is not owned"},
        {"staff_2", "火警车库", "\"staff_2\" cannot work in \"火警车库\""},
        {"staff_2", "禁闭室", "unknown building \"禁闭室\""},
    };
    for (const Case& c : cases) {
        const actions::Result r = actions::AssignStaff(S(c.card), c.room).Execute();
        EXPECT_TRUE(r.check.Invalid()) << c.card << " " << c.room;
        EXPECT_EQ(r.check.error, c.error);
        EXPECT_FALSE(r.done);
        EXPECT_EQ(S(c.card).WorkBuildingId(), "");
    }
    const actions::Result nowhere = actions::UnassignStaff(S("staff_2")).Execute();
    EXPECT_EQ(nowhere.check.error, "\"staff_2\" works nowhere");
    EXPECT_TRUE(events_.empty());
}

TEST_F(StaffDataTest, LookupsListOwnedCardsByRoomAndRarity) {
    EXPECT_FALSE(StaffManager::HasStaff("接线区域"));
    S("staff_2").SetCurLevel(1);
    S("staff_3").SetCurLevel(2);
    EXPECT_TRUE(StaffManager::HasStaff("接线区域"));
    EXPECT_EQ(StaffManager::GetUnlockedStaff("接线区域"),
              std::vector<const StaffData*>{&S("staff_2")});
    EXPECT_EQ(StaffManager::GetUnlockedStaff("火警车库"),
              std::vector<const StaffData*>{&S("staff_3")});
    EXPECT_EQ(StaffManager::GetAllUnlockStaffDatas().size(), 2u);
    EXPECT_EQ(StaffManager::GetStaffDatasByRarity(0).size(), 3u);
    EXPECT_TRUE(StaffManager::GetStaffDatasByRarity(4).empty());
}

TEST_F(StaffDataTest, ResearchCountsOnlyOnceDone) {
    const ResearchItemData& item = *data_.GetResearchItemData("接线区域收益1");
    EXPECT_EQ(item.GetValue(), 0);
    EXPECT_EQ(ResearchManager::GetValue("接线区域", "收益1"), 0);
    item.DoLevelUp();
    EXPECT_EQ(item.Level(), 1);
    EXPECT_FALSE(item.InBuilding());
    EXPECT_EQ(ResearchManager::GetValue("接线区域收益1"), 10);
    ASSERT_EQ(events_.size(), 1u);
    EXPECT_EQ(events_[0].id, EventID::RefreshResearchItemUI);
    EXPECT_EQ(events_[0].args.at(0).AsString(), "接线区域收益1");
    // A key no row has reads as never researched, without a warning per formula.
    engine::log::Capture log;
    EXPECT_EQ(ResearchManager::GetValue("大厅", "收益1"), 0);
    EXPECT_EQ(ResearchManager::GetLevel("大厅Rank2"), 0);
    EXPECT_EQ(log.Lines().size(), 0u);

    // The remaining time runs on the device clock.
    item.SetBuildDate(engine::DeviceClock().Now() - 45.5);
    EXPECT_EQ(item.RemainingTime(), 15);
    engine::DeviceClock().Advance(100);
    EXPECT_EQ(item.RemainingTime(), -85);
}

}  // namespace
}  // namespace economy_test
