#pragma once
// Object pools keyed by template name. A shell until the framework services land.
#include "game/boot/EventAwareBase.h"

namespace game {

class PoolManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "PoolManager";
    void OnInstanceInit() {}
};

}  // namespace game
