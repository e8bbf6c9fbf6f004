// The HUD's bonus taps as actions: a table of state, action and answer, the same the HUD's
// buttons and the console get.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/ui/BonusActions.h"
#include "game/ui/UIMain.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::AdType;
using game::UIMain;

// Puts the HUD into one state per table row, executes a bonus tap there and compares the Result
// with the expected refusal reason or opened pop-up. A row's setUp prepares the running game, then
// act builds one action on the current HUD and executes it. Hud() and RunFor() are public because
// the rows' lambdas cannot reach the fixture's protected helpers. One test body serves every row,
// so it starts and stops the game itself.
class BonusActionsTest : public HudGame {
  public:
    UIMain& Hud() { return *UI().GetUI<UIMain>(); }
    void RunFor(double seconds) { Run(seconds); }
};

TEST_F(BonusActionsTest, EachTapAnswersByState) {
    struct Case {
        const char* what;
        std::function<void(BonusActionsTest&)> setUp;
        std::function<game::actions::Result(UIMain&)> act;
        const char* reason;  // nullptr: done
        const char* opens;   // the pop-up it opens, or nullptr
    };
    const Case cases[] = {
        {"a hidden character", [](BonusActionsTest&) {},
         [](UIMain& h) { return game::TapCopperMan(h).Execute(); }, "hidden", nullptr},
        {"a fifth tap",
         [](BonusActionsTest& t) {
             // Shown first, since a tap on a hidden character is refused as "hidden", as in the
             // first row.
             t.Hud().ShowCopperMan();
             // Four taps already counted, so the next is the fifth.
             t.Hud().clickTimer = 4;
         },
         [](UIMain& h) { return game::TapCopperMan(h).Execute(); }, "maxTaps", nullptr},
        {"a shown character", [](BonusActionsTest& t) { t.Hud().ShowCopperMan(); },
         [](UIMain& h) { return game::TapCopperMan(h).Execute(); }, nullptr, nullptr},
        {"a bonus button out of view", [](BonusActionsTest&) {},
         [](UIMain& h) { return game::TapBonusButton(h, AdType::Govt).Execute(); }, "outOfView",
         nullptr},
        {"a bonus button in view", [](BonusActionsTest& t) { t.RunFor(41); },
         [](UIMain& h) { return game::TapBonusButton(h, AdType::Govt).Execute(); }, nullptr,
         "UIGovtSubsidies"},
        {"the income button", [](BonusActionsTest&) {},
         [](UIMain& h) { return game::TapBonusButton(h, AdType::Income).Execute(); }, nullptr,
         "UIIncomeMultiplier"},
        {"the speed-up while one runs",
         [](BonusActionsTest& t) {
             // Cleared first, so the speed-up that answers "running" is the one started on the
             // next line.
             UIMain::SetSpeedUpRemainTime(0);
             t.Hud().ClickAds(AdType::SpeedUp, true);
             t.RunFor(0.5);
         },
         [](UIMain& h) { return game::TapBonusButton(h, AdType::SpeedUp).Execute(); }, "running",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a fresh game for each state
        c.setUp(*this);
        const game::actions::Result r = c.act(Hud());
        EXPECT_EQ(r.done, c.reason == nullptr);
        if (c.reason) {
            // reason is compared only after a refusal is certain; a failure here ends the whole
            // test, later rows included.
            ASSERT_TRUE(r.check.Refused());
            EXPECT_STREQ(r.check.reason, c.reason);
        }
        if (c.opens) {
            EXPECT_NE(UI().GetUI(std::string_view(c.opens)), nullptr);
        }
        // gtest calls TearDown once more after the body; host_ is empty by then, so that reset
        // does nothing.
        TearDown();
    }
}

}  // namespace
}  // namespace ui_test
