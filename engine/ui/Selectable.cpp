/*
 * Turns pointer events and interactability into one visual state, and that state into a tint or a
 * sprite name. The pointer handlers only set the pressed and hovered flags; State() combines them
 * with IsInteractable() on each call, and TintColor() and CurrentSprite() derive their answers
 * from it. No state is stored, so there is nothing to refresh when a flag or an enclosing canvas
 * group changes.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetSettings.h"

namespace engine::ui {
namespace {

// Starts from the block passed in, so a template giving only "pressed" leaves the other colors and
// the multiplier as they were.
ColorBlock ReadColors(const TemplateSettings& s, ColorBlock c) {
    c.normal = settings::GetColor(s, "normal", c.normal);
    c.highlighted = settings::GetColor(s, "highlighted", c.highlighted);
    c.pressed = settings::GetColor(s, "pressed", c.pressed);
    c.disabled = settings::GetColor(s, "disabled", c.disabled);
    c.multiplier = s.GetFloat("multiplier", c.multiplier);
    return c;
}

}  // namespace

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
}

bool Selectable::IsInteractable() const {
    return interactable_ && Enabled() && !IsDestroyed() && CanvasGroup::InteractableAt(Object());
}

Graphic* Selectable::TargetGraphic() const {
    // Once the reference resolves, that object's lookup is final; the own graphic is tried only
    // when the reference is empty or unresolved.
    if (!target_.Empty())
        if (SceneObject* o = target_.Resolve(Object())) return o->GetComponent<Graphic>();
    return Object().GetComponent<Graphic>();
}

SelectionState Selectable::State() const {
    // The order sets the priority: disabled hides a held press, and a press hides hovering. A
    // pressed widget still reads Pressed after the pointer slides off, until the up event.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::TintColor() const {
    if (transition_ != Transition::ColorTint) return Color::White();
    Color c;
    switch (State()) {
        case SelectionState::Normal:
            c = colors_.normal;
            break;
        case SelectionState::Highlighted:
            c = colors_.highlighted;
            break;
        case SelectionState::Pressed:
            c = colors_.pressed;
            break;
        case SelectionState::Disabled:
            c = colors_.disabled;
            break;
    }
    const float m = colors_.multiplier;
    // The multiplier scales alpha along with the color, and nothing is clamped here: a channel of
    // 0.8 with multiplier 0.5 gives 0.4.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

std::string Selectable::CurrentSprite() const {
    const Graphic* g = TargetGraphic();
    const auto* image = dynamic_cast<const Image*>(g);
    std::string own = image ? image->Sprite() : std::string();
    if (transition_ != Transition::SpriteSwap) return own;
    const std::string* swap = nullptr;
    switch (State()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            swap = &sprites_.highlighted;
            break;
        case SelectionState::Pressed:
            swap = &sprites_.pressed;
            break;
        case SelectionState::Disabled:
            swap = &sprites_.disabled;
            break;
    }
    // A state without a sprite of its own falls back to the image's sprite, which is empty when
    // the target is not an Image.
    return swap && !swap->empty() ? *swap : own;
}

void Selectable::OnPointerDown(const PointerEvent& e) {
    (void)e;
    // A press begun while not interactable is not remembered, so enabling the widget mid-press
    // does not make it look pressed.
    if (IsInteractable()) pressed_ = true;
}

void Selectable::OnPointerUp(const PointerEvent& e) {
    (void)e;
    pressed_ = false;
}

void Selectable::OnPointerEnter(const PointerEvent& e) {
    (void)e;
    // Recorded even when not interactable; State() masks it until the widget can react again.
    hovered_ = true;
}

void Selectable::OnPointerExit(const PointerEvent& e) {
    (void)e;
    hovered_ = false;
}

void Selectable::OnDisable() {
    // Up and exit events go to enabled handlers, so flags kept here could still be set on
    // re-enabling with no pointer present.
    pressed_ = false;
    hovered_ = false;
}

void Selectable::Configure(const TemplateSettings& s) {
    interactable_ = s.GetBool("interactable", interactable_);
    transition_ = settings::GetEnum(s, "transition", settings::kTransitions, transition_);
    // Absent members keep their current values, within the nested color and sprite objects too.
    if (s.Has("colors")) colors_ = ReadColors(s.GetObject("colors"), colors_);
    if (s.Has("sprites")) {
        const TemplateSettings sp = s.GetObject("sprites");
        sprites_.highlighted = sp.GetString("highlighted", sprites_.highlighted);
        sprites_.pressed = sp.GetString("pressed", sprites_.pressed);
        sprites_.disabled = sp.GetString("disabled", sprites_.disabled);
    }
    if (s.Has("targetGraphic")) target_.SetPath(s.GetString("targetGraphic"));
}

}  // namespace engine::ui
