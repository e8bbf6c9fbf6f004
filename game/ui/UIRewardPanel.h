#pragma once
// The daily and online reward panel, opened from the HUD's online button and by the reward
// manager on a day's first launch. It opens on the daily tab while today's daily reward is
// unclaimed, else on the online tab. The daily tab shows the streak's seven days and claims
// today's reward, once or doubled by the advert; once claimed, the count-down to tomorrow. The
// online tab shows the time played today, its four rewards and the claim of the current one
// (locked for 1.1 s after a claim). Every claim is its player action.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/actions/Action.h"
#include "game/core/ConfigEnums.h"
#include "game/economy/RewardData.h"
#include "game/ui/UIBase.h"

namespace game {

struct DailyRewardData;
struct OnlineRewardData;

// One day's tile; template setting "day" is its row key ("daily_3").
class DailyRewardItem : public engine::Component {
  public:
    static constexpr const char* kClassName = "DailyRewardItem";
    std::string day;
    DailyRewardID ID = DailyRewardID::None;
    const DailyRewardData* Data = nullptr;
    ::game::RewardData RewardData;
    // The amount shown: diamonds, or money as that many minutes of income now.
    double Reward = 0;

    void Configure(const engine::TemplateSettings& settings) override;
    // Reads the row and the save again; the current day's tile becomes `cur`'s choice.
    void Refresh();
    bool IsCurrent() const;
};

// One online reward's tile; template setting "online" is its row key ("online_2").
class OnlineRewardItem : public engine::Component {
  public:
    static constexpr const char* kClassName = "OnlineRewardItem";
    std::string online;
    OnlineRewardID ID = OnlineRewardID::None;
    const OnlineRewardData* Data = nullptr;
    ::game::RewardData RewardData;
    double Reward = 0;

    void Configure(const engine::TemplateSettings& settings) override;
    void Refresh();
    bool IsCurrent() const;
};

class UIRewardPanelData : public engine::ui::PanelData {};

class UIRewardPanel : public UIPanel<UIRewardPanelData> {
  public:
    static constexpr const char* Name = "UIRewardPanel";

    std::vector<DailyRewardItem*> DailyItems;
    DailyRewardItem* CurDailyItem = nullptr;
    std::vector<OnlineRewardItem*> OnlineItems;
    OnlineRewardItem* CurOnlineItem = nullptr;
    bool _isOnline = false;
    // The answer of the latest claim button's action.
    actions::Result lastAnswer;

    void ShowTab(bool online);
    void OnClaimClick();
    void OnAdsClick();
    void OnOnlineClaimClick();
    void OnCloseClick();
    // "05h07m09s": hours, minutes and seconds, two digits each.
    static std::string CountdownText(double seconds);

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void Update(float dt) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void FindItems();
    void RefreshDaily();
    void RefreshOnline();
    engine::SceneObject* ShownFrame() const;
};

}  // namespace game
