// reward: the daily and online rewards as the reward panel shows them, and its claim buttons
// as player actions. chests / chest: the shop's chest section and the chest reveal. shop: the
// shop's money rows. settings: the settings panel's toggles and the rating.
#include <memory>
#include <string>

#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "engine/time/LocalClock.h"
#include "game/actions/ChestActions.h"
#include "game/actions/RewardActions.h"
#include "game/actions/ShopActions.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/core/UserData.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Util.h"
#include "game/progression/Chests.h"
#include "game/progression/RewardManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIOpenChest.h"
#include "game/ui/UIShop.h"

namespace siren::console {
namespace {

using game::RewardManager;

// Turns a missing reward manager into a command error, so callers can use the reference without a
// null test.
RewardManager& RewardService() {
    RewardManager* reward = game::GameEntry::Reward();
    if (!reward) throw CommandError("the rewards are not running yet");
    return *reward;
}

Json RewardInfo(RewardManager& reward) {
    const game::GameDataManager& save = *game::GameEntry::GameData();
    // Stays null when the current day has no reward row, which differs from a row whose kind is
    // "none".
    Json daily = nullptr;
    if (const game::DailyRewardData* row =
            game::GameEntry::Data()->GetDailyRewardData(reward.CurDayID())) {
        // The kind follows RewardType: 2 is diamond, 1 is money, and any other number answers
        // "none".
        const game::RewardData data = reward.GetDailyRewardData(*row);
        daily = {{"kind", data.RewardType == 2   ? "diamond"
                          : data.RewardType == 1 ? "money"
                                                 : "none"},
                 {"amount", RewardManager::Amount(data)}};
    }
    // rewardDay keeps the first 10 characters of the ISO text, which is the YYYY-MM-DD part, and
    // drops the time.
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
    // A request without op only reads, so leaving it out can claim nothing.
    const std::string op = HasArg(request, "op") ? RequireString(request, "op") : "info";
    // Fetched before op is compared, so even an unknown op answers that the rewards are not
    // running while the manager is missing.
    RewardManager& reward = RewardService();
    if (op == "info") return RewardInfo(reward);
    if (op == "daily") {
        bool doubled = false;
        if (HasArg(request, "double")) {
            const Json& v = request["double"];
            // Thrown before the claim executes, so a malformed flag does not use up the reward.
            if (!v.is_boolean()) throw CommandError("\"double\" must be true or false");
            doubled = v.get<bool>();
        }
        ActionAnswer answer(context);
        return answer.Of(game::actions::ClaimDailyReward(doubled).Execute());
    }
    if (op == "online") {
        ActionAnswer answer(context);
        return answer.Of(game::actions::ClaimOnlineReward().Execute());
    }
    throw CommandError("\"op\" must be info, daily or online");
}

// Type 2 is a money page and every other type is answered as staff, with a null id when the page
// has no staff row.
Json PageToJson(const game::ChestReward& page) {
    if (page.Type == 2) return {{"kind", "money"}, {"amount", page.Money}};
    return {{"kind", "staff"},
            {"id", page.StaffData ? Json(page.StaffData->ID) : Json(nullptr)},
            {"patch", page.Patch},
            {"isNew", page.IsNew}};
}

Json PagesToJson(const std::vector<game::ChestReward>& pages) {
    Json out = Json::array();
    for (const game::ChestReward& page : pages) out.push_back(PageToJson(page));
    return out;
}

// The stock levels 1, 2 and 3 are common, rare and epic, the same numbers that the chest command
// takes as level.
Json ChestsCmd(const Json&, Context&) {
    return {{"common", game::chests::Stock(1)},
            {"rare", game::chests::Stock(2)},
            {"epic", game::chests::Stock(3)},
            {"freeLeft", game::chests::FreeLeftToday()}};
}

// Null covers both cases, no UI manager and no chest panel.
game::UIOpenChest* OpenChestPanel() {
    game::UIManager* ui = game::GameEntry::UI();
    return ui ? ui->GetUI<game::UIOpenChest>() : nullptr;
}

Json ChestTap() {
    game::UIOpenChest* panel = OpenChestPanel();
    if (!panel) throw CommandError("no chest is being opened");
    // Read before the tap, because ShowReward may change the flag; the reply tells whether the tap
    // met a locked panel.
    const bool locked = !panel->_canClick;
    panel->ShowReward();
    // The tap may close the panel, so it is looked up again and the old pointer must not be
    // followed until it is known to be the same one.
    game::UIOpenChest* after = OpenChestPanel();
    // panel->shown is read only if the lookup gave back the tapped panel, and type 0 means that no
    // page is up. After a tap that closed the panel, page is null, summary false and closed true.
    return {{"locked", locked},
            {"page",
             panel == after && panel->shown.Type != 0 ? PageToJson(panel->shown) : Json(nullptr)},
            {"summary", after != nullptr && after->_ready2Close},
            {"closed", after == nullptr}};
}

// Action needs a const Execute and a Pages method. The pages are read after Execute, from the same
// object, since they belong to that opening. The const reference lets callers pass a temporary.
template <class Action>
Json ChestAnswer(Context& context, const Action& action) {
    ActionAnswer answer(context);
    Json out = answer.Of(action.Execute());
    out["pages"] = PagesToJson(action.Pages());
    return out;
}

Json ChestCmd(const Json& request, Context& context) {
    const std::string& op = RequireString(request, "op");
    if (op == "tap") return ChestTap();
    if (op == "free") return ChestAnswer(context, game::actions::OpenFreeChest());
    // tap and free have returned by now because they need no level. An unknown op gets this far,
    // so without a level it is told about the level first.
    const int level = static_cast<int>(RequireInteger(request, "level", 1, 4));
    if (op == "open") return ChestAnswer(context, game::actions::OpenStockChest(level));
    if (op == "buy") {
        // Kept in a named object because it is queried, executed and asked for its pages in turn.
        // Only an invalid query skips the info panel; a purchase that is merely refused still
        // opens it. Levels 1 and 4 go straight to ChestAnswer.
        game::actions::BuyChest buy(level);
        // Rare and epic are bought on their info panel, which the shop opens first.
        if (!buy.Query().Invalid() && (level == 2 || level == 3)) {
            // Created ahead of OpenUI, so the answer's starting point lies before the panel opens
            // and not just before the purchase.
            ActionAnswer answer(context);
            auto data = std::make_shared<game::UIChestInfoData>();
            data->ChestLv = level;
            data->Diamond = game::chests::Price(level);
            game::GameEntry::UI()->OpenUI("UIChestInfo", game::PanelLevel::Popup, data);
            Json out = answer.Of(buy.Execute());
            out["pages"] = PagesToJson(buy.Pages());
            return out;
        }
        return ChestAnswer(context, buy);
    }
    throw CommandError("\"op\" must be free, open, buy or tap");
}

// A missing UI and a closed shop give the same error. The pointers refer to components of the open
// panel, so fetch them anew for each command instead of keeping them.
std::vector<game::MoneyUIItem*> ShopRows() {
    game::UIManager* ui = game::GameEntry::UI();
    game::UIShop* shop = ui ? ui->GetUI<game::UIShop>() : nullptr;
    if (!shop) throw CommandError("the shop is not open");
    return shop->Object().GetComponentsInChildren<game::MoneyUIItem>(true);
}

Json ShopCmd(const Json& request, Context& context) {
    const std::string op = HasArg(request, "op") ? RequireString(request, "op") : "rows";
    // Runs before op is compared, so the shop has to be open for both operations.
    const std::vector<game::MoneyUIItem*> rows = ShopRows();
    if (op == "rows") {
        Json out = Json::array();
        // Read once, so all rows are judged against one balance. A balance of 50 enables a row
        // priced 50 but not one priced 51.
        const double diamonds = game::GameEntry::Data()->Diamond();
        // "minutes" comes from the row's Money field and "reward" from _reward; the latter is what
        // the buy operation hands to the action.
        for (const game::MoneyUIItem* row : rows)
            out.push_back({{"diamond", row->Diamond},
                           {"minutes", row->Money},
                           {"reward", row->_reward},
                           {"enabled", diamonds >= row->Diamond}});
        return {{"rows", out}};
    }
    if (op == "buy") {
        // The size is made signed before 1 is taken off: three rows allow 0 to 2, and an empty
        // list gives an upper bound of -1, which no index meets, instead of wrapping to a huge
        // number.
        const auto i = static_cast<std::size_t>(
            RequireInteger(request, "row", 0, static_cast<std::int64_t>(rows.size()) - 1));
        ActionAnswer answer(context);
        return answer.Of(game::actions::BuyMoneyRow(rows[i]->Diamond, rows[i]->_reward).Execute());
    }
    throw CommandError("\"op\" must be rows or buy");
}

// A volume counts as on only at exactly 1.0, so 0.5 answers false. A missing audio or util manager
// also answers false.
Json SettingsCmd(const Json&, Context&) {
    const game::AudioManager* audio = game::GameEntry::Audio();
    const game::Util* util = game::GameEntry::Util();
    return {{"music", audio && audio->BGMVolume() == 1.0f},
            {"sound", audio && audio->SoundVolume() == 1.0f},
            {"vibration", util && util->IsEnableVibrate()},
            {"hasEvaluate", game::UserData::HasEvaluate.Get(*game::GameEntry::GameData())}};
}

}  // namespace

void RegisterRewardCommands(CommandTable& table) {
    table["settings"] = SettingsCmd;
    table["reward"] = RewardCmd;
    table["chests"] = ChestsCmd;
    table["chest"] = ChestCmd;
    table["shop"] = ShopCmd;
}

}  // namespace siren::console
