#pragma once
// The tutorial's speech bubble: it fades in, then types out its message in Speed seconds of
// real time. A tap while typing shows the whole message; a tap once it is whole sets CanNext,
// which the tutorial reads to go on.
#include <string>

#include "engine/time/Tweens.h"
#include "game/ui/UIBase.h"

namespace game {

class UIDialogData : public engine::ui::PanelData {
  public:
    std::string Key;
};

class UIDialog : public UIPanel<UIDialogData> {
  public:
    static constexpr const char* Name = "UIDialog";

    float Speed = 2.0f;
    bool IsComplete = false;
    bool CanNext = false;

    // Types out the text of localisation key `key`.
    void ShowMsg(const std::string& key);
    const std::string& ShownText() const;
    // The key of the message shown.
    const std::string& ShownKey() const { return key_; }

  protected:
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void Update(float dt) override;
    void ClearUIComponents() override;

  private:
    void ShowPrefix(float visible);
    engine::TweenHandle typing_;
    std::string key_;
    std::string full_;
    std::string shown_;
};

}  // namespace game
