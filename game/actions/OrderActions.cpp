/*
 * Carries the phone order panel's buttons to the OrderManager: accept, claim, reject and end the
 * wait. OrderService supplies the manager or an error, and each Query then tests that the order is
 * in the stage its button belongs to. Some paths go through AfterOrderAdvert, which runs the step
 * once the advert reports success. Those steps write into the Result by reference, so `done` and
 * `paid` are filled in only if the step has run.
 */
#include "game/actions/OrderActions.h"

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/sdk/SDKManager.h"

namespace game::actions {
namespace {

// The order manager, or nullptr with `check` set to the error.
OrderManager* OrderService(Check& check) {
    OrderManager* orders = GameEntry::Order();
    if (!orders) check = Check::Reject("the phone orders are not running");
    return orders;
}

// Runs `then` after the rewarded advert (every placement succeeds at once).
template <class Fn>
void AfterOrderAdvert(AdsType placement, Fn then) {
    // The callback holds `then` by reference, and the callers' lambdas hold their locals the same
    // way, so this relies on the advert answering before ShowRewardAds returns. Without an SDK the
    // step runs directly.
    if (SDKManager* sdk = GameEntry::SDK())
        sdk->ShowRewardAds(placement, [&then](bool ok) {
            if (ok) then();
        });
    else
        then();
}

}  // namespace

Check AcceptOrder::Query() const {
    Check c;
    OrderManager* orders = OrderService(c);
    if (!orders) return c;
    if (type_ == OrderType::None) return Check::Reject("an order type is Money, Diamond or Box");
    if (orders->IsWaiting()) return Check::Reject("no offers during the wait for new orders");
    if (orders->HasAcceptedOrder()) return Check::Reject("an order is accepted already");
    return Check::Allow();
}

Result AcceptOrder::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    OrderManager& orders = *GameEntry::Order();
    // Kept as a local copy, so the accept step works on the offer as it was when the button was
    // pressed.
    const Order offer = orders.GetOrder(type_);
    auto accept = [&] {
        orders.AcceptOrder(offer, ActionPass());
        r.done = true;
    };
    if (type_ == OrderType::Box)
        AfterOrderAdvert(AdsType::JL_ChestOrder, accept);
    else
        accept();
    // Read from the manager and not from `type_`, so it shows the order that is really current,
    // even when the advert did not succeed.
    r.after = static_cast<int>(orders.CurOrder.OrderType);
    return r;
}

Check ClaimOrder::Query() const {
    Check c;
    OrderManager* orders = OrderService(c);
    if (!orders) return c;
    if (!orders->IsReady2Complete()) return Check::Reject("no complete order to claim");
    return Check::Allow();
}

Result ClaimOrder::Execute() const {
    Result r{Query()};
    DataManager& data = *GameEntry::Data();
    r.before = r.after = data.OrderCount();
    if (!r.check.Ok()) return r;
    OrderManager& orders = *GameEntry::Order();
    // Taken before the claim, because the reward's label is chosen after ClaimReward, which ends
    // the order and begins the wait.
    const OrderType type = orders.CurOrder.OrderType;
    auto claim = [&](double multiplier) {
        const double paid = orders.ClaimReward(multiplier, ActionPass());
        // For a chest order the returned figure is cut to a whole number, so 3.7 would be reported
        // as 3; money and diamonds are reported as returned.
        r.paid.push_back(
            {type == OrderType::Box       ? "chest"
             : type == OrderType::Diamond ? "diamond"
                                          : "money",
             type == OrderType::Box ? static_cast<double>(static_cast<int>(paid)) : paid});
        r.done = true;
    };
    if (doubled_)
        AfterOrderAdvert(AdsType::JL_DoubleOrderReward, [&] { claim(2.0); });
    else
        claim(1.0);
    r.after = data.OrderCount();
    return r;
}

Check RejectOrder::Query() const {
    Check c;
    OrderManager* orders = OrderService(c);
    if (!orders) return c;
    // Tested before completeness, so having no order at all gets its own message.
    if (!orders->HasAcceptedOrder()) return Check::Reject("no accepted order to reject");
    // A complete order shows its claim page, which has no reject button.
    if (orders->IsReady2Complete()) return Check::Reject("the order is complete: claim it");
    return Check::Allow();
}

Result RejectOrder::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    GameEntry::Order()->WaitNewOrder(ActionPass());
    r.done = true;
    return r;
}

Check FinishOrderWait::Query() const {
    Check c;
    OrderManager* orders = OrderService(c);
    if (!orders) return c;
    if (!orders->IsWaiting()) return Check::Reject("no wait for new orders is running");
    // The balance matters only when paying by diamonds; the advert way is allowed with none. At a
    // price of 10, a balance of 9 is refused and 10 is enough.
    if (byDiamond_ && GameEntry::Data()->Diamond() < OrderManager::kNewOrderDiamond)
        return Check::Refuse("money");
    return Check::Allow();
}

Result FinishOrderWait::Execute() const {
    Result r{Query()};
    OrderManager* orders = GameEntry::Order();
    // This runs before the check is tested, so the manager may still be null here; the figure is
    // then 0.
    r.before = r.after = orders ? orders->NextOrderCd : 0;
    if (!r.check.Ok()) return r;
    if (byDiamond_) {
        GameEntry::Data()->UseDiamond(OrderManager::kNewOrderDiamond);
        r.paid.push_back({"diamond", -static_cast<double>(OrderManager::kNewOrderDiamond)});
        orders->NewOrderImmediately(ActionPass());
    } else {
        AfterOrderAdvert(AdsType::JL_NewOrder, [&] { orders->NewOrderImmediately(ActionPass()); });
    }
    r.after = orders->NextOrderCd;
    // Judged by the remaining wait: if the advert failed, NextOrderCd is unchanged and `done`
    // stays false.
    r.done = r.after == 0;
    return r;
}

}  // namespace game::actions
