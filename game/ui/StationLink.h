#pragma once
// What the panels ask of the 3D station, in one place: the station's behaviours (the map
// registry) plug their answers in when they start; until then a request changes nothing on
// screen and reports that nobody answered it. The building panel plays a room's rank-up effects
// through PlayFVX; the tutorial finger converts a point of the station to a UI point.
#include <functional>
#include <optional>

#include "engine/core/Vec3.h"
#include "engine/ui/Geometry.h"

namespace game {

struct BuildingData;

class StationLink {
  public:
    // MapManager's PlayFVX(room): the effects of a room that has just ranked up.
    std::function<void(const BuildingData& room)> playFVX;
    // A point of the station to a canvas point (the main camera's projection, then the UI's).
    std::function<std::optional<engine::ui::Vec2>(engine::Vec3 world)> worldPointToUIPoint;

    // Whether the station answered.
    bool PlayFVX(const BuildingData& room) const {
        if (!playFVX) return false;
        playFVX(room);
        return true;
    }
    std::optional<engine::ui::Vec2> WorldPointToUIPoint(engine::Vec3 world) const {
        return worldPointToUIPoint ? worldPointToUIPoint(world) : std::nullopt;
    }
};

}  // namespace game
