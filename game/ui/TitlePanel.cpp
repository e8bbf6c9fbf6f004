/*
 * Gives screens without logic of their own a guarded close button and a way to cover parts of the
 * HUD. Closing runs from the button through the handle guard and the hide animation to CloseSelf;
 * the owning panel calls CoverHud with opposite open values on init and on close.
 */
#include "game/ui/TitlePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameEntry.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace game::titlepanel {

void Init(UIBase& panel) {
    // The title is the template's localised label (texTitle's text key); a screen never shows
    // its class name.
    if (auto* close = panel.FindWidget<engine::ui::Button>("btnClose"))
        close->onClick.AddListener([&panel] { CloseClick(panel); });
}

void CloseClick(UIBase& panel) {
    // Taking the handle first makes further taps during the hide animation return here.
    if (!panel.TakeHandle()) return;
    UIBase::PlayButtonSound();
    auto close = [&panel] { panel.CloseSelf(); };
    if (engine::SceneObject* bg = panel.FindWidget("Bg"))
        PanelAnimations::DoHide(*bg, close);
    else
        close();
}

void CoverHud(bool hidesTaskPage, bool showsReportMark, bool open) {
    if (!hidesTaskPage && !showsReportMark) return;
    UIManager* ui = GameEntry::UI();
    if (!ui || ui->TearingDown()) return;
    UIMain* hud = ui->GetUI<UIMain>();
    if (!hud) return;
    if (hidesTaskPage)
        if (engine::SceneObject* page = hud->FindWidget("rtTask_Page")) page->SetActive(!open);
    if (showsReportMark)
        if (engine::SceneObject* mark = hud->FindWidget("imgReport")) mark->SetActive(open);
}

}  // namespace game::titlepanel
