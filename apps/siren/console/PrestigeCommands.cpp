// prestige: the headquarters rank with its bonuses and requirements; the rank panel's promote
// button as a player action, and the developer's rank-up that skips the requirements.
#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "game/actions/PrestigeActions.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/HeadquartersRankData.h"
#include "game/progression/RankRequirements.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::GameEntry;

// Both the info operation and the two rank actions use this, and the actions call it after they
// have run, so the level and requirements describe the new rank.
Json Info() {
    const game::DataManager& data = *GameEntry::Data();
    // This has three states: null means that there is no UI or no main HUD to ask, which is
    // different from false.
    Json canUpgrade = nullptr;
    if (game::UIManager* ui = GameEntry::UI())
        if (game::UIMain* hud = ui->GetUI<game::UIMain>()) canUpgrade = hud->CanUpgradePrestige();
    const int level = data.PrestigeLevel();
    // A level without a row gives a null pointer, and the three bonus fields then read as 0
    // instead of failing.
    const game::HeadquartersRankData* bonus = data.GetHeadquartersRankDataAtLevel(level);
    Json requirements = Json::array();
    for (const game::RankRequirement& r : game::RankRequirements::Of(level))
        requirements.push_back({{"type", game::EnumName(r.type)},
                                {"current", r.current},
                                {"target", r.target},
                                {"complete", r.complete}});
    return {{"prestige", level},
            {"maxPrestige", data.GetAllMapData().size()},
            {"requirementsMet", canUpgrade},
            {"addOffline", bonus ? bonus->AddOffline : 0},
            {"increase", bonus ? bonus->Increase : 0.0f},
            {"call", bonus ? bonus->Call : 0},
            {"requirements", requirements}};
}

// The panel's promote button, tested as at the tap.
Json Promote(Context& context) {
    ActionAnswer answer(context);
    const game::actions::Result r = game::actions::PromoteHeadquarters().Execute();
    // The reason is passed along only when the promotion did not happen.
    Json out = answer.Shown(r, r.done ? nullptr : r.check.reason);
    // update overwrites keys of the same name, so the figures from Info win over those already in
    // the answer.
    out.update(Info());
    if (r.done) out["area"] = game::EnumKey(game::DataManager::NewAreaOf(r.after));
    return out;
}

Json Prestige(const Json& request, Context& context) {
    const std::string& op = RequireString(request, "op");
    if (op == "info") return Info();
    if (op == "promote") return Promote(context);
    // Anything unknown is thrown out here, before an action runs; past this line op can only be
    // "upgrade".
    if (op != "upgrade") throw CommandError("\"op\" must be info, promote or upgrade");
    // A developer's button: it skips the requirements, never the last rank.
    const game::actions::Result r = game::actions::RankUpHeadquarters().Execute();
    // This must precede the reply, because the area below is worked out from r.after, the result
    // of the rank-up.
    if (r.check.Invalid()) throw CommandError(r.check.error);
    Json out = Info();
    out["area"] = game::EnumKey(game::DataManager::NewAreaOf(r.after));
    return out;
}

}  // namespace

void RegisterPrestigeCommands(CommandTable& table) {
    table["prestige"] = Prestige;
}

}  // namespace siren::console
