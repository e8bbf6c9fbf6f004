#pragma once
// The room queues, slots and alarms. A shell until the station simulation lands.
#include "game/boot/EventAwareBase.h"

namespace game {

class InteractionManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "InteractionManager";
    void OnInstanceInit() {}
    // Raises an alarm at once (the developers' space key). Does nothing until alarms exist.
    void Alarm() {}
};

}  // namespace game
