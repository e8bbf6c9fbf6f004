#pragma once
// A pressable control. onClick runs when a press that began on it ends on it (a tap), while it
// is interactable and active. onPointerDown / onPointerUp run on the press and its release, for
// controls that act while held; a derived control overrides the pointer hooks and calls the
// base first.
#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine::ui {

class Button : public Selectable {
  public:
    Button() = default;

    WidgetEvent<> onClick;
    WidgetEvent<const PointerEvent&> onPointerDown;
    WidgetEvent<const PointerEvent&> onPointerUp;

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace engine::ui
