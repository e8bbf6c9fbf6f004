/*
 * Turns a HUD tap on a bonus button or the copper man into a Query that may refuse and an Execute
 * that acts on the UIMain it was given. Each Execute runs its own Query first and returns
 * untouched on a refusal, so callers need not ask beforehand.
 */
#include "game/ui/BonusActions.h"

#include "game/ui/UIMain.h"

namespace game {

const char* TapBonusButton::PanelOf(AdType type) {
    switch (type) {
        case AdType::Govt:
            return "UIGovtSubsidies";
        case AdType::PoliceReward:
            return "UIPoliceBonus";
        case AdType::Diamond:
            return "UIDiamondBonus";
        case AdType::Income:
            return "UIIncomeMultiplier";
        case AdType::SpeedUp:
            return "UISpeedUp_AD";
    }
    return nullptr;
}

actions::Check TapBonusButton::Query() const {
    if (!hud_.ViewOf(type_).inView) return actions::Check::Refuse("outOfView");
    if (type_ == AdType::SpeedUp && UIMain::SpeedUpRemainTime() > 0)
        return actions::Check::Refuse("running");
    return actions::Check::Allow();
}

actions::Result TapBonusButton::Execute() const {
    actions::Result r{Query()};
    if (!r.check.Ok()) return r;
    if (type_ == AdType::SpeedUp)
        hud_.ClickSpeedUp();
    else
        hud_.OpenOffer(PanelOf(type_));
    r.done = true;
    return r;
}

actions::Check TapCopperMan::Query() const {
    if (hud_.CopperManState() != "visible") return actions::Check::Refuse("hidden");
    // Counts 0 to 3 pass and 4 is refused, which allows four taps.
    if (hud_.clickTimer > 3) return actions::Check::Refuse("maxTaps");
    return actions::Check::Allow();
}

actions::Result TapCopperMan::Execute() const {
    actions::Result r{Query()};
    r.before = r.after = hud_.clickTimer;
    if (!r.check.Ok()) return r;
    hud_.CopperManClick();
    r.after = hud_.clickTimer;
    // A click that leaves the counter as it was, say 2 before and 2 after, is reported as not
    // done.
    r.done = r.after > r.before;
    return r;
}

}  // namespace game
