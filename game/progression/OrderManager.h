#pragma once
// The phone orders (registry member Order): three offers — paid in money, diamonds or a medium
// chest — each asking for a number of patrol-wagon or fire-truck runs. While an accepted order
// counts, every such vehicle back from a job adds a run; a complete order is claimed (its
// reward, optionally doubled by an advert), then a 120 s wait of game time comes before new
// offers, which diamonds or an advert can cut short. The offers are stored under "OrderGroup"
// so that reopening the panel shows the same three; the accepted order and the wait are not
// stored: every start begins with fresh offers, 1 s after the manager starts.
//
// The player's operations (accept, claim, reject, end the wait) are player actions
// (game/actions/OrderActions.h) and take their pass.
#include <cstdint>
#include <vector>

#include "engine/json/FieldVisitor.h"
#include "engine/time/Timers.h"
#include "game/framework/EventAwareBase.h"

namespace game {

class ActionPass;

// What claiming an order pays: nothing chosen, money, diamonds, a medium chest.
enum class OrderType : std::int32_t { None = 0, Money = 1, Diamond = 2, Box = 3 };

// What an order's requirement counts: patrol-wagon runs (config key "警车") or fire-truck runs
// (config key "消防车").
enum class OrderTaskType : std::int32_t { None = 0, PoliceCarTask = 1, FireTruckTask = 2 };

// "Img_yg_jc2", "Img_yg_xfc2": the row icon of a requirement.
const char* OrderTaskIcon(OrderTaskType type);
// "警车", "消防车"; "" for None.
const char* OrderTaskKey(OrderTaskType type);
// "Money", "Diamond", "Box", "None".
const char* OrderTypeName(OrderType type);

// One requirement: `Type` runs, `TargetNum` of them; `CompleteNum` never exceeds it.
struct OrderData {
    OrderTaskType Type = OrderTaskType::None;
    std::int32_t TargetNum = 0;
    double Reward = 0;
    std::int32_t CompleteNum = 0;

    bool IsComplete() const { return CompleteNum >= TargetNum; }
    void Fields(engine::json::FieldVisitor& v) {
        v("Type", Type);
        v("TargetNum", TargetNum);
        v("Reward", Reward);
        v("CompleteNum", CompleteNum);
    }
};

struct Order {
    ::game::OrderType OrderType = ::game::OrderType::None;
    std::vector<OrderData> OrderDatas;
    // What claiming pays: money, diamonds or the number of chests.
    double Reward = 0;

    // Counted runs over runs asked, over every requirement; 0 when nothing is asked (an order
    // for a garage without vehicles), so it never completes and never shows as NaN.
    float Progress() const;
    void Fields(engine::json::FieldVisitor& v) {
        v("OrderType", OrderType);
        v("OrderDatas", OrderDatas);
        v("Reward", Reward);
    }
};

// The three offers, Money, Diamond, Box.
struct OrderGroup {
    std::vector<Order> Orders;
    void Fields(engine::json::FieldVisitor& v) { v("Orders", Orders); }
};

class OrderManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "OrderManager";
    // Seconds of game time before new offers.
    static constexpr int kWaitSeconds = 120;
    // Diamonds that end the wait at once.
    static constexpr int kNewOrderDiamond = 10;
    void OnInstanceInit() {}

    // The accepted order, or an empty order of type None.
    Order CurOrder;
    // Whole seconds left before new offers (rounded up); 0 when offers are available.
    int NextOrderCd = 0;
    // An accepted order is counting runs.
    bool needRrefreshProgress = false;

    // The stored offers; when none are stored, or what is stored does not parse or lacks one of
    // the three kinds (a warning then), three new ones, stored.
    OrderGroup GetOrderGroup();
    // The offer of that type (of GetOrderGroup).
    Order GetOrder(OrderType type);
    // One new order of type t: a random hardness 1..3 and kind of runs, runs = the garage's
    // vehicles × 2, 3 or 4.
    static Order Generate(OrderType type);

    // Offers are up: no wait, no accepted order.
    bool OffersAvailable() const {
        return NextOrderCd <= 0 && CurOrder.OrderType == OrderType::None;
    }
    bool HasAcceptedOrder() const { return CurOrder.OrderType != OrderType::None; }
    bool IsWaiting() const { return NextOrderCd > 0; }

    // The order is accepted and counts runs from now on.
    void AcceptOrder(const Order& order, const ActionPass&);
    // A vehicle of that kind came back from a job: `num` runs for each requirement of that kind,
    // only while an order counts, never past TargetNum. Sends RefreshOrderProgress.
    void AddOrder(OrderTaskType type, int num);
    // The claim of a complete order, its reward times `multiplier`: OrderCount + 1, then the
    // chests (RefreshDataUI) or the money or diamonds (AddReward); then the wait. Answers what
    // was paid.
    double ClaimReward(double multiplier, const ActionPass&);
    // Drops the current order and starts the 120 s wait; when it ends, NewOrderReady.
    void WaitNewOrder(const ActionPass&);
    // Ends a running wait at once (NewOrderReady); outside the wait it changes nothing, so a
    // running order keeps counting.
    void NewOrderImmediately(const ActionPass&);
    // The accepted order is complete (the HUD's badge).
    bool IsReady2Complete() const;

  protected:
    void Start() override;

  private:
    void StartWait();
    void EndWait();
    engine::TimerHandle cdTimer_;
};

}  // namespace game
