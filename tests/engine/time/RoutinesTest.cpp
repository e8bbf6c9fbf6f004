// Routines: waits on game and real time, predicates, nesting, stopping and failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Routines.h"

namespace engine {
namespace {

class RoutinesTest : public ::testing::Test {
  protected:
    // Raises the cap on one frame's delta, because these tests take single steps of up to 60
    // seconds.
    RoutinesTest() { clock.SetMaxDelta(100.0); }

    void Step(double realDelta) {
        // Time must move first, so that Resume judges the waits against the new frame.
        clock.BeginFrame(realDelta);
        routines.Resume();
    }

    std::vector<std::string> trail;  // outlives the routines, which unwind into it
    Clock clock;
    // Built from clock and so declared after it; members are destroyed in reverse, which ends the
    // routines while clock and trail still exist.
    Routines routines{clock};
    ObjectId owner = ObjectId::Next();
};

// The entries stand on either side of the wait, so the trail's length tells whether the wait is
// over.
Routine Waits(std::vector<std::string>& trail, Routine::WaitKind kind, double seconds) {
    trail.push_back("begin");
    if (kind == Routine::WaitKind::GameSeconds) co_await Seconds(seconds);
    if (kind == Routine::WaitKind::RealSeconds) co_await RealSeconds(seconds);
    trail.push_back("end");
}

TEST_F(RoutinesTest, RunsAtOnceToTheFirstWaitThenResumesOnTime) {
    struct Case {
        Routine::WaitKind kind;
        double scale;
        double realUntilDue;
    };
    const Case cases[] = {
        {Routine::WaitKind::GameSeconds, 1.0, 1.0},
        {Routine::WaitKind::GameSeconds, 2.0, 0.5},  // Seconds run on game time
        {Routine::WaitKind::RealSeconds, 0.0, 1.0},  // RealSeconds run while paused
        {Routine::WaitKind::RealSeconds, 2.0, 1.0},
    };
    for (const Case& c : cases) {
        trail.clear();
        clock.SetTimeScale(c.scale);
        routines.Start(owner, Waits(trail, c.kind, 1.0));
        EXPECT_EQ(trail, (std::vector<std::string>{"begin"}));
        // With game time at scale 2 the wait is due after 0.5 real seconds: 0.499 gives 0.998 game
        // seconds, and 0.002 more gives 1.002.
        Step(c.realUntilDue - 0.001);
        EXPECT_EQ(trail.size(), 1u) << "scale " << c.scale;
        Step(0.002);
        EXPECT_EQ(trail, (std::vector<std::string>{"begin", "end"})) << "scale " << c.scale;
        // A finished routine is dropped within the same Resume, so the next case starts with none.
        EXPECT_EQ(routines.Count(), 0u);
    }
}

TEST_F(RoutinesTest, GameSecondsFreezeWhileThePauseLasts) {
    routines.Start(owner, Waits(trail, Routine::WaitKind::GameSeconds, 0.5));
    clock.SetTimeScale(0.0);
    // Five real seconds pass, ten times the wait, but no game time.
    for (int i = 0; i < 50; ++i) Step(0.1);
    EXPECT_EQ(trail.size(), 1u);
    clock.SetTimeScale(1.0);
    Step(0.5);
    EXPECT_EQ(trail.size(), 2u);
}

// flag is a reference so that the predicate sees the test's later change; it must stay valid while
// the routine is suspended.
Routine Frames(std::vector<std::string>& trail, const bool& flag) {
    co_await NextFrame();
    trail.push_back("next");
    co_await Until([&] { return flag; });
    trail.push_back("flag");
    co_await Until([] { return true; });  // already true: no frame lost
    trail.push_back("done");
}

TEST_F(RoutinesTest, NextFrameAndUntil) {
    bool flag = false;
    routines.Start(owner, Frames(trail, flag));
    EXPECT_TRUE(trail.empty());
    // A step of no time still ends NextFrame, which waits for a frame and not for seconds.
    Step(0.0);
    EXPECT_EQ(trail, (std::vector<std::string>{"next"}));
    Step(0.0);
    Step(0.0);
    EXPECT_EQ(trail.size(), 1u);
    flag = true;
    Step(0.0);
    EXPECT_EQ(trail, (std::vector<std::string>{"next", "flag", "done"}));
}

Routine Inner(std::vector<std::string>& trail) {
    trail.push_back("inner");
    co_await Seconds(0.5);
    trail.push_back("inner done");
}

Routine Outer(std::vector<std::string>& trail) {
    co_await Inner(trail);
    trail.push_back("outer");
}

TEST_F(RoutinesTest, AwaitingARoutineRunsItAsAStep) {
    routines.Start(owner, Outer(trail));
    // Inner runs up to its own wait inside Start, while Outer is held at its co_await.
    EXPECT_EQ(trail, (std::vector<std::string>{"inner"}));
    Step(0.5);
    // Outer goes on in the same Resume that ends Inner, with no extra frame between them.
    EXPECT_EQ(trail, (std::vector<std::string>{"inner", "inner done", "outer"}));
}

// Writes to the trail when the coroutine's locals are destroyed, which shows that a stopped
// routine is really torn down and not just skipped.
struct Unwinds {
    std::vector<std::string>* trail;
    ~Unwinds() { trail->push_back("unwound"); }
};

// tag is taken by value so that the coroutine frame owns its copy; a reference to the caller's
// temporary would dangle after the first suspension.
Routine Forever(std::vector<std::string>& trail, std::string tag) {
    Unwinds guard{&trail};
    for (;;) {
        trail.push_back(tag);
        co_await NextFrame();
    }
}

TEST_F(RoutinesTest, StopByNameByOwnerAndByHandleUnwindsTheRoutine) {
    ObjectId other = ObjectId::Next();
    routines.Start(owner, Forever(trail, "refresh"), "ResetOfflineTime");
    routines.Start(owner, Forever(trail, "other"), "Other");
    RoutineHandle h = routines.Start(other, Forever(trail, "third"));
    // Drops the entries written during Start, leaving only what the stops and the step add.
    trail.clear();

    routines.Stop(owner, "ResetOfflineTime");
    EXPECT_EQ(trail, (std::vector<std::string>{"unwound"}));
    Step(0.0);
    // The two left are resumed in the order they were started.
    EXPECT_EQ(trail, (std::vector<std::string>{"unwound", "other", "third"}));
    routines.StopAll(owner);
    EXPECT_EQ(routines.CountOf(owner), 0u);
    EXPECT_TRUE(routines.IsRunning(h));
    routines.Stop(h);
    EXPECT_FALSE(routines.IsRunning(h));
    EXPECT_EQ(routines.Count(), 0u);
}

Routine StopsItself(Routines& routines, ObjectId owner, std::vector<std::string>& trail) {
    Unwinds guard{&trail};
    trail.push_back("before");
    routines.StopAll(owner);  // from inside: takes effect when it next suspends
    co_await NextFrame();
    trail.push_back("never");
}

TEST_F(RoutinesTest, ARoutineMayStopItself) {
    // The routine is stopped and unwound before Start returns, so there is nothing left for a
    // handle to refer to.
    EXPECT_FALSE(routines.Start(owner, StopsItself(routines, owner, trail)).Valid());
    EXPECT_EQ(trail, (std::vector<std::string>{"before", "unwound"}));
    Step(0.0);
    EXPECT_EQ(trail.size(), 2u);
}

// Each run starts its successor and then ends, so the number of live routines stays at one.
Routine Restarts(Routines& routines, ObjectId owner, int& runs) {
    ++runs;
    co_await Seconds(60.0);
    // Start the next round and end, as the last-seen refresher does.
    routines.Start(owner, Restarts(routines, owner, runs), "refresh");
}

TEST_F(RoutinesTest, ARoutineStartedByARoutineWaitsItsOwnTime) {
    int runs = 0;
    routines.Start(owner, Restarts(routines, owner, runs), "refresh");
    for (int i = 0; i < 3; ++i) Step(60.0);
    // One run comes from Start and one from each of the three steps. A successor begun during
    // Resume must count its 60 seconds from then, or runs would go past 4.
    EXPECT_EQ(runs, 4);
    EXPECT_EQ(routines.Count(), 1u);
}

Routine Throws(std::vector<std::string>& trail) {
    trail.push_back("start");
    co_await NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutinesTest, AnExceptionIsLoggedAndEndsOnlyThatRoutine) {
    log::Capture logs;
    routines.Start(owner, Throws(trail), "Risky");
    routines.Start(owner, Forever(trail, "alive"));
    Step(0.0);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "\"Risky\" failed: boom"));
    EXPECT_EQ(routines.Count(), 1u);
    bool throwing = true;
    // The lambda captures nothing and takes its state as a parameter: the closure is a temporary
    // that dies after this statement, while the coroutine lives on and would read dead captures.
    routines.Start(owner, [](bool& t) -> Routine {
        co_await NextFrame();
        co_await Until([&] {
            if (t) throw std::runtime_error("bad predicate");
            return true;
        });
    }(throwing));
    Step(0.0);
    Step(0.0);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "bad predicate"));
    // Only the endless "alive" routine remains; the failing predicate ended its own routine and no
    // other.
    EXPECT_EQ(routines.Count(), 1u);
}

}  // namespace
}  // namespace engine
