// Timers on game and real time, stepped by hand around their deadlines.
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Timers.h"

namespace engine {
namespace {

class TimersTest : public ::testing::Test {
  protected:
    TimersTest() { clock.SetMaxDelta(100.0); }  // tests take big steps on purpose

    void Step(double realDelta) {
        // The clock moves first, so that Advance sees the new frame's time.
        clock.BeginFrame(realDelta);
        timers.Advance();
    }

    Clock clock;
    // Must follow clock, which it is constructed from.
    Timers timers{clock};
    ObjectId owner = ObjectId::Next();
};

TEST_F(TimersTest, OneShotFiresJustPastItsDeadlineNotJustShort) {
    struct Case {
        bool realTime;
        double scale;
        double framesToDeadline;  // real seconds until it is due
    };
    const Case cases[] = {
        {false, 1.0, 1.0},
        {false, 2.0, 0.5},  // game time runs twice as fast
        {true, 2.0, 1.0},   // real time ignores the scale
        {true, 0.0, 1.0},   // and the pause
    };
    for (const Case& c : cases) {
        Clock clk;
        Timers t(clk);
        clk.SetMaxDelta(100.0);
        clk.SetTimeScale(c.scale);
        int fired = 0;
        // The empty braces leave out the per-frame update callback; the flags after them are
        // looping and real time.
        t.Start(
            owner, 1.0, [&] { ++fired; }, {}, false, c.realTime);
        // For game time at scale 2, 0.499 real seconds make 0.998, just short of 1; the next 0.002
        // bring it to 1.002.
        clk.BeginFrame(c.framesToDeadline - 0.001);
        t.Advance();
        EXPECT_EQ(fired, 0) << "real " << c.realTime << " scale " << c.scale;
        clk.BeginFrame(0.002);
        t.Advance();
        EXPECT_EQ(fired, 1) << "real " << c.realTime << " scale " << c.scale;
        // A long extra step shows that a fired one-shot is gone and does not fire again.
        clk.BeginFrame(5.0);
        t.Advance();
        EXPECT_EQ(fired, 1);
        EXPECT_EQ(t.Count(), 0u);
    }
}

TEST_F(TimersTest, GameTimerWaitsWhileTheGameIsPaused) {
    int fired = 0;
    TimerHandle h = timers.Start(owner, 0.5, [&] { ++fired; });
    clock.SetTimeScale(0.0);
    for (int i = 0; i < 100; ++i) Step(0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(timers.Remaining(h), 0.5);
    clock.SetTimeScale(1.0);
    // The first 0.3 leaves 0.2 to go; the second passes the deadline.
    Step(0.3);
    Step(0.3);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, StartedThisFrameCountsFromTheNext) {
    // Opens a frame first, so that the timer is started in the middle of one.
    Step(0.0);
    int fired = 0;
    timers.Start(owner, 0.1, [&] { ++fired; });
    timers.Advance();  // same frame: no time has passed for it
    EXPECT_EQ(fired, 0);
    Step(0.1);
    EXPECT_EQ(fired, 1);
}

TEST_F(TimersTest, LoopingTimerReportsElapsedPerCycleAndKeepsItsPhase) {
    std::vector<double> updates;
    int loops = 0;
    timers.Start(
        owner, 1.0, [&] { ++loops; }, [&](double e) { updates.push_back(e); }, true);
    Step(0.6);
    Step(0.6);  // 1.2: a loop, 0.2 carried over
    Step(0.6);  // 0.8
    Step(0.3);  // 1.1: the second loop on time, not late by the first overshoot
    EXPECT_EQ(loops, 2);
    ASSERT_EQ(updates.size(), 4u);
    EXPECT_NEAR(updates[0], 0.6, 1e-9);
    // The update gets the time before it wraps, 1.2 and not 0.2; the 0.2 left after the loop then
    // makes the next value 0.8.
    EXPECT_NEAR(updates[1], 1.2, 1e-9);
    EXPECT_NEAR(updates[2], 0.8, 1e-9);
    EXPECT_NEAR(updates[3], 1.1, 1e-9);
}

TEST_F(TimersTest, CancelByHandleByOwnerAndFromInsideACallback) {
    ObjectId other = ObjectId::Next();
    int a = 0, b = 0, c = 0;
    TimerHandle ha = timers.Start(owner, 1.0, [&] { ++a; });
    timers.Start(owner, 1.0, [&] { ++b; });
    timers.Start(other, 1.0, [&] { ++c; });
    // Declared before Start so that the update callback can capture it by reference and read the
    // handle assigned later.
    TimerHandle self;
    int selfRuns = 0;
    self = timers.Start(
        other, 0.1, [&] { ++selfRuns; }, [&](double) { timers.Cancel(self); }, true);
    timers.Cancel(ha);
    timers.Cancel(ha);  // again: harmless
    EXPECT_FALSE(timers.IsRunning(ha));
    timers.CancelAll(owner);
    // Two steps of two thirds make 1.33 seconds, past the 1 second deadline of a, b and c, so a
    // zero count means cancelled and not merely early.
    Step(2.0 / 3.0);
    Step(2.0 / 3.0);
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(selfRuns, 0);  // cancelled in its update, before its completion
    // A default handle refers to no timer, and cancelling it must do nothing.
    timers.Cancel(TimerHandle{});
}

TEST_F(TimersTest, PausedTimerKeepsItsTime) {
    int fired = 0;
    TimerHandle h = timers.Start(owner, 1.0, [&] { ++fired; });
    Step(0.25);
    timers.Pause(h);
    Step(0.3);
    Step(0.3);
    Step(0.3);
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(timers.Elapsed(h), 0.25);
    timers.Resume(h);
    // Counting resumes from 0.25, so the steps reach 0.55, 0.85 and 1.15, and the third one fires.
    // The 0.9 seconds spent paused are not made up.
    Step(0.3);
    Step(0.3);
    Step(0.3);
    EXPECT_EQ(fired, 1);
}

// A zero period would fit into a frame without end, so the loop is held to one completion per
// Advance.
TEST_F(TimersTest, ZeroLengthLoopFiresOncePerFrame) {
    int fired = 0;
    timers.Start(
        owner, 0.0, [&] { ++fired; }, {}, true);
    Step(0.1);
    Step(0.1);
    EXPECT_EQ(fired, 2);
}

}  // namespace
}  // namespace engine
