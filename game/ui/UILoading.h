#pragma once
// The loading screen over start-up. The bar creeps to 0.8 in 10 s; once the game manager has
// finished loading the station, the game runs at double speed while the bar fills in 5 s of
// game time, then the panel closes, the speed returns to 1, the main screen opens and the
// offline earnings start.
#include "engine/time/Routine.h"
#include "engine/time/Tweens.h"
#include "game/ui/UIBase.h"

namespace game {

class UILoadingData : public engine::ui::PanelData {};

class UILoading : public UIPanel<UILoadingData> {
  public:
    static constexpr const char* Name = "UILoading";
    // Taps on the hidden spot that reveal the developer entry.
    static constexpr int kDeveloperTaps = 10;

    float slider = 0.0f;
    engine::TweenHandle tweener;
    int clickTimer = 0;

    // The hidden spot's handler.
    void Click();
    // Whether the developer entry has been revealed.
    bool DeveloperEntryShown() const { return clickTimer >= kDeveloperTaps; }

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;

  private:
    void SetSlider(float value);
    engine::Routine Closing();
};

}  // namespace game
