/*
 * Reports what a player action did by comparing the game before and after it. The constructor
 * records the log position, the tip and panel counters and the wallet; the action then runs, and
 * one of three entry points hands its outcome to a shared builder that reads the same sources
 * again and reports the differences. An instance therefore belongs to one action and has to exist
 * before that action starts.
 */
#include "apps/siren/console/ActionAnswer.h"

#include "engine/log/Log.h"
#include "game/actions/Action.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/Refusals.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"

namespace siren::console {

ActionAnswer::ActionAnswer(Context& context)
    : context_(context),
      firstLine_(engine::log::NextLineNumber()),
      tips_(game::TipsManager::Instance()->ShownCount()),
      opens_(game::GameEntry::UI() ? game::GameEntry::UI()->OpenCount() : 0),
      money_(game::GameEntry::Data()->Money()),
      diamond_(game::GameEntry::Data()->Diamond()) {}

// The refusal is shown before Make runs, so the tip it raises moves the shown count and lands in
// this same answer.
Json ActionAnswer::Of(const game::actions::Result& r) const {
    if (r.check.Invalid()) throw CommandError(r.check.error);
    if (r.check.Refused()) game::ShowRefusal(r.check);
    return Make(r.done, r.check.reason, game::actions::PanelOf(r.check.alternative), &r);
}

Json ActionAnswer::Shown(const game::actions::Result& r, const char* reason) const {
    return Make(r.done, reason, nullptr, &r);
}

Json ActionAnswer::Refused(const char* reason) const {
    return Make(false, reason, nullptr, nullptr);
}

Json ActionAnswer::Make(bool done, const char* reason, const char* panel,
                        const game::actions::Result* r) const {
    Json out = Json::object();
    out["done"] = done;
    if (reason) out["reason"] = reason;
    if (panel) out["panel"] = panel;
    game::TipsManager& tips = *game::TipsManager::Instance();
    // However many tips appeared, just the last one is reported.
    if (tips.ShownCount() != tips_) {
        out["tip"] = game::UtilExtension::AsLocalization(tips.LastKey());
        out["tipKey"] = tips.LastKey();
    }
    Json lines = Json::array();
    for (const auto& e : context_.ring.Since(firstLine_, engine::log::Level::Info).lines)
        lines.push_back(e.text);
    if (!lines.empty()) out["log"] = lines;
    Json opened = Json::array();
    if (game::UIManager* ui = game::GameEntry::UI())
        for (const std::string& name : ui->OpenedSince(opens_)) opened.push_back(name);
    out["opened"] = opened;
    Json paid = Json::array();
    // Named rewards replace the wallet comparison. Without them the net change counts: money going
    // from 100 to 150 gives an amount of 50, while 100 to 80 adds no entry.
    if (r && !r->paid.empty()) {
        for (const game::actions::Payment& p : r->paid)
            paid.push_back({{"kind", p.kind}, {"amount", p.amount}});
    } else {
        // What reached the wallet at once (a rank-up's diamonds, a bonus's money); spending is
        // not paying.
        const game::DataManager& data = *game::GameEntry::Data();
        if (data.Money() > money_)
            paid.push_back({{"kind", "money"}, {"amount", data.Money() - money_}});
        if (data.Diamond() > diamond_)
            paid.push_back({{"kind", "diamond"}, {"amount", data.Diamond() - diamond_}});
    }
    out["paid"] = paid;
    return out;
}

}  // namespace siren::console
