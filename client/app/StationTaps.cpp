#include "client/app/StationTaps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/station/StationComponents.h"

namespace client::app {

namespace {

StationTapHandler& Handler() {
    static StationTapHandler handler;
    return handler;
}

// Slab test of a ray against an axis-aligned box; the entry distance (0 when starting inside).
bool HitBox(const render::Ray& ray, engine::Vec3 lo, engine::Vec3 hi, float& t) {
    float tmin = 0.0f, tmax = std::numeric_limits<float>::max();
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float l[3] = {lo.x, lo.y, lo.z}, h[3] = {hi.x, hi.y, hi.z};
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-8f) {
            if (o[i] < l[i] || o[i] > h[i]) return false;
            continue;
        }
        float a = (l[i] - o[i]) / d[i], b = (h[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        tmin = std::max(tmin, a);
        tmax = std::min(tmax, b);
        if (tmin > tmax) return false;
    }
    t = tmin;
    return true;
}

}  // namespace

RoomHit PickRoom(const engine::Scene& scene, const render::Ray& ray) {
    RoomHit best;
    float bestT = std::numeric_limits<float>::max();
    for (auto* volume : scene.FindComponents<game::station::LayerVolumeData>()) {
        if (volume->b_ID.empty()) continue;
        const engine::Transform& tr = volume->Object().GetTransform();
        const engine::Vec3 c = tr.TransformPoint(volume->center);
        const engine::Vec3 s = tr.LossyScale();
        const engine::Vec3 half{std::fabs(volume->size.x * s.x) * 0.5f,
                                std::fabs(volume->size.y * s.y) * 0.5f,
                                std::fabs(volume->size.z * s.z) * 0.5f};
        float t = 0.0f;
        if (HitBox(ray, c - half, c + half, t) && t < bestT) {
            bestT = t;
            best.roomKey = volume->b_ID;
            best.distance = t;
        }
    }
    return best;
}

void SetStationTapHandler(StationTapHandler handler) { Handler() = std::move(handler); }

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
