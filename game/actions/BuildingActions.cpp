/*
 * Runs a room's rank-up, construction, hiring and dismissal. Each Execute asks its own Query
 * first, notes the figure, and changes the room through Editable with an ActionPass only when the
 * check is Ok. It then reads the figure again, so done reports what really changed in the room,
 * not merely that the call was made.
 */
#include "game/actions/BuildingActions.h"

#include "game/actions/Editable.h"
#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"

namespace game::actions {
namespace {

Check RejectWithoutWorkers(const BuildingData& room) {
    return Check::Reject(Quoted(room.ID) + " has no workers to hire or dismiss");
}

}  // namespace

Check RankUpRoom::Query() const {
    // The order decides which reason is given: a room at its top rank answers maxRank whatever its
    // equipment or research.
    if (room_.IsMaxLevel()) return Check::Refuse("maxRank");
    if (!room_.CanUnlock()) return Check::Refuse("equipment");
    if (!room_.CanUpgrade()) return Check::Refuse("research", Alternative::Research, {}, room_.ID);
    return Check::Allow();
}

Result RankUpRoom::Execute() const {
    Result r{Query()};
    // Both are set before the check, so a refused action reports equal figures.
    r.before = r.after = room_.CurLevel();
    if (!r.check.Ok()) return r;
    Editable(room_).DoUpgrade(ActionPass());
    r.after = room_.CurLevel();
    r.done = r.after != r.before;
    return r;
}

Check BuildRoom::Query() const {
    if (room_.IsUnlock()) return Check::Reject(Quoted(room_.ID) + " is already built");
    if (GameEntry::Data()->Money() < room_.UnlockPrice)
        return Check::Refuse("money", Alternative::DiamondBonus);
    return Check::Allow();
}

Result BuildRoom::Execute() const {
    Result r{Query()};
    r.before = r.after = room_.IsUnlock() ? 1 : 0;
    if (!r.check.Ok()) return r;
    // Query has just compared the money with this same UnlockPrice; charging without that check
    // could overspend.
    GameEntry::Data()->UseMoney(room_.UnlockPrice);
    Editable(room_).DoUnlock(ActionPass());
    r.after = room_.IsUnlock() ? 1 : 0;
    r.done = r.after != r.before;
    return r;
}

Check HireWorker::Query() const {
    if (!room_.NeedEmployee) return RejectWithoutWorkers(room_);
    // A full room answers full even when the money is short as well.
    if (room_.EmployeeCount() >= room_.GetMaxEmployeeCount()) return Check::Refuse("full");
    if (!room_.CanHire()) return Check::Refuse("money");
    return Check::Allow();
}

Result HireWorker::Execute() const {
    Result r{Query()};
    r.before = r.after = room_.EmployeeCount();
    if (!r.check.Ok()) return r;
    Editable(room_).Hire(ActionPass());
    r.after = room_.EmployeeCount();
    r.done = r.after != r.before;
    return r;
}

Check DismissWorker::Query() const {
    if (!room_.NeedEmployee) return RejectWithoutWorkers(room_);
    if (!room_.CanFire())
        return Check::Refuse("lastWorker", Alternative::None, "剩余最后一位员工，不能解雇");
    // The cooldown holds back dismissal in garages alone; other rooms ignore isHireCD here.
    if (room_.IsGarage() && room_.isHireCD)
        return Check::Refuse("hireCooldown", Alternative::None, "还在招聘中，不能立马解雇");
    return Check::Allow();
}

Result DismissWorker::Execute() const {
    Result r{Query()};
    r.before = r.after = room_.EmployeeCount();
    if (!r.check.Ok()) return r;
    Editable(room_).Fire(ActionPass());
    r.after = room_.EmployeeCount();
    r.done = r.after != r.before;
    return r;
}

}  // namespace game::actions
