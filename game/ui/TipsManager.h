#pragma once
// Floating tips (registry accessor Tips). Until the bubble exists, a tip is recorded and logged
// as "提示: " + key, so that tools can see what the player would have read.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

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

  protected:
    void OnDestroy() override;

  private:
    std::string lastKey_;
    std::uint64_t shown_ = 0;
    std::uint64_t unMoney_ = 0;
};

}  // namespace game
