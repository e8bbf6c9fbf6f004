/*
 * Handles the taps of the line-up picker: moving a card in or out, and starting the fight. Both
 * actions first go through DrillService, which turns them away while there is no drill or a fight
 * is running or starting. Each Execute repeats its own Query, so a tap is judged by the state at
 * that moment, and the line-up itself lives in CombatManager.
 */
#include "game/actions/CombatActions.h"

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/CombatManager.h"

namespace game::actions {
namespace {

// The drill, or nullptr with `check` set to the error; also refuses while a fight is on.
CombatManager* DrillService(Check& check) {
    // `check` is written only on the failing paths; callers return it as it stands when they get
    // nullptr.
    CombatManager* combat = GameEntry::Combat();
    if (!combat)
        check = Check::Reject("the combat drill is not running");
    else if (combat->IsCombating())
        check = Check::Reject("a fight is running");
    else if (combat->IsStarting())
        check = Check::Reject("a fight is starting");
    else
        return combat;
    return nullptr;
}

int LineupSize() {
    CombatManager* combat = GameEntry::Combat();
    return combat ? static_cast<int>(combat->curStaffDatas.size()) : 0;
}

}  // namespace

Check SelectCombatStaff::Query() const {
    Check c;
    CombatManager* combat = DrillService(c);
    if (!combat) return c;
    const StaffData* card = GameEntry::Data()->GetStaffData(staffId_);
    if (!card) return Check::Reject("no staff card " + Quoted(staffId_));
    if (card->CurLevel() <= 0)
        return Check::Reject("the card " + Quoted(staffId_) + " is not owned");
    // The limit is tested only for a card that would join. With a limit of 3 and 3 cards chosen,
    // tapping a fourth is refused, but tapping one of the three is allowed because it takes that
    // card out.
    if (!combat->IsChosen(*card) &&
        static_cast<int>(combat->curStaffDatas.size()) >= combat->StaffLimit())
        return Check::Refuse("full", Alternative::None, "当前已经满员了");
    return Check::Allow();
}

Result SelectCombatStaff::Execute() const {
    Result r{Query()};
    // Filled in before the check is tested, so a refused tap still reports the current size;
    // LineupSize copes with a missing drill by giving 0.
    r.before = r.after = LineupSize();
    if (!r.check.Ok()) return r;
    CombatManager& combat = *GameEntry::Combat();
    const StaffData& card = *GameEntry::Data()->GetStaffData(staffId_);
    if (combat.IsChosen(card))
        combat.ExitStaff(card, ActionPass());
    else
        combat.JoinStaff(card, ActionPass());
    r.after = LineupSize();
    r.done = true;
    return r;
}

Check StartCombat::Query() const {
    Check c;
    CombatManager* combat = DrillService(c);
    if (!combat) return c;
    if (combat->IsCompeteCombat()) return Check::Reject("the day's ten levels are won");
    // Comes after the won-levels test, so an empty line-up on a finished day gets the rejection
    // and not the tip.
    if (combat->curStaffDatas.empty())
        return Check::Refuse("empty", Alternative::None, "需要至少一个人才能作战");
    return Check::Allow();
}

Result StartCombat::Execute() const {
    Result r{Query()};
    r.before = r.after = LineupSize();
    if (!r.check.Ok()) return r;
    GameEntry::Combat()->BeginStart(ActionPass());
    r.done = true;
    return r;
}

}  // namespace game::actions
