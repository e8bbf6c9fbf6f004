#include "engine/time/Clock.h"

#include <cmath>

namespace engine {

void Clock::BeginFrame(double realDelta) {
    if (!(realDelta > 0.0)) realDelta = 0.0;  // also NaN
    if (realDelta > maxDelta_) realDelta = maxDelta_;
    ++frame_;
    unscaledDelta_ = realDelta;
    delta_ = realDelta * timeScale_;
    realTime_ += unscaledDelta_;
    time_ += delta_;

    fixedOwed_ += delta_;
    // A hair of tolerance so that 0.02 + 0.02 + 0.02 owes three steps, not two.
    constexpr double kSlack = 1e-9;
    int steps = static_cast<int>(std::floor((fixedOwed_ + kSlack) / kFixedStep));
    if (steps > maxFixedSteps_) {
        steps = maxFixedSteps_;
        fixedOwed_ = steps * kFixedStep;  // the debt beyond the cap is forgiven
    }
    fixedOwed_ -= steps * kFixedStep;
    if (fixedOwed_ < 0.0) fixedOwed_ = 0.0;
    fixedSteps_ = steps;
    fixedTime_ += steps * kFixedStep;
}

void Clock::SetTimeScale(double scale) {
    timeScale_ = scale > 0.0 ? scale : 0.0;
}

}  // namespace engine
