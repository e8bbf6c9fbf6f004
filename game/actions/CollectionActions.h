#pragma once
// The criminal collection's claim button.
#include <string>

#include "game/actions/Action.h"

namespace game::actions {

// The claim of a criminal kind's diamond reward. Invalid: no such kind. Refused (the button stays
// tappable and nothing changes): the kind is locked (`locked`), not caught yet (`notCaught`), or
// its reward claimed already (`claimed`). Execute: the claim is stored, AddReward [2, Reward]
// sends the diamonds (the HUD credits them as they land), then RefreshCriminar; `paid` the
// diamonds.
class ClaimCriminalReward {
  public:
    explicit ClaimCriminalReward(std::string id) : id_(std::move(id)) {}
    Check Query() const;
    Result Execute() const;

  private:
    std::string id_;
};

}  // namespace game::actions
