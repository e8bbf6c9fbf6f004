// The main screen through the console on the shipped tables: every button opens its panel and
// the camera comes back when it closes, the half-minute payout, the bonus buttons once their
// cool-downs are over, the finger by widget path, and the developer's rank-up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"

using nlohmann::json;

namespace {

// Plays the main screen through console commands alone: Click and Advance act on it, while State
// and Widget read back what came of it. Game time moves on between the steps through Advance, so
// the order of click, advance and check is part of what each test proves. SetUp boots anew for
// each test, so no popup, payout or rank carries over from one to the next.
class HudCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 13); }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    json Click(const std::string& panel, const std::string& widget) {
        return Ok({{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}});
    }
    json State() { return Ok({{"cmd", "state"}}); }
    // Takes the first widget in tree order whose path or name matches, so a name used twice in a
    // panel needs the path. The answer is a null json when the panel is not in the tree or nothing
    // matches, which the finger test uses to see that the finger has closed.
    json Widget(const std::string& panel, const std::string& pathOrName) {
        // The tree is held in a local because the loops below walk references into it.
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& p : tree["panels"])
            if (p["name"] == panel)
                for (const json& w : p["widgets"])
                    if (w["path"] == pathOrName || w["name"] == pathOrName) return w;
        return nullptr;
    }
};

TEST_F(HudCommandsTest, EveryButtonOpensItsPanelAndTheCameraComesBackOnClose) {
    struct Case {
        const char* button;
        const char* panel;
    };
    for (Case c : {Case{"btnSetting", "UISetting"}, Case{"btnOnline", "UIRewardPanel"},
                   Case{"btnIncome", "UIIncomeMultiplier"}, Case{"btnCriminal", "UICriminar"},
                   Case{"btnResearch", "UIResearchMain"}, Case{"btnCombat", "UICombat"},
                   Case{"btnReport", "UIReport"}, Case{"btnPrestige", "UIHeadquartersRank"},
                   Case{"btnEmployee", "UIEmployeeMain"}, Case{"btnShop", "UIShop"},
                   Case{"btnOrder", "UIOrder"}}) {
        // The cases share the same checks, so the trace names the button in a failure.
        SCOPED_TRACE(c.button);
        Click("UIMain", c.button);
        json state = State();
        // Comparing the whole array also catches a popup left over from the pass before.
        EXPECT_EQ(state["popups"], json::array({c.panel}));
        EXPECT_FALSE(state["cameraTouch"].get<bool>());
        Advance(0.8);
        Click(c.panel, "btnClose");
        Advance(0.5);
        state = State();
        EXPECT_EQ(state["popups"], json::array());
        EXPECT_TRUE(state["cameraTouch"].get<bool>());
    }
}

TEST_F(HudCommandsTest, TheBonusButtonsComeIntoViewAfterTheirCoolDowns) {
    Fails({{"cmd", "ui.click"}, {"panel", "UIMain"}, {"widget", "btnGovt"}});  // off to the right
    Advance(61);  // Govt after 40 s, the police bonus after 60 s
    Click("UIMain", "btnGovt");
    EXPECT_EQ(State()["popups"], json::array({"UIGovtSubsidies"}));
    Advance(0.8);
    Click("UIGovtSubsidies", "btnClose");
    Advance(0.5);
    Click("UIMain", "btnPolice");
    EXPECT_EQ(State()["popups"], json::array({"UIPoliceBonus"}));
    Advance(0.8);
    Click("UIPoliceBonus", "btnClose");
    // With the earlier waits this makes 61 + 0.8 + 0.5 + 0.8 + 60 = 123.1 s, just past the 120 s.
    Advance(60);  // the diamond bonus and the speed-up after 120 s
    Click("UIMain", "btnSpeedUp");
    EXPECT_EQ(State()["popups"], json::array({"UISpeedUp_AD"}));
    Advance(0.8);
    Click("UISpeedUp_AD", "btnClose");
    Advance(0.5);
    Click("UIMain", "btnDiamond");
    EXPECT_EQ(State()["popups"], json::array({"UIDiamondBonus"}));
}

TEST_F(HudCommandsTest, TheHalfMinuteCreditRunsFromTheHud) {
    json before = State();
    // Income and salary are per-minute figures, so one half-minute payout adds net * 0.5: a net of
    // 200 pays 100.
    const double net = before["income"].get<double>() - before["salary"].get<double>();
    // With a net of zero the money check below would pass without any payout.
    ASSERT_GT(net, 0);
    // 31 s holds one payout at 30 s and stops well short of a second at 60 s.
    Advance(31);
    json after = State();
    EXPECT_NEAR(after["money"].get<double>(), before["money"].get<double>() + net * 0.5, 1e-3);
    json tip = Widget("UIMain", "texIncomeTip");
    // rfind from position 0 can match only at the very start, so this asks for a leading plus
    // sign.
    EXPECT_EQ(tip["text"].get<std::string>().rfind("+", 0), 0u);
    EXPECT_TRUE(Widget("UIMain", "rtIncomeTip")["visible"].get<bool>());  // for 3 s after the pay
    // 34 s in all, past the 33 s at which the tip of the 30 s payout ends.
    Advance(3);
    EXPECT_FALSE(Widget("UIMain", "rtIncomeTip")["visible"].get<bool>());
}

TEST_F(HudCommandsTest, TheFingerOpensOnAWidgetByPathAndClosesAfterItsClicks) {
    // The target is given by bare name here; texTarget then shows the full path it was resolved
    // to.
    json opened = Ok({{"cmd", "ui.open"},
                      {"panel", "UIFinger"},
                      {"data",
                       {{"panel", "UIMain"},
                        {"widget", "btnShop"},
                        {"ClickTimes", 2},
                        {"MaskType", "UIItem"}}}});
    EXPECT_EQ(opened["level"], 100);
    EXPECT_EQ(Widget("UIFinger", "texTarget")["text"], "UIMain/Botttom/btnShop");
    EXPECT_FALSE(Widget("UIFinger", "Fouce")["visible"].get<bool>());
    // The first of the two ClickTimes must leave the finger open; only the second closes it.
    Click("UIFinger", "btnFinger");
    Advance(0.1);
    EXPECT_FALSE(Widget("UIFinger", "btnFinger").is_null());
    Click("UIFinger", "btnFinger");
    Advance(0.1);
    EXPECT_TRUE(Widget("UIFinger", "btnFinger").is_null());
    Fails({{"cmd", "ui.open"},
           {"panel", "UIFinger"},
           {"data", {{"panel", "UIShop"}, {"widget", "btnClose"}}}});
    // The panel is there but has no such widget, and that alone is enough for a refusal.
    Fails({{"cmd", "ui.open"},
           {"panel", "UIFinger"},
           {"data", {{"panel", "UIMain"}, {"widget", "btnNowhere"}}}});
    Fails({{"cmd", "ui.open"}, {"panel", "UIFinger"}, {"data", {{"MaskType", "Dark"}}}});
    Fails({{"cmd", "ui.open"}, {"panel", "UIFinger"}, {"data", {{"Pos", {1}}}}});
}

TEST_F(HudCommandsTest, TheDevelopersRankUpOpensTheNewAreaBelowTheLastRankOnly) {
    json info = Ok({{"cmd", "prestige"}, {"op", "info"}});
    EXPECT_EQ(info["prestige"], 1);
    EXPECT_EQ(info["requirementsMet"], false);
    // The upgrade goes through although requirementsMet was false just before, so this command
    // does not wait for the requirements.
    json up = Ok({{"cmd", "prestige"}, {"op", "upgrade"}});
    EXPECT_EQ(up["prestige"], 2);
    EXPECT_EQ(up["area"], "板块2");
    EXPECT_EQ(State()["popups"], json::array({"UINewArea"}));
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "BeginCriminalGuide"}, {"type", "bool"}})["value"],
              true);
    Advance(0.2);
    Click("UINewArea", "btnClose");
    EXPECT_EQ(State()["popups"], json::array());
    EXPECT_EQ(Widget("UIMain", "texPrestigeLevel")["text"], "Rank 2");

    // Writing the rank straight to the last one saves climbing there; the next upgrade must then
    // be refused.
    Ok({{"cmd", "pref.set"},
        {"key", "PrestigeLevel"},
        {"type", "int"},
        {"value", info["maxPrestige"]}});
    Fails({{"cmd", "prestige"}, {"op", "upgrade"}});
    Fails({{"cmd", "prestige"}, {"op", "sell"}});
    // A new area opened by name works as well.
    Ok({{"cmd", "ui.open"}, {"panel", "UINewArea"}, {"data", {{"m_ID", "Sector3"}}}});
    Fails({{"cmd", "ui.open"}, {"panel", "UINewArea"}, {"data", {{"m_ID", "板块99"}}}});
}

}  // namespace
