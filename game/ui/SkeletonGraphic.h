#pragma once
// A 2D skeletal figure on a widget (the bonus character, the tutorial's hand): it loads
// "Skeletons/<skeleton>.json" from the assets, starts its first clip and moves it on every
// frame by game time, or by real time with `unscaled` (so it keeps moving while the game is
// paused). The client draws CurrentPose() inside the widget's rectangle.
//
// Template settings: skeleton (name), clip (first clip; none: the setup pose), loop (true),
// unscaled (false).
#include <memory>
#include <string>

#include "engine/anim/SkeletonPlayer.h"
#include "engine/core/Component.h"

namespace game {

class SkeletonGraphic : public engine::Component {
  public:
    static constexpr const char* kClassName = "SkeletonGraphic";

    // Null until the file has loaded; a file that does not read logs a warning and stays null.
    engine::anim::SkeletonPlayer* Player() { return player_.get(); }
    const engine::anim::SkeletonPlayer* Player() const { return player_.get(); }
    const std::string& SkeletonName() const { return skeleton_; }

    // Plays `clip` once and then loops `then` (the tap of the bonus character).
    void PlayOnceThenLoop(const std::string& clip, const std::string& then);
    // The clip playing, "" without one.
    std::string CurrentClip() const;

    void Configure(const engine::TemplateSettings& settings) override;

  protected:
    void Awake() override;

  private:
    void Update(float dt) override;

    std::string skeleton_;
    std::string firstClip_;
    bool loop_ = true;
    bool unscaled_ = false;
    std::unique_ptr<engine::anim::SkeletonPlayer> player_;
};

}  // namespace game
