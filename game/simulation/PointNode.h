#pragma once
// A named waypoint marker of the station scene. Its name is its identity; the code finds markers
// only by name through PointManager.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Vec3.h"

namespace game {

class PointNode : public engine::Component {
  public:
    static constexpr const char* kClassName = "PointNode";
    // World position of the marker.
    engine::Vec3 Position() const { return GetTransform().Position(); }
};

}  // namespace game
