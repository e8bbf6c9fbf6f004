// The advert bonus panels through their buttons in a running game: amounts from a minute of
// earnings at the opening, rewards only through a successful advert, one payment per opening,
// the HUD told on exactly the close paths that restart a bonus button's cool-down, and the
// income panel's repeatable claim with its refresher.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "game/economy/DataManager.h"
#include "game/framework/Util.h"
#include "game/ui/AdBonusPanels.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIMain.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::UIMain;

class AdBonusTest : public HudGame {
  protected:
    game::DataManager& Data() { return *GameEntry::Data(); }
    UIMain& Hud() { return *UI().GetUI<UIMain>(); }
    void Open(const char* panel) {
        ASSERT_NE(UI().OpenUI(std::string_view(panel), game::PanelLevel::Popup), nullptr);
        Run(0.5);  // the masked scale-in
    }
    void Click(const char* panel, const char* widget) {
        const engine::ui::TapResult r = Tap(panel, widget);
        ASSERT_TRUE(r.delivered) << panel << "/" << widget << ": " << r.error;
        Run(1.0 / 60.0);
    }
    bool IsOpen(const char* panel) { return UI().GetUI(std::string_view(panel)) != nullptr; }
    float LocalX(const char* widget) {
        return Widget("UIMain", widget)->GetTransform().LocalPosition().x;
    }
    std::string Text(const char* panel, const char* widget) {
        engine::SceneObject* o = Widget(panel, widget);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
};

TEST_F(AdBonusTest, ASubsidyDeclinedBeforeTheButtonsFirstShowReturnsAFullCoolDownLater) {
    Run(10);
    game::TipsManager::Instance()->ShowUnMoney();  // short of money: the offer opens itself
    Run(0.5);
    ASSERT_TRUE(IsOpen("UIGovtSubsidies"));
    Click("UIGovtSubsidies", "btnNo");
    Run(0.5);
    EXPECT_FALSE(IsOpen("UIGovtSubsidies"));
    // The start-up cool-down would have shown the button 40 s after the boot; the decline
    // restarted it, so it shows 40 s after the decline instead.
    Run(31);  // 42 s after the boot
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 250.0f);
    Run(9);  // 40.5 s after the decline
    EXPECT_FLOAT_EQ(LocalX("btnGovt"), 0.0f);
    EXPECT_EQ(Hud().adCDMap.count(game::AdType::Govt), 1u);
}

TEST_F(AdBonusTest, StartUpCoolDownsAreRecorded) {
    for (game::AdType type : {game::AdType::Diamond, game::AdType::Govt, game::AdType::PoliceReward,
                              game::AdType::SpeedUp})
        EXPECT_EQ(Hud().adCDMap.count(type), 1u) << static_cast<int>(type);
    // A diamond bonus declined from another panel's shortage before its first show.
    Run(60);
    Open("UIDiamondBonus");
    Click("UIDiamondBonus", "btnClose");
    Run(60.5);  // 121 s after the boot: the start-up cool-down of 120 s is gone
    EXPECT_FLOAT_EQ(LocalX("btnDiamond"), 250.0f);
    Run(60);
    EXPECT_FLOAT_EQ(LocalX("btnDiamond"), 0.0f);
}

TEST_F(AdBonusTest, FiveClaimsInOneOpeningOfTheIncomePanel) {
    Open("UIIncomeMultiplier");
    const int expected[] = {600, 1200, 1800, 2400, 2400};
    const int toggles[] = {1, 2, 3, 0, 1};
    const double diamonds = Data().Diamond();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Click("UIIncomeMultiplier", "btnClaim");
        EXPECT_TRUE(IsOpen("UIIncomeMultiplier"));  // the player may go on watching
        EXPECT_EQ(UIMain::IncomeRemainTime(), expected[i]);
        for (int k = 1; k <= 4; ++k) {
            engine::SceneObject* tog =
                Widget("UIIncomeMultiplier", ("tog_" + std::to_string(k)).c_str());
            EXPECT_EQ(tog->GetComponent<engine::ui::Toggle>()->IsOn(), k <= toggles[i]) << k;
        }
        EXPECT_EQ(Text("UIIncomeMultiplier", "texTime"), game::Util::Second2Times_1(expected[i]));
    }
    EXPECT_DOUBLE_EQ(Data().Diamond(), diamonds + 20);
    // Closing it tells the HUD nothing: the income bonus has no cycle.
    Click("UIIncomeMultiplier", "btnClose");
    EXPECT_FALSE(IsOpen("UIIncomeMultiplier"));
    EXPECT_EQ(UIMain::IncomeAdsCount(), 1);
}

TEST_F(AdBonusTest, TheIncomePanelsRefresherLivesAsLongAsThePanel) {
    engine::Timers& timers = host_->Scene().GetTimers();
    Run(0.1);
    const std::size_t before = timers.Count();
    for (int opening = 0; opening < 2; ++opening) {
        Open("UIIncomeMultiplier");
        EXPECT_EQ(timers.Count(), before + 1) << opening;  // one refresher, not one per opening
        auto* panel = UI().GetUI<game::UIIncomeMultiplier>();
        EXPECT_TRUE(timers.IsRunning(panel->refresher));
        UIMain::SetIncomeRemainTime(100);
        Run(1.0);
        // Refreshed within the second (before or after the HUD's own tick of that second).
        const std::string shown = Text("UIIncomeMultiplier", "texTime");
        const int left = UIMain::IncomeRemainTime();
        EXPECT_TRUE(shown == game::Util::Second2Times_1(left) ||
                    shown == game::Util::Second2Times_1(left + 1))
            << shown;
        Click("UIIncomeMultiplier", "btnClose");
        EXPECT_EQ(timers.Count(), before) << opening;
    }
}

TEST_F(AdBonusTest, ASecondTapOnAHidingPanelsClaimPaysNothing) {
    struct Case {
        const char* panel;
        const char* claim;
        bool money;
        double minutes;  // of earnings; 0 for the 20 diamonds
    };
    const Case cases[] = {
        {"UIDiamondBonus", "btnGet", false, 0},
        {"UIGovtSubsidies", "btnGet", true, 5},
        {"UIPoliceBonus", "btnGet", true, 0.6},
        {"UIPoliceBonus", "btnAdGet", true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + "/" + c.claim);
        Open(c.panel);
        const double gains = Data().MinuteGains();
        const double money = Data().Money(), diamonds = Data().Diamond();
        Click(c.panel, c.claim);
        // The panel is shrinking away but still under the finger.
        Tap(c.panel, c.claim);
        Run(1.0);
        EXPECT_FALSE(IsOpen(c.panel));
        if (c.money) {
            EXPECT_NEAR(Data().Money(), money + gains * c.minutes, 1e-6);
        } else {
            EXPECT_DOUBLE_EQ(Data().Diamond(), diamonds + 20);
        }
    }
    // The speed-up starts once as well.
    UIMain::SetSpeedUpRemainTime(0);
    Open("UISpeedUp_AD");
    Click("UISpeedUp_AD", "btnGet");
    Tap("UISpeedUp_AD", "btnGet");
    Run(1.0);
    EXPECT_FALSE(IsOpen("UISpeedUp_AD"));
    EXPECT_EQ(UIMain::SpeedUpRemainTime(), 299);
}

TEST_F(AdBonusTest, TheFreePoliceClaimIsATenthOfTheAdvertsAndAmountsAreFixedAtTheOpening) {
    Open("UIPoliceBonus");
    auto* police = UI().GetUI<game::UIPoliceBonus>();
    const double gains = Data().MinuteGains();
    ASSERT_GT(gains, 0);
    EXPECT_NEAR(police->price * 10, police->adPrice, 1e-9);
    EXPECT_NEAR(police->adPrice, gains * 6, 1e-9);
    EXPECT_EQ(Text("UIPoliceBonus", "texPrice"), game::UtilExtension::double2String(police->price));
    EXPECT_EQ(Text("UIPoliceBonus", "texAdPrice"),
              game::UtilExtension::double2String(police->adPrice));
    const double offered = police->price;
    Data().SetPrestigeLevel(20);  // earnings change while it is open
    const double money = Data().Money();
    Click("UIPoliceBonus", "btnGet");
    EXPECT_NEAR(Data().Money(), money + offered, 1e-6);
}

TEST_F(AdBonusTest, ClosePathsTellTheHudAndRestartTheButton) {
    struct Case {
        const char* panel;
        const char* button;  // the close path
        const char* hudButton;
        bool reports;
    };
    const Case cases[] = {
        {"UIPoliceBonus", "btnClose", "btnPolice", true},
        {"UIDiamondBonus", "btnNo", "btnDiamond", true},
        {"UIGovtSubsidies", "btnClose", "btnGovt", true},
        {"UISpeedUp_AD", "btnNo", "btnSpeedUp", true},
    };
    Run(121);  // every button has had its first show
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Open(c.panel);
        Click(c.panel, c.button);
        Run(0.6);
        EXPECT_FALSE(IsOpen(c.panel));
        // Out of view at once, after a fresh cool-down.
        EXPECT_FLOAT_EQ(LocalX(c.hudButton), 250.0f);
        EXPECT_EQ(Hud().adShowMap.count(
                      c.hudButton == std::string("btnPolice")    ? game::AdType::PoliceReward
                      : c.hudButton == std::string("btnDiamond") ? game::AdType::Diamond
                      : c.hudButton == std::string("btnGovt")    ? game::AdType::Govt
                                                                 : game::AdType::SpeedUp),
                  1u);
    }
}

}  // namespace
}  // namespace ui_test
