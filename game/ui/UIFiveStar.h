#pragma once
// The rating request the task chain opens at stages 2, 5 and 10 until the player has rated:
// yes opens the store page, no and the close leave it to ask again.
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
void RegisterFiveStar(engine::ui::PanelKit& kit);

}  // namespace game
