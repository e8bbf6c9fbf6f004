#pragma once
// Taps on the station itself (not on a widget) when the game has no room selection of its own
// (a scene without the station's map registry): which room the tap points at, by the rooms'
// LayerBase volumes. With the station loaded, its MapManager reads the pointer itself.
#include <functional>
#include <string>

#include "client/render/OrthoCamera.h"

namespace engine {
class Scene;
}

namespace client::app {

struct RoomHit {
    std::string roomKey;    // the LayerBase's b_ID; empty when the ray hits no room
    float distance = 0.0f;  // along the ray
};

// The nearest room volume the ray passes through.
RoomHit PickRoom(const engine::Scene& scene, const render::Ray& ray);

// Where a tap on the station goes. The game's room selection registers itself with
// SetStationTapHandler; until one is set the tap is only logged with the room it would open.
using StationTapHandler = std::function<void(const std::string& roomKey, const render::Ray& ray)>;
void SetStationTapHandler(StationTapHandler handler);
// Picks the room under the ray and hands it to the station layer; returns the room key.
std::string ForwardTapToStation(const engine::Scene& scene, const render::Ray& ray);

}  // namespace client::app
