// The console's rank and bonus commands from the start without the tutorial: prestige info with
// its bonuses and requirements, promote as the panel's button, the bonus view, taps on the
// HUD's bonus buttons and on the bonus character.
#include <gtest/gtest.h>

#include "tests/apps/console/ConsoleFixture.h"

namespace {

// Sends JSON console commands and checks the answers, with SetUp booting the game with seed 7 for
// each test. The helpers each send one command. A test moves the game on by writing stored
// counters or by advancing time, then asks again, because an answer is a snapshot that later
// changes don't touch. A promotion or tap the game turns down still comes back through Ok, with
// done false and a reason, while Fails covers commands that are rejected outright.
class RankBonusCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 7); }
    json Advance(double s) { return Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Bonus() { return Ok({{"cmd", "bonus"}}); }
    json Info() { return Ok({{"cmd", "prestige"}, {"op", "info"}}); }
    void SetInt(const char* key, int v) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", "int"}, {"value", v}});
    }
    double Money() { return Ok({{"cmd", "state"}})["money"].get<double>(); }
};

TEST_F(RankBonusCommandsTest, InfoListsTheRanksBonusesAndRequirementsAsTheBadgeMeasuresThem) {
    json info = Info();
    EXPECT_EQ(info["prestige"], 1);
    EXPECT_EQ(info["addOffline"], 0);
    EXPECT_EQ(info["increase"], 0);
    EXPECT_EQ(info["call"], 2);
    ASSERT_EQ(info["requirements"].size(), 3u);
    EXPECT_EQ(info["requirements"][0]["type"], "FacilityScore");
    EXPECT_EQ(info["requirements"][2]["type"], "EventCountReq");
    EXPECT_EQ(info["requirements"][2]["target"], 12);
    // Five reports of the twelve needed show as progress but leave the requirement incomplete,
    // which is enough to keep requirementsMet false.
    SetInt("EventCount", 5);
    info = Info();
    EXPECT_EQ(info["requirements"][2]["current"], 5);
    EXPECT_EQ(info["requirements"][2]["complete"], false);
    EXPECT_EQ(info["requirementsMet"], false);
}

TEST_F(RankBonusCommandsTest, PromoteIsThePanelsButton) {
    json refused = Ok({{"cmd", "prestige"}, {"op", "promote"}});
    EXPECT_EQ(refused["done"], false);
    EXPECT_EQ(refused["reason"], "requirements");
    EXPECT_EQ(refused["prestige"], 1);
    EXPECT_EQ(refused["opened"], json::array());

    // Meet rank 1: a whole station, two tasks handed in, twelve incident reports.
    Ok({{"cmd", "station.full"}});
    for (const char* task : {"TaskIDtask_1", "TaskIDtask_2"})
        Ok({{"cmd", "pref.set"}, {"key", task}, {"type", "bool"}, {"value", true}});
    SetInt("EventCount", 12);
    // A non-zero start value gives the check after the promotion something to detect: a counter
    // that was already 0 would pass without being reset.
    SetInt("OrderCount", 3);
    ASSERT_EQ(Info()["requirementsMet"], true);
    json done = Ok({{"cmd", "prestige"}, {"op", "promote"}});
    EXPECT_EQ(done["done"], true);
    EXPECT_EQ(done["prestige"], 2);
    EXPECT_EQ(done["area"], "板块2");
    EXPECT_EQ(done["opened"], json::array({"UINewArea"}));
    // The counters stood at 12 and 3 before the promotion, so the zeros show that progress does
    // not carry over to rank 2.
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "EventCount"}, {"type", "int"}})["value"], 0);
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "OrderCount"}, {"type", "int"}})["value"], 0);

    // The top rank comes from the promotion's own answer, so the test holds whatever the number of
    // ranks. Both counters are 0 here, yet the reason is maxRank and not requirements.
    SetInt("PrestigeLevel", done["maxPrestige"].get<int>());
    json last = Ok({{"cmd", "prestige"}, {"op", "promote"}});
    EXPECT_EQ(last["done"], false);
    EXPECT_EQ(last["reason"], "maxRank");
}

TEST_F(RankBonusCommandsTest, TheBonusViewFollowsEachButtonsCycle) {
    json b = Bonus();
    for (const char* kind : {"Govt", "PoliceReward", "Diamond", "SpeedUp"}) {
        EXPECT_EQ(b["kinds"][kind]["state"], "cooling") << kind;
        EXPECT_EQ(b["kinds"][kind]["inView"], false) << kind;
    }
    // Income has no cycle: its state is null and it is in view from the start, unlike the four
    // kinds above.
    EXPECT_TRUE(b["kinds"]["Income"]["state"].is_null());
    EXPECT_EQ(b["kinds"]["Income"]["inView"], true);
    EXPECT_EQ(b["copperMan"]["state"], "cooling");
    // The first wait is only known to lie above 30 and up to 40 seconds, so the test keeps the
    // reported value and advances by it below.
    const double left = b["kinds"]["Govt"]["left"].get<double>();
    EXPECT_GT(left, 30);
    EXPECT_LE(left, 40);

    // Out of view, a tap does nothing (and a click is refused).
    json tap = Ok({{"cmd", "bonus.tap"}, {"type", "Govt"}});
    EXPECT_EQ(tap["done"], false);
    EXPECT_EQ(tap["reason"], "outOfView");
    Fails({{"cmd", "ui.click"}, {"panel", "UIMain"}, {"widget", "btnGovt"}});
    // A type the command does not accept fails as a command, whereas a known button out of view
    // answers with done false.
    Fails({{"cmd", "bonus.tap"}, {"type", "Gold"}});

    Advance(left + 0.5);
    b = Bonus();
    EXPECT_EQ(b["kinds"]["Govt"]["state"], "showing");
    EXPECT_EQ(b["kinds"]["Govt"]["inView"], true);
    EXPECT_EQ(b["kinds"]["Govt"]["text"], "00:29");
    tap = Ok({{"cmd", "bonus.tap"}, {"type", "Govt"}});
    EXPECT_EQ(tap["done"], true);
    EXPECT_EQ(tap["opened"], json::array({"UIGovtSubsidies"}));
    Advance(0.5);
    Ok({{"cmd", "ui.click"}, {"panel", "UIGovtSubsidies"}, {"widget", "btnNo"}});
    Advance(0.5);
    b = Bonus();
    EXPECT_EQ(b["kinds"]["Govt"]["state"], "cooling");
    // The new wait starts at the panel's btnNo: 40 s less the 0.5 s advanced since that click is
    // 39.5. Counted from the tap, a full second would be gone and 39.0 would fall outside the
    // tolerance.
    EXPECT_NEAR(b["kinds"]["Govt"]["left"].get<double>(), 39.5, 0.1);
}

TEST_F(RankBonusCommandsTest, TheCharacterPaysEachTapASecondLater) {
    json tap = Ok({{"cmd", "copperman.tap"}});
    EXPECT_EQ(tap["done"], false);
    EXPECT_EQ(tap["reason"], "hidden");
    Advance(Bonus()["copperMan"]["left"].get<double>() + 0.1);
    json b = Bonus();
    ASSERT_EQ(b["copperMan"]["state"], "visible");
    EXPECT_EQ(b["copperMan"]["adBadge"], true);
    EXPECT_EQ(b["copperMan"]["anim"], "stand");
    // Read before the tap, since the payment is compared with this balance once the delay has run.
    const double money = Money();
    tap = Ok({{"cmd", "copperman.tap"}});
    EXPECT_EQ(tap["done"], true);
    EXPECT_EQ(tap["clickTimer"], 1);
    ASSERT_EQ(tap["log"].size(), 1u);  // the advert the first tap of a later appearance needs
    EXPECT_EQ(tap["log"][0], "请求播放激励广告<color=yellow>JL_CopperMan</color>");
    const double amount = tap["amount"].get<double>();
    EXPECT_GT(amount, 0);
    b = Bonus();
    EXPECT_EQ(b["copperMan"]["anim"], "dianji");
    EXPECT_EQ(b["copperMan"]["adBadge"], false);
    // Just past the one-second delay. The balance must then match to 1e-6, so any other income in
    // this span would fail the check.
    Advance(1.05);
    EXPECT_NEAR(Money(), money + amount, 1e-6);
    EXPECT_EQ(Bonus()["copperMan"]["anim"], "stand");
}

}  // namespace
