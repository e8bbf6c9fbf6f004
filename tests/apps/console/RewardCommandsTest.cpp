// The daily and online rewards through the console and the reward panel's buttons, on one save
// relaunched across days with the device clock: the streak, the cycles, the day roll-over in
// play, the online rewards by time played, and the claims no button offers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"

using nlohmann::json;

namespace {

constexpr double kDay = 86400.0;
// 2027-01-15 08:00 on the device's clock.
constexpr double kMorning = 1.8e9;

class RewardCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        dailyRewardPanel_ = true;
        Boot("", 31, kMorning);
        Frames();
    }
    // The reward panel opens a frame after the boot.
    void Frames() { Ok({{"cmd", "advance"}, {"seconds", 0.1}}); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    void Launch(double deviceNow) {
        Relaunch(31, deviceNow);
        Frames();
    }
    json Info() { return Ok({{"cmd", "reward"}, {"op", "info"}}); }
    json Daily(bool doubled = false) {
        return Ask({{"cmd", "reward"}, {"op", "daily"}, {"double", doubled}});
    }
    json Online() { return Ask({{"cmd", "reward"}, {"op", "online"}}); }
    json Popups() { return Ok({{"cmd", "state"}})["popups"]; }
    void SetInt(const char* key, int value) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", "int"}, {"value", value}});
    }
    int GetInt(const char* key) {
        return Ok({{"cmd", "pref.get"}, {"key", key}, {"type", "int"}})["value"];
    }
    double Money() { return Ok({{"cmd", "state"}})["money"]; }
    double Diamond() { return Ok({{"cmd", "state"}})["diamond"]; }
    json Widget(const std::string& path) {
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& p : tree["panels"])
            if (p["name"] == "UIRewardPanel")
                for (const json& w : p["widgets"])
                    if (w["path"] == path) return w;
        return nullptr;
    }
    json Click(const char* widget) {
        json a = Ok({{"cmd", "ui.click"}, {"panel", "UIRewardPanel"}, {"widget", widget}});
        Frames();
        return a;
    }
};

TEST_F(RewardCommandsTest, ThePanelOpensOnADaysFirstLaunchUntilTodaysClaim) {
    EXPECT_EQ(Popups(), json::array({"UIRewardPanel"}));
    // The daily tab, its claim buttons and no count-down.
    EXPECT_TRUE(Widget("DailyPanel")["visible"].get<bool>());
    EXPECT_FALSE(Widget("OnlinePanel")["visible"].get<bool>());
    EXPECT_TRUE(Widget("DailyPanel/Ready/btnClaim")["visible"].get<bool>());
    EXPECT_FALSE(Widget("DailyPanel/HasGet")["visible"].get<bool>());
    // Unclaimed, the same day's next launch opens it again.
    Launch(kMorning + 3600);
    EXPECT_EQ(Popups(), json::array({"UIRewardPanel"}));
    Advance(0.6);  // the pop-in takes the taps once it has run
    const double money = Money();
    const json info = Info();
    ASSERT_EQ(info["daily"]["kind"], "money");
    Click("btnClaim");
    EXPECT_DOUBLE_EQ(Money(), money + info["daily"]["amount"].get<double>());
    // Claimed: the count-down to midnight, two digits each (09:00 and the seconds the boot ran).
    EXPECT_FALSE(Widget("DailyPanel/Ready")["visible"].get<bool>());
    EXPECT_THAT(Widget("DailyPanel/HasGet/txtCd")["text"].get<std::string>(),
                testing::MatchesRegex("14h59m[0-5][0-9]s"));
    Launch(kMorning + 7200);
    EXPECT_EQ(Popups(), json::array());
    Launch(kMorning + kDay);
    EXPECT_EQ(Popups(), json::array({"UIRewardPanel"}));
}

TEST_F(RewardCommandsTest, TheStreakMovesOnAfterAClaimedDayAndPausesOnAMissedOne) {
    json info = Info();
    EXPECT_EQ(info["day"], 1);
    EXPECT_EQ(info["rewardDay"], "2027-01-15");
    ASSERT_TRUE(Daily()["done"].get<bool>());
    // One daily reward a day, doubled or not.
    EXPECT_FALSE(Daily(true)["ok"].get<bool>());
    EXPECT_FALSE(Daily()["ok"].get<bool>());
    Launch(kMorning + kDay);
    info = Info();
    EXPECT_EQ(info["day"], 2);
    EXPECT_FALSE(info["dailyClaimed"].get<bool>());
    // Not claimed on day 2: the next day offers day 2 again.
    Launch(kMorning + 2 * kDay);
    EXPECT_EQ(Info()["day"], 2);
    // The doubled claim pays twice the day's diamonds.
    const double diamonds = Diamond();
    info = Info();
    ASSERT_EQ(info["daily"]["kind"], "diamond");
    const json claim = Daily(true);
    ASSERT_TRUE(claim["done"].get<bool>()) << claim.dump();
    EXPECT_EQ(claim["paid"],
              json::array(
                  {{{"kind", "diamond"}, {"amount", 2 * info["daily"]["amount"].get<double>()}}}));
    EXPECT_DOUBLE_EQ(Diamond(), diamonds + 2 * info["daily"]["amount"].get<double>());
    // A clock set back is not a new day: nothing pays again.
    Launch(kMorning + kDay);
    info = Info();
    EXPECT_EQ(info["day"], 2);
    EXPECT_TRUE(info["dailyClaimed"].get<bool>());
    EXPECT_FALSE(Daily()["ok"].get<bool>());
}

TEST_F(RewardCommandsTest, AfterDaySevenTheNextCycleStartsAtDayOneWithItsOwnRewards) {
    const double firstWeek = Info()["daily"]["amount"];
    SetInt("CurDay", 7);
    for (int d = 1; d <= 6; ++d) SetInt(("daily_" + std::to_string(d)).c_str(), 1);
    Launch(kMorning + 600);
    ASSERT_EQ(Info()["day"], 7);
    ASSERT_TRUE(Daily()["done"].get<bool>());
    Launch(kMorning + kDay);
    const json info = Info();
    EXPECT_EQ(info["day"], 1);
    EXPECT_EQ(info["dayLoop"], 1);
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(GetInt(("daily_" + std::to_string(d)).c_str()), 0);
    // The second cycle pays element 1 of the row (day 1: 15 minutes against 5).
    EXPECT_DOUBLE_EQ(info["daily"]["amount"].get<double>(), firstWeek * 3);
    // Past the list's end the cycle goes back to element 1, stored as 1.
    SetInt("DayLoop", 3);
    EXPECT_DOUBLE_EQ(Info()["daily"]["amount"].get<double>(), firstWeek * 3);
    EXPECT_EQ(GetInt("DayLoop"), 1);
}

TEST_F(RewardCommandsTest, OnlineRewardsUnlockByTimePlayedPayOnceAndLockForASecond) {
    json info = Info();
    EXPECT_EQ(info["online"], 1);
    EXPECT_FALSE(info["canOnline"].get<bool>());
    EXPECT_EQ(info["nextOnlineCd"], 300);
    EXPECT_FALSE(Online()["ok"].get<bool>());
    // 30 minutes played: the first three are reachable.
    SetInt("OnlineTimes", 1800);
    Launch(kMorning + 60);
    info = Info();
    EXPECT_TRUE(info["canOnline"].get<bool>());
    const double money = Money();
    json claim = Online();
    ASSERT_TRUE(claim["done"].get<bool>()) << claim.dump();
    ASSERT_EQ(claim["paid"][0]["kind"], "money");
    EXPECT_DOUBLE_EQ(Money(), money + claim["paid"][0]["amount"].get<double>());
    // Within 1.1 s of the claim the next waits.
    claim = Online();
    EXPECT_EQ(claim["ok"], true);
    EXPECT_FALSE(claim["done"].get<bool>());
    EXPECT_EQ(claim["reason"], "claimLock");
    Advance(1.2);
    EXPECT_TRUE(Online()["done"].get<bool>());
    Advance(1.2);
    EXPECT_TRUE(Online()["done"].get<bool>());
    // The fourth needs the hour.
    info = Info();
    EXPECT_EQ(info["online"], 4);
    EXPECT_FALSE(info["canOnline"].get<bool>());
    EXPECT_FALSE(Online()["ok"].get<bool>());
    SetInt("OnlineTimes", 3600);
    Launch(kMorning + 120);
    EXPECT_TRUE(Online()["done"].get<bool>());
    info = Info();
    EXPECT_EQ(info["online"], 5);
    EXPECT_TRUE(info["allOnline"].get<bool>());
    EXPECT_FALSE(info["canOnline"].get<bool>());
    EXPECT_FALSE(Online()["ok"].get<bool>());
}

TEST_F(RewardCommandsTest, PlayingPastMidnightStartsANewDayInPlay) {
    ASSERT_TRUE(Daily()["done"].get<bool>());
    SetInt("OnlineTimes", 400);
    // 23:59:50, then a quarter of a minute of play.
    Launch(kMorning + 16 * 3600 - 10);
    json info = Info();
    EXPECT_GE(info["onlineSeconds"].get<int>(), 400);
    EXPECT_LT(info["limitSeconds"].get<double>(), 10.0);
    Advance(15);
    info = Info();
    EXPECT_EQ(info["rewardDay"], "2027-01-16");
    EXPECT_EQ(info["day"], 2);
    EXPECT_FALSE(info["dailyClaimed"].get<bool>());
    EXPECT_LE(info["onlineSeconds"].get<int>(), 15);
    EXPECT_EQ(info["onlineLoop"], 1);
    EXPECT_EQ(info["online"], 1);
}

TEST_F(RewardCommandsTest, TheOnlineTabShowsTimePlayedAndItsClaim) {
    SetInt("OnlineTimes", 310);
    Launch(kMorning + 60);
    Advance(0.6);
    Click("btnOnline");
    EXPECT_TRUE(Widget("OnlinePanel")["visible"].get<bool>());
    EXPECT_TRUE(Widget("OnlinePanel/Claim/btnOnlineClaim")["visible"].get<bool>());
    EXPECT_EQ(Widget("OnlinePanel/Rewards/Online1/txtTargetTimes")["text"], "5m");
    const double money = Money();
    Click("btnOnlineClaim");
    EXPECT_GT(Money(), money);
    EXPECT_TRUE(Widget("OnlinePanel/Rewards/Online1/objComplete")["visible"].get<bool>());
    EXPECT_FALSE(Widget("OnlinePanel/Claim/btnOnlineClaim")["visible"].get<bool>());
    EXPECT_TRUE(Widget("OnlinePanel/Claim/btnWait")["visible"].get<bool>());
    // A claimed day opens on the online tab.
    ASSERT_TRUE(Daily()["done"].get<bool>());
    Click("btnClose");
    Advance(0.6);
    Ok({{"cmd", "ui.click"}, {"panel", "UIMain"}, {"widget", "btnOnline"}});
    Advance(0.6);
    EXPECT_TRUE(Widget("OnlinePanel")["visible"].get<bool>());
    EXPECT_FALSE(Widget("DailyPanel")["visible"].get<bool>());
}

}  // namespace
