#pragma once
// Procedural animation of the figures: the state a figure's Animator is in ("walk", "sit",
// "lie", …) becomes a pose — where the whole figure goes (a bounce, a lower seat, lying down)
// and how its limbs turn about their joints (arms and legs swinging, knees bent, a hand at the
// ear) — timed by the state's clip length, so a move reads at a glance and loops with the clip
// the game times its steps by. The figure's origin is its feet, +z forward; the limbs are child
// objects named after their joints (`JointOf`), each turned in its parent's space.
#include <array>
#include <optional>
#include <string_view>

#include "engine/core/Mat4.h"
#include "engine/core/Vec3.h"

namespace client::app {

enum class Joint { ArmL, ArmR, ForearmL, ForearmR, LegL, LegR, ShinL, ShinR, Head, Count };
constexpr std::size_t kJointCount = static_cast<std::size_t>(Joint::Count);

struct Pose {
    engine::Mat4 local;       // the whole figure, in its own space, before its world transform
    float brightness = 1.0f;  // a flicker for the shocked states
    // Each joint's turn (Euler degrees, x then y then z as the engine composes them) about its
    // own origin. Negative x swings a limb forward.
    std::array<engine::Vec3, kJointCount> joints{};

    engine::Vec3& operator[](Joint j) { return joints[static_cast<std::size_t>(j)]; }
    const engine::Vec3& operator[](Joint j) const { return joints[static_cast<std::size_t>(j)]; }
};

// What the figure is, where the state alone does not tell: a seated talk ("Interrogate" at a
// desk) and hands cuffed behind the back.
struct PoseOptions {
    bool seated = false;
    bool cuffed = false;
};

// The joint a limb object stands for by its name: "arm_L", "arm_R", "forearm_L", "forearm_R",
// "leg_L", "leg_R", "shin_L", "shin_R", and "head_…" for every head variant.
std::optional<Joint> JointOf(std::string_view objectName);

// The pose `t` seconds into `state` whose clip is `length` seconds long (0: a default of 1 s).
// An unknown or empty state stands still.
Pose PoseFor(std::string_view state, float t, float length, PoseOptions options = {});

}  // namespace client::app
