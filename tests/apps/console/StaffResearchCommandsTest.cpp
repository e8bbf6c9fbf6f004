// The staff and research commands on the shipped tables, from the start without the tutorial:
// the card page's level-up, the staff tab's assignment, the research slot through the item
// panel's buttons, and what each action opened.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "apps/console/ConsoleFixture.h"
#include "engine/time/LocalClock.h"

using nlohmann::json;

namespace {

// Given to Boot and again to the relaunch helper, so both launches in a test run on one seed.
constexpr std::uint64_t kSeed = 5;

// The tests send JSON commands and read the fields of the reply. Two kinds of refusal are kept
// apart: Ok takes a command that was understood, even when its answer has done false and a reason,
// while Fails expects the console to reject the command outright.
class StaffResearchCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", kSeed); }
    static json Staff(const char* id, const char* op) {
        return {{"cmd", "staff"}, {"id", id}, {"op", op}};
    }
    static json Research(const char* id, const char* op) {
        return {{"cmd", "research"}, {"id", id}, {"op", op}};
    }
    // Writes a stored value straight in, so a test can reach a balance or a level without earning
    // it. The key has to be the exact stored one, such as "StaffLevelstaff_1", a prefix joined to
    // the card's id.
    void Pref(const std::string& key, const char* type, const json& value) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", type}, {"value", value}});
    }
    json AddPatch(const char* id, int count) {
        return Ok({{"cmd", "staff"}, {"id", id}, {"op", "addPatch"}, {"count", count}});
    }
    // Lets the frame flush the save, then quits and launches again `seconds` later.
    void QuitAndRelaunchAfter(double seconds) {
        Ok({{"cmd", "advance"}, {"seconds", 0.2}});
        // The clock is read after the flush and moved on by the given seconds, so the new launch
        // sees that time as gone without the test waiting for it.
        Relaunch(kSeed, engine::DeviceClock().Now() + seconds);
    }
};

TEST_F(StaffResearchCommandsTest, CardsAreListedOwnedByFragmentsAndLevelledOnTheirPage) {
    json list = Ok({{"cmd", "staff"}, {"op", "list"}});
    // Asserted rather than expected, because the next check indexes into the list.
    ASSERT_EQ(list["cards"].size(), 12u);
    EXPECT_EQ(list["cards"][0]["id"], "staff_1");
    // The list operation takes no id, and adding one gets the command rejected.
    Fails({{"cmd", "staff"}, {"op", "list"}, {"id", "staff_1"}});

    // staff_1: Patches 10, 10, 15, …; Prices 10, 14, …
    json none = Ok(Staff("staff_1", "info"));
    // Level 0 is a card not owned yet. It already has a fragment need, but price and strength stay
    // null until it is owned.
    EXPECT_EQ(none["level"], 0);
    EXPECT_EQ(none["needPatch"], 10);
    EXPECT_TRUE(none["price"].is_null());
    EXPECT_TRUE(none["strength"].is_null());
    EXPECT_EQ(none["rarity"], 1);
    EXPECT_EQ(none["maxLevel"], 10);
    EXPECT_EQ(none["buildings"], json::array({"接线区域", "大厅"}));
    Fails(Staff("staff_1", "levelUp"));  // not owned: its page never opens

    // Thirteen fragments against a need of ten: the card becomes owned at level 1 and 13 - 10 = 3
    // remain.
    json owned = AddPatch("staff_1", 13);
    EXPECT_EQ(owned["level"], 1);
    EXPECT_EQ(owned["fragments"], 3);  // the excess stays
    EXPECT_EQ(owned["price"], 10);
    EXPECT_EQ(owned["strength"], 6.0);

    // Diamonds are tested first; the page sends the player to the diamond bonus panel.
    json poor = Ok(Staff("staff_1", "levelUp"));
    // The card holds 3 of the 10 fragments it needs, so both costs are short here and the reason
    // shows which one is tested first.
    EXPECT_FALSE(poor["done"].get<bool>());
    EXPECT_EQ(poor["reason"], "diamond");
    EXPECT_EQ(poor["opened"], json::array({"UIDiamondBonus"}));
    Ok({{"cmd", "ui.close"}, {"panel", "UIDiamondBonus"}});

    // A hundred diamonds cover the price of 10, which leaves the fragments, still 3 of 10, as the
    // one shortage. That refusal opens no panel.
    Pref("Diamond", "double", 100);
    json fragments = Ok(Staff("staff_1", "levelUp"));
    EXPECT_EQ(fragments["reason"], "patch");
    EXPECT_EQ(fragments["opened"], json::array());
    EXPECT_FALSE(fragments["canUpgrade"].get<bool>());

    // 3 + 7 = 10 meets the need exactly, so canUpgrade turns true. The level-up then uses up the
    // ten fragments and takes 10 of the 100 diamonds.
    AddPatch("staff_1", 7);
    EXPECT_TRUE(Ok(Staff("staff_1", "info"))["canUpgrade"].get<bool>());
    json up = Ok(Staff("staff_1", "levelUp"));
    EXPECT_TRUE(up["done"].get<bool>());
    EXPECT_EQ(up["level"], 2);
    EXPECT_EQ(up["fragments"], 0);
    EXPECT_EQ(Ok({{"cmd", "state"}})["diamond"], 90.0);

    // At the top: no price, no fragments needed, no button.
    Pref("StaffLevelstaff_1", "int", 10);
    json top = Ok(Staff("staff_1", "info"));
    EXPECT_TRUE(top["price"].is_null());
    EXPECT_TRUE(top["needPatch"].is_null());
    EXPECT_FALSE(top["canUpgrade"].get<bool>());
    // At the top level the command is rejected outright, as for a card not owned, and not answered
    // with a reason.
    Fails(Staff("staff_1", "levelUp"));
}

TEST_F(StaffResearchCommandsTest,
       AnAssignedCardChangesItsRoomsFiguresUntilUnassignedAndARestartKeepsIt) {
    // staff_9 (owned from the start) lowers the garage's equipment prices.
    const json stall = {{"cmd", "equipment"}, {"id", "火警车库_2"}, {"op", "info"}};
    // The price with nobody assigned is the yardstick for the rest of the test: it must drop with
    // the card in place and return to exactly this value afterwards.
    const double price = Ok(stall)["unlockPrice"].get<double>();
    json assigned =
        Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "assign"}, {"building", "火警车库"}});
    EXPECT_TRUE(assigned["done"].get<bool>());
    EXPECT_EQ(assigned["building"], "火警车库");
    EXPECT_EQ(assigned["opened"], json::array());
    EXPECT_LT(Ok(stall)["unlockPrice"].get<double>(), price);

    QuitAndRelaunchAfter(1);
    // The saved room and its effect are checked apart. An assignment that was restored but did not
    // reach the price calculation would pass here and fail on the next line.
    EXPECT_EQ(Ok(Staff("staff_9", "info"))["building"], "火警车库");
    EXPECT_LT(Ok(stall)["unlockPrice"].get<double>(), price);

    json off = Ok({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "assign"}, {"building", ""}});
    EXPECT_TRUE(off["done"].get<bool>());
    EXPECT_TRUE(off["building"].is_null());
    EXPECT_EQ(Ok(stall)["unlockPrice"].get<double>(), price);
    // The card is in no room by now, so taking it off a second time is rejected.
    Fails({{"cmd", "staff"}, {"id", "staff_9"}, {"op", "assign"}, {"building", ""}});
}

TEST_F(StaffResearchCommandsTest, StartingFinishingAndTheBusyDialog) {
    // 接线区域收益1: 120 s for 253.
    Pref("Money", "double", 1000);
    // 1000 covers the price of 253 and leaves 747. The clock has not been moved since the start,
    // so the whole 120 seconds remain.
    json started = Ok(Research("接线区域收益1", "start"));
    EXPECT_TRUE(started["done"].get<bool>());
    EXPECT_EQ(started["state"], "researching");
    EXPECT_EQ(started["remaining"], 120);
    EXPECT_EQ(Ok({{"cmd", "state"}})["money"], 1000.0 - 253);
    EXPECT_EQ(Ok({{"cmd", "research"}, {"op", "slot"}})["item"], "接线区域收益1");
    Fails({{"cmd", "research"}, {"op", "slot"}, {"id", "接线区域收益1"}});
    Fails(Research("接线区域收益1", "start"));  // running already

    // The slot holds one research at a time. A second start is answered with "busy", and the item
    // asked for must stay "ready".
    json busy = Ok(Research("火警车库收益1", "start"));
    EXPECT_FALSE(busy["done"].get<bool>());
    EXPECT_EQ(busy["reason"], "busy");
    EXPECT_EQ(busy["opened"], json::array({"UIResearchBusy"}));
    EXPECT_EQ(Ok(Research("火警车库收益1", "info"))["state"], "ready");

    // 120 - 59 = 61 seconds left cost two diamonds, and one second later 60 cost one: a started
    // minute counts as a whole one. The two readings sit on either side of that step.
    engine::DeviceClock().Advance(59);
    EXPECT_EQ(Ok(Research("接线区域收益1", "info"))["diamondCost"], 2);  // 61 s left
    json poor = Ok(Research("接线区域收益1", "finish"));
    EXPECT_EQ(poor["reason"], "diamond");
    EXPECT_EQ(poor["opened"], json::array({"UIDiamondBonus"}));
    engine::DeviceClock().Advance(1);
    EXPECT_EQ(Ok(Research("接线区域收益1", "info"))["diamondCost"], 1);  // 60 s left
    // Exactly the one diamond that 60 seconds cost, so the balance must end at zero.
    Pref("Diamond", "double", 1);
    json finished = Ok(Research("接线区域收益1", "finish"));
    EXPECT_TRUE(finished["done"].get<bool>());
    EXPECT_EQ(finished["state"], "researched");
    EXPECT_EQ(finished["level"], 1);
    EXPECT_EQ(Ok({{"cmd", "state"}})["diamond"], 0.0);
    EXPECT_TRUE(Ok({{"cmd", "research"}, {"op", "slot"}})["item"].is_null());
    Fails(Research("接线区域收益1", "start"));   // researched
    Fails(Research("接线区域收益1", "finish"));  // nothing under research

    // Money short: the tip and the subsidy.
    Pref("Money", "double", 0);
    // The slot was emptied by the finish above, so a busy answer cannot hide the money one.
    json broke = Ok(Research("火警车库收益1", "start"));
    EXPECT_EQ(broke["reason"], "money");
    EXPECT_EQ(broke["tipKey"], "金钱不足");
    EXPECT_EQ(broke["opened"], json::array({"UIGovtSubsidies"}));
    // Locked behind its prerequisite.
    json locked = Ok(Research("接线区域效率2", "info"));
    EXPECT_EQ(locked["state"], "locked");
    EXPECT_FALSE(locked["prerequisite"]["met"].get<bool>());
    // A locked item is rejected outright, unlike a lack of money, which gets an answer with a
    // reason.
    Fails(Research("接线区域效率2", "start"));
}

TEST_F(StaffResearchCommandsTest, AResearchRunningWhileTheGameIsClosedIsDoneOnTheFirstFrame) {
    Pref("Money", "double", 1000);
    // Asks again on every call, so the same query serves before the research and after the
    // relaunch.
    const auto income = [this] {
        return Ok({{"cmd", "income"}})["rooms"]["接线区域"]["income"].get<double>();
    };
    const double before = income();
    ASSERT_TRUE(Ok(Research("接线区域收益1", "start"))["done"].get<bool>());
    QuitAndRelaunchAfter(30);
    json still = Ok(Research("接线区域收益1", "info"));
    EXPECT_EQ(still["state"], "researching");
    // 120 - 30 = 90. The check is "at most" because the short advance before quitting may count as
    // well.
    EXPECT_LE(still["remaining"].get<int>(), 90);

    QuitAndRelaunchAfter(200);
    // No advance is sent between the launch and this query, so the research has to be completed by
    // the launch itself. The 200 seconds away are more than the 90 that were left.
    json done = Ok(Research("接线区域收益1", "info"));
    EXPECT_EQ(done["state"], "researched");
    EXPECT_GT(done["value"].get<double>(), 0);
    EXPECT_GT(income(), before);
}

TEST_F(StaffResearchCommandsTest, ARankResearchLetsTheRoomRankUp) {
    json rows = Ok({{"cmd", "row"}, {"table", "Building"}, {"id", "警察审讯室"}})["row"];
    for (const auto& key : rows["Equipments"]) {
        json e = Ok({{"cmd", "equipment"}, {"id", key}, {"op", "info"}});
        // Equipment that needs a higher rank, or has cost type 2, is left as it is. The rest is
        // unlocked and set to its top level, so that the missing research is what stops the
        // upgrade.
        if (e["unlockRank"].get<int>() > 1 || e["costType"].get<int>() == 2) continue;
        const std::string k = key.get<std::string>();
        Pref(k + "IsUnlock", "bool", true);
        Pref(k + "CurLevel", "int", e["maxLevel"]);
    }
    const json upgrade = {{"cmd", "building"}, {"id", "警察审讯室"}, {"op", "upgrade"}};
    json refused = Ok(upgrade);
    EXPECT_EQ(refused["reason"], "research");
    EXPECT_EQ(refused["opened"], json::array({"UIResearchMain", "UIResearch"}));

    Pref("Money", "double", 1e7);
    ASSERT_TRUE(Ok(Research("警察审讯室Rank2", "start"))["done"].get<bool>());
    // The wait is taken from the item's own duration, so the test holds if the table changes it.
    // The short advance that follows runs a frame after the end time.
    engine::DeviceClock().Advance(Ok(Research("警察审讯室Rank2", "info"))["duration"].get<int>());
    Ok({{"cmd", "advance"}, {"seconds", 0.1}});
    EXPECT_EQ(Ok(Research("警察审讯室Rank2", "info"))["state"], "researched");
    // The same command that was refused for lack of research now goes through.
    json ranked = Ok(upgrade);
    EXPECT_TRUE(ranked["done"].get<bool>());
    EXPECT_EQ(ranked["rank"], 2);
}

TEST_F(StaffResearchCommandsTest, GroupsFollowTheListsOrderWithTheirProgress) {
    json groups = Ok({{"cmd", "research"}, {"op", "groups"}})["groups"];
    // Asserted, because the checks below index up to 13.
    ASSERT_EQ(groups.size(), 14u);
    // Every room is built at this start: ascending group numbers.
    EXPECT_EQ(groups[0]["room"], "接线区域");
    EXPECT_EQ(groups[13]["room"], "大厅");
    // Sets the item's level directly, without money or waiting, so that the group's count can be
    // seen to go from nothing to 1 of 6.
    Ok({{"cmd", "research"}, {"id", "接线区域收益1"}, {"op", "setLevel"}, {"level", 1}});
    groups = Ok({{"cmd", "research"}, {"op", "groups"}})["groups"];
    EXPECT_EQ(groups[0]["researched"], 1);
    EXPECT_EQ(groups[0]["total"], 6);
    EXPECT_TRUE(groups[0]["built"].get<bool>());
    Fails({{"cmd", "research"}, {"op", "groups"}, {"id", "接线区域"}});
    // The id is a valid one, so it is the unknown operation that gets the command rejected.
    Fails({{"cmd", "research"}, {"op", "nothing"}, {"id", "接线区域收益1"}});
}

}  // namespace
