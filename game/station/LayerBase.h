#pragma once
// The clickable volume of one room, on the room-selection layer (6): a box around the room's
// object, picked by rays from the main camera.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "game/core/ConfigEnums.h"

namespace game {

struct BuildingData;
struct StationRay;

class LayerBase : public engine::Component {
  public:
    static constexpr const char* kClassName = "LayerBase";
    static constexpr int kRoomLayer = 6;
    // Settings: "b_ID" (room key), "center" and "size" (the box, in the object's local space).
    void Configure(const engine::TemplateSettings& settings) override;
    // Resolves ID and Data from b_ID.
    void Init();

    // The distance along the ray to where it enters the box, or nothing when it misses.
    std::optional<float> Raycast(const StationRay& ray) const;
    engine::Vec3 WorldCenter() const;
    engine::Vec3 WorldHalfSize() const;

    std::string b_ID;
    engine::Vec3 center;
    engine::Vec3 size;
    BuildingID ID = BuildingID::None;
    const BuildingData* Data = nullptr;
};

// Where a ray meets an axis-aligned box (centre, half extents): the entry distance, or nothing.
std::optional<float> RayBox(const StationRay& ray, engine::Vec3 centre, engine::Vec3 half);

}  // namespace game
