/*
 * Speeds the scene's clock up while a button is held and returns it to normal speed on release or
 * when the panel closes.
 */
#include "game/ui/UISpeedUp.h"

#include "engine/core/Scene.h"
#include "game/core/GameEntry.h"
#include "game/framework/AudioManager.h"
#include "game/ui/UIManager.h"

namespace game {

void UISpeedUp::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    // While the UI is being torn down the clock is left alone; a missing UIManager does not
    // prevent the reset.
    if (ui && ui->TearingDown()) return;
    GetScene().GetClock().SetTimeScale(1.0);
}

void SpeedUpBtn::OnPointerDown(const engine::ui::PointerEvent&) {
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("YX_button");
    engine::Clock& clock = GetScene().GetClock();
    if (clock.TimeScale() != 0.0) clock.SetTimeScale(3.0);
}

void SpeedUpBtn::OnPointerUp(const engine::ui::PointerEvent&) {
    engine::Clock& clock = GetScene().GetClock();
    if (clock.TimeScale() != 0.0) clock.SetTimeScale(1.0);
}

}  // namespace game
