#include "client/app/FigurePoses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Quat.h"

namespace client::app {

namespace {

constexpr float kTwoPi = 6.28318530718f;
constexpr float kSeatDrop = 0.42f;  // hips from standing height down to a chair's seat

bool Is(std::string_view state, std::string_view name) {
    return state == name;
}
// substr() stops at the end of a shorter state, so that simply fails to match.
bool Starts(std::string_view state, std::string_view prefix) {
    return state.substr(0, prefix.size()) == prefix;
}

void Place(Pose& p, engine::Vec3 offset, engine::Vec3 euler, float squash = 1.0f) {
    p.local = engine::Mat4::TRS(offset, engine::Quat::FromEuler(euler),
                                {1.0f / std::sqrt(squash), squash, 1.0f / std::sqrt(squash)});
}

// Arms hanging a little away from the body, elbows soft.
void RestArms(Pose& p) {
    p[Joint::ArmL] = {0, 0, -4};
    p[Joint::ArmR] = {0, 0, 4};
    p[Joint::ForearmL] = p[Joint::ForearmR] = {-8, 0, 0};
}

// On a chair: thighs forward, shins down, hands on the lap; `extra` lowers or raises the seat.
void Seat(Pose& p, float breathe, float lean = -4.0f) {
    Place(p, {0, -kSeatDrop, 0}, {lean, 0, 0}, 1.0f + 0.015f * breathe);
    p[Joint::LegL] = p[Joint::LegR] = {-90, 0, 0};
    p[Joint::ShinL] = p[Joint::ShinR] = {90, 0, 0};
    p[Joint::ArmL] = p[Joint::ArmR] = {-25, 0, 0};
    p[Joint::ForearmL] = p[Joint::ForearmR] = {-55, 0, 0};
}

// A walking or running stride: one full gait cycle (a step of each leg) per `phase` turn.
void Stride(Pose& p, float phase, float legSwing, float armSwing, float elbow, bool cuffed) {
    const float s = std::sin(kTwoPi * phase);
    p[Joint::LegL] = {-legSwing * s, 0, 0};
    p[Joint::LegR] = {legSwing * s, 0, 0};
    // The knee bends while its foot swings through behind the body.
    p[Joint::ShinL] = {legSwing * 1.3f * std::max(0.0f, s), 0, 0};
    p[Joint::ShinR] = {legSwing * 1.3f * std::max(0.0f, -s), 0, 0};
    if (cuffed) {
        p[Joint::ArmL] = {28, 0, 10};
        p[Joint::ArmR] = {28, 0, -10};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-12, 0, 0};
    } else {
        p[Joint::ArmL] = {armSwing * s, 0, -5};
        p[Joint::ArmR] = {-armSwing * s, 0, 5};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-elbow, 0, 0};
    }
}

// The handset or headset hand at the ear (`k` 0 down … 1 at the ear).
void HandToEar(Pose& p, float k) {
    p[Joint::ArmR] = {-25.0f - 10.0f * k, 0, 4.0f + 26.0f * k};
    p[Joint::ForearmR] = {-55.0f - 85.0f * k, 0, 0};
}

}  // namespace

std::optional<Joint> JointOf(std::string_view n) {
    if (n == "arm_L") return Joint::ArmL;
    if (n == "arm_R") return Joint::ArmR;
    if (n == "forearm_L") return Joint::ForearmL;
    if (n == "forearm_R") return Joint::ForearmR;
    if (n == "leg_L") return Joint::LegL;
    if (n == "leg_R") return Joint::LegR;
    if (n == "shin_L") return Joint::ShinL;
    if (n == "shin_R") return Joint::ShinR;
    if (n.substr(0, 5) == "head_") return Joint::Head;
    return std::nullopt;
}

Pose PoseFor(std::string_view s, float t, float length, PoseOptions o) {
    const float len = length > 0.0f ? length : 1.0f;
    const float phase = std::fmod(std::max(t, 0.0f), len) / len;  // 0..1 over the clip
    const float wave = std::sin(kTwoPi * phase);
    const float wave2 = std::sin(2.0f * kTwoPi * phase);
    const float wave4 = std::sin(4.0f * kTwoPi * phase);
    Pose p;

    if (Starts(s, "policeShot") || Starts(s, "enemyShot")) {
        // Both hands on the pistol at shoulder height, a kick of the arms at each shot; the "_2"
        // clips fire from one knee.
        const float kick = std::max(0.0f, 1.0f - 6.0f * std::fabs(phase - 0.4f));
        const bool kneel = s.size() >= 2 && s.substr(s.size() - 2) == "_2";
        Place(p, {0, kneel ? -0.42f : 0.0f, 0}, {-4.0f * kick, 0, 0});
        // The arms meet in front of the chest, where the pistol is.
        p[Joint::ArmR] = {-86.0f - 14.0f * kick, -12, 0};
        p[Joint::ArmL] = {-80.0f - 14.0f * kick, 30, 0};
        p[Joint::ForearmR] = {0, 0, 0};
        p[Joint::ForearmL] = {-10, 0, 0};
        if (kneel) {
            p[Joint::LegL] = {-90, 0, 0};
            p[Joint::ShinL] = {90, 0, 0};
            p[Joint::LegR] = {0, 0, 0};
            p[Joint::ShinR] = {90, 0, 0};
        } else {
            p[Joint::LegL] = {-12, 0, -4};
            p[Joint::LegR] = {10, 0, 4};
        }
        return p;
    }
    if (Is(s, "policeDie") || Is(s, "enemyDie")) {
        // Played once: hit, the figure tips over backwards and stays down.
        const float k = std::clamp(std::max(t, 0.0f) / (0.6f * len), 0.0f, 1.0f);
        Place(p, {0, 0.3f * k, -0.9f * k}, {90.0f * k, 0, 0});
        p[Joint::ArmL] = {-40.0f * k, 0, -30.0f * k};
        p[Joint::ArmR] = {-40.0f * k, 0, 30.0f * k};
        p[Joint::Head] = {-20.0f * k, 0, 0};
        return p;
    }
    if (Is(s, "walk")) {
        // One bounce a step: two a clip.
        Place(p, {0, 0.07f * std::fabs(wave), 0}, {0, 0, 2.0f * wave});
        Stride(p, phase, 28.0f, 24.0f, 12.0f, o.cuffed);
        return p;
    }
    if (Is(s, "run")) {
        Place(p, {0, 0.14f * std::fabs(wave), 0}, {12.0f, 0, 3.0f * wave});
        Stride(p, phase, 45.0f, 45.0f, 80.0f, o.cuffed);
        return p;
    }
    if (Is(s, "idle") || Is(s, "idle_1") || Is(s, "telephoneStop")) {
        Place(p, {}, {}, 1.0f + 0.02f * wave);
        RestArms(p);
        if (o.cuffed) {
            p[Joint::ArmL] = {28, 0, 10};
            p[Joint::ArmR] = {28, 0, -10};
        }
        // The second idle looks about.
        if (Is(s, "idle_1")) p[Joint::Head] = {0, 35.0f * wave, 0};
        return p;
    }
    if (Is(s, "sit") || Is(s, "sit_1")) {
        Seat(p, wave);
        p[Joint::Head] = {4.0f * wave, 0, 0};
        return p;
    }
    if (Is(s, "sit_2")) {  // arms folded
        Seat(p, wave);
        p[Joint::ArmL] = {-30, 0, 12};
        p[Joint::ArmR] = {-30, 0, -12};
        p[Joint::ForearmL] = {-95, -50, 0};
        p[Joint::ForearmR] = {-95, 50, 0};
        return p;
    }
    if (Is(s, "sit_3")) {  // leaning back, legs stretched out
        Seat(p, wave, -12.0f);
        p[Joint::LegL] = p[Joint::LegR] = {-75, 0, 0};
        p[Joint::ShinL] = p[Joint::ShinR] = {35, 0, 0};
        p[Joint::ArmL] = {10, 0, -20};
        p[Joint::ArmR] = {10, 0, 20};
        p[Joint::Head] = {-8, 20.0f * wave, 0};
        return p;
    }
    if (Starts(s, "sit_")) {  // one leg over the other, a foot bobbing
        Seat(p, wave);
        p[Joint::LegR] = {-100, -12, 0};
        p[Joint::ShinR] = {70.0f + 10.0f * wave2, 0, 0};
        return p;
    }
    if (Is(s, "eat")) {
        Seat(p, wave2, 4.0f);
        const float lift = std::fabs(wave);  // fork to the mouth twice a clip
        p[Joint::ArmR] = {-35.0f - 20.0f * lift, 0, 6};
        p[Joint::ForearmR] = {-60.0f - 70.0f * lift, 0, 0};
        p[Joint::Head] = {10.0f * lift, 0, 0};
        return p;
    }
    if (Is(s, "Keyboard")) {
        Seat(p, wave, 8.0f);
        p[Joint::ArmL] = {-40.0f + 5.0f * wave4, 0, 6};
        p[Joint::ArmR] = {-40.0f - 5.0f * wave4, 0, -6};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-45, 0, 0};
        p[Joint::Head] = {12, 0, 0};
        return p;
    }
    if (Is(s, "Interrogate")) {
        // Talking with a hand: at a desk on the headset, or standing over the suspect.
        if (o.seated) {
            Seat(p, wave, 6.0f);
            HandToEar(p, 0.4f);
            p[Joint::ArmL] = {-50.0f + 15.0f * wave2, 0, -10};
            p[Joint::ForearmL] = {-50, 0, 0};
        } else {
            Place(p, {}, {8.0f * std::fabs(wave), 0, 0});
            RestArms(p);
            p[Joint::ArmR] = {-75.0f + 20.0f * wave2, 0, 8};
            p[Joint::ForearmR] = {-30, 0, 0};
            p[Joint::ArmL] = {-20, 0, -25};
            p[Joint::ForearmL] = {-90, 0, 0};
        }
        p[Joint::Head] = {6.0f * wave2, 0, 0};
        return p;
    }
    if (Is(s, "lie")) {
        Place(p, {0, 0.3f, 0.9f}, {-90.0f, 0, 0}, 1.0f + 0.02f * wave);
        p[Joint::ArmL] = {0, 0, -8};
        p[Joint::ArmR] = {0, 0, 8};
        p[Joint::LegL] = {0, 0, -3};
        p[Joint::LegR] = {0, 0, 3};
        return p;
    }
    if (Is(s, "shower")) {  // scrubbing the head, turning under the water
        Place(p, {}, {0, 20.0f * wave, 0}, 1.0f + 0.015f * wave2);
        p[Joint::ArmL] = {-150, 0, -25};
        p[Joint::ArmR] = {-150, 0, 25};
        p[Joint::ForearmL] = {-55.0f - 20.0f * wave4, 0, 0};
        p[Joint::ForearmR] = {-55.0f + 20.0f * wave4, 0, 0};
        return p;
    }
    if (Is(s, "fix")) {  // bent over the engine, hands working in turn
        Place(p, {0, -0.15f, 0}, {28.0f + 4.0f * wave2, 0, 0});
        p[Joint::LegL] = p[Joint::LegR] = {-28, 0, 0};
        p[Joint::ShinL] = p[Joint::ShinR] = {20, 0, 0};
        p[Joint::ArmL] = {-70.0f + 25.0f * wave2, 0, 0};
        p[Joint::ArmR] = {-70.0f - 25.0f * wave2, 0, 0};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-30, 0, 0};
        return p;
    }
    if (Is(s, "slide")) {  // hands high on the pole, legs together, sinking and turning
        Place(p, {0, -0.4f * phase, 0}, {0, 360.0f * phase, 0});
        p[Joint::ArmL] = {-165, 0, 8};
        p[Joint::ArmR] = {-165, 0, -8};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-20, 0, 0};
        p[Joint::LegL] = {-10, 0, 4};
        p[Joint::LegR] = {-10, 0, -4};
        return p;
    }
    if (Is(s, "telephone")) {  // a desk phone ringing: it rattles on the desk
        Place(p, {0, 0.03f * std::fabs(wave4), 0}, {0, 0, 8.0f * std::sin(6.0f * kTwoPi * phase)});
        return p;
    }
    if (Is(s, "call") || Is(s, "onPhone") || Is(s, "catchPhone") || Is(s, "finishPhone")) {
        // At the desk: the handset goes up to the ear, stays there, and goes back down.
        Seat(p, wave, 2.0f);
        const float k = Is(s, "catchPhone") ? phase : Is(s, "finishPhone") ? 1.0f - phase : 1.0f;
        HandToEar(p, k);
        Place(p, {0, -kSeatDrop, 0}, {0, 0, (8.0f + 3.0f * wave) * k}, 1.0f + 0.01f * wave2);
        p[Joint::Head] = {0, 0, 12.0f * k};
        return p;
    }
    if (Is(s, "hit")) {  // the baton arm comes down with a lunge
        const float swing = std::fabs(wave);
        Place(p, {0, 0, 0.2f * swing}, {18.0f * swing, 0, 0});
        RestArms(p);
        p[Joint::ArmR] = {-160.0f + 140.0f * swing, 0, 6};
        p[Joint::ForearmR] = {-20, 0, 0};
        p[Joint::LegL] = {-20.0f * swing, 0, 0};
        p[Joint::ShinL] = {15.0f * swing, 0, 0};
        return p;
    }
    if (Is(s, "struggle")) {  // twisting against the cuffs
        Place(p, {0.06f * wave2, 0, 0}, {0, 18.0f * wave2, 8.0f * wave});
        p[Joint::ArmL] = {30, 0, 10};
        p[Joint::ArmR] = {30, 0, -10};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-12, 0, 0};
        p[Joint::LegL] = {-15.0f * wave2, 0, 0};
        p[Joint::LegR] = {15.0f * wave2, 0, 0};
        p[Joint::Head] = {0, -20.0f * wave2, 0};
        return p;
    }
    if (Is(s, "ball")) {  // table football: both hands on the rods, wrists flicking
        Place(p, {0.05f * wave, 0, 0}, {10, 0, 0});
        p[Joint::ArmL] = {-70.0f + 12.0f * wave4, 0, 0};
        p[Joint::ArmR] = {-70.0f - 12.0f * wave4, 0, 0};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-20, 0, 0};
        p[Joint::LegL] = {0, 0, -8};
        p[Joint::LegR] = {0, 0, 8};
        return p;
    }
    if (Is(s, "basketball")) {                     // crouch, jump with the ball up, land
        const float up = std::max(0.0f, wave);     // first half of the clip: in the air
        const float down = std::max(0.0f, -wave);  // second half: the crouch
        Place(p, {0, 0.35f * up - 0.12f * down, 0}, {}, 1.0f - 0.05f * std::fabs(wave2));
        p[Joint::LegL] = p[Joint::LegR] = {-35.0f * down, 0, 0};
        p[Joint::ShinL] = p[Joint::ShinR] = {60.0f * down, 0, 0};
        p[Joint::ArmL] = {-100.0f - 70.0f * up, 0, 8};
        p[Joint::ArmR] = {-100.0f - 70.0f * up, 0, -8};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-40.0f * (1.0f - up), 0, 0};
        return p;
    }
    if (Is(s, "electrocution")) {  // arms thrown out, shaking, lit up
        Place(p,
              {0.05f * std::sin(kTwoPi * 9.0f * phase), 0, 0.05f * std::cos(kTwoPi * 7.0f * phase)},
              {0, 0, 5.0f * std::sin(kTwoPi * 11.0f * phase)});
        const float j = 10.0f * std::sin(kTwoPi * 13.0f * phase);
        p[Joint::ArmL] = {j, 0, -70.0f - j};
        p[Joint::ArmR] = {-j, 0, 70.0f + j};
        p[Joint::LegL] = {0, 0, -10};
        p[Joint::LegR] = {0, 0, 10};
        p[Joint::Head] = {-15.0f + j, 0, 0};
        p.brightness = 1.0f + 0.8f * std::fabs(std::sin(kTwoPi * 6.0f * phase));
        return p;
    }
    if (Is(s, "guilt")) {  // head hung, shoulders slumped
        Place(p, {}, {16.0f, 0, 0}, 0.97f + 0.01f * wave);
        p[Joint::Head] = {35.0f + 5.0f * wave, 0, 0};
        p[Joint::ArmL] = p[Joint::ArmR] = {-12, 0, 0};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-20, 0, 0};
        return p;
    }
    if (Is(s, "guilt_1")) {  // face in the hands, head shaking
        Place(p, {}, {12.0f, 0, 0}, 0.97f);
        p[Joint::ArmL] = {-55, 0, 14};
        p[Joint::ArmR] = {-55, 0, -14};
        p[Joint::ForearmL] = p[Joint::ForearmR] = {-110, 0, 0};
        p[Joint::Head] = {30, 18.0f * wave2, 0};
        return p;
    }
    return p;
}

}  // namespace client::app
