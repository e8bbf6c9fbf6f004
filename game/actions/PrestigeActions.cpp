/*
 * Raises the headquarters rank in two ways that share DataManager's DoUpgrade_Prestige. One tests
 * only for the last rank; the other also tests the current rank's requirements and resets the
 * counters that feed them. Both report the rank before and after, and count as done only if it
 * moved.
 */
#include "game/actions/PrestigeActions.h"

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/progression/RankRequirements.h"

namespace game::actions {

Check RankUpHeadquarters::Query() const {
    if (GameEntry::Data()->IsPrestigeMaxLevel())
        return Check::Reject("the headquarters is at its last rank");
    return Check::Allow();
}

Result RankUpHeadquarters::Execute() const {
    Result r{Query()};
    DataManager& data = *GameEntry::Data();
    r.before = r.after = data.PrestigeLevel();
    if (!r.check.Ok()) return r;
    data.DoUpgrade_Prestige(ActionPass());
    r.after = data.PrestigeLevel();
    r.done = r.after != r.before;
    return r;
}

Check PromoteHeadquarters::Query() const {
    const DataManager& data = *GameEntry::Data();
    const int level = data.PrestigeLevel();
    // Both limits are tested before the requirements, so Met is not asked about a rank at or past
    // the table's size. With 10 rows, rank 9 goes on to Met and rank 10 is refused.
    if (data.IsPrestigeMaxLevel() ||
        level >= static_cast<int>(data.GetAllRankRequirmentData().size()))
        return Check::Refuse("maxRank");
    if (!RankRequirements::Met(level)) return Check::Refuse("requirements");
    return Check::Allow();
}

Result PromoteHeadquarters::Execute() const {
    Result r{Query()};
    DataManager& data = *GameEntry::Data();
    r.before = r.after = data.PrestigeLevel();
    if (!r.check.Ok()) return r;
    data.DoUpgrade_Prestige(ActionPass());
    r.after = data.PrestigeLevel();
    r.done = r.after != r.before;
    // Tested after the upgrade, so it looks at the new rank.
    if (!data.IsPrestigeMaxLevel()) {
        data.SetEventCount(0);
        data.SetOrderCount(0);
    }
    // Sent last, so a listener that reads the rank or the counters finds the new values.
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshTaskUI);
    return r;
}

}  // namespace game::actions
