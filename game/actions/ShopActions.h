#pragma once
// A money row's buy button in the shop: minutes of income for diamonds.
#include "game/actions/Action.h"

namespace game::actions {

// Invalid: a row without a price or amount. Refused: fewer diamonds than the price (`diamond`:
// the greyed button does nothing). Execute: the price spent and the row's amount, fixed when the
// shop opened, sent to the HUD (AddReward); `paid` both.
class BuyMoneyRow {
  public:
    BuyMoneyRow(int diamond, double reward) : diamond_(diamond), reward_(reward) {}
    Check Query() const;
    Result Execute() const;

  private:
    int diamond_;
    double reward_;
};

}  // namespace game::actions
