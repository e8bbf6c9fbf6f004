#pragma once
// What the panels ask of the 3D station, in one place: the station's behaviours (the map
// registry, the camera) plug their answers in when they start; until then a request changes
// nothing on screen and reports that nobody answered it. The building panel plays a room's
// rank-up effects through PlayFVX; the tutorial finger finds a point of the station on the
// screen through the main camera's projection.
#include <functional>
#include <optional>

#include "engine/core/Vec3.h"
#include "engine/input/PointerState.h"

namespace game {

struct BuildingData;

class StationLink {
  public:
    // MapManager's PlayFVX(room): the effects of a room that has just ranked up.
    std::function<void(const BuildingData& room)> playFVX;
    // A point of the station to a screen point (the main camera's projection).
    std::function<std::optional<engine::input::ScreenPoint>(engine::Vec3 world)>
        worldPointToScreenPoint;

    // Whether the station answered.
    bool PlayFVX(const BuildingData& room) const {
        if (!playFVX) return false;
        playFVX(room);
        return true;
    }
    std::optional<engine::input::ScreenPoint> WorldPointToScreenPoint(engine::Vec3 world) const {
        return worldPointToScreenPoint ? worldPointToScreenPoint(world) : std::nullopt;
    }
};

}  // namespace game
