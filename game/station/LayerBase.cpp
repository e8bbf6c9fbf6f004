/*
 * Turns a room's configured local box into a world box and intersects rays with it. Configure must
 * come before Init, which resolves the key it read; Raycast recomputes the box from the transform
 * on each call, so it follows a moved object.
 */
#include "game/station/LayerBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/station/CameraManager.h"

namespace game {

// Narrows the interval [tmin, tmax] axis by axis. With the origin at y 10, direction -1 and a box
// from y 0 to 2, the distances 10 and 8 are swapped to the interval 8 to 10, so entry is at 8.
std::optional<float> RayBox(const StationRay& ray, engine::Vec3 centre, engine::Vec3 half) {
    float tmin = -1e30f, tmax = 1e30f;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {centre.x - half.x, centre.y - half.y, centre.z - half.z};
    const float hi[3] = {centre.x + half.x, centre.y + half.y, centre.z + half.z};
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this axis would divide by nearly zero; it either misses outright or
        // the axis sets no limit.
        if (std::abs(d[i]) < 1e-9f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // The box lies wholly behind the origin. An origin inside the box has a negative tmin and
    // reports 0.
    if (tmax < 0.0f) return std::nullopt;
    return std::max(tmin, 0.0f);
}

void LayerBase::Configure(const engine::TemplateSettings& settings) {
    b_ID = settings.GetString("b_ID");
    center = settings.GetVec3("center");
    size = settings.GetVec3("size");
}

void LayerBase::Init() {
    ID = BuildingID::None;
    Data = nullptr;
    if (auto id = string2Enum<BuildingID>(b_ID)) ID = *id;
    if (DataManager* data = GameEntry::Data()) Data = data->GetBuildingData(ID);
}

engine::Vec3 LayerBase::WorldCenter() const {
    return GetTransform().TransformPoint(center);
}

// The absolute value keeps the extents positive under a mirrored scale: size 4 at scale -2 gives
// 4.
engine::Vec3 LayerBase::WorldHalfSize() const {
    const engine::Vec3 s = GetTransform().LossyScale();
    return {std::abs(size.x * s.x) / 2.0f, std::abs(size.y * s.y) / 2.0f,
            std::abs(size.z * s.z) / 2.0f};
}

std::optional<float> LayerBase::Raycast(const StationRay& ray) const {
    return RayBox(ray, WorldCenter(), WorldHalfSize());
}

}  // namespace game
