#pragma once
// Floating tips (registry accessor Tips): a bubble on the top level of the UI pops in with the
// key's text, then drifts up and fades out. Each tip is also logged as "提示: " + key, so that
// tools can see what the player read.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace game {

class TipsManager : public engine::Component {
  public:
    static constexpr const char* kClassName = "TipsManager";
    // The scene's tips manager, made on its own object on first use.
    static TipsManager* Instance();
    void OnInstanceInit() {}

    // Shows the text of localisation key `key`; a new tip replaces a running one.
    void ShowTips(std::string_view key);
    // The player lacks money for an unlock, upgrade or research: opens "UIGovtSubsidies".
    void ShowUnMoney();

    // The last tip's key (empty before the first) and how many tips were shown so far.
    const std::string& LastKey() const { return lastKey_; }
    std::uint64_t ShownCount() const { return shown_; }
    std::uint64_t UnMoneyCount() const { return unMoney_; }
    // The bubble (nullptr until the first tip, or without a UI); its text as shown.
    engine::SceneObject* Bubble() const;
    std::string BubbleText() const;

  protected:
    void OnDestroy() override;

  private:
    // Makes the bubble on the UI's top level; false without a UI.
    bool EnsureBubble();
    engine::ObjectId _transBg;
    engine::ObjectId _txtMsg;
    std::string lastKey_;
    std::uint64_t shown_ = 0;
    std::uint64_t unMoney_ = 0;
};

}  // namespace game
