#pragma once
// Daily and online rewards and chests. A shell until rewards land: nothing can be claimed.
#include "game/boot/EventAwareBase.h"

namespace game {

class RewardManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "RewardManager";
    void OnInstanceInit() {}
    bool CanGetOnlineReward() const { return false; }
};

}  // namespace game
