// bonus / bonus.tap / copperman.tap: the HUD's timed bonus buttons and the bonus character as
// the player sees them, and taps on them as a finger would make them.
#include "apps/siren/console/ActionAnswer.h"
#include "apps/siren/console/Command.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/ui/BonusActions.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::AdType;
using game::GameEntry;
using game::UIMain;

// Pairs a bonus type with its console name, which serves both as the "type" a tap request gives
// and as the key in the state answer, so renaming one changes both commands.
struct Kind {
    AdType type;
    const char* name;
};
constexpr Kind kKinds[] = {{AdType::Govt, "Govt"},
                           {AdType::PoliceReward, "PoliceReward"},
                           {AdType::Diamond, "Diamond"},
                           {AdType::Income, "Income"},
                           {AdType::SpeedUp, "SpeedUp"}};

// Throws when there is no UI yet or no main screen, so callers can use the reference without a
// null check.
UIMain& Hud() {
    game::UIManager* ui = GameEntry::UI();
    UIMain* hud = ui ? ui->GetUI<UIMain>() : nullptr;
    if (!hud) throw CommandError("the main screen is not open");
    return *hud;
}

Json BonusState(const Json&, Context&) {
    UIMain& hud = Hud();
    Json kinds = Json::object();
    for (const Kind& k : kKinds) {
        const UIMain::BonusView v = hud.ViewOf(k.type);
        // An empty state is answered as null rather than as an empty string.
        kinds[k.name] = {{"state", v.state.empty() ? Json(nullptr) : Json(v.state)},
                         {"inView", v.inView},
                         {"left", v.left},
                         {"text", v.text}};
    }
    const game::SkeletonGraphic* skeleton = hud.CopperSkeleton();
    const engine::SceneObject* badge = hud.FindWidget("imgCopperManAd");
    // A missing badge widget reads as false, and a skeleton that is missing or has no player gives
    // a null "anim", so the query still answers.
    return {
        {"kinds", kinds},
        {"incomeAdsCount", UIMain::IncomeAdsCount()},
        {"incomeRemainTime", UIMain::IncomeRemainTime()},
        {"speedUpRemainTime", UIMain::SpeedUpRemainTime()},
        {"copperMan",
         {{"state", hud.CopperManState()},
          {"clickTimer", hud.clickTimer},
          {"adBadge", badge && badge->ActiveSelf()},
          {"anim", skeleton && skeleton->Player() ? Json(skeleton->CurrentClip()) : Json(nullptr)},
          {"left", hud.CopperManLeft()}}}};
}

// A tap on the kind's HUD button, through the button's own action.
Json BonusTap(const Json& request, Context& context) {
    // The match is exact and case-sensitive: "Income" is found, "income" is refused before the HUD
    // is touched.
    const std::string& name = RequireString(request, "type");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (name == k.name) kind = &k;
    if (!kind)
        throw CommandError("\"type\" must be Govt, PoliceReward, Diamond, Income or SpeedUp");
    UIMain& hud = Hud();
    // Built after the HUD lookup but before Execute, so the tap's own log lines, tips and panels
    // count as new.
    ActionAnswer answer(context);
    const game::actions::Result r = game::TapBonusButton(hud, kind->type).Execute();
    return answer.Shown(r, r.done ? nullptr : r.check.reason);
}

Json CopperManTap(const Json&, Context& context) {
    UIMain& hud = Hud();
    ActionAnswer answer(context);
    // What its label will show, and what the payment a second later is.
    const double amount = UIMain::CopperManAmount();
    const game::actions::Result r = game::TapCopperMan(hud).Execute();
    // Three outcomes: a completed tap has no reason, a tap that passed its check yet is not done
    // answers "advert", and a failed check gives its own reason.
    const char* reason = r.done ? nullptr : r.check.Ok() ? "advert" : r.check.reason;
    Json out = answer.Shown(r, reason);
    out["clickTimer"] = hud.clickTimer;
    // Uses the figure read before the tap, since running it may change what the getter returns; a
    // tap that was not done answers 0.
    out["amount"] = r.done ? amount : 0.0;
    return out;
}

}  // namespace

void RegisterBonusCommands(CommandTable& table) {
    table["bonus"] = BonusState;
    table["bonus.tap"] = BonusTap;
    table["copperman.tap"] = CopperManTap;
}

}  // namespace siren::console
