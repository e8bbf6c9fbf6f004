// The frame clock: scaled and real deltas, fixed steps owed, caps.
#include <gtest/gtest.h>

#include "engine/time/Clock.h"

namespace engine {
namespace {

TEST(Clock, FixedStepsFollowGameTimeUnderTimeScale) {
    struct Case {
        double scale;
        double frame;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0, 1.0 / 60.0, 60, 50},                             // one second of game time
        {2.0, 1.0 / 60.0, 60, 100},                            // sped up: twice the steps
        {0.5, 1.0 / 30.0, 30, 25},  {0.0, 1.0 / 60.0, 60, 0},  // paused: no steps at all
        {1.0, 0.02, 10, 10},  // exactly one per frame despite float sums
    };
    for (const Case& c : cases) {
        Clock clock;
        clock.SetTimeScale(c.scale);
        int steps = 0;
        for (int i = 0; i < c.frames; ++i) {
            clock.BeginFrame(c.frame);
            steps += clock.FixedStepsThisFrame();
        }
        EXPECT_EQ(steps, c.expectedSteps) << "scale " << c.scale;
        EXPECT_NEAR(clock.Time(), c.frame * c.frames * c.scale, 1e-9);
        EXPECT_NEAR(clock.RealTime(), c.frame * c.frames, 1e-9);
        EXPECT_EQ(clock.FrameCount(), static_cast<std::uint64_t>(c.frames));
    }
}

TEST(Clock, DeltasAndTheirLimits) {
    Clock clock;
    clock.SetTimeScale(3.0);
    clock.BeginFrame(0.1);
    EXPECT_DOUBLE_EQ(clock.UnscaledDeltaTime(), 0.1);
    EXPECT_NEAR(clock.DeltaTime(), 0.3, 1e-12);
    EXPECT_EQ(clock.FixedStepsThisFrame(), 15);

    clock.BeginFrame(-1.0);  // a clock that ran backwards counts as no time
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0.0);
    clock.BeginFrame(5.0);  // a stall is cut to the maximum
    EXPECT_NEAR(clock.UnscaledDeltaTime(), clock.MaxDelta(), 1e-12);
    EXPECT_EQ(clock.FixedStepsThisFrame(), clock.MaxFixedSteps());  // and the debt is capped
    clock.BeginFrame(0.0);
    EXPECT_EQ(clock.FixedStepsThisFrame(), 0);  // the dropped debt is not paid later

    clock.SetTimeScale(-2.0);
    EXPECT_EQ(clock.TimeScale(), 0.0);
}

}  // namespace
}  // namespace engine
