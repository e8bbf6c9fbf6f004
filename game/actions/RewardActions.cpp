#include "game/actions/RewardActions.h"

#include <string>

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/DataManager.h"
#include "game/economy/OnlineRewardData.h"
#include "game/progression/RewardManager.h"
#include "game/sdk/SDKManager.h"

namespace game::actions {
namespace {

RewardManager* RewardService(Check& check) {
    RewardManager* reward = GameEntry::Reward();
    if (!reward) check = Check::Reject("the rewards are not running yet");
    return reward;
}

const char* RewardKind(const RewardData& data) {
    return data.RewardType == 2 ? "diamond" : "money";
}

}  // namespace

Check ClaimDailyReward::Query() const {
    Check c;
    RewardManager* reward = RewardService(c);
    if (!reward) return c;
    if (reward->HasGetDailyReward) return Check::Reject("today's daily reward is claimed already");
    if (!GameEntry::Data()->GetDailyRewardData(reward->CurDayID()))
        return Check::Reject("no daily reward row for day " +
                             std::to_string(static_cast<int>(reward->CurDayID())));
    return Check::Allow();
}

Result ClaimDailyReward::Execute() const {
    Result r{Query()};
    RewardManager* reward = GameEntry::Reward();
    if (reward) r.before = r.after = static_cast<int>(reward->CurDayID());
    if (!r.check.Ok()) return r;
    const RewardData data =
        reward->GetDailyRewardData(*GameEntry::Data()->GetDailyRewardData(reward->CurDayID()));
    auto claim = [&](bool twice) {
        const double paid = reward->GetDailyReward(data, twice, ActionPass());
        if (data.RewardType == 1 || data.RewardType == 2)
            r.paid.push_back({RewardKind(data), paid});
        r.done = true;
    };
    if (!doubled_) {
        claim(false);
    } else if (SDKManager* sdk = GameEntry::SDK()) {
        sdk->ShowRewardAds(AdsType::JL_DailyReward, [&claim](bool ok) {
            if (ok) claim(true);
        });
    } else {
        claim(true);
    }
    return r;
}

Check ClaimOnlineReward::Query() const {
    Check c;
    RewardManager* reward = RewardService(c);
    if (!reward) return c;
    const int k = static_cast<int>(reward->CurOnlineID());
    // After the fourth claim the counter reads 5: everything is claimed, no row is asked for.
    if (reward->IsGetAllOnlineReward || k < 1 || k > kOnlineRewardCount)
        return Check::Reject("every online reward is claimed today");
    if (reward->CheckHasGetOnlineReward(reward->CurOnlineID()))
        return Check::Reject("online reward " + std::to_string(k) + " is claimed already");
    if (!reward->CheckCanGetOnlineReward(reward->CurOnlineID()))
        return Check::Reject("online reward " + std::to_string(k) + " is not reached yet");
    if (reward->OnlineClaimLockLeft() > 0) return Check::Refuse("claimLock");
    return Check::Allow();
}

Result ClaimOnlineReward::Execute() const {
    Result r{Query()};
    RewardManager* reward = GameEntry::Reward();
    if (reward) r.before = r.after = static_cast<int>(reward->CurOnlineID());
    if (!r.check.Ok()) return r;
    const RewardData data =
        reward->GetOnlineRewardData(*GameEntry::Data()->GetOnlineRewardData(reward->CurOnlineID()));
    const double paid = reward->GetOnlineReward(data, ActionPass());
    if (data.RewardType == 1 || data.RewardType == 2) r.paid.push_back({RewardKind(data), paid});
    r.after = static_cast<int>(reward->CurOnlineID());
    r.done = true;
    return r;
}

}  // namespace game::actions
