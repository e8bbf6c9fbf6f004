#pragma once
// The headquarters rank-up, as the rank panel's developer button gives it: the rank's
// requirements (orders, events, facility and staff scores) belong to the rank panel and are
// not tested here.
#include "game/actions/Action.h"

namespace game::actions {

// Invalid: the last rank the Map table has. Execute: one rank up, the new-area panel asked for;
// the figure is the rank.
class RankUpHeadquarters {
  public:
    Check Query() const;
    Result Execute() const;
};

}  // namespace game::actions
