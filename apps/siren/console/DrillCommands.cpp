// combat / combat.select / combat.start: the combat drill as its panels show it, and the line-up
// picker's buttons as player actions. collection / collection.claim: the criminal album and its
// claim buttons.
#include <string>

#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "engine/time/LocalClock.h"
#include "game/actions/CollectionActions.h"
#include "game/actions/CombatActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/CriminalData.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/progression/CombatManager.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

// Hands out the combat manager as a reference and turns a missing one into a command error, so the
// code below needs no null test of its own.
game::CombatManager& Drill() {
    game::CombatManager* combat = game::GameEntry::Combat();
    if (!combat) throw CommandError("the combat drill is not running");
    return *combat;
}

// The IDs come in the order curStaffDatas holds the cards; with no card picked the result is an
// empty array, not null.
Json Lineup(const game::CombatManager& combat) {
    Json ids = Json::array();
    for (const game::StaffData* card : combat.curStaffDatas) ids.push_back(card->ID);
    return ids;
}

Json CombatCmd(const Json&, Context&) {
    game::CombatManager& combat = Drill();
    return {
        {"medalCount", combat.MedalCount()},
        {"curLevel", combat.CurLevel()},
        {"today", engine::LocalClock::FormatIso(combat.Today())},
        {"limitSeconds", combat.LimitTimes},
        {"levelId", combat.GetLevelID()},
        {"staffLimit", combat.StaffLimit()},
        {"complete", combat.IsCompeteCombat()},
        {"combating", combat.IsCombating()},
        {"remainTime", combat.remainCombatTime},
        {"selfStrength", combat.SelfStrength()},
        {"enemyStrength", combat.EnemyStrength()},
        {"enemyLive", combat.EnemyLive()},
        {"enemyCurLive", combat.EnemyCurLive()},
        {"lineup", Lineup(combat)},
        {"isWin", combat.IsWin},
    };
}

// The open picker, taking taps; else the command is refused.
game::UICombatChose& Picker() {
    // Without a UI manager the picker counts as not open, so both cases end in the same error.
    // m_HandleAble can be read only once the picker is known to exist.
    game::UIManager* ui = game::GameEntry::UI();
    auto* picker = ui ? ui->GetUI<game::UICombatChose>() : nullptr;
    if (!picker) throw CommandError("the line-up picker (UICombatChose) is not open");
    if (!picker->m_HandleAble) throw CommandError("the line-up picker takes no taps now");
    return *picker;
}

// The staff argument and the picker are checked before the action is built, so a malformed request
// or a closed picker changes nothing. The id itself is not looked up here; it goes to the action
// as given.
Json SelectCmd(const Json& request, Context& context) {
    const std::string& id = RequireString(request, "staff");
    game::UICombatChose& picker = Picker();
    ActionAnswer answer(context);
    const game::actions::Result r = game::actions::SelectCombatStaff(id).Execute();
    Json out = answer.Of(r);
    // r is not tested first, so the picker is redrawn after a refused pick as well, and the
    // line-up in the answer is read after that.
    picker.RefreshLineup();
    out["lineup"] = Lineup(Drill());
    return out;
}

Json StartCmd(const Json&, Context& context) {
    game::UICombatChose& picker = Picker();
    ActionAnswer answer(context);
    const game::actions::Result r = game::actions::StartCombat().Execute();
    // The panel moves on to the fight only when the action was done; a refused start leaves the
    // picker as it stands. The answer is put together after this step.
    if (r.done) picker.EnterFight();
    return answer.Of(r);
}

// Lists every row of the table, locked ones included, with unlocked, caught and claimed as
// separate flags so that a caller can tell which step an entry has reached.
Json CollectionCmd(const Json&, Context&) {
    Json entries = Json::array();
    for (const game::CriminalData& row : game::GameEntry::Data()->GetAllCriminalData())
        entries.push_back({{"id", row.ID},
                           {"unlockLevel", row.UnlockLevel()},
                           {"unlocked", row.IsUnlock()},
                           {"caught", row.IsCatchCriminal()},
                           {"claimed", row.IsReceiveAward()},
                           {"reward", row.Reward}});
    return {{"entries", entries}};
}

// Unlike the two picker commands above, this one asks for no open panel: the id goes straight to
// the action.
Json ClaimCmd(const Json& request, Context& context) {
    const std::string& id = RequireString(request, "id");
    ActionAnswer answer(context);
    return answer.Of(game::actions::ClaimCriminalReward(id).Execute());
}

}  // namespace

void RegisterDrillCommands(CommandTable& table) {
    table["combat"] = CombatCmd;
    table["combat.select"] = SelectCmd;
    table["combat.start"] = StartCmd;
    table["collection"] = CollectionCmd;
    table["collection.claim"] = ClaimCmd;
}

}  // namespace siren::console
