/*
 * Turns the result of one player action into a JSON reply that covers what happened since the
 * object was built. The constructor marks three positions: the next log line, the tips shown and
 * the panels opened. After the action, Of compares them with the present state, so the object must
 * exist before the action executes.
 */
#include "apps/siren/console/PlayerAnswer.h"

#include "engine/log/Log.h"
#include "game/actions/Action.h"
#include "game/boot/GameEntry.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/Refusals.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIManager.h"

namespace siren::console {

PlayerAnswer::PlayerAnswer(Context& context)
    : context_(context),
      firstLine_(engine::log::NextLineNumber()),
      tips_(game::TipsManager::Instance()->ShownCount()),
      opens_(game::GameEntry::UI() ? game::GameEntry::UI()->OpenCount() : 0) {}

Json PlayerAnswer::Of(const game::actions::Result& r) const {
    if (r.check.Invalid()) throw CommandError(r.check.error);
    // This comes before the tip, log and panel marks are compared, so whatever the refusal itself
    // shows is part of the reply.
    if (r.check.Refused()) game::ShowRefusal(r.check);
    Json out = Json::object();
    out["done"] = r.done;
    if (r.check.reason) out["reason"] = r.check.reason;
    if (const char* panel = game::actions::PanelOf(r.check.alternative)) out["panel"] = panel;
    game::TipsManager& tips = *game::TipsManager::Instance();
    // One tip is reported at most: with a mark of 5 and a count of 7, two tips were shown and the
    // reply carries the last.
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
    for (const game::actions::Payment& p : r.paid)
        paid.push_back({{"kind", p.kind}, {"amount", p.amount}});
    out["paid"] = paid;
    return out;
}

}  // namespace siren::console
