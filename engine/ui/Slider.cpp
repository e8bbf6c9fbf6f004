/*
 * Turns presses and drags into a number within a range and shows it by moving anchors. A pointer
 * position is mapped into the track's own space, made a fraction and passed through
 * SetNormalizedValue to SetValue, which clamps, rounds, stores, redraws and then notifies.
 * ApplyVisuals goes the other way, from the stored value to the anchors of the fill and handle.
 * Changes of range, direction or parts redraw by themselves, because SetValue returns early when
 * the value stays the same.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetSettings.h"

namespace engine::ui {
namespace {

bool Horizontal(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft;
}
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}

}  // namespace

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max)) return;
    if (min > max) std::swap(min, max);
    min_ = min;
    max_ = max;
    SetValue(value_, false);
    // Needed even when the clamp left the value alone: 5 is half of 0..10 but a quarter of 0..20,
    // and SetValue would not redraw.
    ApplyVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_, false);
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    ApplyVisuals();
}

void Slider::SetValue(float v, bool notify) {
    if (std::isnan(v)) return;
    v = v < min_ ? min_ : (v > max_ ? max_ : v);
    if (wholeNumbers_) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    ApplyVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float t, bool notify) {
    if (std::isnan(t)) return;
    // t is not limited here; SetValue clamps the result. In a range of 10..20, 0.25 gives 12.5 and
    // 1.5 gives 25, which becomes 20.
    SetValue(min_ + (max_ - min_) * t, notify);
}

SceneObject* Slider::FillRect() const {
    return fill_.Resolve(Object());
}

SceneObject* Slider::HandleRect() const {
    return handle_.Resolve(Object());
}

void Slider::SetFillRect(const SceneObject* object) {
    fill_.Set(object);
    ApplyVisuals();
}

void Slider::SetHandleRect(const SceneObject* object) {
    handle_.Set(object);
    ApplyVisuals();
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::Configure(const TemplateSettings& s) {
    Selectable::Configure(s);
    direction_ = settings::GetEnum(s, "direction", settings::kSliderDirections, direction_);
    wholeNumbers_ = s.GetBool("wholeNumbers", wholeNumbers_);
    float lo = s.GetFloat("minValue", min_), hi = s.GetFloat("maxValue", max_);
    if (lo > hi) std::swap(lo, hi);
    min_ = lo;
    max_ = hi;
    // Starting from the minimum means a NaN in the template leaves the value there. The bounds and
    // wholeNumbers_ must be set before SetValue, which uses them.
    value_ = min_;
    SetValue(s.GetFloat("value", min_), false);
    if (s.Has("fillRect")) fill_.SetPath(s.GetString("fillRect"));
    if (s.Has("handleRect")) handle_.SetPath(s.GetString("handleRect"));
}

void Slider::Awake() {
    ApplyVisuals();
}

void Slider::SetFromScreen(input::ScreenPoint p) {
    // The track is the area the handle (or the fill) moves in: its parent.
    const SceneObject* track = &Object();
    if (const SceneObject* h = HandleRect(); h && h->Parent())
        track = h->Parent();
    else if (const SceneObject* f = FillRect(); f && f->Parent())
        track = f->Parent();
    const Widget* w = Widget::Of(*track);
    const Canvas* canvas = w ? w->GetCanvas() : nullptr;
    if (!w || !canvas) return;
    const Affine2 toCanvas = w->LocalToCanvas();
    if (!toCanvas.Invertible()) return;
    const Vec2 local = toCanvas.Inverse().Apply(canvas->ScreenToCanvas(p));
    const Rect r = w->LocalRect();
    const bool horizontal = Horizontal(direction_);
    const float extent = horizontal ? r.width : r.height;
    if (extent <= 0.0f) return;
    // With a track 200 units wide whose left edge is at -100, local x 50 gives (50 + 100) / 200 =
    // 0.75; RightToLeft then turns that into 0.25.
    float t = horizontal ? (local.x - r.x) / extent : (local.y - r.y) / extent;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    SetNormalizedValue(Reversed(direction_) ? 1.0f - t : t);
}

void Slider::ApplyVisuals() {
    const float t = NormalizedValue();
    const bool horizontal = Horizontal(direction_);
    const bool reversed = Reversed(direction_);
    auto axis = [horizontal](Vec2& v) -> float& { return horizontal ? v.x : v.y; };
    if (SceneObject* f = FillRect())
        if (Widget* w = Widget::Of(*f)) {
            // Just the components along the slider change; those across it keep their anchors. At
            // t = 0.3 the fill spans 0..0.3, or 0.7..1 when reversed.
            Vec2 lo = w->AnchorMin(), hi = w->AnchorMax();
            axis(lo) = reversed ? 1.0f - t : 0.0f;
            axis(hi) = reversed ? 1.0f : t;
            w->SetAnchors(lo, hi);
        }
    if (SceneObject* h = HandleRect())
        if (Widget* w = Widget::Of(*h)) {
            Vec2 lo = w->AnchorMin(), hi = w->AnchorMax(), pos = w->AnchoredPosition();
            axis(lo) = axis(hi) = reversed ? 1.0f - t : t;
            // An offset left along the slider would push the handle off its anchor point; the
            // offset across is kept.
            axis(pos) = 0.0f;
            w->SetAnchors(lo, hi);
            w->SetAnchoredPosition(pos);
        }
}

}  // namespace engine::ui
