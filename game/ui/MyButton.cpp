#include "game/ui/MyButton.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/framework/AudioManager.h"

namespace game {

void MyButton::OnClick() {
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound(ClipName);
}

void MyButton::Configure(const engine::TemplateSettings& settings) {
    Button::Configure(settings);
    ClipName = settings.GetString("clipName", ClipName);
    int anim = settings.GetInt("animType", static_cast<int>(animType));
    // A number outside 0 to 2 leaves the earlier animation in place.
    if (anim >= 0 && anim <= 2) animType = static_cast<AnimType>(anim);
    IsLongPrassButton = settings.GetBool("isLongPress", IsLongPrassButton);
}

void MyButton::OnEnable() {
    Button::OnEnable();
    _defaultScale = GetTransform().LocalScale();
    // Remembers which event took the listener, so OnDisable removes it from the same one even if
    // IsLongPrassButton has changed since.
    listenerOnLongPress_ = IsLongPrassButton;
    listener_ = listenerOnLongPress_ ? OnLongPrass.AddListener([this] { OnClick(); })
                                     : onClick.AddListener([this] { OnClick(); });
    attached_ = true;
}

void MyButton::OnDisable() {
    Button::OnDisable();
    _isClick = false;
    if (!attached_) return;
    attached_ = false;
    if (listenerOnLongPress_)
        OnLongPrass.RemoveListener(listener_);
    else
        onClick.RemoveListener(listener_);
}

float MyButton::Now() const {
    return static_cast<float>(GetScene().GetClock().Time());
}

void MyButton::ScaleTo(engine::Vec3 to) {
    engine::TransformTweens::KillTweens(Object());
    pressTween_ = engine::TransformTweens::LocalScale(Object(), to, 0.1);
}

void MyButton::OnPointerDown(const engine::ui::PointerEvent& e) {
    Button::OnPointerDown(e);
    if (IsLongPrassButton) {
        _isClick = true;
        _interval = 0.3f;
        _clickTime = Now();
        OnLongPrass.Invoke();
    }
    if (animType == AnimType::None) return;
    // The press returns to the size the button has now: a panel may show a button by scale
    // after it was enabled (at 0), and 0 is not its size. Only while our own press or release
    // is still moving it is the size now not its resting one.
    if (!pressTween_.IsActive()) _defaultScale = GetTransform().LocalScale();
    pressedScale_ = _defaultScale * (animType == AnimType::Enlarge ? 1.1f : 0.9f);
    ScaleTo(pressedScale_);
}

void MyButton::OnPointerUp(const engine::ui::PointerEvent& e) {
    Button::OnPointerUp(e);
    if (animType == AnimType::None) return;
    // Back to the resting size, unless the panel has set a size of its own meanwhile (hidden
    // the button by scale 0 when the press made it unaffordable): that one stands.
    const engine::Vec3 now = GetTransform().LocalScale();
    const engine::Vec3 d = now - pressedScale_;
    const bool ours = pressTween_.IsActive() ||
                      (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f && std::abs(d.z) < 1e-4f);
    if (ours) ScaleTo(_defaultScale);
}

void MyButton::OnPointerExit(const engine::ui::PointerEvent& e) {
    Button::OnPointerExit(e);
    _isClick = false;
}

void MyButton::Update(float) {
    // Only a held button has anything to do.
    if (!_isClick) return;
    engine::ui::Canvas* canvas = engine::ui::Widget::Ensure(Object()).GetCanvas();
    // OnPointerUp leaves _isClick set, so this check is what ends a hold on release, before
    // another repeat can fire.
    if (canvas && canvas->PointerReleasedThisFrame()) {
        _isClick = false;
        return;
    }
    if (Now() - _clickTime < _interval) return;
    OnLongPrass.Invoke();
    _clickTime = Now();
    _interval = _interval - 0.1f;
    // From 0.3 the steps give 0.2, then a value just above 0.1f, which passes this test once; the
    // next step drops to 0.05 and stays there.
    if (_interval <= 0.1f) _interval = 0.05f;
}

}  // namespace game
