// bonus / bonus.tap / copperman.tap: the HUD's timed bonus buttons and the bonus character as
// the player sees them, and taps on them as a finger would make them.
#include "apps/siren/console/ActionOutcome.h"
#include "apps/siren/console/Command.h"
#include "engine/core/SceneObject.h"
#include "game/boot/GameEntry.h"
#include "game/boot/GameHost.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

using game::AdType;
using game::GameEntry;
using game::UIMain;

constexpr double kTapFrame = 1.0 / 60.0;

struct Kind {
    AdType type;
    const char* name;
};
constexpr Kind kKinds[] = {{AdType::Govt, "Govt"},
                           {AdType::PoliceReward, "PoliceReward"},
                           {AdType::Diamond, "Diamond"},
                           {AdType::Income, "Income"},
                           {AdType::SpeedUp, "SpeedUp"}};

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
        kinds[k.name] = {{"state", v.state.empty() ? Json(nullptr) : Json(v.state)},
                         {"inView", v.inView},
                         {"left", v.left},
                         {"text", v.text}};
    }
    const game::SkeletonGraphic* skeleton = hud.CopperSkeleton();
    const engine::SceneObject* badge = hud.FindWidget("imgCopperManAd");
    return {{"kinds", kinds},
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

// A tap on the kind's HUD button; the tap lands in the one frame this runs.
Json BonusTap(const Json& request, Context& context) {
    const std::string& name = RequireString(request, "type");
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds)
        if (name == k.name) kind = &k;
    if (!kind)
        throw CommandError("\"type\" must be Govt, PoliceReward, Diamond, Income or SpeedUp");
    UIMain& hud = Hud();
    ActionOutcome outcome(context);
    if (!hud.ViewOf(kind->type).inView) return outcome.Answer(false, "outOfView");
    const char* button = UIMain::ButtonOf(kind->type);
    const engine::ui::TapResult tap =
        GameEntry::UI()->Kit().Tap(UIMain::Name, button ? button : "btnIncome");
    if (!tap.delivered) return outcome.Answer(false, "outOfView");
    context.host.RunFrame(kTapFrame);
    return outcome.Answer(true);
}

Json CopperManTap(const Json&, Context& context) {
    UIMain& hud = Hud();
    ActionOutcome outcome(context);
    if (hud.CopperManState() != "visible") {
        Json out = outcome.Answer(false, "hidden");
        out["clickTimer"] = hud.clickTimer;
        return out;
    }
    if (hud.clickTimer > 3) {
        Json out = outcome.Answer(false, "maxTaps");
        out["clickTimer"] = hud.clickTimer;
        return out;
    }
    const int before = hud.clickTimer;
    const double amount = UIMain::CopperManAmount();
    hud.CopperManClick();
    Json out = outcome.Answer(hud.clickTimer > before, hud.clickTimer > before ? nullptr : "advert");
    out["clickTimer"] = hud.clickTimer;
    out["amount"] = hud.clickTimer > before ? amount : 0.0;
    return out;
}

}  // namespace

void RegisterBonusCommands(CommandTable& table) {
    table["bonus"] = BonusState;
    table["bonus.tap"] = BonusTap;
    table["copperman.tap"] = CopperManTap;
}

}  // namespace siren::console
