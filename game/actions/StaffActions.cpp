#include "game/actions/StaffActions.h"

#include <algorithm>

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/economy/StaffManager.h"

namespace game::actions {

Check AssignStaff::Query() const {
    if (!GameEntry::Data()->BuildingTable().FindQuiet(room_))
        return Check::Reject("unknown building " + Quoted(room_));
    if (card_.CurLevel() <= 0) return Check::Reject(Quoted(card_.ID) + " is not owned");
    const auto& rooms = card_.BuildingIds;
    if (std::find(rooms.begin(), rooms.end(), room_) == rooms.end())
        return Check::Reject(Quoted(card_.ID) + " cannot work in " + Quoted(room_));
    return Check::Allow();
}

Result AssignStaff::Execute() const {
    Result r{Query()};
    r.before = r.after = card_.WorkBuildingId() == room_ ? 1 : 0;
    if (!r.check.Ok()) return r;
    StaffManager::AssignStaff(card_, room_, ActionPass());
    r.after = card_.WorkBuildingId() == room_ ? 1 : 0;
    r.done = true;  // also when it already worked there: the events go out again
    return r;
}

Check UnassignStaff::Query() const {
    if (card_.WorkBuildingId().empty()) return Check::Reject(Quoted(card_.ID) + " works nowhere");
    return Check::Allow();
}

Result UnassignStaff::Execute() const {
    Result r{Query()};
    r.before = r.after = card_.WorkBuildingId().empty() ? 0 : 1;
    if (!r.check.Ok()) return r;
    StaffManager::UnassignStaff(card_, ActionPass());
    r.after = card_.WorkBuildingId().empty() ? 0 : 1;
    r.done = r.after != r.before;
    return r;
}

Check LevelUpStaff::Query() const {
    if (card_.CurLevel() <= 0) return Check::Reject(Quoted(card_.ID) + " is not owned");
    if (card_.IsMaxLevel()) return Check::Reject(Quoted(card_.ID) + " is at its maximum level");
    if (GameEntry::Data()->Diamond() < card_.CurPrice())
        return Check::Refuse("diamond", Alternative::DiamondBonus);
    if (card_.CurPatch() < card_.CurNeedPatch()) return Check::Refuse("patch");
    return Check::Allow();
}

Result LevelUpStaff::Execute() const {
    Result r{Query()};
    r.before = r.after = card_.CurLevel();
    if (!r.check.Ok()) return r;
    card_.DoLevelUp(ActionPass());
    r.after = card_.CurLevel();
    r.done = true;
    return r;
}

}  // namespace game::actions
