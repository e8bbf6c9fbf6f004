#include "game/ui/TitlePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/boot/GameEntry.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIManager.h"

namespace game {

void TitlePanel::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    if (auto* title = FindWidget<engine::ui::Text>("texTitle")) title->SetText(PanelName());
    if (auto* close = FindWidget<engine::ui::Button>("btnClose"))
        close->onClick.AddListener([this] { OnCloseClick(); });
}

void TitlePanel::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    auto close = [this] {
        if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
    };
    if (engine::SceneObject* bg = FindWidget("Bg"))
        PanelAnimations::DoHide(*bg, close);
    else
        close();
}

}  // namespace game
