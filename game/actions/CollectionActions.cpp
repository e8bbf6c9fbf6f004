/*
 * Pays out a criminal kind's diamond reward once. Query tests the kind's state in a fixed order
 * and changes nothing. Execute runs the same Query first, and only when it allows the claim does
 * it store the claim, send the events and fill in the result.
 */
#include "game/actions/CollectionActions.h"

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/CriminalData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"

namespace game::actions {

Check ClaimCriminalReward::Query() const {
    const CriminalData* kind = GameEntry::Data()->CriminalTable().FindQuiet(id_);
    if (!kind) return Check::Reject("no criminal kind " + Quoted(id_));
    if (!kind->IsUnlock()) return Check::Refuse("locked");
    if (!kind->IsCatchCriminal()) return Check::Refuse("notCaught");
    if (kind->IsReceiveAward()) return Check::Refuse("claimed");
    return Check::Allow();
}

Result ClaimCriminalReward::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    const CriminalData& kind = *GameEntry::Data()->CriminalTable().FindQuiet(id_);
    // Stored before any event goes out, so a listener that asks Query again already gets
    // "claimed".
    kind.SetIsReceiveAward(true, ActionPass());
    const double diamonds = kind.Reward;
    if (EventManager* bus = GameEntry::Event()) {
        bus->Send(EventID::AddReward, {EventArg(2), EventArg(diamonds)});
        bus->Send(EventID::RefreshCriminar);
    }
    r.paid.push_back({"diamond", diamonds});
    r.done = true;
    return r;
}

}  // namespace game::actions
