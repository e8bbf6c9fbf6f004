// The counting rule of the screenshot's stats: tall enough, at least half in view, not under the
// interface; and the file's shape.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "client/app/DrawnStats.h"

namespace client::app {
namespace {

TEST(DrawnStats, WhatCountsAsSeen) {
    auto none = [](float, float) { return false; };
    // Covers the left half of the 540 px wide view, so a box at x 100 to 110 is hidden and one at
    // 300 to 310 is not.
    auto leftHalfCovered = [](float x, float) { return x < 270.0f; };
    struct Case {
        float minX, minY, maxX, maxY;
        bool covered;
        bool seen;
        const char* why;
    };
    // Boxes are in pixels of a 540x960 view. Height is tested at its limit: 100 to 116 is 16 px
    // and counts, 100 to 115.5 does not. For the share in view, x from -4 to 6 keeps 6 of 10 px,
    // -8 to 2 keeps 2 of 10, and y from 950 to 990 keeps 10 of 40.
    for (Case c : {Case{100, 100, 110, 116, false, true, "16 px tall"},
                   Case{100, 100, 110, 115.5f, false, false, "under 16 px"},
                   Case{-4, 100, 6, 130, false, true, "a little past the left edge"},
                   Case{-8, 100, 2, 130, false, false, "mostly past the left edge"},
                   Case{100, 950, 110, 990, false, false, "mostly below the view"},
                   Case{600, 100, 620, 130, false, false, "right of the view"},
                   Case{100, 100, 110, 130, true, false, "under a panel"},
                   Case{300, 100, 310, 130, true, true, "beside the panel"}})
        EXPECT_EQ(CountsAsSeen(c.minX, c.minY, c.maxX, c.maxY, 540, 960,
                               c.covered ? leftHalfCovered : none),
                  c.seen)
            << c.why;
    // The two names share the prefix "fire", so matching on that alone would fail here.
    EXPECT_TRUE(IsVehicleKind("fireTruck"));
    EXPECT_FALSE(IsVehicleKind("firefighter"));
}

TEST(DrawnStats, TheFileHoldsEveryFieldAndWhatHooksAdd) {
    DrawnStats s;
    s.figures = {{"officer", 2}, {"operator", 3}};
    s.vehicles = {{"patrolWagon", 1}};
    s.primitives = 900;
    s.texts = 12;
    s.background = 0.25;
    // Extra entries must land at the top level of the JSON, beside the built-in fields, and an
    // empty array must stay an array.
    s.extra["overflowingTexts"] = nlohmann::json::array();
    // The sum over kinds, 2 + 3, not the number of kinds.
    EXPECT_EQ(s.FigureCount(), 5);
    EXPECT_EQ(s.VehicleCount(), 1);
    const std::string path = ::testing::TempDir() + "drawn_stats.json";
    // Stops the test on failure, since parsing an absent file would throw.
    ASSERT_TRUE(WriteDrawnStats(path, s));
    const nlohmann::json j = nlohmann::json::parse(std::ifstream(path));
    EXPECT_EQ(j["figures"]["operator"], 3);
    EXPECT_EQ(j["vehicles"]["patrolWagon"], 1);
    EXPECT_EQ(j["primitives"], 900);
    EXPECT_EQ(j["texts"], 12);
    EXPECT_DOUBLE_EQ(j["background"].get<double>(), 0.25);
    EXPECT_TRUE(j["overflowingTexts"].is_array());
    std::remove(path.c_str());
    std::string why;
    // The directory does not exist, so the write must fail and the message must name the path.
    EXPECT_FALSE(WriteDrawnStats("/nonexistent-dir/x.json", s, &why));
    EXPECT_NE(why.find("/nonexistent-dir/x.json"), std::string::npos);
}

}  // namespace
}  // namespace client::app
