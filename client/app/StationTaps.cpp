/*
 * Finds the nearest keyed room volume along a ray and passes its key, with the ray, to one
 * process-wide handler. The handler also runs on a miss, with an empty key; without a handler,
 * only hits are logged.
 */
#include "client/app/StationTaps.h"

#include <limits>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/station/CameraManager.h"
#include "game/station/LayerBase.h"

namespace client::app {

namespace {

StationTapHandler& Handler() {
    static StationTapHandler handler;
    return handler;
}

}  // namespace

RoomHit PickRoom(const engine::Scene& scene, const render::Ray& ray) {
    RoomHit best;
    float bestT = std::numeric_limits<float>::max();
    const game::StationRay r{ray.origin, ray.direction};
    for (auto* volume : scene.FindComponents<game::LayerBase>()) {
        if (volume->b_ID.empty()) continue;
        // Keeping the smallest distance makes the scan order irrelevant, except that the first of
        // two equal hits stays.
        if (auto t = volume->Raycast(r); t && *t < bestT) {
            bestT = *t;
            best.roomKey = volume->b_ID;
            best.distance = *t;
        }
    }
    return best;
}

void SetStationTapHandler(StationTapHandler handler) {
    Handler() = std::move(handler);
}

std::string ForwardTapToStation(const engine::Scene& scene, const render::Ray& ray) {
    RoomHit hit = PickRoom(scene, ray);
    if (Handler()) {
        Handler()(hit.roomKey, ray);
    } else if (!hit.roomKey.empty()) {
        engine::log::Info("station tap on " + hit.roomKey + " (no room selection yet)");
    }
    return hit.roomKey;
}

}  // namespace client::app
