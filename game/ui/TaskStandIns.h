#pragma once
// The rating request the task chain opens, as a title panel with its two buttons: it opens,
// closes and blocks the camera like any pop-up.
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
