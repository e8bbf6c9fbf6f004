#pragma once
// The population manager. A shell until the station simulation lands: there is no population to restore yet.
#include "game/boot/EventAwareBase.h"

namespace game {

class AIManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "AIManager";
    void OnInstanceInit() {}
    // Rebuilds every agent and vehicle from the saved records.
    void Init() {}
};

}  // namespace game
