/*
 * Buys and upgrades a piece of equipment. Each Execute runs its Query, lets the row do the work
 * through Editable, and compares the figure before and after to decide `done`. The actions hold a
 * reference to the row, so it must outlive them.
 */
#include "game/actions/EquipmentActions.h"

#include "game/actions/Editable.h"
#include "game/core/ActionPass.h"
#include "game/economy/EquipmentData.h"

namespace game::actions {

Check UnlockEquipment::Query() const {
    if (e_.IsUnlock()) return Check::Reject(Quoted(e_.ID) + " is already unlocked");
    // Rank is tested before price, so a row that fails both reports "rank".
    if (!e_.IsUnlockRank()) return Check::Refuse("rank", CannotPay(e_.CostType));
    if (!e_.CanUnlock()) return Check::Refuse("money", CannotPay(e_.CostType));
    return Check::Allow();
}

Result UnlockEquipment::Execute() const {
    Result r{Query()};
    r.before = r.after = e_.IsUnlock() ? 1 : 0;
    if (!r.check.Ok()) return r;
    Editable(e_).DoUnlock(ActionPass());
    r.after = e_.IsUnlock() ? 1 : 0;
    r.done = r.after != r.before;
    return r;
}

Check UpgradeEquipment::Query() const {
    if (!e_.IsUnlock()) return Check::Reject(Quoted(e_.ID) + " is not unlocked");
    if (e_.IsMaxLevel()) return Check::Refuse("maxLevel");
    if (!e_.CanUpgrade()) return Check::Refuse("money", CannotPay(e_.CostType));
    return Check::Allow();
}

Result UpgradeEquipment::Execute() const {
    Result r{Query()};
    r.before = r.after = e_.CurLevel();
    if (!r.check.Ok()) return r;
    Editable(e_).DoUpgrade(ActionPass());
    r.after = e_.CurLevel();
    // Success is read from the row itself: if DoUpgrade leaves the level as it was, `done` stays
    // false.
    r.done = r.after != r.before;
    return r;
}

}  // namespace game::actions
