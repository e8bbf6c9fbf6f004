#pragma once
// The headquarters rank-ups: the developer's, which skips the rank's requirements, and the
// rank panel's promotion, which tests them (RankRequirements, as the HUD's badge does).
#include "game/actions/Action.h"

namespace game::actions {

// Invalid: the last rank the Map table has. Execute: one rank up, the new-area panel asked for;
// the figure is the rank.
class RankUpHeadquarters {
  public:
    Check Query() const;
    Result Execute() const;
};

// The rank panel's promote button. Refused at the last rank ("maxRank") and while a requirement
// of the current rank is not met ("requirements"), both tested when it runs, never from what a
// panel drew. Execute: one rank up (the new-area panel asked for); "EventCount" and
// "OrderCount" start again from 0 unless the new rank is the last (they count towards the next
// rank, and there is none); RefreshTaskUI. The figure is the rank.
class PromoteHeadquarters {
  public:
    Check Query() const;
    Result Execute() const;
};

}  // namespace game::actions
