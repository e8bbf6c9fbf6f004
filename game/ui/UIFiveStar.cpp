/*
 * Asks the player for a rating and closes on either answer, with TakeHandle checked first so that
 * a refused press plays no sound and opens nothing.
 */
#include "game/ui/UIFiveStar.h"

#include <memory>

#include "engine/ui/PanelKit.h"
#include "game/core/GameEntry.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/PanelAnimations.h"

namespace game {

void UIFiveStar::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    Bind("btnYes", [this] { OnYesClick(); });
    Bind("btnNo", [this] { OnNoClick(); });
    Bind("btnClose", [this] { OnNoClick(); });
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    // The entrance animation needs both widgets; if either is missing, the panel appears without
    // it.
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
}

void UIFiveStar::OnYesClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    if (SDKManager* sdk = GameEntry::SDK()) sdk->Go2Store();
    CloseSelf();
}

void UIFiveStar::OnNoClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

void RegisterFiveStar(engine::ui::PanelKit& kit) {
    kit.Register<UIFiveStar>();
}

}  // namespace game
