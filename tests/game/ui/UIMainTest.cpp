// The main screen in a running game: its figures, the half-minute payout with its tips and
// sound, rewards credited on arrival and shown on landing, the stored countdowns, the timed
// bonus buttons with the speed-up, the buttons the tutorial flags show, and the task strip.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"
#include "game/progression/TaskManager.h"
#include "game/simulation/RecordReport.h"
#include "game/station/ParticleFx.h"
#include "game/ui/UIMain.h"
#include "game/ui/UITaskItem.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::UIMain;

// The tests change the wallet, the save or the stored timers, send the event or run the frames
// that make the HUD take notice, and then read its widgets. Widgets and services are looked up
// anew on each call, so the helpers stay usable after a restart within a test.
class UIMainTest : public HudGame {
  protected:
    UIMain& Hud() { return *UI().GetUI<UIMain>(); }
    std::string Text(const char* widget) {
        engine::SceneObject* o = Widget("UIMain", widget);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        // A missing widget yields text that matches no expectation, so the check fails without a
        // null access.
        return t ? t->GetText() : "<none>";
    }
    bool Visible(const char* widget) {
        engine::SceneObject* o = Widget("UIMain", widget);
        // A widget that is not found also reads as hidden.
        return o && engine::ui::Widget::Ensure(*o).IsVisible();
    }
    // The bonus buttons slide sideways: 0 is in view and 250 is out of view. The widget must
    // exist, as the lookup is not checked for null.
    float LocalX(const char* widget) {
        return Widget("UIMain", widget)->GetTransform().LocalPosition().x;
    }
    void Send(game::EventID id, const game::EventArgs& args = game::NoArgs()) {
        GameEntry::Event()->Send(id, args);
    }
    game::DataManager& Data() { return *GameEntry::Data(); }
    game::GameDataManager& Save() { return *GameEntry::GameData(); }
};

TEST_F(UIMainTest, TheWalletIncomeAndRankShowInTheShortFormat) {
    Data().SetMoney(1234567);
    Data().SetDiamond(42);
    // The setters alone are not relied on to redraw the figures; this event brings the HUD up to
    // date.
    Send(game::EventID::RefreshDataUI);
    EXPECT_EQ(Text("texMoney"), "1.23M");
    EXPECT_EQ(Text("texDiamond"), "42");
    // The figure is the income before wages, while the payout further down uses the net income.
    EXPECT_EQ(Text("texIncome"),
              game::Util::Num2String(game::InComeManager::GetAllIncome()) + "/min");
    EXPECT_EQ(Text("texPrestigeLevel"), "Rank 1");
}

TEST_F(UIMainTest, EveryThirtySecondsTheHudPaysHalfAMinuteWithItsTipsAndSound) {
    Run(1);  // away from the boot's own half-minute
    // These values are taken before the payout and the checks below are relative to them, so
    // nothing else may change the wallet or the income in between.
    const double money = Data().Money();
    const float net = game::InComeManager::GetReallyIncome();
    const std::size_t sounds = Sounds("YX_Income");
    const double next = 30.0 - std::fmod(host_->Scene().GetClock().Time() - 0.0, 30.0);
    (void)next;
    // Find the next payout by watching the money.
    double paidAt = -1;
    // The limit is 31 s of frames at 60 per second, longer than the 30 s interval, so one payout
    // must fall inside it. Stepping frame by frame stops the loop on the very frame that pays,
    // which gives the later timings a known start.
    for (int i = 0; i < 60 * 31 && paidAt < 0; ++i) {
        host_->RunFrame(1.0 / 60.0);
        if (Data().Money() != money) paidAt = host_->Scene().GetClock().Time();
    }
    ASSERT_GT(paidAt, 0);
    // The rates are per minute, hence the factor 0.5. The wallet gets the net amount, while the
    // two tips show income and wages separately.
    EXPECT_NEAR(Data().Money(), money + net * 0.5f, 1e-6);
    EXPECT_EQ(Sounds("YX_Income"), sounds + 1);
    EXPECT_TRUE(Visible("rtIncomeTip"));
    EXPECT_TRUE(Visible("rtWagesTip"));
    EXPECT_EQ(Text("texIncomeTip"),
              "+" + game::Util::Num2String(game::InComeManager::GetAllIncome() * 0.5f) + " income");
    EXPECT_EQ(Text("texWagesTip"),
              "-" + game::Util::Num2String(game::InComeManager::GetAllSalary() * 0.5f) + " wages");
    // The tips last about 3 s: they are still there after 2.9 s and gone after 3.1 s.
    Run(2.9);
    EXPECT_TRUE(Visible("rtIncomeTip"));
    Run(0.2);
    EXPECT_FALSE(Visible("rtIncomeTip"));
    EXPECT_FALSE(Visible("rtWagesTip"));
    // The next one 30 s after.
    const double after = Data().Money();
    // Together with the 3.1 s already run this makes 29.6 s since the payout, just short of the
    // next one. The following 0.6 s brings it to 30.2 s, just past it.
    Run(26.5);
    EXPECT_EQ(Data().Money(), after);
    Run(0.6);
    EXPECT_NE(Data().Money(), after);
}

TEST_F(UIMainTest, BeforeTheFirstTutorialIsDoneThePayoutPaysNothingAndShowsNoTips) {
    Save().SetBool("BeginnerGuidance", false);
    const double money = Data().Money();
    // At 31 s the run is longer than one interval, so a payout moment does pass without paying.
    Run(31);
    EXPECT_EQ(Data().Money(), money);
    EXPECT_FALSE(Visible("rtIncomeTip"));
}

TEST_F(UIMainTest, ARewardIsCreditedWhenItArrivesAndShownWhenTheFirstPieceLands) {
    Data().SetMoney(1000);
    Send(game::EventID::RefreshDataUI);
    const std::size_t sounds = Sounds("YX_Money");
    // The first argument picks the currency, 1 for money and 2 for diamonds, and the second is the
    // amount as a double.
    Send(game::EventID::AddReward, {game::EventArg(1), game::EventArg(500.0)});
    // In the wallet at once (a stop now loses nothing), still the old figure on screen.
    EXPECT_EQ(Data().Money(), 1500);
    EXPECT_EQ(Text("texMoney"), "1K");
    // The HUD keeps its own shown figure, which lags behind the wallet until the pieces land.
    EXPECT_EQ(Hud().ShownMoney(), 1000);
    EXPECT_EQ(Sounds("YX_Money"), sounds + 1);
    Run(1.0);
    EXPECT_EQ(Text("texMoney"), "1K");
    // This makes 2.5 s since the reward, beyond the 1.9 s that spread and flight take together.
    Run(1.5);  // 0.5 s spread and 1.4 s flight
    EXPECT_EQ(Text("texMoney"), "1.5K");
    // The wallet's frame pulsed with its burst as the pieces came in.
    EXPECT_TRUE(Widget("UIMain", "particleMoney")->GetComponent<game::ParticleFx>()->IsPlaying());
    EXPECT_EQ(Data().Money(), 1500);  // credited once

    Send(game::EventID::AddReward, {game::EventArg(2), game::EventArg(20.0)});
    EXPECT_EQ(Data().Diamond(), 20);
    EXPECT_EQ(Text("texDiamond"), "0");
    Run(2.5);
    EXPECT_EQ(Text("texDiamond"), "20");
}

TEST_F(UIMainTest, TheReportBadgeShowsWhileAReportWaitsToBeClaimed) {
    struct Case {
        const char* name;
        bool isComplete;
        int price;
        bool badge;
    };
    // The badge needs both a price and an unclaimed report. The second and third cases each break
    // one of these conditions.
    const Case cases[] = {
        {"priced and not claimed", false, 120, true},
        {"still open (no price yet)", false, -1, false},
        {"claimed", true, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::RecordReport set;
        game::RecordReport_S r;
        r.key = 1;
        r.policeType = 1;
        r.price = c.price;
        r.isComplete = c.isComplete;
        r.exist = true;
        set.records.push_back(r);
        game::RecordReport::SaveRecord(set);
        // Saving alone does not update the badge here, so the run has to be longer than its
        // one-second refresh.
        Run(1.05);  // the badges refresh once a second
        EXPECT_EQ(Visible("imgReportTip"), c.badge);
    }
}

TEST_F(UIMainTest, TheBoostAndSpeedUpCountdownsTickOncePerSecondOfGameTime) {
    UIMain::SetIncomeRemainTime(3);
    UIMain::SetSpeedUpRemainTime(2);
    Run(1.05);
    EXPECT_EQ(UIMain::IncomeRemainTime(), 2);
    EXPECT_EQ(UIMain::SpeedUpRemainTime(), 1);
    // Run still steps frames at scale 0, but game time stands still, so 5 s of frames take nothing
    // off.
    host_->Scene().GetClock().SetTimeScale(0);  // the tutorial's pause freezes them
    Run(5);
    EXPECT_EQ(UIMain::IncomeRemainTime(), 2);
    host_->Scene().GetClock().SetTimeScale(1);
    // Three seconds are more than either timer has left, 2 and 1, so this also shows that they
    // stop at 0 and do not go negative.
    Run(3);
    EXPECT_EQ(UIMain::IncomeRemainTime(), 0);
    EXPECT_EQ(UIMain::SpeedUpRemainTime(), 0);
}

TEST_F(UIMainTest, ABonusButtonSlidesInAfterItsCoolDownShowsThirtySecondsAndSlidesOut) {
    EXPECT_EQ(UIMain::GetCDTime(game::AdType::Govt), 40);
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 250.0f);
    EXPECT_FALSE(Tap("UIMain", "btnGovt").delivered);  // out of view
    // The cool-down is 40 s; the extra half second leaves time for the slide to finish.
    Run(40.5);
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 0.0f);
    EXPECT_EQ(Text("texGovtTime"), "00:29");
    EXPECT_TRUE(Tap("UIMain", "btnGovt").delivered);
    Run(0.1);
    EXPECT_NE(UI().GetUI("UIGovtSubsidies"), nullptr);
    UI().CloseUI(std::string_view("UIGovtSubsidies"));
    // A decline restarts the cool-down at once.
    Hud().ClickAds(game::AdType::Govt);
    Run(0.5);
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 250.0f);
    // With the 0.5 s above this is again 40.5 s after the decline, so the cool-down restarted in
    // full.
    Run(40);
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 0.0f);
    Run(30.5);
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 250.0f);
}

TEST_F(UIMainTest, FiveIncomeAdvertsCapTheBoostAndTheFourthPaysDiamonds) {
    // Each advert adds 600 s up to a cap of 2400 s. The fifth therefore adds no time.
    const int expected[] = {600, 1200, 1800, 2400, 2400};
    for (int i = 0; i < 5; ++i) {
        Hud().ClickAds(game::AdType::Income);
        EXPECT_EQ(UIMain::IncomeRemainTime(), expected[i]) << i;
    }
    // The fourth advert pays the 20 diamonds and starts the count again, so the fifth is the first
    // of a new round and the count reads 1, not 5.
    EXPECT_EQ(UIMain::IncomeAdsCount(), 1);
    EXPECT_EQ(Data().Diamond(), 20);
    EXPECT_TRUE(UIMain::IsIncome());
}

TEST_F(UIMainTest, TheSpeedUpSendsChangeSpeedUpAtItsStartAndEndAndThenCoolsDown) {
    int changes = 0;
    // The handler writes to a local variable by reference, so it must be unregistered before the
    // test returns. `this` is the key under which UnRegister finds it again.
    GameEntry::Event()->Register(game::EventID::ChangeSpeedUp, this,
                                 [&](int, const game::EventArgs&) { ++changes; });
    // The button opens the advert panel only while no speed-up runs.
    EXPECT_EQ(UIMain::SpeedUpRemainTime(), 0);
    Hud().ClickSpeedUp();
    EXPECT_NE(UI().GetUI("UISpeedUp_AD"), nullptr);
    UI().CloseUI(std::string_view("UISpeedUp_AD"));
    Hud().ClickAds(game::AdType::SpeedUp, true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(UIMain::SpeedUpRemainTime(), 300);
    // No frame has run since ClickAds, so the button and its time are set at once, without the
    // slide. 300 s reads as 05:00.
    EXPECT_FLOAT_EQ(LocalX("btnSpeedUp"), 0.0f);
    EXPECT_EQ(Text("texSpeedUpTime"), "05:00");
    Hud().ClickSpeedUp();
    Run(0.1);
    EXPECT_EQ(UI().GetUI("UISpeedUp_AD"), nullptr);
    // Shortening the stored time avoids running the full 300 s. The speed-up then ends within the
    // next 4 s and sends the second change.
    UIMain::SetSpeedUpRemainTime(2);
    Run(4);
    EXPECT_EQ(changes, 2);
    Run(0.5);
    EXPECT_FLOAT_EQ(LocalX("btnSpeedUp"), 250.0f);
    GameEntry::Event()->UnRegister(game::EventID::ChangeSpeedUp, this);
}

TEST_F(UIMainTest, ARestartWithSpeedUpLeftShowsTheButtonAtOnce) {
    // The remaining time is kept in the save, so it outlives the restart and the new HUD has to
    // pick it up when it starts.
    UIMain::SetSpeedUpRemainTime(120);
    Restart(10);
    EXPECT_FLOAT_EQ(LocalX("btnSpeedUp"), 0.0f);
    // About two minutes left (the boot ran a few seconds of them).
    const std::string left = Text("texSpeedUpTime");
    // Either 02:00 or anything from 01:50 to 01:59 is accepted, so the boot may use up to 10 s.
    EXPECT_TRUE(left == "02:00" || left.rfind("01:5", 0) == 0) << left;
    // With nothing left the button first comes after its cool-down.
    UIMain::SetSpeedUpRemainTime(0);
    Restart(10);
    EXPECT_FLOAT_EQ(LocalX("btnSpeedUp"), 250.0f);
    // The cool-down of the speed-up is 120 s, and the half second covers the slide.
    Run(120.5);
    EXPECT_FLOAT_EQ(LocalX("btnSpeedUp"), 0.0f);
}

TEST_F(UIMainTest, TheButtonsFollowTheTutorialFlags) {
    for (const char* b : {"btnShop", "btnOnline", "btnIncome", "btnResearch", "btnOrder",
                          "btnCriminal", "btnCombat", "btnEmployee", "btnReport"})
        EXPECT_TRUE(Widget("UIMain", b)->ActiveSelf()) << b;
    EXPECT_FALSE(Widget("UIMain", "CopperMan")->ActiveSelf());
    EXPECT_FALSE(UIMain::IsFirstCopperMan());
    // The flags are cleared in the save only; CheckShowUI then applies them to the buttons.
    for (const char* flag : {"OrderGuide", "CriminalGuide"}) Save().SetBool(flag, false);
    Hud().CheckShowUI(false);
    EXPECT_FALSE(Widget("UIMain", "btnOrder")->ActiveSelf());
    EXPECT_FALSE(Widget("UIMain", "btnCriminal")->ActiveSelf());
    EXPECT_TRUE(Widget("UIMain", "btnShop")->ActiveSelf());
    // The first two chapters hide them all, speed-up included; later chapters go by the flags.
    Hud().CloseShowUI(game::GuideID::PoliceGuideId);
    for (const char* b : {"btnShop", "btnOnline", "btnSpeedUp", "btnReport"})
        EXPECT_FALSE(Widget("UIMain", b)->ActiveSelf()) << b;
    // btnOrder stays hidden because its flag is still cleared from above, while btnShop comes back
    // because its flag is set.
    Hud().CloseShowUI(game::GuideID::OrderGuideId);
    EXPECT_TRUE(Widget("UIMain", "btnSpeedUp")->ActiveSelf());
    EXPECT_TRUE(Widget("UIMain", "btnShop")->ActiveSelf());
    EXPECT_FALSE(Widget("UIMain", "btnOrder")->ActiveSelf());
}

TEST_F(UIMainTest, TheTaskStripShowsTheFirstThreeOpenTasksOfTheStage) {
    ASSERT_EQ(Hud().taskItmes.size(), 3u);
    std::vector<const game::TaskData*> stage = game::TaskManager::Instance()->GetStateTaskDatas();
    // Four tasks are needed because, once the first is done, the third row must show the fourth
    // task.
    ASSERT_GE(stage.size(), 4u);
    EXPECT_EQ(Hud().taskItmes[0]->Task(), stage[0]);
    EXPECT_EQ(Text("texTaskComplete"), "Tasks: 0/5");
    // A task counts as done through a save flag named "TaskID" plus its ID. The strip drops it and
    // the others move up one row.
    Save().SetBool("TaskID" + stage[0]->ID, true);
    Send(game::EventID::RefreshTaskUI);
    EXPECT_EQ(Text("texTaskComplete"), "Tasks: 1/5");
    EXPECT_EQ(Hud().taskItmes[0]->Task(), stage[1]);
    EXPECT_EQ(Hud().taskItmes[2]->Task(), stage[3]);
    // Stage 1's first task (a toilet at level 1) is ready: the next row to look at is the first
    // that is not.
    game::UITaskItem* next = Hud().GetUnClickComplete();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(game::TaskManager::IsReady2Complete(*next->Task()));
    // Past the last stage the strip hides, the rows stay empty.
    Save().SetInt("TaskStateID", game::TaskManager::Instance()->MaxState + 1);
    Send(game::EventID::RefreshTaskUI);
    EXPECT_FALSE(Visible("rtTask"));
    for (game::UITaskItem* row : Hud().taskItmes) EXPECT_EQ(row->Task(), nullptr);
    EXPECT_EQ(Hud().GetUnClickComplete(), nullptr);
}

TEST_F(UIMainTest, ATaskRowShowsItsTargetProgressAndReward) {
    game::UITaskItem& row = *Hud().taskItmes[0];
    const game::TaskData& task = *row.Task();
    // The search starts at the row's own object, since the rows share the same child names and a
    // search from the HUD could find another row's text.
    auto text = [&](const char* name) {
        return game::widgets::Find<engine::ui::Text>(row.Object(), name, "test")->GetText();
    };
    EXPECT_EQ(text("texReward"), "+" + std::to_string(task.Reward));
    // No "**" from the task's description may be left in the text the player sees.
    EXPECT_EQ(text("texDes").find("**"), std::string::npos);
    // Exactly one of the two parts shows, so the test holds whether or not the task is ready at
    // the start.
    const bool ready = game::TaskManager::IsReady2Complete(task);
    EXPECT_EQ(game::widgets::Find(row.Object(), "goReady2Complete", "test")->ActiveSelf(), ready);
    EXPECT_EQ(game::widgets::Find(row.Object(), "goProcess", "test")->ActiveSelf(), !ready);
}

TEST_F(UIMainTest, ThePrestigeBadgeFollowsTheRequirementsAndHidesAtTheLastRank) {
    EXPECT_FALSE(Hud().CanUpgradePrestige());
    Run(0.3);
    EXPECT_FALSE(Widget("UIMain", "imgPrestigeTip")->ActiveSelf());
    // There is one requirement row per rank, so the number of rows is also the last rank.
    Data().SetPrestigeLevel(static_cast<int>(Data().GetAllRankRequirmentData().size()));
    EXPECT_FALSE(Hud().CanUpgradePrestige());
    Run(0.3);
    EXPECT_FALSE(Widget("UIMain", "imgPrestigeTip")->ActiveSelf());
}

TEST_F(UIMainTest, TheCombatStripTakesTheHudsPlaceWhileADrillRuns) {
    Send(game::EventID::RefreshCombat, {game::EventArg(true)});
    EXPECT_TRUE(Visible("MassageComBat"));
    EXPECT_FALSE(Visible("Top"));
    // Widget names are matched as spelt in the UI, "Botttom" and "MassageComBat" included. A
    // corrected spelling would find nothing, and this check would still pass.
    EXPECT_FALSE(Visible("Botttom"));
    Send(game::EventID::RefreshCombat, {game::EventArg(false)});
    EXPECT_FALSE(Visible("MassageComBat"));
    EXPECT_TRUE(Visible("Massage"));
}

class UIMainFreshStartTest : public UIMainTest {
  protected:
    // The flag has to be set before the base SetUp, which starts the game with it. This fixture
    // thus gets a new game with the tutorial still ahead.
    void SetUp() override {
        skipTutorial_ = false;
        UIMainTest::SetUp();
    }
};

TEST_F(UIMainFreshStartTest, ANewGameShowsOnlyTheButtonsItsFlagsAllow) {
    for (const char* b :
         {"btnShop", "btnOnline", "btnIncome", "btnResearch", "btnGovt", "btnOrder", "btnReport"})
        EXPECT_FALSE(Widget("UIMain", b)->ActiveSelf()) << b;
    EXPECT_TRUE(Widget("UIMain", "btnSetting")->ActiveSelf());
    EXPECT_TRUE(Widget("UIMain", "btnSpeedUp")->ActiveSelf());  // CheckShowUI leaves it alone
}

}  // namespace
}  // namespace ui_test
