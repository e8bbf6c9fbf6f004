#pragma once
// The map registry of rooms and equipment. A shell until the station map lands.
#include "game/boot/EventAwareBase.h"

namespace game {

class MapManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "MapManager";
    void OnInstanceInit() {}
};

}  // namespace game
