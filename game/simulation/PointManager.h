#pragma once
// Named waypoints. A shell until movement lands.
#include "engine/core/Component.h"

namespace game {

class PointManager : public engine::Component {
public:
    static constexpr const char* kClassName = "PointManager";
    void OnInstanceInit() {}
};

}  // namespace game
