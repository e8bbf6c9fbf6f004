#pragma once
// The phone orders. A shell until orders land: no order is ever offered.
#include "game/boot/EventAwareBase.h"

namespace game {

class OrderManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "OrderManager";
    void OnInstanceInit() {}
    void AddOrder() {}
    bool IsReady2Complete() const { return false; }
};

}  // namespace game
