// Tweens and sequences stepped by hand: values, timing, loops, clocks and killing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Tweens.h"

namespace engine {
namespace {

class TweensTest : public ::testing::Test {
  protected:
    TweensTest() {
        clock.SetMaxDelta(100.0);
        clock.BeginFrame(0.0);  // the frame the tweens are made in
    }

    void Step(double realDelta) {
        clock.BeginFrame(realDelta);
        tweens.Advance();
    }

    Clock clock;
    // Built from clock, so it has to be declared after it.
    Tweens tweens{clock};
    ObjectId target = ObjectId::Next();
    float value = 0.0f;
};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number from 0 to InOutFlash, so a curve placed after InOutFlash would not
    // be covered here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutFlash); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << EaseName(e);
        EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << EaseName(e);
        Ease parsed;
        // The name must parse back to the same curve, so two curves cannot share a name.
        ASSERT_TRUE(ParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    // Points worked out by hand: 1 - 0.5 * 0.5 = 0.75 for OutQuad, 2 * 0.25 * 0.25 = 0.125 for
    // InOutQuad, and the square root of 1 - 0.25 for OutCirc.
    EXPECT_NEAR(EaseValue(Ease::OutQuad, 0.5f), 0.75f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(EaseValue(Ease::OutCirc, 0.5f), std::sqrt(0.75f), 1e-6f);
    EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);  // overshoots
}

TEST(Ease, FlashStartsAndEndsAtRestAndFlickersBetween) {
    constexpr float h = 1e-3f;
    // Value over h approximates the slope at the start; the next check does the same at the end.
    // Linear would give 1, so below 0.05 counts as at rest.
    EXPECT_LT(EaseValue(Ease::InOutFlash, h) / h, 0.05f);
    EXPECT_LT((1.0f - EaseValue(Ease::InOutFlash, 1.0f - h)) / h, 0.05f);
    int turns = 0;
    float prev = 0.0f, prevSlope = 0.0f;
    for (int i = 1; i <= 200; ++i) {
        float v = EaseValue(Ease::InOutFlash, i / 200.0f);
        float slope = v - prev;
        // Neighbouring slopes with opposite signs mark a turn. The first sample has no earlier
        // slope to compare with.
        if (i > 1 && slope * prevSlope < 0.0f) ++turns;
        prev = v;
        prevSlope = slope;
    }
    EXPECT_GE(turns, 4);
}

TEST_F(TweensTest, MovesAFloatAndCompletesJustPastTheEnd) {
    int done = 0, updates = 0;
    TweenHandle h = tweens.To(target, &value, 10.0f, 1.0)
                        .SetEase(Ease::Linear)
                        .OnComplete([&] { ++done; })
                        .OnUpdate([&] { ++updates; });
    EXPECT_TRUE(h.IsPlaying());
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 2.5f);
    // 0.25 + 0.749 = 0.999 of the second, which gives 9.99; the following 0.002 passes the end and
    // must land on 10 exactly, not beyond it.
    Step(0.749);
    EXPECT_NEAR(value, 9.99f, 1e-4f);
    EXPECT_EQ(done, 0);
    Step(0.002);
    EXPECT_FLOAT_EQ(value, 10.0f);
    EXPECT_EQ(done, 1);
    // One update per step, the completing one included.
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(h.IsActive());
    Step(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, EndValuesForEveryEase) {
    const Ease eases[] = {Ease::Linear,  Ease::InQuad,    Ease::OutQuad, Ease::InOutQuad,
                          Ease::OutBack, Ease::OutBounce, Ease::OutCirc, Ease::InOutFlash};
    // Sized in full before the loop, because the tweens keep pointers to the elements and a
    // reallocation would leave them dangling.
    std::vector<float> values(std::size(eases), 3.0f);
    for (std::size_t i = 0; i < std::size(eases); ++i)
        tweens.To(target, &values[i], -7.0f, 0.5).SetEase(eases[i]);
    // 31 frames make about 0.517 seconds. 30 would add up to the 0.5 second duration only within
    // rounding.
    for (int i = 0; i < 31; ++i) Step(1.0 / 60.0);
    for (std::size_t i = 0; i < std::size(eases); ++i)
        EXPECT_FLOAT_EQ(values[i], -7.0f) << EaseName(eases[i]);
}

TEST_F(TweensTest, GameTimeStopsAtScaleZeroRealTimeDoesNot) {
    float real = 0.0f;
    tweens.To(target, &value, 1.0f, 1.0).SetEase(Ease::Linear);
    tweens.To(target, &real, 1.0f, 1.0).SetEase(Ease::Linear).SetUpdate(true);
    clock.SetTimeScale(0.0);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    clock.SetTimeScale(2.0);
    // Game time gains 0.5 at scale 2 while real time gains 0.25, so the two tweens reach 0.5 and
    // 0.75.
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(real, 0.75f);
}

TEST_F(TweensTest, StartValueIsTakenWhenTheDelayEnds) {
    value = 1.0f;
    tweens.To(target, &value, 2.0f, 1.0).SetEase(Ease::Linear).SetDelay(0.5);
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 1.0f);
    value = 0.0f;  // changed during the delay
    // One second in total, less the 0.5 delay, is half of the tween: 0 to 2 gives 1, while a start
    // value taken at creation would give 1.5.
    Step(0.75);
    EXPECT_FLOAT_EQ(value, 1.0f);  // half way from 0, not from 1
}

TEST_F(TweensTest, MadeThisFrameStartsNextFrame) {
    // Puts the tween's creation inside a frame that has already been advanced.
    Step(0.0);
    tweens.To(target, &value, 1.0f, 1.0).SetEase(Ease::Linear);
    tweens.Advance();  // same frame
    EXPECT_FLOAT_EQ(value, 0.0f);
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweensTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int loops;
        double at;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.5, 5.0f},  // second loop, from the start again
        {LoopType::Yoyo, 2, 1.25, 7.5f},    // coming back
        {LoopType::Yoyo, 2, 2.5, 0.0f},     // done: ends where it started
        {LoopType::Yoyo, 3, 3.5, 10.0f},    // odd count ends at the target
        {LoopType::Restart, -1, 10.25, 2.5f},
    };
    for (const Case& c : cases) {
        Clock clk;
        clk.SetMaxDelta(100.0);
        clk.BeginFrame(0.0);
        Tweens tw(clk);
        float v = 0.0f;
        int steps = 0;
        tw.To(target, &v, 10.0f, 1.0)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .OnStepComplete([&] { ++steps; });
        // The whole time passes in a single step, so one Advance may cross several loops and must
        // call OnStepComplete for each: at 10.25 the endless case gets 10 calls.
        clk.BeginFrame(c.at);
        tw.Advance();
        EXPECT_NEAR(v, c.expected, 1e-4f) << "loops " << c.loops << " at " << c.at;
        // Whole seconds are finished loops, capped by the loop count: 2.5 seconds with 2 loops
        // gives 2, and an endless tween has no cap.
        int expectedSteps =
            c.loops < 0 ? static_cast<int>(c.at) : std::min(c.loops, static_cast<int>(c.at));
        EXPECT_EQ(steps, expectedSteps) << "loops " << c.loops << " at " << c.at;
        // A tween is dropped once its last loop is over; the endless one stays.
        EXPECT_EQ(tw.Count(), c.loops > 0 && c.at >= c.loops ? 0u : 1u);
    }
}

TEST_F(TweensTest, KillByTargetStopsWithoutTouchingAgain) {
    ObjectId other = ObjectId::Next();
    float kept = 0.0f;
    int completed = 0;
    tweens.To(target, &value, 10.0f, 1.0).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completed;
    });
    tweens.To(other, &kept, 10.0f, 1.0).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_TRUE(tweens.IsTweening(target));
    // Returns how many were killed; the tween on the other target does not count.
    EXPECT_EQ(tweens.KillByTarget(target), 1);
    const float frozen = value;
    value = -1.0f;  // anything written now would show
    Step(0.25);
    EXPECT_FLOAT_EQ(value, -1.0f);
    EXPECT_FALSE(tweens.IsTweening(target));
    EXPECT_FLOAT_EQ(kept, 7.5f);
    // A plain kill does not run OnComplete.
    EXPECT_EQ(completed, 0);
    // Shows that the tween had really moved the value before it was killed, so the checks above
    // are not passed by an idle tween.
    EXPECT_GT(frozen, 0.0f);
}

TEST_F(TweensTest, KillWithCompleteAndCompleteJumpToTheEnd) {
    int done = 0;
    TweenHandle a = tweens.To(target, &value, 4.0f, 1.0).OnComplete([&] { ++done; });
    float typed = 0.0f;
    TweenHandle b = tweens.Number(0.0f, 1.0f, 5.0, [&](float v) { typed = v; }).SetUpdate(true);
    TweenHandle endless = tweens.To(target, &value, 4.0f, 1.0).SetLoops(-1);
    // Killed before its first step, so that only the first tween writes to value.
    endless.Kill();
    Step(0.1);
    // With true, the kill first writes the end value and runs OnComplete, although only 0.1 of the
    // second has passed.
    a.Kill(true);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(done, 1);
    // Jumps over the remaining 4.9 seconds to the end value and retires the tween.
    b.Complete();
    EXPECT_FLOAT_EQ(typed, 1.0f);
    EXPECT_FALSE(b.IsActive());
    b.Kill();  // ended: a no-op
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(TweensTest, NumberAndWaitReportAndComplete) {
    std::vector<float> seen;
    tweens.Number(100.0f, 200.0f, 1.0, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    int fired = 0;
    // Wait moves no value; it serves as a delay whose only effect is its completion callback.
    tweens.Wait(0.3).OnComplete([&] { ++fired; });
    Step(0.25);
    EXPECT_EQ(fired, 0);
    Step(0.25);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(seen, (std::vector<float>{125.0f, 150.0f}));
}

// A four-part tween works through a getter and a setter in place of a pointer, and one ease
// position drives the whole group.
TEST_F(TweensTest, GroupTweenMovesEveryComponent) {
    std::array<float, 4> color{1, 1, 1, 0};
    tweens
        .To<4>(
            target, [&] { return color; }, [&](const std::array<float, 4>& c) { color = c; },
            {0, 0.5f, 1, 1}, 1.0)
        .SetEase(Ease::Linear);
    // Half way, each part has gone half of its own distance: 1 to 0 gives 0.5, 1 to 0.5 gives
    // 0.75, 1 to 1 stays, and 0 to 1 gives 0.5.
    Step(0.5);
    EXPECT_EQ(color, (std::array<float, 4>{0.5f, 0.75f, 1.0f, 0.5f}));
}

// The panel pop-in: 1.1 over 0.25 (OutQuad), 0.96 over 0.3 (InOutQuad), 1 over 0.2 (OutQuad),
// with a start delay of 0.01 given once before each step.
TEST_F(TweensTest, ThreeStepSequenceWithThreeDelaysStartsThreeHundredthsLate) {
    float scale = 0.0f;
    int done = 0;
    Sequence seq = tweens.NewSequence(target);
    // Repeated calls add to one start delay for the whole sequence and do not open gaps between
    // the steps. The three make 0.03, so the end comes at 0.78 seconds.
    seq.SetDelay(0.01);
    seq.Append(tweens.To(target, &scale, 1.1f, 0.25).SetEase(Ease::OutQuad));
    seq.SetDelay(0.01);
    seq.Append(tweens.To(target, &scale, 0.96f, 0.3).SetEase(Ease::InOutQuad));
    seq.SetDelay(0.01);
    seq.Append(tweens.To(target, &scale, 1.0f, 0.2).SetEase(Ease::OutQuad));
    seq.SetUpdate(true).OnComplete([&] { ++done; });
    // The duration is 0.25 + 0.3 + 0.2; the start delay is not part of it.
    EXPECT_NEAR(seq.Duration(), 0.75, 1e-9);

    clock.SetTimeScale(0.0);  // real time: runs while paused
    Step(0.0299);
    EXPECT_FLOAT_EQ(scale, 0.0f);
    Step(0.0002);
    EXPECT_GT(scale, 0.0f);
    Step(0.2499);  // 0.03 + 0.2501: the first step is over
    EXPECT_NEAR(scale, 1.1f, 1e-3f);
    // The middle of the way from 1.1 to 0.96 is 1.03.
    Step(0.15);  // half of the second step (in-out: half way)
    EXPECT_NEAR(scale, 1.03f, 1e-3f);
    Step(0.349);  // 0.7791: just short of the end
    EXPECT_EQ(done, 0);
    // The last step rises from 0.96 to 1 with no overshoot, so any value below 1 means it has not
    // ended.
    EXPECT_LT(scale, 1.0f);
    Step(0.002);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweensTest, JoinStartsWithTheLastItemAndCallbacksRunInPlace) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    std::vector<std::string> trail;
    // The timeline: a runs from 0 to 0.25 and b from 0 to 0.5, "middle" falls at 0.5, the interval
    // lasts until 0.75 and c ends at 1.0. An appended item goes after the longest one before it,
    // here b and not a. InsertCallback takes a time from the sequence's start, so "early" runs at
    // 0.1 although it is added last.
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens.To(target, &a, 1.0f, 0.25).SetEase(Ease::Linear))
        .Join(tweens.To(target, &b, 1.0f, 0.5).SetEase(Ease::Linear))
        .AppendCallback([&] { trail.push_back("middle"); })
        .AppendInterval(0.25)
        .Append(tweens.To(target, &c, 1.0f, 0.25).SetEase(Ease::Linear))
        .InsertCallback(0.1, [&] { trail.push_back("early"); });
    seq.OnComplete([&] { trail.push_back("done"); });
    Step(0.125);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 0.25f);
    EXPECT_EQ(trail, (std::vector<std::string>{"early"}));
    Step(0.5);  // 0.625: b done, the callback at 0.5 ran, inside the interval
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    EXPECT_EQ(trail, (std::vector<std::string>{"early", "middle"}));
    Step(0.25);  // 0.875: half way through c
    EXPECT_FLOAT_EQ(c, 0.5f);
    // Brings the total to 1.075, past the end at 1.0.
    Step(0.2);
    EXPECT_EQ(trail, (std::vector<std::string>{"early", "middle", "done"}));
}

TEST_F(TweensTest, EndlessRestartingSequenceReturnsToItsStartValue) {
    float s = 1.0f;
    Sequence seq = tweens.NewSequence(target);
    seq.Append(tweens.To(target, &s, 0.8f, 0.15).SetEase(Ease::Linear))
        .Append(tweens.To(target, &s, 1.2f, 0.15).SetEase(Ease::Linear));
    seq.SetLoops(-1, LoopType::Restart);
    Step(0.15);
    EXPECT_NEAR(s, 0.8f, 1e-5f);
    Step(0.15);
    // The second tween took its start value, 0.8, when its turn came and not when it was made.
    EXPECT_NEAR(s, 1.2f, 1e-5f);
    Step(0.075);  // a new loop: from the captured 1.0 towards 0.8
    EXPECT_NEAR(s, 0.9f, 1e-5f);
    // Five more seconds are over 16 loops of 0.3, enough to show that the sequence does not run
    // out.
    for (int i = 0; i < 100; ++i) Step(0.05);
    EXPECT_TRUE(seq.IsPlaying());
    // The sequence counts as one, though its nested tweens carry the same target.
    EXPECT_EQ(tweens.KillByTarget(target), 1);
}

TEST_F(TweensTest, YoyoSequencePlaysBackwards) {
    float x = 0.0f, y = 0.0f;
    int done = 0;
    Sequence seq = tweens.NewSequence();
    seq.Append(tweens.To(target, &x, 1.0f, 1.0).SetEase(Ease::Linear))
        .Append(tweens.To(target, &y, 1.0f, 1.0).SetEase(Ease::Linear));
    // Two loops of 2 seconds each: forward through x and y, then backward through y and x, so the
    // sequence ends at 4.
    seq.SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
    Step(1.5);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    // 2.5 seconds mirror to 4 - 2.5 = 1.5 on the forward timeline, where x is finished and y half
    // way.
    Step(1.0);  // 2.5: back through y
    EXPECT_FLOAT_EQ(y, 0.5f);
    Step(1.0);  // 3.5: back through x
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_FLOAT_EQ(x, 0.5f);
    // 4.1 seconds pass the end, so x is back at its start, and OnComplete has run once for both
    // loops together.
    Step(0.6);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, CallbacksMayKillTheirOwnSequenceAndStartNewTweens) {
    float a = 0.0f, b = 0.0f;
    Sequence seq = tweens.NewSequence(target);
    // The callback stands at time 0, so it removes the sequence while Advance is still running it
    // and adds a tween during the same pass. Neither may upset the pass.
    seq.AppendCallback([&] {
           tweens.KillByTarget(target);
           tweens.To(ObjectId::Next(), &a, 1.0f, 0.5).SetEase(Ease::Linear);
       })
        .Append(tweens.To(target, &b, 1.0f, 1.0));
    Step(0.5);
    EXPECT_FLOAT_EQ(b, 0.0f);  // killed before its first step
    EXPECT_FLOAT_EQ(a, 0.0f);  // made during the advance: starts next frame
    Step(0.25);
    // The new tween's time starts after the frame it was made in: 0.25 of its 0.5 seconds is half
    // way.
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweensTest, PausedTweenHoldsAndNestedTweensObeyTheirSequence) {
    TweenHandle h = tweens.To(target, &value, 1.0f, 1.0).SetEase(Ease::Linear);
    Step(0.25);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    Step(0.5);
    EXPECT_FLOAT_EQ(value, 0.25f);
    h.Play();
    // The tween goes on from 0.25 to 0.5; the half second spent paused is not caught up.
    Step(0.25);
    EXPECT_FLOAT_EQ(value, 0.5f);

    float inner = 0.0f;
    TweenHandle child = tweens.To(target, &inner, 1.0f, 1.0);
    Sequence seq = tweens.NewSequence();
    seq.Append(child);
    seq.Append(child);  // already in a sequence: refused
    child.Kill();       // a nested tween goes with its sequence only
    EXPECT_TRUE(child.IsActive());
    seq.Kill();
    // Killing the sequence also ends the tween it holds, and the child's own handle shows it.
    EXPECT_FALSE(child.IsActive());
}

}  // namespace
}  // namespace engine
