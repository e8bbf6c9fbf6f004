#pragma once
// Keeps its widget inside the canvas's safe area: the widget fills its parent less whatever of
// the parent lies outside the safe area (a phone's notch, rounded corners, home bar). Put it on
// the root of a screen whose buttons must stay reachable (the HUD); backdrops stay full-screen.
// The insets follow the canvas every frame, so a rotated phone or a resized window is followed.
#include "engine/core/Component.h"

namespace engine::ui {

class SafeArea : public Component {
  public:
    SafeArea() = default;
    // Fits the widget now (also done when it starts and every frame).
    void Apply();

    void Start() override { Apply(); }
    void Update(float) override { Apply(); }
};

}  // namespace engine::ui
