#pragma once
// The game's frame clock. Real (unscaled) time advances by what the host measured; game time by
// that times TimeScale, so a scale of 0 pauses everything that runs on game time. Fixed steps
// of 0.02 s of game time are owed as game time accumulates.
#include <cstdint>

namespace engine {

class Clock {
  public:
    static constexpr double kFixedStep = 0.02;

    // Starts the next frame: counts it and applies `realDelta` seconds (negative or NaN counts as
    // 0; more than MaxDelta is cut to MaxDelta, so a stall does not fast-forward the world).
    void BeginFrame(double realDelta);

    // Frames begun so far; 0 before the first.
    std::uint64_t FrameCount() const { return frame_; }
    // This frame's game-time step (scaled) and real step.
    double DeltaTime() const { return delta_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    // Game time and real time since the clock was made.
    double Time() const { return time_; }
    double RealTime() const { return realTime_; }

    double TimeScale() const { return timeScale_; }
    // Takes effect from the next frame. Negative or NaN becomes 0.
    void SetTimeScale(double scale);

    double FixedDeltaTime() const { return kFixedStep; }
    // Game time covered by the fixed steps run so far.
    double FixedTime() const { return fixedTime_; }
    // Fixed steps this frame owes; at most MaxFixedSteps (the rest of the debt is dropped so a
    // slow machine cannot spiral).
    int FixedStepsThisFrame() const { return fixedSteps_; }

    double MaxDelta() const { return maxDelta_; }
    void SetMaxDelta(double seconds) { maxDelta_ = seconds > 0.0 ? seconds : maxDelta_; }
    int MaxFixedSteps() const { return maxFixedSteps_; }
    void SetMaxFixedSteps(int steps) { maxFixedSteps_ = steps > 0 ? steps : 1; }

  private:
    std::uint64_t frame_ = 0;
    double delta_ = 0.0;
    double unscaledDelta_ = 0.0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    double timeScale_ = 1.0;
    double fixedTime_ = 0.0;
    double fixedOwed_ = 0.0;
    int fixedSteps_ = 0;
    double maxDelta_ = 1.0 / 3.0;
    int maxFixedSteps_ = 16;
};

}  // namespace engine
