/*
 * Starts a research item in the single research slot and finishes it early for diamonds.
 * ResearchManager owns the slot and the prices; the Query methods combine its state with the
 * item's own level and the player's balance. The order of the tests decides which message the
 * player gets. The actions keep a reference to the item, which must outlive them.
 */
#include "game/actions/ResearchActions.h"

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchItemData.h"
#include "game/economy/ResearchManager.h"

namespace game::actions {
namespace {

bool RoomBuilt(const ResearchItemData& item) {
    const std::string& room = item.BuildingID.ID;
    // An item without a room needs none, and a room id with no row in the table also counts as
    // built; only a known, locked room blocks the research.
    if (room.empty()) return true;
    const BuildingData* b = GameEntry::Data()->BuildingTable().FindQuiet(room);
    return !b || b->IsUnlock();
}

}  // namespace

Check StartResearch::Query() const {
    const ResearchManager& slot = *GameEntry::Research();
    if (!RoomBuilt(item_)) return Check::Reject(Quoted(item_.BuildingID.ID) + " is not built");
    // Tested before the slot's IsBusy, so the item already in the slot is rejected as under
    // research and does not lead to the busy dialog about itself.
    if (slot.IsResearching(item_) || item_.InBuilding())
        return Check::Reject(Quoted(item_.ID) + " is under research");
    if (item_.IsUnlocked()) return Check::Reject(Quoted(item_.ID) + " is researched already");
    if (!item_.IsConditionMet()) return Check::Reject(Quoted(item_.ID) + " is locked");
    if (slot.IsBusy()) return Check::Refuse("busy", Alternative::ResearchBusy);
    if (GameEntry::Data()->Money() < ResearchManager::StartPrice(item_))
        return Check::Refuse("money", Alternative::Subsidy, "金钱不足");
    return Check::Allow();
}

Result StartResearch::Execute() const {
    Result r{Query()};
    r.before = r.after = item_.Level();
    if (!r.check.Ok()) return r;
    ResearchManager& slot = *GameEntry::Research();
    // The slot is taken first and the money second: if DoResearch declines, the method returns
    // with nothing charged and `done` false.
    if (!slot.DoResearch(item_, ActionPass())) return r;
    // A price of 0 skips the payment, yet the research still counts as started.
    if (double price = ResearchManager::StartPrice(item_); price > 0)
        GameEntry::Data()->UseMoney(price);
    r.done = true;
    return r;
}

Check FinishResearch::Query() const {
    // Both the slot and the item must agree that the research is running; either one alone is not
    // enough.
    if (!GameEntry::Research()->IsResearching(item_) || !item_.InBuilding())
        return Check::Reject(Quoted(item_.ID) + " is not under research");
    if (GameEntry::Data()->Diamond() < ResearchManager::FinishCost(item_))
        return Check::Refuse("diamond", Alternative::DiamondBonus);
    return Check::Allow();
}

Result FinishResearch::Execute() const {
    Result r{Query()};
    r.before = r.after = item_.Level();
    if (!r.check.Ok()) return r;
    // CompleteByDiamond settles the payment and the level together, so nothing is charged here;
    // the level is read again afterwards.
    r.done = GameEntry::Research()->CompleteByDiamond(item_, ActionPass());
    r.after = item_.Level();
    return r;
}

}  // namespace game::actions
