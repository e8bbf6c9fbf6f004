#pragma once
// Adverts and analytics. A shell until the SDK facade lands.
#include "engine/core/Component.h"

namespace game {

class SDKManager : public engine::Component {
public:
    static constexpr const char* kClassName = "SDKManager";
    void OnInstanceInit() {}
    void Init() {}
};

}  // namespace game
