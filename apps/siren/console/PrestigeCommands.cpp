// prestige: the headquarters rank, and the developer's rank-up that the rank panel will offer
// once its requirements are checked there.
#include "apps/siren/console/Command.h"
#include "game/actions/PrestigeActions.h"
#include "game/boot/ConfigEnums.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::GameEntry;

Json Info() {
    const game::DataManager& data = *GameEntry::Data();
    Json canUpgrade = nullptr;
    if (game::UIManager* ui = GameEntry::UI())
        if (game::UIMain* hud = ui->GetUI<game::UIMain>()) canUpgrade = hud->CanUpgradePrestige();
    return {{"prestige", data.PrestigeLevel()},
            {"maxPrestige", data.GetAllMapData().size()},
            {"requirementsMet", canUpgrade}};
}

Json Prestige(const Json& request, Context&) {
    const std::string& op = RequireString(request, "op");
    if (op == "info") return Info();
    if (op != "upgrade") throw CommandError("\"op\" must be info or upgrade");
    // A developer's button: it skips the requirements, never the last rank.
    const game::actions::Result r = game::actions::RankUpHeadquarters().Execute();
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
