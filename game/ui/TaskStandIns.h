#pragma once
// A stand-in for the rating request the task chain opens, until its own part of the game lands:
// it opens, closes and blocks the camera like the real one.
#include "game/ui/TitlePanel.h"

namespace engine::ui {
class PanelKit;
}

namespace game {

// The rating request: btnYes opens the store page (which also stores "HasEvaluate") and closes
// at once; btnNo and btnClose close with the masked hide animation.
class UIFiveStar : public UIPanel<TitlePanelData> {
  public:
    static constexpr const char* Name = "UIFiveStar";
    void OnYesClick();
    void OnNoClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

// Registers it with the kit.
void RegisterTaskStandIns(engine::ui::PanelKit& kit);

}  // namespace game
