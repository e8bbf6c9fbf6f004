#pragma once
// Stand-ins for two screens the task chain opens before their own parts of the game land: the
// rating request and the headquarters rank panel. They open, close and block the camera like
// the real ones and carry the widgets the chain's "go" finger points at.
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

// The rank panel: a title, btnClose, the rank-up button btnRankUp and one requirement line
// (Bg/Lines/RankItem) with its "go" object goMoveTo. Its own behaviour comes with the rank.
class UIHeadquartersRank : public TitlePanel {
  public:
    static constexpr const char* Name = "UIHeadquartersRank";
    // The first requirement line that is not met; the stand-in has the one line.
    engine::SceneObject* GetItem() const;
};

// Registers both with the kit.
void RegisterTaskStandIns(engine::ui::PanelKit& kit);

}  // namespace game
