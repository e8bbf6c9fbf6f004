#pragma once
// The HUD's bonus taps as player actions (game/actions/Action.h): the HUD's buttons and the
// console run the same Query and Execute, so a refused tap reads the same everywhere.
#include "game/actions/Action.h"

namespace game {

class UIMain;
enum class AdType;

// A tap on a timed bonus button (or the income button). Refused while the button is out of
// view ("outOfView") and, for the speed-up, while one runs ("running"). Execute opens the
// kind's offer: UIGovtSubsidies, UIPoliceBonus, UIDiamondBonus, UIIncomeMultiplier,
// UISpeedUp_AD.
class TapBonusButton {
  public:
    TapBonusButton(UIMain& hud, AdType type) : hud_(hud), type_(type) {}
    actions::Check Query() const;
    actions::Result Execute() const;
    // The offer a kind's button opens.
    static const char* PanelOf(AdType type);

  private:
    UIMain& hud_;
    AdType type_;
};

// A tap on the bonus character. Refused while it is hidden ("hidden") and after the fourth
// tap of an appearance ("maxTaps"). Execute taps (through the advert for a later appearance's
// first tap); done when a payment was started, the figure being the taps made.
class TapCopperMan {
  public:
    explicit TapCopperMan(UIMain& hud) : hud_(hud) {}
    actions::Check Query() const;
    actions::Result Execute() const;

  private:
    UIMain& hud_;
};

}  // namespace game
