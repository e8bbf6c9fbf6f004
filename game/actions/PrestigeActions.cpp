#include "game/actions/PrestigeActions.h"

#include "game/actions/ActionPass.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"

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

}  // namespace game::actions
