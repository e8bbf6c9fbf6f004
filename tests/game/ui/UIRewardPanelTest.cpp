// The reward panel in a running game: the day tiles' marks (today, the days ahead, the claimed
// ones), the count-down's form, and the HUD's online badge once an online reward is reachable.
#include <gtest/gtest.h>

#include <string>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/progression/RewardManager.h"
#include "game/ui/UIRewardPanel.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::UserData;

class UIRewardPanelTest : public HudGame {
  protected:
    bool Active(const char* widget) {
        engine::SceneObject* o = Widget("UIRewardPanel", widget);
        EXPECT_NE(o, nullptr) << widget;
        return o && o->ActiveInHierarchy();
    }
};

TEST(UIRewardPanelCountdown, TwoDigitsOfHoursMinutesAndSecondsRunTogether) {
    EXPECT_EQ(game::UIRewardPanel::CountdownText(5 * 3600 + 7 * 60 + 9.7), "05h07m09s");
    EXPECT_EQ(game::UIRewardPanel::CountdownText(86399), "23h59m59s");
    EXPECT_EQ(game::UIRewardPanel::CountdownText(-3), "00h00m00s");
}

TEST_F(UIRewardPanelTest, TheDayTilesMarkTodayTheDaysAheadAndTheClaimedOnes) {
    UserData::CurDay.Set(*GameEntry::GameData(), 3);
    UserData::Daily.Set(*GameEntry::GameData(), "1", 1);
    UserData::Daily.Set(*GameEntry::GameData(), "2", 1);
    UserData::DateNowHasGet.Set(*GameEntry::GameData(), false);
    Restart(60);
    Run(0.8);
    // Today's reward unclaimed: the panel opened by itself.
    ASSERT_NE(UI().GetUI("UIRewardPanel"), nullptr);
    auto& panel = *UI().GetUI<game::UIRewardPanel>();
    ASSERT_EQ(panel.DailyItems.size(), 7u);
    ASSERT_EQ(panel.OnlineItems.size(), 4u);
    ASSERT_NE(panel.CurDailyItem, nullptr);
    EXPECT_EQ(panel.CurDailyItem->day, "daily_3");
    EXPECT_TRUE(Active("DailyPanel/Days/Day1/objComplete"));
    EXPECT_FALSE(Active("DailyPanel/Days/Day1/future"));
    EXPECT_TRUE(Active("DailyPanel/Days/Day3/objCur"));
    EXPECT_FALSE(Active("DailyPanel/Days/Day3/objComplete"));
    EXPECT_TRUE(Active("DailyPanel/Days/Day4/future"));
    EXPECT_TRUE(Active("DailyPanel/Day7Slot/Day7/future"));
    // Day 3 pays money, day 4 diamonds: each shows its own amount.
    EXPECT_TRUE(Active("DailyPanel/Days/Day3/MoneyGroup"));
    EXPECT_FALSE(Active("DailyPanel/Days/Day3/DiamondGroup"));
    EXPECT_TRUE(Active("DailyPanel/Days/Day4/DiamondGroup"));
    const engine::ui::TapResult tap = Tap("UIRewardPanel", "DailyPanel/Ready/btnClaim");
    ASSERT_TRUE(tap.delivered) << tap.error;
    Run(0.1);
    EXPECT_TRUE(Active("DailyPanel/Days/Day3/objComplete"));
    EXPECT_TRUE(Active("DailyPanel/HasGet"));
    EXPECT_FALSE(Active("DailyPanel/Ready"));
}

TEST_F(UIRewardPanelTest, TheOnlineBadgeShowsOnceAnOnlineRewardIsReachable) {
    Run(1.5);
    EXPECT_FALSE(Widget("UIMain", "imgOnlineTip")->ActiveSelf());
    UserData::OnlineTimes.Set(*GameEntry::GameData(), 298);
    Restart(60);
    Run(1.5);
    EXPECT_FALSE(Widget("UIMain", "imgOnlineTip")->ActiveSelf());
    Run(1.0);
    EXPECT_GE(GameEntry::Reward()->OnlineSecond, 300);
    EXPECT_TRUE(GameEntry::Reward()->CanGetOnlineReward);
    Run(1.1);  // the HUD looks at its badges once a second
    EXPECT_TRUE(Widget("UIMain", "imgOnlineTip")->ActiveSelf());
}

}  // namespace
}  // namespace ui_test
