// A figure's animator fires its clips' events to its listeners as its state's time passes them,
// at its playback speed, from a template's settings; a replay starts the clip's events over, and
// a listener that switches the state ends the old clip's events of that step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "game/station/Animator.h"

namespace {

using game::Animator;

class AnimatorEventsTest : public testing::Test {
  protected:
    void SetUp() override {
        scene_.GetFactory().Register<Animator>(Animator::kClassName);
        std::string error;
        auto tmpl = engine::SceneTemplate::Parse(R"({"name": "model", "components": [
            {"type": "Animator", "settings": {"speed": 1, "clips": [
              {"name": "shoot", "length": 0.5, "events": [{"time": 0.2, "function": "Shot"}]},
              {"name": "burst", "length": 1.0, "events": [{"time": 0.1, "function": "Shot"},
                                                          {"time": 0.3, "function": "Switch"},
                                                          {"time": 0.6, "function": "Shot"}]},
              {"name": "die", "length": 1.0, "loop": false,
               "events": [{"time": 1.0, "function": "Down"}]}]}}]})",
                                                 &error);
        ASSERT_TRUE(tmpl) << error;
        engine::SceneObject* o = scene_.Instantiate(*tmpl);
        animator_ = o->GetComponent<Animator>();
        ASSERT_NE(animator_, nullptr);
        animator_->AddListener([this](std::string_view f) {
            heard_ += std::string(f) + " ";
            if (f == "Switch") animator_->CrossFade("die");
        });
    }
    // Frames of 1/60 s of game time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene_.RunFrame(1.0 / 60.0);
    }
    engine::Scene scene_;
    Animator* animator_ = nullptr;
    std::string heard_;
};

TEST_F(AnimatorEventsTest, ALoopingClipFiresItsEventEveryPassAtItsSpeed) {
    const Animator::Clip* shoot = animator_->FindClip("shoot");
    ASSERT_NE(shoot, nullptr);
    EXPECT_TRUE(shoot->loop);
    animator_->CrossFade("shoot");
    Frames(11);  // 0.183 s: short of the event
    EXPECT_EQ(heard_, "");
    Frames(2);
    EXPECT_EQ(heard_, "Shot ");
    Frames(47);  // to 1.0 s: passes at 0.2 and 0.7
    EXPECT_EQ(heard_, "Shot Shot ");
    // Twice the speed, twice the shots; one long step fires each pass it jumps over.
    heard_.clear();
    animator_->speed = 2.0f;
    animator_->CrossFade("shoot");
    animator_->Advance(1.0);  // clip time 2.0: 0.2, 0.7, 1.2, 1.7
    EXPECT_EQ(heard_, "Shot Shot Shot Shot ");
}

TEST_F(AnimatorEventsTest, AReplayStartsOverAndASwitchEndsTheOldClipsEvents) {
    animator_->CrossFade("shoot");
    animator_->Advance(0.3);
    animator_->CrossFade("shoot");  // a replay: the event is ahead again
    animator_->Advance(0.3);
    EXPECT_EQ(heard_, "Shot Shot ");
    heard_.clear();
    // "Switch" plays the die clip: the burst's shot at 0.6 never fires, the die clip's event
    // fires once, at its end.
    animator_->CrossFade("burst");
    animator_->Advance(0.7);
    EXPECT_EQ(heard_, "Shot Switch ");
    EXPECT_EQ(animator_->CurrentState(), "die");
    animator_->Advance(0.9);
    EXPECT_EQ(heard_, "Shot Switch ");
    animator_->Advance(0.2);
    animator_->Advance(5.0);
    EXPECT_EQ(heard_, "Shot Switch Down ");
}

}  // namespace
