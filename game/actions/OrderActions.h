#pragma once
// The order panel's buttons. Each is only where the panel shows its button: accepting on the
// offer page (the chest order through its advert), claiming (once, or doubled by the advert)
// on a complete order, rejecting an accepted order, and ending the wait by diamonds or advert.
#include "game/actions/Action.h"
#include "game/progression/OrderManager.h"

namespace game::actions {

// Invalid: no offers up (an order accepted, or the wait), or type None. Execute: the offer of
// that type is accepted (a Box offer after its JL_ChestOrder advert); the figure is the type.
class AcceptOrder {
  public:
    explicit AcceptOrder(OrderType type) : type_(type) {}
    Check Query() const;
    Result Execute() const;

  private:
    OrderType type_;
};

// Invalid: no complete order. Execute: its reward (doubled after a JL_DoubleOrderReward advert
// when `doubled`), OrderCount + 1, then the wait; `paid` the reward.
class ClaimOrder {
  public:
    explicit ClaimOrder(bool doubled) : doubled_(doubled) {}
    Check Query() const;
    Result Execute() const;

  private:
    bool doubled_;
};

// Invalid: no accepted order, or a complete one (claimed instead). Execute: the order and its
// progress are dropped, the wait begins.
class RejectOrder {
  public:
    Check Query() const;
    Result Execute() const;
};

// Invalid: no wait running. Refused: by diamonds with fewer than 10 (`money`: the greyed
// button does nothing). Execute: 10 diamonds (`paid` shows them as -10) or a JL_NewOrder
// advert, and the offers are up at once.
class FinishOrderWait {
  public:
    explicit FinishOrderWait(bool byDiamond) : byDiamond_(byDiamond) {}
    Check Query() const;
    Result Execute() const;

  private:
    bool byDiamond_;
};

}  // namespace game::actions
