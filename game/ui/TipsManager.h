#pragma once
// Floating tips. A shell until the panel framework lands.
#include "engine/core/Component.h"

namespace game {

class TipsManager : public engine::Component {
public:
    static constexpr const char* kClassName = "TipsManager";
    void OnInstanceInit() {}
};

}  // namespace game
