// The beginner chapter followed through the console the way a tool (or a player) would: only
// `advance` and pointer taps where `finger` or `guide`'s dialog says, on a fresh save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/console/ConsoleFixture.h"

namespace {

class GuideConsoleTest : public ConsoleFixture, public testing::WithParamInterface<int> {
  protected:
    // A fresh save that starts in the tutorial (no --skip-tutorial).
    void BootFresh(std::uint64_t seed) {
        engine::DeviceClock().SetManual(1.8e9);
        game::HostOptions options;
        options.seed = seed;
        host_ = std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(),
                                                 options);
        session_ = std::make_unique<siren::ConsoleSession>(*host_);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    // Press, a frame, release, two frames; answers what the press hit.
    std::string TapAt(double x, double y) {
        const json down = Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Advance(1.0 / 60);
        Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
        Advance(2.0 / 60);
        return down.value("hit", "");
    }
};

TEST_P(GuideConsoleTest, TheBeginnerChapterIsFollowedByTheFingerAlone) {
    BootFresh(static_cast<std::uint64_t>(GetParam()));
    int fingers = 0, dialogs = 0;
    bool done = false;
    for (int step = 0; step < 600 && !done; ++step) {
        const json guide = Ok({{"cmd", "guide"}});
        if (guide["running"].get<bool>()) {
            // The chapter's own building panel is the only pop-up while it runs.
            const json state = Ok({{"cmd", "state"}});
            for (const auto& p : state["popups"]) EXPECT_EQ(p, "UIBuilding") << "step " << step;
            EXPECT_TRUE(guide["mask"].get<bool>());
            EXPECT_TRUE(guide["error"].is_null()) << guide["error"];
        }
        const json& complete = guide["complete"];
        if (std::find(complete.begin(), complete.end(), "新手引导") != complete.end()) {
            done = true;
            break;
        }
        const json finger = Ok({{"cmd", "finger"}});
        if (guide["dialog"].is_object()) {
            const json& d = guide["dialog"];
            if (d["typing"].get<bool>()) {
                Advance(0.5);
                continue;
            }
            const std::string hit = TapAt(d["x"].get<double>(), d["y"].get<double>());
            EXPECT_EQ(hit.rfind("UIDialog/", 0), 0u) << hit;
            ++dialogs;
        } else if (finger["open"].get<bool>()) {
            // The finger stands on its target (the trees give no offsets).
            EXPECT_NEAR(finger["x"].get<double>(), finger["targetX"].get<double>(), 3.0);
            EXPECT_NEAR(finger["y"].get<double>(), finger["targetY"].get<double>(), 3.0);
            EXPECT_EQ(finger["clickTimes"], 1);
            EXPECT_EQ(TapAt(finger["x"].get<double>(), finger["y"].get<double>()),
                      "UIFinger/btnFinger");
            ++fingers;
        } else {
            Advance(0.25);
        }
    }
    ASSERT_TRUE(done);
    EXPECT_GE(fingers, 15);
    EXPECT_EQ(dialogs, 7);
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "BeginnerGuidance"}, {"type", "int"}})["value"], 1);
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", "GuideID新手引导"}, {"type", "int"}})["value"], 1);
    // What the chapter bought.
    for (const char* key : {"火警车库_1IsUnlock", "火警厕所单间_2IsUnlock"})
        EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", key}, {"type", "bool"}})["value"], true) << key;
    // No refusal, no lookup that failed, one start and one completion.
    const json log = Ok({{"cmd", "log"}, {"level", "info"}});
    int starts = 0, completes = 0;
    for (const auto& line : log["lines"]) {
        const std::string text = line["text"];
        for (const char* bad : {"不能解锁：", "不能升级：", "当前不能招聘", "金钱不足",
                                "找不到名为:", "没有找到对应的方法", "重复打开了UI:"})
            EXPECT_EQ(text.find(bad), std::string::npos) << text;
        starts += text.find("上报埋点:guide_start") != std::string::npos;
        completes += text.find("上报埋点:guide_complete") != std::string::npos;
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    const json after = Ok({{"cmd", "guide"}});
    EXPECT_FALSE(after["inGuide"].get<bool>());
    EXPECT_FALSE(after["mask"].get<bool>());
    EXPECT_EQ(after["timeScale"], 1.0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GuideConsoleTest, testing::Values(1, 7, 42));

}  // namespace

namespace {

// A later chapter begun on a station past the others: the --skip-tutorial start with that
// chapter's keys cleared, launched again, and its begin flag set as the game would set it.
struct LaterChapter {
    const char* name;       // config key
    const char* beginFlag;  // set once the game runs
    const char* doneFlag;
    std::vector<std::pair<const char*, bool>> extra;  // further flags before the launch
    int fingers;                                      // taps on the finger
};

class LaterChapterTest : public ConsoleFixture, public testing::WithParamInterface<LaterChapter> {
  protected:
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    std::string TapAt(double x, double y) {
        const json down = Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Advance(1.0 / 60);
        Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
        Advance(2.0 / 60);
        return down.value("hit", "");
    }
    void SetBool(const std::string& key, bool v) {
        Ok({{"cmd", "pref.set"}, {"key", key}, {"type", "bool"}, {"value", v}});
    }
};

TEST_P(LaterChapterTest, IsFollowedByTheFingerAloneAndLeavesTimeRunning) {
    const LaterChapter& c = GetParam();
    Boot("", 5);
    Ok({{"cmd", "pref.set"},
        {"key", std::string("GuideID") + c.name},
        {"type", "int"},
        {"value", 0}});
    SetBool(c.doneFlag, false);
    SetBool(c.beginFlag, false);
    for (const auto& [key, v] : c.extra) SetBool(key, v);
    Relaunch(5, 1.8e9 + 60);
    // Begun in play (the start-up repairs count a begun chapter of these two as done or reset).
    SetBool(c.beginFlag, true);
    const double moneyBefore = Ok({{"cmd", "state"}})["money"].get<double>();
    int fingers = 0;
    bool started = false, done = false;
    for (int step = 0; step < 400 && !done; ++step) {
        const json guide = Ok({{"cmd", "guide"}});
        started = started || guide["running"].get<bool>();
        const json& complete = guide["complete"];
        if (started && std::find(complete.begin(), complete.end(), c.name) != complete.end()) {
            done = true;
            break;
        }
        if (guide["running"].get<bool>()) {
            EXPECT_EQ(guide["chapter"], c.name);
        }
        const json finger = Ok({{"cmd", "finger"}});
        if (guide["dialog"].is_object()) {
            const json& d = guide["dialog"];
            if (d["typing"].get<bool>()) {
                Advance(0.5);
                continue;
            }
            EXPECT_EQ(TapAt(d["x"].get<double>(), d["y"].get<double>()).rfind("UIDialog/", 0), 0u);
        } else if (finger["open"].get<bool>()) {
            EXPECT_NEAR(finger["x"].get<double>(), finger["targetX"].get<double>(), 3.0);
            EXPECT_NEAR(finger["y"].get<double>(), finger["targetY"].get<double>(), 3.0);
            EXPECT_EQ(TapAt(finger["x"].get<double>(), finger["y"].get<double>()),
                      "UIFinger/btnFinger");
            ++fingers;
        } else {
            Advance(0.25);
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(fingers, c.fingers);
    EXPECT_EQ(Ok({{"cmd", "pref.get"}, {"key", c.doneFlag}, {"type", "bool"}})["value"], true);
    const json after = Ok({{"cmd", "guide"}});
    EXPECT_FALSE(after["mask"].get<bool>());
    EXPECT_EQ(after["timeScale"], 1.0);
    const json log = Ok({{"cmd", "log"}, {"level", "info"}});
    for (const auto& line : log["lines"]) {
        const std::string text = line["text"];
        for (const char* bad :
             {"不能解锁：", "不能升级：", "当前不能招聘", "找不到名为:", "没有找到对应的方法"})
            EXPECT_EQ(text.find(bad), std::string::npos) << text;
    }
    // The bonus runner's four taps pay a second of game time later each; the repair bay's
    // point is bought.
    Advance(2.0);
    if (std::string(c.name) == "小人引导") {
        EXPECT_GT(Ok({{"cmd", "state"}})["money"].get<double>(), moneyBefore);
    }
    if (std::string(c.name) == "修车引导") {
        EXPECT_EQ(Ok({{"cmd", "pref.get"},
                      {"key", "修车位1_修车点_1IsUnlock"},
                      {"type", "bool"}})["value"],
                  true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chapters, LaterChapterTest,
    testing::Values(
        LaterChapter{"小人引导", "BeginCopperManGuide", "CopperManGuide", {}, 4},
        LaterChapter{
            "修车引导", "BeginFixGuide", "FixGuide", {{"修车位1_修车点_1IsUnlock", false}}, 3}),
    [](const testing::TestParamInfo<LaterChapter>& info) {
        return std::string(info.param.doneFlag);
    });

}  // namespace

namespace {

// The police chapter after the beginner one, as the game begins it (the begin flag stands for
// the first police call), and a game stopped in the middle of it.
class PoliceChapterTest : public ConsoleFixture {
  protected:
    void BootFresh() {
        engine::DeviceClock().SetManual(1.8e9);
        game::HostOptions options;
        options.seed = 11;
        host_ = std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(),
                                                 options);
        session_ = std::make_unique<siren::ConsoleSession>(*host_);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }
    void Advance(double seconds) { Ok({{"cmd", "advance"}, {"seconds", seconds}}); }
    std::string TapAt(double x, double y) {
        const json down = Ok({{"cmd", "pointer"}, {"phase", "down"}, {"x", x}, {"y", y}});
        Advance(1.0 / 60);
        Ok({{"cmd", "pointer"}, {"phase", "up"}, {"x", x}, {"y", y}});
        Advance(2.0 / 60);
        return down.value("hit", "");
    }
    bool Complete(const char* chapter) {
        const json complete = Ok({{"cmd", "guide"}})["complete"];
        return std::find(complete.begin(), complete.end(), chapter) != complete.end();
    }
    // Follows the running chapter's finger and dialog until `chapter` is complete or `taps`
    // fingers were tapped; answers the fingers tapped.
    int Follow(const char* chapter, int taps = 1000) {
        int fingers = 0;
        for (int step = 0; step < 600 && fingers < taps && !Complete(chapter); ++step) {
            const json guide = Ok({{"cmd", "guide"}});
            const json finger = Ok({{"cmd", "finger"}});
            if (guide["dialog"].is_object()) {
                const json& d = guide["dialog"];
                if (d["typing"].get<bool>()) {
                    Advance(0.5);
                    continue;
                }
                EXPECT_EQ(TapAt(d["x"].get<double>(), d["y"].get<double>()).rfind("UIDialog/", 0),
                          0u);
            } else if (finger["open"].get<bool>()) {
                EXPECT_EQ(TapAt(finger["x"].get<double>(), finger["y"].get<double>()),
                          "UIFinger/btnFinger");
                ++fingers;
            } else {
                Advance(0.25);
            }
        }
        return fingers;
    }
    // The daily reward panel the game opens once the beginner chapter is clear.
    void CloseDailyReward() {
        Advance(0.5);
        const json state = Ok({{"cmd", "state"}});
        for (const auto& p : state["popups"])
            if (p == "UIRewardPanel")
                Ok({{"cmd", "ui.click"}, {"panel", "UIRewardPanel"}, {"widget", "btnClose"}});
        Advance(1.0);
    }
    // "guide_start" analytics of the chapter (the event's line names its parameter).
    int StartsOf(const char* chapter) {
        int n = 0;
        const json log = Ok({{"cmd", "log"}, {"level", "info"}});
        const std::string param = std::string("guideName****") + chapter;
        for (const auto& line : log["lines"]) {
            const std::string text = line["text"];
            n += text.find("上报埋点:guide_start") != std::string::npos &&
                 text.find(param) != std::string::npos;
        }
        return n;
    }
    void BeginPolice() {
        BootFresh();
        Follow("新手引导");
        ASSERT_TRUE(Complete("新手引导"));
        CloseDailyReward();
        Ok({{"cmd", "pref.set"}, {"key", "BeginPoliceGuide"}, {"type", "bool"}, {"value", true}});
    }
    json Pref(const char* key, const char* type) {
        return Ok({{"cmd", "pref.get"}, {"key", key}, {"type", type}})["value"];
    }
};

TEST_F(PoliceChapterTest, FollowsTheFirstPoliceCallToItsEnd) {
    BeginPolice();
    const int fingers = Follow("警察引导");
    ASSERT_TRUE(Complete("警察引导"));
    EXPECT_EQ(fingers, 7);
    EXPECT_EQ(Pref("PoliceGuide", "bool"), true);
    EXPECT_EQ(Pref("警察车库_1IsUnlock", "bool"), true);
    const json log = Ok({{"cmd", "log"}, {"level", "info"}});
    for (const auto& line : log["lines"]) {
        const std::string text = line["text"];
        for (const char* bad : {"不能解锁：", "当前不能招聘", "找不到名为:", "没有找到对应的方法"})
            EXPECT_EQ(text.find(bad), std::string::npos) << text;
    }
    EXPECT_EQ(StartsOf("警察引导"), 1);
    EXPECT_EQ(Ok({{"cmd", "guide"}})["timeScale"], 1.0);
}

TEST_F(PoliceChapterTest, AGameStoppedMidChapterResetsThePoliceAndPlaysItAgain) {
    BeginPolice();
    Follow("警察引导", 2);  // the garage opened and its stall bought
    ASSERT_EQ(Pref("警察车库_1IsUnlock", "bool"), true);
    EXPECT_EQ(StartsOf("警察引导"), 1);
    Relaunch(11, 1.8e9 + 30);
    Advance(0.1);
    EXPECT_EQ(Pref("警察车库_1IsUnlock", "bool"), false);
    EXPECT_EQ(Pref("BeginPoliceGuide", "bool"), false);
    CloseDailyReward();
    // The next police call begins it again.
    Ok({{"cmd", "pref.set"}, {"key", "BeginPoliceGuide"}, {"type", "bool"}, {"value", true}});
    Follow("警察引导");
    EXPECT_TRUE(Complete("警察引导"));
    EXPECT_EQ(Pref("警察车库_1IsUnlock", "bool"), true);
    EXPECT_EQ(StartsOf("警察引导"), 1);  // in this launch's log: started from its first step
}

}  // namespace
