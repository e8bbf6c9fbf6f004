/*
 * Shows the music, sound and vibration settings as toggles and writes each flip back to the audio
 * manager or Util. A user's flip changes the setting, then ShowSettings sets all three toggles
 * again from the stored state, so the widgets follow the settings and not the reverse. The music
 * toggle also counts towards the developer entry.
 */
#include "game/ui/UISetting.h"

#include "engine/ui/Toggle.h"
#include "game/core/GameEntry.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Util.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIGM.h"

namespace game {
namespace {

void ToggleOn(engine::ui::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOn(on, /*notify=*/false);
}

}  // namespace

void UISetting::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    if (auto* t = Need<engine::ui::Toggle>("togMusic"))
        t->onValueChanged.AddListener([this](bool) { OnMusicToggle(); });
    if (auto* t = Need<engine::ui::Toggle>("togSound"))
        t->onValueChanged.AddListener([this](bool) { OnSoundToggle(); });
    if (auto* t = Need<engine::ui::Toggle>("togVibration"))
        t->onValueChanged.AddListener([this](bool) { OnVibrationToggle(); });
    Bind("btnClose", [this] {
        if (!TakeHandle()) return;
        PlayButtonSound();
        HideWithMaskThenClose();
    });
}

void UISetting::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    // The count covers one opening, so flips from an earlier visit don't add up.
    GMClickTimes = 0;
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    ShowSettings();
}

void UISetting::ShowSettings() {
    // While this is set the toggle handlers return at once, so drawing the state can't change a
    // setting or raise the flip count.
    showing_ = true;
    const AudioManager* audio = GameEntry::Audio();
    // On means exactly full volume; a partial volume shows as off.
    ToggleOn(Need<engine::ui::Toggle>("togMusic"), audio && audio->BGMVolume() == 1.0f);
    ToggleOn(Need<engine::ui::Toggle>("togSound"), audio && audio->SoundVolume() == 1.0f);
    const Util* util = GameEntry::Util();
    ToggleOn(Need<engine::ui::Toggle>("togVibration"), util && util->IsEnableVibrate());
    showing_ = false;
}

void UISetting::OnMusicToggle() {
    if (showing_) return;
    // Counted before the test, so the tenth flip itself reveals the entry, and later flips in the
    // same opening call it again.
    ++GMClickTimes;
    if (DeveloperEntryShown())
        if (UIGM* gm = UIGM::RevealEntry()) gm->ShowGMPanel();
    if (AudioManager* audio = GameEntry::Audio()) audio->SetBGMVolume();
    ShowSettings();
}

void UISetting::OnSoundToggle() {
    if (showing_) return;
    if (AudioManager* audio = GameEntry::Audio()) audio->SetSoundVolume();
    ShowSettings();
}

void UISetting::OnVibrationToggle() {
    if (showing_) return;
    if (Util* util = GameEntry::Util()) util->SetIsEnableVibrate(!util->IsEnableVibrate());
    ShowSettings();
}

}  // namespace game
