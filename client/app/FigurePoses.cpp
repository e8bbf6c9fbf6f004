/*
 * Turns an animation state's name and time into one rigid pose for the whole figure. PoseFor()
 * reduces the time to a phase within the clip, derives two sine waves from it and feeds them to
 * the first state that matches, with Make() building the matrix. Nothing is kept between calls, so
 * the same arguments give the same pose.
 */
#include "client/app/FigurePoses.h"

#include <cmath>

#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace client::app {

namespace {

constexpr float kTwoPi = 6.28318530718f;

bool Is(std::string_view state, std::string_view name) {
    return state == name;
}
// substr() stops at the end of a shorter state, so that simply fails to match.
bool Starts(std::string_view state, std::string_view prefix) {
    return state.substr(0, prefix.size()) == prefix;
}

// Angles are in degrees. Squash scales the height and widens the other two axes by 1/sqrt(squash),
// which keeps the volume: 0.97 high is about 1.015 wide. It must be above zero.
Pose Make(engine::Vec3 offset, engine::Vec3 euler, float squash = 1.0f) {
    Pose p;
    p.local = engine::Mat4::TRS(offset, engine::Quat::FromEuler(euler),
                                {1.0f / std::sqrt(squash), squash, 1.0f / std::sqrt(squash)});
    return p;
}

}  // namespace

Pose PoseFor(std::string_view s, float t, float length) {
    const float len = length > 0.0f ? length : 1.0f;
    // Negative times count as 0. With t = 2.5 and a 2 s clip the phase is 0.25, so wave is 1 and
    // wave2 is 0.
    const float phase = std::fmod(std::max(t, 0.0f), len) / len;  // 0..1 over the clip
    const float wave = std::sin(kTwoPi * phase);
    const float wave2 = std::sin(2.0f * kTwoPi * phase);  // two steps a clip

    if (Is(s, "walk")) return Make({0, 0.08f * std::fabs(wave2), 0}, {0, 0, 4.0f * wave});
    if (Is(s, "run")) return Make({0, 0.16f * std::fabs(wave2), 0}, {12.0f, 0, 6.0f * wave});
    if (Is(s, "idle") || Is(s, "idle_1") || Is(s, "telephoneStop"))
        return Make({}, {}, 1.0f + 0.02f * wave);
    // Sitting, eating, Keyboard and Interrogate share the -0.35 drop, so the seat height stays put
    // when the state changes between them.
    if (Is(s, "sit") || Starts(s, "sit_")) return Make({0, -0.35f, 0}, {-4.0f, 0, 0});
    if (Is(s, "eat"))
        return Make({0, -0.35f + 0.03f * std::fabs(wave2), 0}, {6.0f * std::fabs(wave), 0, 0});
    if (Is(s, "Keyboard")) return Make({0, -0.35f + 0.015f * std::fabs(wave2), 0}, {8.0f, 0, 0});
    if (Is(s, "Interrogate")) return Make({0, -0.35f, 0}, {10.0f * std::fabs(wave), 0, 0});
    if (Is(s, "lie")) return Make({0, 0.3f, 0.9f}, {-90.0f, 0, 0});
    if (Is(s, "shower")) return Make({}, {0, 20.0f * wave, 0}, 1.0f + 0.015f * wave2);
    if (Is(s, "fix")) return Make({0, -0.15f, 0}, {28.0f + 4.0f * wave2, 0, 0});
    // Driven by the phase itself, not a wave: the figure sinks by 0.4 during one full turn, then
    // starts from the top again.
    if (Is(s, "slide")) return Make({0, -0.4f * phase, 0}, {0, 360.0f * phase, 0});
    if (Is(s, "call") || Is(s, "onPhone") || Is(s, "catchPhone") || Is(s, "finishPhone") ||
        Is(s, "telephone"))
        return Make({}, {0, 0, 8.0f + 3.0f * wave});
    if (Is(s, "hit")) return Make({0, 0, 0.2f * std::fabs(wave)}, {18.0f * std::fabs(wave), 0, 0});
    if (Is(s, "struggle")) return Make({0.06f * wave2, 0, 0}, {0, 18.0f * wave2, 8.0f * wave});
    if (Is(s, "ball") || Is(s, "basketball"))
        return Make({0, 0.35f * std::fabs(wave), 0}, {}, 1.0f - 0.05f * std::fabs(wave2));
    // Whole-number multiples of the phase bring each shake back to its start at the clip's end, so
    // the loop has no jump. Brightness runs from 1 to 1.8.
    if (Is(s, "electrocution")) {
        Pose p = Make(
            {0.05f * std::sin(kTwoPi * 9.0f * phase), 0, 0.05f * std::cos(kTwoPi * 7.0f * phase)},
            {0, 0, 5.0f * std::sin(kTwoPi * 11.0f * phase)});
        p.brightness = 1.0f + 0.8f * std::fabs(std::sin(kTwoPi * 6.0f * phase));
        return p;
    }
    if (Is(s, "guilt") || Is(s, "guilt_1")) return Make({}, {16.0f, 0, 0}, 0.97f);
    return {};
}

}  // namespace client::app
