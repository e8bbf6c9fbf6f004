// The figures' procedural poses: each animation state moves the figure so the act reads, loops
// with its clip, and an unknown state stands still.
#include <gtest/gtest.h>

#include <string>

#include <optional>
#include "client/app/FigurePoses.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"

namespace client::app {
namespace {

engine::Vec3 Head(const Pose& p) {
    return p.local.TransformPoint({0.0f, 1.8f, 0.0f});
}
engine::Vec3 Feet(const Pose& p) {
    return p.local.TransformPoint({0.0f, 0.0f, 0.0f});
}

TEST(FigurePoses, EveryStateTheGameUsesHasAPoseThatLoopsWithItsClip) {
    const char* states[] = {
        "walk",          "idle",        "idle_1",      "run",           "shower",
        "lie",           "sit",         "sit_1",       "sit_2",         "sit_3",
        "sit_4",         "fix",         "slide",       "call",          "hit",
        "struggle",      "ball",        "Interrogate", "eat",           "basketball",
        "electrocution", "guilt",       "guilt_1",     "catchPhone",    "onPhone",
        "finishPhone",   "Keyboard",    "telephone",   "telephoneStop", "policeShot_1",
        "policeShot_2",  "enemyShot_1", "enemyShot_2"};
    const Pose still = PoseFor("", 0.3f, 1.0f);
    for (const char* s : states) {
        // Somewhere in its clip the figure is not simply standing.
        bool moved = false;
        for (float t = 0.05f; t < 1.0f; t += 0.1f) {
            const Pose p = PoseFor(s, t, 1.0f);
            const engine::Vec3 h = Head(p), h0 = Head(still);
            if ((h - h0).Length() > 0.01f || std::fabs(p.brightness - 1.0f) > 0.01f) moved = true;
            // One clip later it is where it was.
            const engine::Vec3 again = Head(PoseFor(s, t + 1.0f, 1.0f));
            EXPECT_NEAR((again - h).Length(), 0.0f, 1e-3) << s;
        }
        EXPECT_TRUE(moved) << s;
    }
}

TEST(FigurePoses, AShotFigureFallsOnceAndStaysDown) {
    for (const char* s : {"policeDie", "enemyDie"}) {
        SCOPED_TRACE(s);
        const float standing = Head(PoseFor(s, 0.0f, 1.2f)).y;
        const float down = Head(PoseFor(s, 1.2f, 1.2f)).y;
        EXPECT_GT(standing, 1.5f);
        EXPECT_LT(down, 0.8f);
        // No loop: a clip later, and long after, it still lies there.
        EXPECT_NEAR(Head(PoseFor(s, 2.4f, 1.2f)).y, down, 1e-4);
        EXPECT_NEAR(Head(PoseFor(s, 30.0f, 1.2f)).y, down, 1e-4);
    }
    // The kneeling shot is lower than the standing one.
    EXPECT_LT(Head(PoseFor("policeShot_2", 0.1f, 0.75f)).y,
              Head(PoseFor("policeShot_1", 0.1f, 0.6f)).y - 0.3f);
}

TEST(FigurePoses, TheShapesOfTheActs) {
    // Sitting lowers the figure, lying brings its head down to bed height, walking bounces off
    // the ground and never sinks into it.
    EXPECT_LT(Feet(PoseFor("sit", 0.2f, 1.0f)).y, -0.2f);
    EXPECT_LT(Head(PoseFor("lie", 0.2f, 1.0f)).y, 0.6f);
    float lowest = 1.0f, highest = -1.0f;
    for (float t = 0.0f; t < 0.8f; t += 0.02f) {
        const float y = Feet(PoseFor("walk", t, 0.8f)).y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GE(lowest, -1e-4f);
    EXPECT_GT(highest, 0.05f);
    // A longer clip is a slower step.
    EXPECT_NEAR(Feet(PoseFor("walk", 0.1f, 0.8f)).y, Feet(PoseFor("walk", 0.2f, 1.6f)).y, 1e-4);
    // Shocked figures flicker.
    float brightest = 1.0f;
    for (float t = 0.0f; t < 1.0f; t += 0.01f)
        brightest = std::max(brightest, PoseFor("electrocution", t, 1.0f).brightness);
    EXPECT_GT(brightest, 1.3f);
    // A state with no pose, or none at all, stands still.
    for (const char* s : {"", "dance", "Walk"}) {
        const Pose p = PoseFor(s, 0.37f, 1.0f);
        EXPECT_NEAR((Head(p) - engine::Vec3{0, 1.8f, 0}).Length(), 0.0f, 1e-5) << s;
        EXPECT_FLOAT_EQ(p.brightness, 1.0f);
    }
    // A clip length of 0 (unknown) does not divide by zero.
    EXPECT_TRUE(std::isfinite(Head(PoseFor("walk", 0.3f, 0.0f)).y));
}

// Where a hand or a foot ends up: the figure's pose, then the joints of the shipped figures
// (shoulders at 1.42 and ±0.37, elbows 0.34 below, hands 0.43 below those; hips at 0.92 and
// ±0.14, knees 0.46 below, feet 0.42 below those).
engine::Vec3 Limb(const Pose& p, bool arm, bool right) {
    const float side = right ? 1.0f : -1.0f;
    const Joint upper =
        arm ? (right ? Joint::ArmR : Joint::ArmL) : (right ? Joint::LegR : Joint::LegL);
    const Joint lower =
        arm ? (right ? Joint::ForearmR : Joint::ForearmL) : (right ? Joint::ShinR : Joint::ShinL);
    const engine::Vec3 root =
        arm ? engine::Vec3{0.37f * side, 1.42f, 0} : engine::Vec3{0.14f * side, 0.92f, 0};
    const float a = arm ? 0.34f : 0.46f, b = arm ? 0.43f : 0.42f;
    auto turn = [&](Joint j) {
        return engine::Mat4::TRS({}, engine::Quat::FromEuler(p[j]), {1, 1, 1});
    };
    const engine::Mat4 m =
        p.local * engine::Mat4::TRS(root, engine::Quat::Identity(), {1, 1, 1}) * turn(upper) *
        engine::Mat4::TRS({0, -a, 0}, engine::Quat::Identity(), {1, 1, 1}) * turn(lower);
    return m.TransformPoint({0, -b, 0});
}

TEST(FigurePoses, LimbsAreNamedJointsTheClientTurns) {
    struct Case {
        const char* name;
        std::optional<Joint> joint;
    };
    for (Case c :
         {Case{"arm_L", Joint::ArmL}, Case{"arm_R", Joint::ArmR},
          Case{"forearm_L", Joint::ForearmL}, Case{"forearm_R", Joint::ForearmR},
          Case{"leg_L", Joint::LegL}, Case{"leg_R", Joint::LegR}, Case{"shin_L", Joint::ShinL},
          Case{"shin_R", Joint::ShinR}, Case{"head_0", Joint::Head}, Case{"head_3", Joint::Head},
          Case{"hips", std::nullopt}, Case{"arm", std::nullopt},
          Case{"look_man_uniform", std::nullopt}})
        EXPECT_EQ(JointOf(c.name), c.joint) << c.name;
}

TEST(FigurePoses, TheLimbsMoveAsTheActWants) {
    // Walking: the feet pass each other, the arms swing against the legs, a quarter clip apart.
    const Pose a = PoseFor("walk", 0.25f, 1.0f), b = PoseFor("walk", 0.75f, 1.0f);
    EXPECT_GT(Limb(a, false, false).z - Limb(a, false, true).z, 0.3f);  // left foot ahead
    EXPECT_GT(Limb(b, false, true).z - Limb(b, false, false).z, 0.3f);  // then the right
    EXPECT_GT(Limb(a, true, true).z, Limb(a, true, false).z + 0.2f);    // right hand ahead
    // Running swings wider than walking.
    const Pose r = PoseFor("run", 0.2f, 0.8f);
    EXPECT_GT(Limb(r, false, false).z - Limb(r, false, true).z,
              Limb(a, false, false).z - Limb(a, false, true).z);
    // Sitting: knees forward, feet on the floor, hands on the lap.
    for (const char* s : {"sit", "sit_2", "sit_3", "sit_4", "eat", "Keyboard", "onPhone"}) {
        const Pose p = PoseFor(s, 0.3f, 1.2f);
        EXPECT_NEAR(Limb(p, false, false).y, 0.0f, 0.25f) << s;
        EXPECT_GT(Limb(p, false, false).z, 0.3f) << s;
    }
    // Answering the phone brings the right hand from the lap to the ear; hanging up takes it back.
    const float ear = 1.5f;
    EXPECT_LT(Limb(PoseFor("catchPhone", 0.0f, 1.0f), true, true).y, ear - 0.6f);
    EXPECT_NEAR(Limb(PoseFor("catchPhone", 0.99f, 1.0f), true, true).y, ear - 0.42f, 0.3f);
    EXPECT_GT(Limb(PoseFor("onPhone", 0.5f, 2.0f), true, true).y,
              Limb(PoseFor("sit", 0.5f, 1.2f), true, true).y + 0.4f);
    EXPECT_LT(Limb(PoseFor("finishPhone", 0.99f, 1.0f), true, true).y, ear - 0.6f);
    // The shower and the pole put the hands above the head; a hit starts with the baton raised.
    for (const char* s : {"shower", "slide"})
        EXPECT_GT(Limb(PoseFor(s, 0.2f, 2.0f), true, true).y, 1.8f) << s;
    EXPECT_GT(Limb(PoseFor("hit", 0.0f, 1.0f), true, true).y, 1.8f);
    // Cuffed hands stay behind the back when walking or standing.
    for (const char* s : {"walk", "idle"})
        for (float t : {0.1f, 0.6f}) {
            const Pose p = PoseFor(s, t, 1.0f, {.cuffed = true});
            EXPECT_LT(Limb(p, true, true).z, -0.1f) << s;
            EXPECT_LT(Limb(p, true, false).z, -0.1f) << s;
        }
    // A talk at the desk is seated, one over the suspect stands.
    EXPECT_LT(Feet(PoseFor("Interrogate", 0.3f, 2.0f, {.seated = true})).y, -0.3f);
    EXPECT_NEAR(Feet(PoseFor("Interrogate", 0.3f, 2.0f)).y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace client::app
