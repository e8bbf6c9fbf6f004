#pragma once
// The phone orders' panel, opened from the HUD's order button. The offer page shows one of the
// three offers at a time (tabs and arrows) with its requirement rows and reward, and accepts it
// (the chest order through its advert); an accepted order shows its progress, or, complete, the
// claim buttons (once, or doubled by the advert); the wait page counts down to new offers and
// ends it for 10 diamonds or an advert. Every button runs its player action.
#include <memory>
#include <vector>

#include "game/actions/Action.h"
#include "game/progression/OrderManager.h"
#include "game/ui/UIBase.h"

namespace game {

class OrderItem;

class UIOrderData : public engine::ui::PanelData {};

class UIOrder : public UIPanel<UIOrderData> {
  public:
    static constexpr const char* Name = "UIOrder";

    // The offer tab shown.
    ::game::OrderType OrderType = ::game::OrderType::Money;
    // The order shown: the accepted one, or the offer of the tab.
    Order CurOrder;
    int NewOrderDiamond = OrderManager::kNewOrderDiamond;
    std::vector<OrderItem*> _items;
    // The answer of the latest button's action.
    actions::Result lastAnswer;

    // The offer page with the tab of that type.
    void SelectOrder(::game::OrderType type);
    void OnLastClick();
    void OnNextClick();
    void OnAcceptClick();
    void OnAcceptByAdsClick();
    void OnClaimClick();
    void OnClaimDoubleClick();
    void OnRejectClick();
    void OnFinishByDiamondClick();
    void OnFinishNowClick();
    void OnCloseClick();
    // The accepted order's progress, or the claim page once it is complete.
    void RefreshOrderProgress();

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnClose() override;
    void Update(float dt) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void ShowPage();
    void ShowOffers();
    void RefreshOrderUI(const char* parent);
    void RefreshReward();
    void SetRoles();
    void RecycleRows();
    void Claim(bool doubled);
    void CloseWithAnimation();
};

}  // namespace game
