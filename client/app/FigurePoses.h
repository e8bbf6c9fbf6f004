#pragma once
// Procedural animation of the figures: the state a figure's Animator is in ("walk", "sit",
// "lie", …) becomes a pose of the whole figure — a bounce, a lean, a lower seat, a shake —
// timed by the state's clip length, so a move reads at a glance and loops with the clip the
// game times its steps by. Figures are built of primitives; the pose moves them together about
// the figure's own origin (its feet), in its own space (+z forward).
#include <string_view>

#include "engine/core/Mat4.h"

namespace client::app {

struct Pose {
    engine::Mat4 local;       // in the figure's space, applied before its world transform
    float brightness = 1.0f;  // a flicker for the shocked states
};

// The pose `t` seconds into `state` whose clip is `length` seconds long (0: a default of 1 s).
// An unknown or empty state stands still.
Pose PoseFor(std::string_view state, float t, float length);

}  // namespace client::app
