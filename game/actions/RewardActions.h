#pragma once
// The reward panel's claim buttons: today's daily reward (once, or doubled by the advert) and
// the current online reward, each only where the panel shows its button.
#include "game/actions/Action.h"

namespace game::actions {

// Invalid: no reward manager, today's daily reward claimed already, or no row for the streak's
// day. Execute: the day's reward of this cycle (twice that after a JL_DailyReward advert when
// `doubled`); `paid` what it paid; the figure is the streak's day.
class ClaimDailyReward {
  public:
    explicit ClaimDailyReward(bool doubled) : doubled_(doubled) {}
    Check Query() const;
    Result Execute() const;

  private:
    bool doubled_;
};

// Invalid: every online reward claimed today, or the current one not reached yet. Refused:
// within 1.1 s of game time after the last claim (`claimLock`). Execute: the current online
// reward of this cycle; the figure is the online reward's number, 1 … 4 before, one more after.
class ClaimOnlineReward {
  public:
    Check Query() const;
    Result Execute() const;
};

}  // namespace game::actions
