#pragma once
// The income rate of the station. A shell until the economy lands.
#include "game/boot/EventAwareBase.h"

namespace game {

class InComeManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "InComeManager";
    void OnInstanceInit() {}
};

}  // namespace game
