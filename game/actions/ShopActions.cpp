#include "game/actions/ShopActions.h"

#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"

namespace game::actions {

Check BuyMoneyRow::Query() const {
    if (diamond_ <= 0 || reward_ <= 0) return Check::Reject("the row sells nothing");
    if (GameEntry::Data()->Diamond() < diamond_) return Check::Refuse("diamond");
    return Check::Allow();
}

Result BuyMoneyRow::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    GameEntry::Data()->UseDiamond(diamond_);
    if (EventManager* bus = GameEntry::Event())
        bus->Send(EventID::AddReward, {EventArg(1), EventArg(reward_)});
    r.paid.push_back({"diamond", -static_cast<double>(diamond_)});
    r.paid.push_back({"money", reward_});
    r.done = true;
    return r;
}

}  // namespace game::actions
