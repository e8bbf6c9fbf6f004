// The earnings for the time away, across restarts of one save: the panel after 11 minutes with
// its payout, Collect credited exactly once, and a last-seen time that is left alone while the
// panel waits, so a game stopped before Collect is paid at its next start.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/framework/Util.h"
#include "game/progression/OffLineManager.h"
#include "game/ui/UIOffLineIncome.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::OffLineManager;

class UIOffLineIncomeTest : public HudGame {
  protected:
    void SetUp() override {
        HudGame::SetUp();
        Run(2);  // the refresher has stored a last-seen time
    }
    double LastSeen() { return GameEntry::GameData()->GetDouble("GetOfflineTime"); }
    std::string Text(const char* widget) {
        return Widget("UIOffLineIncome", widget)->GetComponent<engine::ui::Text>()->GetText();
    }
    game::UIOffLineIncome* Panel() { return UI().GetUI<game::UIOffLineIncome>(); }
};

TEST_F(UIOffLineIncomeTest, ElevenMinutesAwayOfferThePayoutAndCollectCreditsItOnce) {
    Restart(11 * 60);
    game::UIOffLineIncome* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UI().AllPopUI().size(), 1u);
    EXPECT_FALSE(UI().cameraTouch);
    const int away = OffLineManager::OffLineTime();
    EXPECT_GE(away, 660);
    const double price =
        // NOLINTNEXTLINE(bugprone-integer-division): the panel prices whole minutes away
        std::trunc(static_cast<double>(static_cast<float>(away / 60) * 0.15f *
                                       static_cast<float>(GameEntry::Data()->MinuteGains())));
    EXPECT_GT(price, 0);
    EXPECT_EQ(panel->price, price);
    EXPECT_EQ(panel->adsPrice, 2 * price);
    EXPECT_EQ(Text("texIncome"), game::Util::Num2String(price));
    EXPECT_EQ(Text("texTime"), game::Util::Second2Times_2(OffLineManager::RealOffLineTime()));
    EXPECT_EQ(Text("texMaxTime"), "Max 10h");
    EXPECT_FLOAT_EQ(
        Widget("UIOffLineIncome", "imgTime_F")->GetComponent<engine::ui::Image>()->FillAmount(),
        static_cast<float>(away) / 36000.0f);
    EXPECT_EQ(GameEntry::Reward(), nullptr);

    Run(1);  // the panel pops in
    const double money = GameEntry::Data()->Money();
    ASSERT_TRUE(Tap("UIOffLineIncome", "btnCollect").delivered);
    // A second tap in the same frame, and the advert answering, add nothing.
    Tap("UIOffLineIncome", "btnCollect");
    if (Panel()) Panel()->AdCollect();
    EXPECT_EQ(GameEntry::Data()->Money(), money + price);
    Run(0.1);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_TRUE(UI().cameraTouch);
    EXPECT_NE(GameEntry::Reward(), nullptr);
}

TEST_F(UIOffLineIncomeTest, TheAdvertCollectPaysTwice) {
    Restart(11 * 60);
    ASSERT_NE(Panel(), nullptr);
    const double ads = Panel()->adsPrice;
    Run(1);
    const double money = GameEntry::Data()->Money();
    ASSERT_TRUE(Tap("UIOffLineIncome", "btnAdCollect").delivered);
    EXPECT_EQ(GameEntry::Data()->Money(), money + ads);
    Run(0.1);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(UIOffLineIncomeTest, WhileThePanelWaitsTheLastSeenTimeIsKeptAndClosingStoresNow) {
    const double before = LastSeen();
    Restart(11 * 60);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(GameEntry::OffLine()->Refreshing());
    Run(5);
    EXPECT_EQ(LastSeen(), before);
    // Stopped before Collect: the next start offers the payout again, for the longer absence.
    const int away = OffLineManager::OffLineTime();
    Restart(60);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_GT(OffLineManager::OffLineTime(), away + 60);
    Run(1);
    ASSERT_TRUE(Tap("UIOffLineIncome", "btnCollect").delivered);
    Run(0.1);
    EXPECT_GE(LastSeen(), std::trunc(engine::DeviceClock().Now()) - 1);
    EXPECT_TRUE(GameEntry::OffLine()->Refreshing());
    // Paid for: a quick restart offers nothing.
    Restart(30);
    EXPECT_EQ(Panel(), nullptr);
}

TEST_F(UIOffLineIncomeTest, TenMinutesAwayOfferNothing) {
    Restart(10 * 60 - 10);  // the boot itself takes a few seconds
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(GameEntry::Reward(), nullptr);
    EXPECT_TRUE(GameEntry::OffLine()->Refreshing());
}

}  // namespace
}  // namespace ui_test
