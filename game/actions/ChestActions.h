#pragma once
// The shop's chest buttons: the free common chest (by advert, five a day), opening a chest from
// stock, and buying one (rare and epic through the chest info panel, legendary at once). Each
// rolls the chest, credits what it holds and opens the reveal panel UIOpenChest on its pages.
#include <vector>

#include "game/actions/Action.h"
#include "game/progression/Chests.h"

namespace game::actions {

// What the chest actions share: the pages of the chest they opened.
class ChestAction {
  public:
    const std::vector<ChestReward>& Pages() const { return pages_; }

  protected:
    // Rolls and credits a chest of that level, then opens the reveal; fills `r.paid`.
    void OpenChest(int level, Result& r) const;
    mutable std::vector<ChestReward> pages_;
};

// Refused: none left today (`freeLeft`; the button shows (0/5), greyed). Invalid: a chest is
// being revealed. Execute: after the JL_Chest advert, one fewer left today and a common chest.
class OpenFreeChest : public ChestAction {
  public:
    Check Query() const;
    Result Execute() const;
};

// Invalid: a level outside 1 … 3, none in stock (the open button is hidden), a chest being
// revealed. Execute: the stock one down, the chest opened; the figure is the stock.
class OpenStockChest : public ChestAction {
  public:
    explicit OpenStockChest(int level) : level_(level) {}
    Check Query() const;
    Result Execute() const;

  private:
    int level_;
};

// Invalid: a level outside 2 … 4, a chest being revealed. Refused: fewer diamonds than the
// price (`diamond`: the greyed button does nothing). Execute: the price spent (`paid` shows it
// as a negative diamond amount), the chest opened.
class BuyChest : public ChestAction {
  public:
    explicit BuyChest(int level) : level_(level) {}
    Check Query() const;
    Result Execute() const;

  private:
    int level_;
};

}  // namespace game::actions
