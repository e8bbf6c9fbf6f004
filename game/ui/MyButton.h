#pragma once
// The game's button: its click sound, a press animation (shrink or grow by a tenth in 0.1 s,
// back on release to the size it had when pressed) and, for a long-press button, OnLongPrass fired
// on the press and repeated while held: after 0.3 s, then intervals shortened by 0.1 s in single
// precision down to 0.05 s, so 0, 0.3, 0.5, about 0.6 s, then every 0.05 s. Held time is game time.
#include <string>

#include "engine/core/Vec3.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetEvent.h"

namespace game {

enum class AnimType {
    None = 0,
    Shrink = 1,   // "缩小"
    Enlarge = 2,  // "放大"
};

class MyButton : public engine::ui::Button {
  public:
    static constexpr const char* kClassName = "MyButton";

    std::string ClipName = "YX_button";
    AnimType animType = AnimType::None;
    bool IsLongPrassButton = false;
    engine::ui::WidgetEvent<> OnLongPrass;

    // Plays ClipName through the audio service.
    void OnClick();
    // Template settings: "clipName", "animType" (0, 1, 2), "isLongPress".
    void Configure(const engine::TemplateSettings& settings) override;

    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
    void OnPointerExit(const engine::ui::PointerEvent& e) override;

    bool IsHeld() const { return _isClick; }
    float Interval() const { return _interval; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update(float dt) override;

  private:
    float Now() const;
    void ScaleTo(engine::Vec3 to);

    // The resting size the press animation returns to: taken when a press starts.
    engine::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};
    engine::TweenHandle pressTween_;
    // Where the press animation takes it.
    engine::Vec3 pressedScale_{1.0f, 1.0f, 1.0f};
    float _interval = 0.3f;
    bool _isClick = false;
    float _clickTime = 0.0f;
    engine::ui::ListenerId listener_ = 0;
    bool listenerOnLongPress_ = false;
    bool attached_ = false;
};

}  // namespace game
