#pragma once
// Title panels, for screens that have no logic of their own: the template's "texTitle" shows
// the panel's name, and a "btnClose" (if the template has one) closes it through the close guard
// and the hide animation of "Bg". A title panel may hide the HUD's task page while it is open, as
// the staff and research screens do (and show the report mark).
#include "game/ui/UIBase.h"

namespace game {

class TitlePanelData : public engine::ui::PanelData {};

namespace titlepanel {
void Init(UIBase& panel);
void CloseClick(UIBase& panel);
// While a pop-up is open: the HUD's task page hidden (and its report mark shown).
void CoverHud(bool hidesTaskPage, bool showsReportMark, bool open);
}  // namespace titlepanel

template <class TData>
class TitlePanelOf : public UIPanel<TData> {
  public:
    bool hidesTaskPage = false;
    bool showsReportMark = false;

    // The click of btnClose.
    void OnCloseClick() { titlepanel::CloseClick(*this); }

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override {
        UIPanel<TData>::OnInit(data);
        titlepanel::Init(*this);
        titlepanel::CoverHud(hidesTaskPage, showsReportMark, true);
    }
    void OnClose() override {
        UIPanel<TData>::OnClose();
        titlepanel::CoverHud(hidesTaskPage, showsReportMark, false);
    }
};

class TitlePanel : public TitlePanelOf<TitlePanelData> {};

}  // namespace game
