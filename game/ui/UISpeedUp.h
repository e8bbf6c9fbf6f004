#pragma once
// The tutorial's fast-forward hint (Top level): while its button is held the game runs three
// times as fast; closing the hint puts the speed back to 1. The tutorial's pause (time scale 0)
// is never lifted by the button.
#include "engine/ui/PointerHandler.h"
#include "game/framework/EventAwareBase.h"
#include "game/ui/UIBase.h"

namespace game {

class UISpeedUpData : public engine::ui::PanelData {};

class UISpeedUp : public UIPanel<UISpeedUpData> {
  public:
    static constexpr const char* Name = "UISpeedUp";

  protected:
    void OnClose() override;
};

// On "bntSpeedUp": pressed, the click sound and time scale 3; released, time scale 1 — both
// only while the game is not paused.
class SpeedUpBtn : public EventAwareBase, public engine::ui::PointerHandler {
  public:
    static constexpr const char* kClassName = "SpeedUpBtn";

    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
};

}  // namespace game
