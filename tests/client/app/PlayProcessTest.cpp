// `siren play` as a process: a scripted run answers every script line on standard output and
// photographs the result; bad play options are refused. Small frames keep it quick.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "client/gl/Image.h"
#include "client/support/GlSession.h"
#include "support/DailyRewardOptOut.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using client::testing::CountPixels;

// NOLINTNEXTLINE(bugprone-exception-escape): json's destructor may allocate; the test ends then
struct Played {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string err;
    client::gl::Image shot;
    nlohmann::json drawn;  // the stats file beside the picture (null when missing)
    std::string log;       // siren.log (the run's own state folder)
};

Played Play(const std::string& script, const std::string& args, const std::string& prefix = "") {
    testsupport::TempDir dir("siren-play-");
    const std::string d = dir.Path();
    std::ofstream(d + "/script") << script;
    // Leak-checked under the sanitizers as a player's run would be: the GL driver's own
    // allocations are suppressed by the binary itself (client/gl/SanitizerHooks.cpp), ours fail it.
    // A save whose daily reward is claimed today (the reward panel would cover the start), in
    // the folder a memory save's log would use: the log goes beside the save.
    EXPECT_TRUE(testsupport::SkipDailyRewardPanelInSave(d + "/siren/save.db"));
    std::vector<std::string> argv = testsupport::Words(prefix);
    argv.push_back(SIREN_APP_BINARY);
    argv.insert(argv.end(), {"play", "--save", d + "/siren/save.db"});
    for (const std::string& w : testsupport::Words("--seed 3 --skip-tutorial " + args))
        argv.push_back(w);
    if (!script.empty()) argv.insert(argv.end(), {"--script", d + "/script"});
    argv.insert(argv.end(), {"--screenshot", d + "/shot.png"});
    testsupport::ProcessOptions o;
    o.env = {"XDG_STATE_HOME=" + d};
    const testsupport::ProcessRun run = testsupport::RunProcess(argv, o);
    Played p;
    p.exitCode = run.exitCode;
    p.lines = run.OutLines();
    p.err = run.err;
    if (auto image = client::gl::ReadPng(d + "/shot.png")) p.shot = std::move(*image);
    p.log = testsupport::ReadFile(d + "/siren/siren.log");
    std::ifstream stats(d + "/shot.png.json");
    if (stats) p.drawn = nlohmann::json::parse(stats, nullptr, false);
    return p;
}

bool Bluish(client::gl::Rgba p) {
    return p.b > 120 && p.b > p.r + 60 && p.b > p.g + 30;
}

TEST(PlayProcess, AScriptedRunAnswersEveryLineAndPhotographsThePanelItOpened) {
    Played p = Play(
        "{\"cmd\":\"state\"}\n\n{\"cmd\":\"ui.open\",\"panel\":\"UILoading\"}\nnot json\n"
        "{\"cmd\":\"state\"}",
        "--size 270x480 --frames 3");
    ASSERT_EQ(p.exitCode, 0) << p.err;
    // One answer per line (the blank one is no command), in order; the log stays on stderr.
    ASSERT_EQ(p.lines.size(), 4u) << p.err;
    auto state = nlohmann::json::parse(p.lines[0]);
    EXPECT_EQ(state["ok"], true);
    EXPECT_EQ(state["booted"], true);
    EXPECT_EQ(nlohmann::json::parse(p.lines[1])["panel"], "UILoading");
    EXPECT_EQ(nlohmann::json::parse(p.lines[2])["ok"], false);
    // One frame between lines, also when a line put the loading screen up again.
    auto later = nlohmann::json::parse(p.lines[3]);
    EXPECT_EQ(later["frame"].get<int>() - state["frame"].get<int>(), 3);
    // The game's log is in siren.log of the state folder (a save in memory); the terminal
    // keeps the errors only.
    EXPECT_NE(p.log.find("[info] 游戏开始"), std::string::npos) << p.log;
    EXPECT_EQ(p.err.find("游戏开始"), std::string::npos) << p.err;

    ASSERT_EQ(p.shot.width, 270);
    ASSERT_EQ(p.shot.height, 480);
    client::testing::SaveShot(p.shot, "play_loading");
    // The opened panel covers the screen: its background nearly everywhere, its bar's dark
    // track in the lower part.
    EXPECT_GT(CountPixels(p.shot, {0, 0, 270, 380}, Bluish).Share(), 0.9);
    EXPECT_GT(CountPixels(p.shot, {0, 380, 270, 60},
                          [](client::gl::Rgba c) { return c.r < 70 && c.g < 70 && c.b < 90; })
                  .matching,
              200);
}

TEST(PlayProcess, AnOpenedChestIsDrawnInItsLevelsColourWithItsLidOpen) {
    // An epic chest from stock, half a second into its first page.
    Played p = Play(
        "{\"cmd\":\"pref.set\",\"key\":\"MegaChestCount\",\"type\":\"int\",\"value\":1}\n"
        "{\"cmd\":\"chest\",\"op\":\"open\",\"level\":3}\n"
        "{\"cmd\":\"advance\",\"seconds\":0.6}\n"
        "{\"cmd\":\"ui.tree\"}",
        "--frames 2");
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_EQ(p.lines.size(), 4u) << p.err;
    ASSERT_EQ(nlohmann::json::parse(p.lines[1])["done"], true) << p.lines[1];
    ASSERT_FALSE(p.shot.Empty());
    ASSERT_TRUE(p.drawn.is_object());
    const nlohmann::json& models = p.drawn["panelModels"];
    ASSERT_EQ(models.size(), 1u) << p.drawn.dump();
    EXPECT_EQ(models[0]["model"], "UIChest");
    EXPECT_EQ(models[0]["primitives"], 7);  // the body and lid, two bands, rim, lock and foot
    EXPECT_EQ(models[0]["lidOpen"], true);
    // Where the view is: mostly the epic chest's purple, with its gold bands.
    nlohmann::json rect;
    const nlohmann::json tree = nlohmann::json::parse(p.lines[3]);
    for (const auto& panel : tree["panels"])
        for (const auto& w : panel["widgets"])
            if (w["name"] == "ChestView") rect = w["rect"];
    ASSERT_TRUE(rect.is_array()) << p.lines[3];
    const int h = p.shot.height;
    const client::testing::PixelRect view{rect[0].get<int>(),
                                          h - rect[1].get<int>() - rect[3].get<int>(),
                                          rect[2].get<int>(), rect[3].get<int>()};
    const auto purple = CountPixels(p.shot, view, [](client::gl::Rgba c) {
        return client::testing::SameHue(c, {0x8E, 0x44, 0xAD, 255}, 0.99);
    });
    const auto gold = CountPixels(p.shot, view, [](client::gl::Rgba c) {
        return client::testing::SameHue(c, {0xC9, 0xA2, 0x27, 255}, 0.99);
    });
    EXPECT_GT(purple.Share(), 0.15) << purple.matching << "/" << purple.total;
    EXPECT_GT(gold.Share(), 0.01) << gold.matching << "/" << gold.total;
    // Drawn once, in the panel: the station's own pass has no purple chest in it.
    const auto purpleOutside =
        CountPixels(p.shot, {0, 0, p.shot.width, view.y}, [](client::gl::Rgba c) {
            return client::testing::SameHue(c, {0x8E, 0x44, 0xAD, 255}, 0.999);
        });
    EXPECT_LT(purpleOutside.Share(), 0.01);
}

TEST(PlayProcess, WithoutAScriptTheStationIsPhotographed) {
    Played p = Play("", "--size 270x480 --frames 2 --lang zh");
    ASSERT_EQ(p.exitCode, 0) << p.err;
    EXPECT_TRUE(p.lines.empty());
    ASSERT_EQ(p.shot.width, 270);
    // The station, not the loading screen: hardly any of the loading blue, many colours.
    EXPECT_LT(CountPixels(p.shot, {0, 0, 270, 480}, Bluish).Share(), 0.2);
    std::vector<bool> seen(4096);
    int colours = 0;
    for (int y = 0; y < p.shot.height; y += 2)
        for (int x = 0; x < p.shot.width; x += 2) {
            const client::gl::Rgba c = p.shot.At(x, y);
            const int key = (c.r >> 4) << 8 | (c.g >> 4) << 4 | (c.b >> 4);
            if (!seen[key]) seen[key] = true, ++colours;
        }
    EXPECT_GT(colours, 12);
}

TEST(PlayProcess, AScriptedTapOnARoomFliesTheCameraThereBeforeTheShot) {
    Played still = Play("", "--size 270x480 --frames 2");
    Played tapped = Play(
        "{\"cmd\":\"tap\",\"room\":\"茶水间\"}\n{\"cmd\":\"advance\",\"seconds\":1}\n"
        "{\"cmd\":\"camera\"}\n",
        "--size 270x480 --frames 2");
    ASSERT_EQ(tapped.exitCode, 0) << tapped.err;
    ASSERT_EQ(tapped.lines.size(), 3u) << tapped.err;
    EXPECT_EQ(nlohmann::json::parse(tapped.lines[0])["done"], true) << tapped.lines[0];
    // The camera went to the room at the room size, and the client drew what it sees: the
    // frame is another one than the untouched start's.
    auto camera = nlohmann::json::parse(tapped.lines[2]);
    EXPECT_FLOAT_EQ(camera["size"].get<float>(), 30.0f);
    EXPECT_EQ(camera["screen"][0].get<float>(), 270.0f);
    ASSERT_EQ(still.shot.width, tapped.shot.width);
    ASSERT_EQ(still.shot.height, tapped.shot.height);
    int differing = 0;
    for (int y = 0; y < still.shot.height; ++y)
        for (int x = 0; x < still.shot.width; ++x) {
            const client::gl::Rgba a = still.shot.At(x, y), b = tapped.shot.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 40) ++differing;
        }
    EXPECT_GT(differing, still.shot.width * still.shot.height / 5);
    client::testing::SaveShot(tapped.shot, "play_tapped");
}

TEST(PlayProcess, OffscreenFramesOnTwoCoresDoNotPileUp) {
    // A software driver on few cores queues offscreen frames that nothing waits for; each held
    // its buffers, so the resident size grew with every frame. The peak of a short run and of a
    // long one, both on two cores (getrusage keeps the largest child's peak).
    auto peakMb = [] {
        rusage u{};
        getrusage(RUSAGE_CHILDREN, &u);
        return u.ru_maxrss / 1024.0;
    };
    Played shortRun = Play("", "--size 540x960 --frames 60", "taskset -c 0,1 ");
    ASSERT_EQ(shortRun.exitCode, 0) << shortRun.err;
    const double afterShort = peakMb();
    Played longRun = Play("", "--size 540x960 --frames 420", "taskset -c 0,1 ");
    ASSERT_EQ(longRun.exitCode, 0) << longRun.err;
    const double afterLong = peakMb();
    const double perFrame = (afterLong - afterShort) / 360.0;
    std::printf(
        "offscreen on two cores: peak %.0f MB after 60 frames, %.0f MB after 420 (%.3f MB a "
        "frame)\n",
        afterShort, afterLong, perFrame);
    // Queued frames cost about a megabyte each at this size; finished ones nothing.
    EXPECT_LT(perFrame, 0.1);
}

int Total(const nlohmann::json& byKind) {
    int n = 0;
    for (const auto& [kind, count] : byKind.items()) n += count.get<int>();
    return n;
}

// What the start drew after a minute: the dispatch desks' operators in view, the station (not
// the grass or the clear colour) filling most of it, and the interface's texts.
TEST(PlayProcess, TheScreenshotsStatsTellWhatTheStartShows) {
    // 55 s of play the quick way, then five seconds drawn.
    Played p = Play("{\"cmd\":\"advance\",\"seconds\":55}\n", "--frames 300");
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_TRUE(p.drawn.is_object()) << p.err;
    for (const char* key : {"figures", "vehicles", "primitives", "texts", "background"})
        EXPECT_TRUE(p.drawn.contains(key)) << key;
    EXPECT_GE(p.drawn["figures"].value("operator", 0), 3) << p.drawn.dump();
    EXPECT_LT(p.drawn["background"].get<double>(), 0.3) << p.drawn.dump();
    // A new game opens on the dispatch area: its sign is in view.
    const nlohmann::json signs = p.drawn.value("signs", nlohmann::json::array());
    EXPECT_NE(std::find(signs.begin(), signs.end(), "Dispatch Center"), signs.end())
        << p.drawn.dump();
    EXPECT_GT(p.drawn["primitives"].get<int>(), 500);
    EXPECT_GT(p.drawn["texts"].get<int>(), 10);
}

// The whole station after two minutes, zoomed out to 70 over the hall on a phone's full-HD
// screen (the garages above the bottom bar): the crews,
// the desks' and rooms' staff and the fleet are all there to count.
TEST(PlayProcess, TheWholeStationZoomedOutShowsItsPeopleAndItsFleet) {
    Played p = Play(
        "{\"cmd\":\"station.full\"}\n{\"cmd\":\"advance\",\"seconds\":120}\n"
        "{\"cmd\":\"camera\",\"at\":[5.5,-9.5],\"size\":70}\n",
        "--size 1080x1920 --frames 10");
    ASSERT_EQ(p.exitCode, 0) << p.err;
    ASSERT_TRUE(p.drawn.is_object()) << p.err;
    EXPECT_NEAR(nlohmann::json::parse(p.lines.at(2))["size"].get<double>(), 70.0, 1e-3);
    EXPECT_GE(Total(p.drawn["figures"]), 60) << p.drawn.dump();
    EXPECT_GE(Total(p.drawn["vehicles"]), 10) << p.drawn.dump();
    for (const char* kind :
         {"officer", "firefighter", "operator", "interrogator", "receptionist", "mechanic"})
        EXPECT_GE(p.drawn["figures"].value(kind, 0), 1) << kind << " " << p.drawn.dump();
    for (const char* kind : {"patrolWagon", "fireTruck"})
        EXPECT_GE(p.drawn["vehicles"].value(kind, 0), 1) << kind;
    client::testing::SaveShot(p.shot, "play_whole_station");
}

// The drill through its panels: the line-up picker with two cards seated shows their walkers on
// the range through the combat camera (the station's people out of view); five seconds later
// the fight shows the two fighters and the three enemies on their points under the HUD's combat
// strip, every text inside its box.
TEST(PlayProcess, TheDrillsPickerAndFightAreSeenOnTheRange) {
    const std::string picker =
        "{\"cmd\":\"staff\",\"op\":\"addPatch\",\"id\":\"staff_1\",\"count\":10}\n"
        "{\"cmd\":\"ui.open\",\"panel\":\"UICombat\"}\n{\"cmd\":\"advance\",\"seconds\":1.2}\n"
        "{\"cmd\":\"ui.click\",\"panel\":\"UICombat\",\"widget\":"
        "\"Bg/rtCombat/List/rtContent/CombatItemUI[0]\"}\n{\"cmd\":\"advance\",\"seconds\":0.6}\n"
        "{\"cmd\":\"ui.click\",\"panel\":\"UICombatPopup\",\"widget\":\"btnStart\"}\n"
        "{\"cmd\":\"advance\",\"seconds\":1.2}\n{\"cmd\":\"combat.select\",\"staff\":\"staff_9\"}\n"
        "{\"cmd\":\"combat.select\",\"staff\":\"staff_1\"}\n{\"cmd\":\"advance\",\"seconds\":1}\n";
    Played seats = Play(picker, "--frames 60");
    ASSERT_EQ(seats.exitCode, 0) << seats.err;
    ASSERT_TRUE(seats.drawn.is_object()) << seats.err;
    ASSERT_GE(seats.lines.size(), 10u);
    EXPECT_EQ(nlohmann::json::parse(seats.lines[8])["lineup"].dump(), R"(["staff_9","staff_1"])");
    EXPECT_EQ(seats.drawn["figures"].value("staff", 0), 2) << seats.drawn.dump();
    EXPECT_EQ(Total(seats.drawn["figures"]), 2) << seats.drawn.dump();
    EXPECT_TRUE(seats.drawn["overflowingTexts"].empty()) << seats.drawn.dump();
    client::testing::SaveShot(seats.shot, "play_drill_picker");

    Played fight = Play(picker +
                            "{\"cmd\":\"combat.start\"}\n{\"cmd\":\"advance\",\"seconds\":5}\n"
                            "{\"cmd\":\"combat\"}\n",
                        "--frames 60");
    ASSERT_EQ(fight.exitCode, 0) << fight.err;
    ASSERT_TRUE(fight.drawn.is_object()) << fight.err;
    const auto state = nlohmann::json::parse(fight.lines.back());
    EXPECT_EQ(state["combating"], true) << fight.lines.back();
    EXPECT_EQ(fight.drawn["figures"].value("fighter", 0), 2) << fight.drawn.dump();
    EXPECT_EQ(fight.drawn["figures"].value("enemy", 0), 3) << fight.drawn.dump();
    EXPECT_EQ(Total(fight.drawn["figures"]), 5) << fight.drawn.dump();
    EXPECT_TRUE(fight.drawn["overflowingTexts"].empty()) << fight.drawn.dump();
    EXPECT_GT(fight.drawn["texts"].get<int>(), 4) << "the strip's time, strengths and health";
    client::testing::SaveShot(fight.shot, "play_drill_fight");
}

TEST(PlayProcess, TheLogLevelSetsWhatTheTerminalShows) {
    Played chatty = Play("", "--size 270x480 --frames 1 --log-level info");
    ASSERT_EQ(chatty.exitCode, 0) << chatty.err;
    EXPECT_NE(chatty.err.find("游戏开始"), std::string::npos) << chatty.err;
    EXPECT_NE(chatty.log.find("[info] 游戏开始"), std::string::npos);
    Played warnings = Play("", "--size 270x480 --frames 1 --log-level warning");
    ASSERT_EQ(warnings.exitCode, 0) << warnings.err;
    EXPECT_EQ(warnings.err.find("游戏开始"), std::string::npos);
    // The file has the warnings the terminal now shows, and the information it does not.
    EXPECT_NE(warnings.log.find("[warning] "), std::string::npos);
    EXPECT_NE(warnings.log.find("[info] 游戏开始"), std::string::npos);
}

TEST(PlayProcess, BadPlayOptionsAreRefusedWithAReason) {
    struct Case {
        const char* args;
        int exitCode;
        const char* says;
    } cases[] = {
        {"--size 10x10", 2, "--size"},
        {"--size 540", 2, "--size"},
        {"--frames 0", 2, "--frames"},
        {"--frames", 2, "--frames"},
        {"--script /nonexistent/script.txt", 1, "cannot read the script"},
        {"--log-level loud", 2, "--log-level"},
    };
    for (const Case& c : cases) {
        Played p = Play("", c.args);
        EXPECT_EQ(p.exitCode, c.exitCode) << c.args;
        EXPECT_NE(p.err.find(c.says), std::string::npos) << c.args << ": " << p.err;
        EXPECT_TRUE(p.shot.Empty()) << c.args;
    }
}

}  // namespace
