// The figures' procedural poses: each animation state moves the figure so the act reads, loops
// with its clip, and an unknown state stands still.
#include <gtest/gtest.h>

#include <string>

#include "client/app/FigurePoses.h"
#include "engine/core/Vec3.h"

namespace client::app {
namespace {

engine::Vec3 Head(const Pose& p) {
    return p.local.TransformPoint({0.0f, 1.8f, 0.0f});
}
engine::Vec3 Feet(const Pose& p) {
    return p.local.TransformPoint({0.0f, 0.0f, 0.0f});
}

TEST(FigurePoses, EveryStateTheGameUsesHasAPoseThatLoopsWithItsClip) {
    const char* states[] = {
        "walk",    "idle",        "idle_1",        "run",       "shower",       "lie",
        "sit",     "sit_1",       "sit_2",         "sit_3",     "sit_4",        "fix",
        "slide",   "call",        "hit",           "struggle",  "ball",         "Interrogate",
        "eat",     "basketball",  "electrocution", "guilt",     "guilt_1",      "catchPhone",
        "onPhone", "finishPhone", "Keyboard",      "telephone", "telephoneStop"};
    const Pose still = PoseFor("", 0.3f, 1.0f);
    for (const char* s : states) {
        // Somewhere in its clip the figure is not simply standing.
        bool moved = false;
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            const Pose p = PoseFor(s, t, 1.0f);
            const engine::Vec3 h = Head(p), h0 = Head(still);
            if ((h - h0).Length() > 0.01f || std::fabs(p.brightness - 1.0f) > 0.01f) moved = true;
            // One clip later it is where it was.
            const engine::Vec3 again = Head(PoseFor(s, t + 1.0f, 1.0f));
            EXPECT_NEAR((again - h).Length(), 0.0f, 1e-3) << s;
        }
        EXPECT_TRUE(moved) << s;
    }
}

TEST(FigurePoses, TheShapesOfTheActs) {
    // Sitting lowers the figure, lying brings its head down to bed height, walking bounces off
    // the ground and never sinks into it.
    EXPECT_LT(Feet(PoseFor("sit", 0.2f, 1.0f)).y, -0.2f);
    EXPECT_LT(Head(PoseFor("lie", 0.2f, 1.0f)).y, 0.6f);
    float lowest = 1.0f, highest = -1.0f;
    for (float t = 0.0f; t < 0.8f; t += 0.02f) {
        const float y = Feet(PoseFor("walk", t, 0.8f)).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_GT(highest, 0.05f);
    // A longer clip is a slower step.
    EXPECT_NEAR(Feet(PoseFor("walk", 0.1f, 0.8f)).y, Feet(PoseFor("walk", 0.2f, 1.6f)).y, 1e-4);
    // Shocked figures flicker.
    float brightest = 1.0f;
    for (float t = 0.0f; t < 1.0f; t += 0.01f)
        brightest = std::max(brightest, PoseFor("electrocution", t, 1.0f).brightness);
    EXPECT_GT(brightest, 1.3f);
    // A state with no pose, or none at all, stands still.
    for (const char* s : {"", "dance", "Walk"}) {
        const Pose p = PoseFor(s, 0.37f, 1.0f);
        EXPECT_NEAR((Head(p) - engine::Vec3{0, 1.8f, 0}).Length(), 0.0f, 1e-5) << s;
        EXPECT_FLOAT_EQ(p.brightness, 1.0f);
    }
    // A clip length of 0 (unknown) does not divide by zero.
    EXPECT_TRUE(std::isfinite(Head(PoseFor("walk", 0.3f, 0.0f)).y));
}

}  // namespace
}  // namespace client::app
