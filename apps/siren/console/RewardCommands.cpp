// reward: the daily and online rewards as the reward panel shows them, and its claim buttons
// as player actions.
#include <string>

#include "apps/siren/console/Command.h"
#include "apps/siren/console/PlayerAnswer.h"
#include "engine/time/LocalClock.h"
#include "game/actions/RewardActions.h"
#include "game/boot/DailyRewardData.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/boot/UserData.h"
#include "game/progression/RewardManager.h"

namespace siren::console {
namespace {

using game::RewardManager;

RewardManager& RewardService() {
    RewardManager* reward = game::GameEntry::Reward();
    if (!reward) throw CommandError("the rewards are not running yet");
    return *reward;
}

Json RewardInfo(RewardManager& reward) {
    const game::GameDataManager& save = *game::GameEntry::GameData();
    Json daily = nullptr;
    if (const game::DailyRewardData* row =
            game::GameEntry::Data()->GetDailyRewardData(reward.CurDayID())) {
        const game::RewardData data = reward.GetDailyRewardData(*row);
        daily = {{"kind", data.RewardType == 2   ? "diamond"
                          : data.RewardType == 1 ? "money"
                                                 : "none"},
                 {"amount", RewardManager::Amount(data)}};
    }
    return {
        {"day", static_cast<int>(reward.CurDayID())},
        {"dayLoop", game::UserData::DayLoop.Get(save)},
        {"dailyClaimed", reward.HasGetDailyReward},
        {"daily", daily},
        {"online", static_cast<int>(reward.CurOnlineID())},
        {"onlineLoop", game::UserData::OnlineLoop.Get(save)},
        {"onlineSeconds", reward.OnlineSecond},
        {"canOnline", reward.CanGetOnlineReward},
        {"nextOnlineCd", reward.NextOnlineRewardCd},
        {"allOnline", reward.IsGetAllOnlineReward},
        {"limitSeconds", reward.LimitTimes},
        {"rewardDay", engine::LocalClock::FormatIso(reward.Today).substr(0, 10)},
    };
}

Json RewardCmd(const Json& request, Context& context) {
    const std::string op = HasArg(request, "op") ? RequireString(request, "op") : "info";
    RewardManager& reward = RewardService();
    if (op == "info") return RewardInfo(reward);
    if (op == "daily") {
        bool doubled = false;
        if (HasArg(request, "double")) {
            const Json& v = request["double"];
            if (!v.is_boolean()) throw CommandError("\"double\" must be true or false");
            doubled = v.get<bool>();
        }
        PlayerAnswer answer(context);
        return answer.Of(game::actions::ClaimDailyReward(doubled).Execute());
    }
    if (op == "online") {
        PlayerAnswer answer(context);
        return answer.Of(game::actions::ClaimOnlineReward().Execute());
    }
    throw CommandError("\"op\" must be info, daily or online");
}

}  // namespace

void RegisterRewardCommands(CommandTable& table) {
    table["reward"] = RewardCmd;
}

}  // namespace siren::console
