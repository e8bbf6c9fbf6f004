#pragma once
// The base of every control the player presses (Button, Toggle, Slider): the interactable flag,
// the look transition of its target graphic, and the press state. A control takes presses only
// when it is interactable, enabled, and every canvas group above it is interactable; otherwise
// it still blocks the pointer (see PointerHandler).
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/WidgetRef.h"

namespace engine::ui {

class Graphic;

enum class Transition { None, ColorTint, SpriteSwap };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// Tints of the target graphic per state (ColorTint), multiplied by `multiplier`.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float multiplier = 1.0f;
};

// Sprite names per state (SpriteSwap); empty keeps the graphic's own sprite.
struct SpriteState {
    std::string highlighted;
    std::string pressed;
    std::string disabled;
};

class Selectable : public Component, public PointerHandler {
  public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // The own flag, enabled and alive, and every canvas group above allows interaction.
    bool IsInteractable() const;
    bool AcceptsPointer() const override { return IsInteractable(); }

    Transition GetTransition() const { return transition_; }
    void SetTransition(Transition t) { transition_ = t; }
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }
    const SpriteState& Sprites() const { return sprites_; }
    void SetSprites(SpriteState s) { sprites_ = std::move(s); }
    // The graphic the transition acts on: the one named in the template, else the first
    // graphic on its own object.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(const SceneObject* object) { target_.Set(object); }

    SelectionState State() const;
    // The tint the batcher multiplies the target graphic by (white unless ColorTint).
    Color TintColor() const;
    // The sprite the target graphic shows now (its own unless SpriteSwap names one).
    std::string CurrentSprite() const;
    // Held down by the pointer right now.
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerEnter(const PointerEvent& e) override;
    void OnPointerExit(const PointerEvent& e) override;

    // Template members: interactable, transition, colors {normal, highlighted, pressed,
    // disabled, multiplier}, sprites {highlighted, pressed, disabled}, targetGraphic (path).
    void Configure(const TemplateSettings& s) override;

  protected:
    Selectable() = default;
    void OnDisable() override;

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState sprites_;
    WidgetRef target_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine::ui
