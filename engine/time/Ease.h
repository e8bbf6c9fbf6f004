#pragma once
// Easing curves: progress t in [0, 1] to eased progress; every curve maps 0 to 0 and 1 to 1.
// OutBack and InBack overshoot; InOutFlash starts and ends at rest and flickers in between.
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    InCirc,
    OutCirc,
    InOutCirc,
    InOutFlash,
};

// t outside [0, 1] is clamped.
float EaseValue(Ease ease, float t);
// "Linear", "OutQuad", …; false for an unknown name.
bool ParseEase(std::string_view name, Ease& out);
const char* EaseName(Ease ease);

}  // namespace engine
