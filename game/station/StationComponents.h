#pragma once
// The station's primitive meshes as the game sees them: shape, size, colour, the material they
// wear now and its two animated floats, and the shadow flags. The client draws what it reads
// here; the behaviours swap and tween it.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {
class ComponentFactory;
}

namespace game::station {

// The behaviour class names the diorama's equipment objects carry, base first.
inline constexpr std::string_view kBuildingTypes[] = {
    "BuildBase",   "CanteenBuild",  "EquipBuild",  "GarageBuild", "HallBuild",     "InquestBuild",
    "LoungeBuild", "OperatorBuild", "RepairBuild", "TeaBuild",    "WashroomBuild",
};

// What a renderer wears: a named material with its colour and floats. The empty name is the
// renderer's own look from the template.
struct MeshMaterial {
    std::string name;
    std::string color;
    float brightness = 1.0f;  // "_Brightness"
    float alphaRange = 0.0f;  // "_AlphaRange"
    bool operator==(const MeshMaterial&) const = default;
};

// "MeshRenderer": a primitive with its colour.
class PrimitiveMeshData : public engine::Component {
  public:
    void Configure(const engine::TemplateSettings& settings) override;
    std::string shape;
    engine::Vec3 size;
    std::string color;  // the template's colour (kept when the material changes)
    MeshMaterial material;
    bool castShadows = true;
    bool receiveShadows = true;

    // The material float of that name ("_Brightness", "_AlphaRange"); nullptr for another.
    // Valid while the component lives, so tweens bind to its id.
    float* MaterialFloat(std::string_view name);
    void SetShadows(bool on) { castShadows = receiveShadows = on; }
};

// Registers the station's component types (meshes, room volumes, building behaviours, the land,
// barriers) under the names Map.json uses.
void RegisterStationComponents(engine::ComponentFactory& factory);

}  // namespace game::station
