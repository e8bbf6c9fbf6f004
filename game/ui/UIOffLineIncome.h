#pragma once
// The earnings for the time away, offered when the game starts after 601 s or more: the time
// away, its share of the cap, and two ways to collect — the payout, or twice it through the
// rewarded advert. Either is credited exactly once; closing the panel lets the offline
// manager go on (the reward manager, the last-seen time).
#include "game/ui/UIBase.h"

namespace game {

class UIOffLineIncomeData : public engine::ui::PanelData {};

class UIOffLineIncome : public UIPanel<UIOffLineIncomeData> {
  public:
    static constexpr const char* Name = "UIOffLineIncome";

    double price = 0;
    double adsPrice = 0;

    // The payout of the time away, doubled with `value` (OffLineManager::GetPrice).
    static double GetPrice(bool value);
    void Collect();
    void AdCollect();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;

  private:
    // Credits `amount` and closes, once.
    void Pay(double amount);
    bool bound_ = false;
};

}  // namespace game
