#pragma once
// A value between a minimum and a maximum set by pressing or dragging along the slider. The fill
// widget's anchors are set to show the value (0..value along the direction) and the handle sits
// at the value.
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"
#include "engine/ui/WidgetRef.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
  public:
    Slider() = default;

    // Runs with the new value whenever it changes.
    WidgetEvent<float> onValueChanged;

    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Sets both (swapped if given backwards) and re-clamps the value silently.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    float Value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); NaN is ignored.
    void SetValue(float v, bool notify = true);
    // The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float t, bool notify = true);

    SceneObject* FillRect() const;
    SceneObject* HandleRect() const;
    void SetFillRect(const SceneObject* object);
    void SetHandleRect(const SceneObject* object);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    // Template members: those of Selectable, minValue, maxValue, value, wholeNumbers, direction,
    // fillRect, handleRect (paths).
    void Configure(const TemplateSettings& s) override;

  protected:
    void Awake() override;

  private:
    void SetFromScreen(input::ScreenPoint p);
    void ApplyVisuals();

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    WidgetRef fill_;
    WidgetRef handle_;
};

}  // namespace engine::ui
