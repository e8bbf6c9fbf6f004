#pragma once
// A stand-in screen: its template's "texTitle" shows the panel's name, and a "btnClose" (if the
// template has one) closes it through the close guard and the hide animation of "Bg".
#include "game/ui/UIBase.h"

namespace game {

class TitlePanelData : public engine::ui::PanelData {};

class TitlePanel : public UIPanel<TitlePanelData> {
  public:
    // The click of btnClose.
    void OnCloseClick();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
};

}  // namespace game
