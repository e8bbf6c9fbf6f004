#pragma once
// Sprite atlases by name. A shell until the panel framework lands.
#include "game/boot/EventAwareBase.h"

namespace game {

class AtlasManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "AtlasManager";
    void OnInstanceInit() {}
};

}  // namespace game
