// Skeleton files, posing as a function of time, and the player's clips, queue, callbacks and
// clocks, over a small two-bone arm.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonPlayer.h"
#include "engine/time/Clock.h"

namespace engine::anim {
namespace {

// root → arm (at 10, 0) → hand (at 20, 0 from the arm). "swing" keys the arm linearly and the
// hand stepped; "blink" switches the hand's sprite and fades it; "wave" loops.
constexpr const char* kArm = R"({
  "name": "arm", "size": [40, 40],
  "sprites": [
    {"name": "open", "shape": "ellipse", "size": [8, 8], "color": "#ff0000"},
    {"name": "fist", "shape": "rect", "size": [6, 6]}
  ],
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 10, "y": 0},
    {"name": "hand", "parent": "arm", "x": 20, "y": 0, "scale": [2, 2]}
  ],
  "slots": [
    {"name": "palm", "bone": "hand", "sprite": "open", "color": "#ffffff80"}
  ],
  "clips": [
    {"name": "swing", "duration": 2,
     "bones": {
       "arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}],
               "translate": [{"time": 0, "value": [0, 0]}, {"time": 2, "value": [0, 10]}]},
       "hand": {"scale": [{"time": 0, "value": [1, 1], "curve": "stepped"},
                          {"time": 1, "value": [0.5, 0.5]}]}}},
    {"name": "blink", "duration": 1,
     "slots": {"palm": {"sprite": [{"time": 0, "value": "open"}, {"time": 0.5, "value": "fist"}],
                        "alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0}]}}},
    {"name": "wave", "duration": 1,
     "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 40}]}}}
  ]
})";

// A parse failure is recorded with EXPECT because ASSERT's bare return would not compile in a
// function that returns a value. The caller then still gets a non-null pointer, to an empty
// Skeleton.
std::shared_ptr<const Skeleton> Arm() {
    std::string error;
    auto sk = ParseSkeleton(kArm, &error);
    EXPECT_TRUE(sk.has_value()) << error;
    return std::make_shared<const Skeleton>(sk ? *sk : Skeleton{});
}

// Each row poses the arm from scratch, so no row depends on the one before it. Bone indices follow
// the order in the file: 1 is the arm, 2 the hand. Keys combine with the setup pose: translation
// is added to it and scale multiplies it, so a 0.5 key on the hand's setup scale of 2 gives 1.
TEST(SkeletonPose, ClipTimeAndPoseTable) {
    const auto sk = Arm();
    struct Case {
        const char* clip;
        float time;
        float armRotation, armY, handScale;
        Vec2 handWorld;  // the hand bone's origin in the skeleton's space
    };
    // At 0.5 s the arm has turned 45 degrees and risen 2.5, a quarter of its 10. The hand sits 20
    // units out along it, which adds 20·cos 45° = 14.1421 to both x and y. At 1 s the arm points
    // along y, so the hand is at (10, 5 + 20).
    const Case cases[] = {
        {"swing", 0.0f, 0.0f, 0.0f, 2.0f, {30, 0}},
        {"swing", 0.5f, 45.0f, 2.5f, 2.0f, {10 + 14.1421f, 2.5f + 14.1421f}},  // halfway, still
                                                                               // held
        {"swing", 1.0f, 90.0f, 5.0f, 1.0f, {10, 25}},     // the stepped key takes over exactly here
        {"swing", 1.5f, 90.0f, 7.5f, 1.0f, {10, 27.5f}},  // past the last rotate key: it holds
        {"swing", 9.0f, 90.0f, 10.0f, 1.0f, {10, 30}},    // clamped to the clip's end
        {"swing", -1.0f, 0.0f, 0.0f, 2.0f, {30, 0}},      // and to its start
        {"", 0.7f, 0.0f, 0.0f, 2.0f, {30, 0}},            // no clip: the setup pose
    };
    for (const Case& c : cases) {
        const Pose p = PoseAt(*sk, sk->FindClip(c.clip), c.time);
        SCOPED_TRACE(std::string(c.clip) + " at " + std::to_string(c.time));
        EXPECT_NEAR(p.bones[1].rotation, c.armRotation, 1e-4);
        EXPECT_NEAR(p.bones[1].position.y, c.armY, 1e-4);
        EXPECT_NEAR(p.bones[2].scale.x, c.handScale, 1e-4);
        // Mapping the bone's own origin leaves out its own scale and rotation, so this checks the
        // chain of parents above the hand.
        const Vec2 w = p.bones[2].world.Apply({0, 0});
        EXPECT_NEAR(w.x, c.handWorld.x, 1e-3);
        EXPECT_NEAR(w.y, c.handWorld.y, 1e-3);
    }
}

TEST(SkeletonPose, SlotTracksSwitchSpritesAndFade) {
    const auto sk = Arm();
    // Poses hold sprites as indices, so the names are resolved once here and compared as numbers.
    const int open = sk->FindSprite("open"), fist = sk->FindSprite("fist");
    struct Case {
        float time;
        int sprite;
        float alpha;
    };
    // The sprite key takes effect exactly at its time, 0.5, while alpha runs linearly from 1 to 0,
    // giving 1 - 0.49 = 0.51 just before the switch.
    const Case cases[] = {
        {0.0f, open, 1.0f}, {0.49f, open, 0.51f}, {0.5f, fist, 0.5f}, {1.0f, fist, 0.0f}};
    for (const Case& c : cases) {
        const Pose p = PoseAt(*sk, sk->FindClip("blink"), c.time);
        EXPECT_EQ(p.slots[0].sprite, c.sprite) << c.time;
        // The alpha track replaces the slot's setup alpha and does not multiply it: at time 0 the
        // result is 1, not 128/255.
        EXPECT_NEAR(p.slots[0].color.a, c.alpha, 1e-4) << c.time;
    }
    // With no clip the slot keeps its setup colour.
    EXPECT_NEAR(SetupPose(*sk).slots[0].color.a, 128.0f / 255.0f, 1e-4);
}

TEST(SkeletonPlayer, LoopWrapsAndAQueuedClipFollowsWithTheRestOfTheStep) {
    SkeletonPlayer player(Arm());
    ASSERT_TRUE(player.Play("wave", true));
    // The clip lasts 1 s, so 2.25 wraps to 0.25 and the rotation is a quarter of the way to 40
    // degrees, which is 10.
    player.Advance(2.25);  // two whole laps and a quarter
    EXPECT_EQ(player.Current(), "wave");
    EXPECT_NEAR(player.Time(), 0.25, 1e-9);
    EXPECT_NEAR(player.CurrentPose().bones[1].rotation, 10.0f, 1e-4);

    std::vector<std::string> done;
    // Play replaces the looping wave at once and starts from 0, whereas the Queue call below
    // leaves blink running until its end.
    ASSERT_TRUE(player.Play("blink", false, [&](const std::string& c) { done.push_back(c); }));
    ASSERT_TRUE(player.Queue("wave", true));
    player.Advance(0.75);
    EXPECT_EQ(player.Current(), "blink");
    EXPECT_TRUE(done.empty());
    player.Advance(0.5);  // blink ends after 0.25 of it, wave gets the other 0.25
    EXPECT_EQ(player.Current(), "wave");
    EXPECT_TRUE(player.Looping());
    EXPECT_NEAR(player.Time(), 0.25, 1e-9);
    player.Advance(10.0);
    EXPECT_EQ(done, std::vector<std::string>{"blink"});  // once, however long it runs on
}

// The end must be noticed when a step crosses it, whether or not a step lands on it exactly, and
// must be reported a single time.
TEST(SkeletonPlayer, APlayOnceClipHoldsItsEndAndCompletesOnce) {
    SkeletonPlayer player(Arm());
    int completions = 0;
    player.Play("swing", false, [&](const std::string&) { ++completions; });
    player.Advance(1.999);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(player.Ended());
    // This step takes the time from 1.999 to 2.001, past the 2 s end. The 3 s step after it would
    // raise the count to 2 if completion were reported on every step beyond the end.
    player.Advance(0.002);
    player.Advance(3.0);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(player.Ended());
    EXPECT_EQ(player.Current(), "swing");
    EXPECT_NEAR(player.CurrentPose().bones[1].position.y, 10.0f, 1e-4);
    // Queuing after the end starts at once.
    player.Queue("wave", true);
    EXPECT_EQ(player.Current(), "wave");
    // The time spent holding the end is not handed on, so wave starts at exactly 0. Only a clip
    // queued before the end receives the rest of a step.
    EXPECT_EQ(player.Time(), 0.0);
}

// The callback calls back into the player while Advance is still running. Advance must therefore
// not overwrite the new clip or mark the player as ended once the callback returns. How much of
// the step's remaining 0.5 s goes to wave is left unchecked.
TEST(SkeletonPlayer, ACallbackMayStartTheNextClip) {
    SkeletonPlayer player(Arm());
    player.Play("blink", false, [&](const std::string&) { player.Play("wave", true); });
    player.Advance(1.5);
    EXPECT_EQ(player.Current(), "wave");
    EXPECT_FALSE(player.Ended());
}

TEST(SkeletonPlayer, SpeedAndUnknownClips) {
    SkeletonPlayer player(Arm());
    player.SetSpeed(2.0);
    player.Play("swing", false);
    // Speed scales the step: 0.25 s at speed 2 moves the clip by 0.5 s.
    player.Advance(0.25);
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);
    EXPECT_FALSE(player.Play("nope", true));
    EXPECT_FALSE(player.Queue("nope", true));
    EXPECT_EQ(player.Current(), "swing");  // a refused name changes nothing
    // A negative speed does not play backwards; a full second at -3 leaves the time where it was,
    // at 0.5.
    player.SetSpeed(-3.0);
    player.Advance(1.0);
    EXPECT_NEAR(player.Time(), 0.5, 1e-9);
}

// Both players tick from the same clock and differ only in which of its times they read.
TEST(SkeletonPlayer, UnscaledTimeRunsWhileTheGameIsPaused) {
    Clock clock;
    clock.SetTimeScale(0.0);
    SkeletonPlayer game(Arm()), hand(Arm());
    hand.SetUnscaledTime(true);
    game.Play("swing", false);
    hand.Play("swing", false);
    for (int i = 0; i < 30; ++i) {
        // The clock has to begin the frame before either player ticks, since the ticks read that
        // frame's step from it. Thirty frames of 1/60 s make 0.5 s, well inside the 2 s clip, so
        // no clamping at the end affects the result.
        clock.BeginFrame(1.0 / 60.0);
        game.Tick(clock);
        hand.Tick(clock);
    }
    EXPECT_EQ(game.Time(), 0.0);
    // The sum of thirty rounded steps needs a tolerance, while the paused player must stay at
    // exactly 0.
    EXPECT_NEAR(hand.Time(), 0.5, 1e-6);
}

// Each text carries one fault, and the message must point to it by path, such as bones[0].parent,
// or by a telling phrase. The third case fixes an ordering rule: a parent has to be listed before
// its children, so naming the later bone b is refused although it exists.
TEST(SkeletonFile, FaultsAreNamed) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"bones": []})", "needs a bone"},
        {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})", "bones[0].parent"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})", "slots[0].bone"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "sprite": "q"}]})",
         "no sprite"},
        {R"({"bones": [{"name": "a"}], "clips": [{"name": "c", "bones": {"a": {"rotate":
            [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}]})",
         "time order"},
        {R"({"bones": [{"name": "a"}], "clips": [{"name": "c", "duration": 0.5, "bones": {"a":
            {"rotate": [{"time": 1, "value": 0}]}}}]})",
         "shorter than its last key"},
        {R"({"bones": [{"name": "a"}], "clips": [{"name": "c", "bones": {"a": {"rotate":
            [{"time": 0, "value": 0, "curve": "bouncy"}]}}}]})",
         "curve"},
        {R"({"bones": [{"name": "a"}, {"name": "a"}]})", "repeats"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseSkeleton(c.text, &error).has_value()) << c.text;
        // Only a fragment is matched, so the rest of a message can be reworded without touching
        // the table.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
    // The valid file is the control: it shows that the parser does not simply refuse everything.
    // ASSERT stops the test here because the next lines dereference the result.
    std::string error;
    const auto sk = ParseSkeleton(kArm, &error);
    ASSERT_TRUE(sk) << error;
    EXPECT_FLOAT_EQ(sk->FindClip("swing")->duration, 2.0f);
    EXPECT_EQ(sk->sprites[0].shape, Sprite::Shape::Ellipse);
}

}  // namespace
}  // namespace engine::anim
