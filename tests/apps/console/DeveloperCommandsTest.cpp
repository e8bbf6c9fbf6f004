// The developer panel through the console's gm command and its clicks: each field sets what it
// names, text that is not a value of the field is refused with the reason and changes nothing
// (no diamonds spent, no task flags cleared), the rank stays inside the rank tables, the
// research frees its slot, the switches and the camera's limits, camera touch taken while the
// panel shows, and the frame counter's reading, colour and place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "apps/console/ConsoleFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Config.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIGM.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {

class DeveloperCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override { Boot("", 52); }
    json Gm(const std::string& op, const std::string& text) {
        return Ask({{"cmd", "gm"}, {"op", op}, {"text", text}});
    }
    json GmOk(const std::string& op, const std::string& text) {
        json a = Gm(op, text);
        EXPECT_EQ(a.value("ok", false), true) << op << " " << text << " -> " << a.dump();
        EXPECT_EQ(a.value("done", false), true) << a.dump();
        return a;
    }
    json State() { return Ok({{"cmd", "state"}}); }
    bool TaskDone(int n) {
        return Ok({{"cmd", "pref.get"},
                   {"key", "TaskIDtask_" + std::to_string(n)},
                   {"type", "bool"}})["value"]
            .get<bool>();
    }
    int TaskState() {
        return Ok({{"cmd", "pref.get"}, {"key", "TaskStateID"}, {"type", "int"}})["value"];
    }
    void Advance(double s) { Ok({{"cmd", "advance"}, {"seconds", s}}); }
    // The UIGM widget of that name in ui.tree, or null when the panel is not listed.
    json Widget(const std::string& name) {
        const json tree = Ok({{"cmd", "ui.tree"}});
        for (const json& panel : tree["panels"]) {
            if (panel["name"] != "UIGM") continue;
            for (const json& w : panel["widgets"])
                if (w["name"] == name) return w;
        }
        return nullptr;
    }
    game::UIGM& Panel() { return *game::UIGM::Instance; }
};

TEST_F(DeveloperCommandsTest, EachFieldSetsWhatItNamesWithItsTip) {
    EXPECT_TRUE(Widget("btnGM").is_null());  // not revealed: not in the tree
    json money = GmOk("money", "1234.5");
    EXPECT_EQ(money["txtTips"], "钞票设置成功:1234.5");
    EXPECT_EQ(State()["money"], 1234.5);
    Ok({{"cmd", "pref.set"}, {"key", "Diamond"}, {"type", "double"}, {"value", 40}});
    EXPECT_EQ(GmOk("diamond", "7")["txtTips"], "钻石设置成功:7");
    EXPECT_EQ(State()["diamond"], 7.0);
    EXPECT_EQ(GmOk("rank", "3")["txtTips"], "等级设置成功:3");
    EXPECT_EQ(State()["prestige"], 3);
    // The panel is listed now, its panel shown with the tip.
    EXPECT_TRUE(Widget("objGMPanel")["visible"].get<bool>());
    EXPECT_EQ(Widget("txtTips")["text"], "等级设置成功:3");
}

TEST_F(DeveloperCommandsTest, TheRankStaysInsideTheRankTables) {
    struct Case {
        const char* text;
        int rank;
    } cases[] = {{"0", 1}, {"-4", 1}, {"1", 1}, {"50", 50}, {"60", 50}, {"99999999999", 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GmOk("rank", c.text);
        EXPECT_EQ(State()["prestige"], c.rank);
        // Every rank-indexed table has the row.
        Ok({{"cmd", "prestige"}, {"op", "info"}});
    }
    EXPECT_EQ(GmOk("rank", "60")["txtTips"], "等级设置成功:60 -> 50");
}

TEST_F(DeveloperCommandsTest, BadTextIsRefusedWithTheReasonAndChangesNothing) {
    GmOk("diamond", "25");
    GmOk("money", "800");
    GmOk("task", "4");
    GmOk("rank", "2");
    const json before = State();
    const int stage = TaskState();
    struct Case {
        const char* op;
        const char* text;
        const char* why;
    } cases[] = {
        {"money", "nan", "not a number"},
        {"money", "inf", "not a number"},
        {"money", "-1", "money cannot be negative"},
        {"money", "12abc", "not a number"},
        {"money", "", "not a number"},
        {"money", "0x10", "not a number"},
        {"money", "1e400", "not a number"},
        {"diamond", "abc", "not a whole number"},
        {"diamond", "2.5", "not a whole number"},
        {"diamond", "-3", "diamonds cannot be negative"},
        {"diamond", "99999999999", "too many diamonds"},
        {"rank", "two", "not a whole number"},
        {"rank", "", "not a whole number"},
        {"task", "x", "not a whole number"},
        {"task", "0", "no task \"task_0\""},
        {"task", "100000", "no task \"task_100000\""},
        {"speed", "fast", "not a number"},
        {"speed", "11", "the speed runs from 0 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + c.text);
        const json a = Gm(c.op, c.text);
        ASSERT_EQ(a.value("ok", true), false) << a.dump();
        EXPECT_NE(a["error"].get<std::string>().find(c.why), std::string::npos) << a.dump();
        const json after = State();
        EXPECT_EQ(after["money"], before["money"]);
        EXPECT_EQ(after["diamond"], before["diamond"]);
        EXPECT_EQ(after["prestige"], before["prestige"]);
        EXPECT_EQ(after["timeScale"], before["timeScale"]);
        EXPECT_EQ(TaskState(), stage);
        EXPECT_TRUE(TaskDone(3));
        EXPECT_FALSE(TaskDone(4));
    }
    // The panel says why as well.
    Gm("money", "nan");
    EXPECT_EQ(Panel().Tips(), "钞票设置失败:nan (not a number)");
    EXPECT_EQ(Panel().Typed("Money"), "nan");
    // Unknown operations and text where none is taken.
    EXPECT_FALSE(Gm("gold", "1").value("ok", true));
    EXPECT_FALSE(Gm("fps", "1").value("ok", true));
    EXPECT_FALSE(Gm("camera", "far").value("ok", true));
    EXPECT_FALSE(Ask({{"cmd", "gm"}, {"op", "money"}}).value("ok", true));
}

TEST_F(DeveloperCommandsTest, SettingATaskStartsTheChainOverAtIt) {
    GmOk("task", "5");
    EXPECT_EQ(Ok({{"cmd", "tasks"}})["strip"][0], "task_5");
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(TaskDone(n)) << n;
    EXPECT_FALSE(TaskDone(5));
    EXPECT_EQ(Panel().Typed("txtTaskID"), "当前任务ID:<color=green>task_5</color>");
    // Back to an earlier task: the later flags are cleared.
    EXPECT_EQ(GmOk("task", "2")["txtTips"], "任务ID设置成功:2");
    EXPECT_TRUE(TaskDone(1));
    for (int n = 2; n <= 5; ++n) EXPECT_FALSE(TaskDone(n)) << n;
    const json tasks = Ok({{"cmd", "tasks"}});
    EXPECT_EQ(tasks["strip"][0], "task_2");
    EXPECT_EQ(tasks["state"], 1);
}

TEST_F(DeveloperCommandsTest, TheResearchLevelsEveryItemAndFreesTheSlot) {
    Ok({{"cmd", "pref.set"}, {"key", "Money"}, {"type", "double"}, {"value", 1e6}});
    auto research = [&](const char* id, const char* op) {
        return Ok({{"cmd", "research"}, {"id", id}, {"op", op}});
    };
    ASSERT_TRUE(research("接线区域收益1", "start")["done"].get<bool>());
    const int otherBefore = research("火警车库收益1", "info")["level"];
    EXPECT_TRUE(GmOk("research", "")["done"].get<bool>());
    const json item = research("接线区域收益1", "info");
    EXPECT_EQ(item["level"], 1);
    EXPECT_NE(item["state"], "researching");
    EXPECT_EQ(research("火警车库收益1", "info")["level"], otherBefore + 1);
    // The slot is free: another research starts.
    EXPECT_TRUE(Ok({{"cmd", "research"}, {"op", "slot"}})["item"].is_null());
    Ok({{"cmd", "research"}, {"id", "火警车库收益2"}, {"op", "setLevel"}, {"level", 0}});
    EXPECT_TRUE(research("火警车库收益2", "start")["done"].get<bool>());
}

TEST_F(DeveloperCommandsTest, SpeedSwitchesAndTheCamerasLimits) {
    const json speed = GmOk("speed", "2.5");
    EXPECT_EQ(speed["timeScale"], 2.5);
    EXPECT_EQ(speed["txtSpeed"], "游戏速度:<color=green>2.5</color>");
    GmOk("speed", "1");

    const bool ads = game::GameEntry::Config()->GetConfig<game::TestConfig>()->AdOpen;
    const json a = GmOk("ads", "");
    EXPECT_EQ(a["ads"], !ads);
    EXPECT_EQ(game::GameEntry::Config()->GetConfig<game::TestConfig>()->AdOpen, !ads);
    EXPECT_EQ(Widget("txtAds")["text"], std::string("广告") + (ads ? "(<color=red>OFF</color>)"
                                                                   : "(<color=green>ON</color>)"));

    EXPECT_FALSE(Widget("objLogTool")["visible"].get<bool>());
    EXPECT_TRUE(GmOk("log", "")["log"].get<bool>());
    EXPECT_EQ(Widget("txtLog")["text"], "Log(<color=green>ON</color>)");
    // A line the game logs from now on shows in the tool, without its colour tags.
    Ok({{"cmd", "ui.open"}, {"panel", "UIShop"}, {"data", {{"Posy", 0}}}});
    Ok({{"cmd", "ui.open"}, {"panel", "UIShop"}, {"data", {{"Posy", 0}}}});
    Advance(0.1);
    EXPECT_TRUE(Widget("objLogTool")["visible"].get<bool>());
    EXPECT_NE(Widget("txtLogLines")["text"].get<std::string>().find("重复打开了UI:UIShop"),
              std::string::npos);
    Ok({{"cmd", "ui.close"}, {"panel", "UIShop"}});

    // The whole UI fades out, the developer panel stays.
    EXPECT_FALSE(GmOk("hideUI", "")["showUI"].get<bool>());
    auto* fade = game::GameEntry::UI()->GetUIRoot()->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->Alpha(), 0.0f);
    EXPECT_EQ(engine::ui::CanvasGroup::AlphaAt(*Panel().FindWidget("btnClose")), 1.0f);
    EXPECT_EQ(Widget("txtHideUI")["text"], "显示UI");
    GmOk("hideUI", "");
    EXPECT_EQ(fade->Alpha(), 1.0f);
    EXPECT_EQ(Widget("txtHideUI")["text"], "隐藏UI");

    const json usual = Ok({{"cmd", "camera"}})["limits"];
    EXPECT_EQ(GmOk("camera", "big")["txtTips"], "相机设置成功:BigSize");
    const json big = Ok({{"cmd", "camera"}})["limits"];
    EXPECT_GT(big["maxSize"].get<double>(), usual["maxSize"].get<double>());
    EXPECT_LT(big["minSize"].get<double>(), usual["minSize"].get<double>());
    // Back to the touch camera's own limits (the pan as before the big view).
    GmOk("camera", "reset");
    const json reset = Ok({{"cmd", "camera"}})["limits"];
    EXPECT_LT(reset["maxSize"].get<double>(), big["maxSize"].get<double>());
    EXPECT_EQ(reset["panX"], usual["panX"]);
    EXPECT_EQ(reset["panY"], usual["panY"]);
}

TEST_F(DeveloperCommandsTest, ThePanelTakesCameraTouchAndGivesItBack) {
    EXPECT_TRUE(State()["cameraTouch"].get<bool>());
    GmOk("money", "10");
    EXPECT_FALSE(State()["cameraTouch"].get<bool>());
    Ok({{"cmd", "ui.click"}, {"panel", "UIGM"}, {"widget", "btnClose"}});
    Advance(0.1);
    EXPECT_FALSE(Widget("objGMPanel")["visible"].get<bool>());
    EXPECT_TRUE(State()["cameraTouch"].get<bool>());
    // The entry stays (transparent) and opens the panel again.
    const json entry = Widget("btnGM");
    EXPECT_TRUE(entry["visible"].get<bool>());
    Ok({{"cmd", "ui.click"}, {"panel", "UIGM"}, {"widget", "btnGM"}});
    Advance(0.1);
    EXPECT_TRUE(Widget("objGMPanel")["visible"].get<bool>());
    EXPECT_EQ(Widget("txtTips")["text"], "");  // cleared at each showing
    EXPECT_EQ(Widget("Money")["text"], "");
}

TEST_F(DeveloperCommandsTest, TheFrameCounterReadsFramesOverGameTime) {
    GmOk("fps", "");
    EXPECT_EQ(Widget("txtFPS")["text"], "FPS(<color=green>ON</color>)");
    Advance(1.5);
    // 1/60 s frames: 61 frames make the first second past 1 s.
    EXPECT_NEAR(Panel().FPS, 60.0f, 0.01f);
    const json counter = Widget("FPSCounter");
    EXPECT_EQ(counter["text"], "FPS: 60");
    // At double speed each frame is 1/30 s of game time: the reading stays the frame rate.
    GmOk("speed", "2");
    Advance(3.0);
    EXPECT_NEAR(Panel().FPS, 60.0f, 0.01f);
    // The box's top-left corner 50 px left of the middle, 100 px above the bottom; 200 px.
    const engine::ui::Vec2 screen = game::GameEntry::UI()->GetCanvas().ScreenSize();
    const json rect = Widget("FPSCounter")["rect"];
    EXPECT_NEAR(rect[0].get<double>(), screen.x / 2 - 50, 1.0);
    EXPECT_NEAR(rect[1].get<double>() + rect[3].get<double>(), 100.0, 1.0);
    EXPECT_NEAR(rect[2].get<double>(), 200.0, 1.0);
    EXPECT_NEAR(rect[3].get<double>(), 200.0, 1.0);
}

TEST(UIGMColours, RedBelowThirtyYellowBelowFortyFiveGreenFrom) {
    struct Case {
        float fps;
        engine::ui::Color colour;
    } cases[] = {{0, {1, 0, 0, 1}},
                 {29.9f, {1, 0, 0, 1}},
                 {30, {1, 0.922f, 0.016f, 1}},
                 {44.9f, {1, 0.922f, 0.016f, 1}},
                 {45, {0, 1, 0, 1}},
                 {120, {0, 1, 0, 1}}};
    for (const Case& c : cases) EXPECT_EQ(game::UIGM::ColorOf(c.fps), c.colour) << c.fps;
}

}  // namespace
