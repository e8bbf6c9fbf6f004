#pragma once
// The settings: music, sound and vibration, each a toggle; the music toggle also counts its
// flips since the panel opened, and the tenth reveals the developer entry (as ten taps on the
// loading screen's hidden spot do).
#include <memory>

#include "game/ui/UIBase.h"

namespace game {

class UISettingData : public engine::ui::PanelData {};

class UISetting : public UIPanel<UISettingData> {
  public:
    static constexpr const char* Name = "UISetting";
    // Flips of the music toggle within one opening that reveal the developer entry.
    static constexpr int kDeveloperFlips = 10;

    int GMClickTimes = 0;

    void OnMusicToggle();
    void OnSoundToggle();
    void OnVibrationToggle();
    // Whether the developer entry has been revealed in this opening.
    bool DeveloperEntryShown() const { return GMClickTimes >= kDeveloperFlips; }

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;

  private:
    // The toggles as the settings stand, without notifying.
    void ShowSettings();
    bool showing_ = false;
};

}  // namespace game
