#pragma once
// The combat drill. A shell until the drill lands: no drill ever runs.
#include "game/boot/EventAwareBase.h"

namespace game {

class CombatManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "CombatManager";
    void OnInstanceInit() {}
    bool IsCombating() const { return false; }
};

}  // namespace game
