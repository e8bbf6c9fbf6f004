#pragma once
// The building panel's price button: buying a piece of equipment (or a room's slot) and raising
// its level. Both are refused in the order the console reports them.
#include "game/actions/Action.h"

namespace game {
struct EquipmentData;
}

namespace game::actions {

// Refused: the room's rank is below the row's UnlockRank (`rank`), or the price is not covered
// (`money`); both offer the subsidy or the diamond bonus by the row's currency (the panel shows
// its grey buy button for either). Invalid: already unlocked. Execute: charged, unlocked,
// UnlockBuild sent; the figure is the unlocked flag (0 to 1).
class UnlockEquipment {
  public:
    explicit UnlockEquipment(const EquipmentData& equipment) : e_(equipment) {}
    Check Query() const;
    Result Execute() const;

  private:
    const EquipmentData& e_;
};

// Refused: at the maximum level (`maxLevel`, no alternative), or the price is not covered
// (`money`, the subsidy or the diamond bonus). Invalid: not unlocked. Execute: charged, one
// level up, UpgradeBuild sent; the figure is the level.
class UpgradeEquipment {
  public:
    explicit UpgradeEquipment(const EquipmentData& equipment) : e_(equipment) {}
    Check Query() const;
    Result Execute() const;

  private:
    const EquipmentData& e_;
};

}  // namespace game::actions
