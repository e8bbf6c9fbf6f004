#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"

namespace engine::ui {

void Button::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) onPointerDown.Invoke(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
    const bool wasPressed = IsPressed();
    Selectable::OnPointerUp(e);
    // A release belongs to a press the button took, even if it became disabled meanwhile.
    if (wasPressed) onPointerUp.Invoke(e);
}

void Button::OnPointerClick(const PointerEvent& e) {
    (void)e;
    if (IsInteractable() && Object().ActiveInHierarchy()) onClick.Invoke();
}

}  // namespace engine::ui
