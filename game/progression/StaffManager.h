#pragma once
// The staff-card manager. A shell until staff cards land; the stored card data comes with the economy.
#include "game/boot/EventAwareBase.h"

namespace game {

class StaffManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "StaffManager";
    void OnInstanceInit() {}
};

}  // namespace game
