// A new game in `siren play` opens in the first tutorial chapter: the dark mask over the station,
// the focus hole and the finger on the dispatch room, the first line of the dialog over them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "client/gl/Image.h"
#include "client/support/GlSession.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using client::testing::CountPixels;
using client::testing::MeanLuma;

struct FreshRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string err;
    client::gl::Image shot;
};

// A fresh save, no --skip-tutorial: the start every new player gets.
FreshRun PlayFreshGame(const std::string& script, const std::string& args) {
    testsupport::TempDir dir("siren-guide-play-");
    const std::string d = dir.Path();
    std::ofstream(d + "/script") << script;
    std::vector<std::string> argv = {SIREN_APP_BINARY, "play", "--save", d + "/siren/save.db"};
    for (const std::string& w : testsupport::Words("--seed 3 " + args)) argv.push_back(w);
    argv.insert(argv.end(), {"--script", d + "/script", "--screenshot", d + "/shot.png"});
    testsupport::ProcessOptions o;
    o.env = {"XDG_STATE_HOME=" + d};
    const testsupport::ProcessRun run = testsupport::RunProcess(argv, o);
    FreshRun r;
    r.exitCode = run.exitCode;
    r.lines = run.OutLines();
    r.err = run.err;
    if (auto image = client::gl::ReadPng(d + "/shot.png")) r.shot = std::move(*image);
    return r;
}

TEST(GuideScreen, ANewGameShowsTheMaskTheDispatchRoomInFocusAndTheFirstLine) {
    // Two seconds of play the quick way (the camera has reached the dispatch seat and the
    // line is typing), then a second drawn.
    FreshRun r = PlayFreshGame(
        "{\"cmd\":\"advance\",\"seconds\":2}\n{\"cmd\":\"guide\"}\n{\"cmd\":\"finger\"}\n",
        "--size 540x960 --frames 60");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 3u) << r.err;
    const auto guide = nlohmann::json::parse(r.lines[1]);
    EXPECT_EQ(guide["chapter"], "新手引导");
    EXPECT_EQ(guide["mask"], true);
    ASSERT_TRUE(guide["dialog"].is_object()) << guide.dump();
    EXPECT_EQ(guide["dialog"]["key"], "新手引导_1");
    const auto finger = nlohmann::json::parse(r.lines[2]);
    ASSERT_EQ(finger["open"], true);
    EXPECT_EQ(finger["target"], "接线间_座位_1");
    EXPECT_EQ(finger["maskType"], "Mask");

    ASSERT_EQ(r.shot.width, 540);
    ASSERT_EQ(r.shot.height, 960);
    client::testing::SaveShot(r.shot, "guide_first_screen");
    // The finger's point in the picture (screen pixels have their origin bottom left).
    const int fx = static_cast<int>(finger["x"].get<double>() * 540 / 1080);
    const int fy = 960 - static_cast<int>(finger["y"].get<double>() * 960 / 1920);
    // The mask dims the station around the hole: the corners are dark, the hole is lit.
    const double corner = MeanLuma(r.shot, {0, 0, 120, 120});
    const double hole = MeanLuma(r.shot, {fx - 25, fy - 25, 50, 50});
    EXPECT_LT(corner, 70.0);
    EXPECT_GT(hole, corner + 40.0) << "hole " << hole << " corner " << corner;
    // The dialog's light bubble near the bottom.
    const auto light = [](client::gl::Rgba c) { return c.r > 200 && c.g > 200 && c.b > 190; };
    EXPECT_GT(CountPixels(r.shot, {40, 960 - 280, 460, 140}, light).Share(), 0.4);
}

}  // namespace
