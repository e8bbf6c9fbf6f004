#pragma once
// Data-only stand-ins for the station diorama's component types that the game does not implement
// yet: they keep the designer-set values of Map.json, so the diorama loads quietly and tests can
// read what the template says. Each real behaviour replaces its registration when it lands.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec3.h"

namespace engine {
class ComponentFactory;
}

namespace game::station {

// The behaviour class names the diorama's equipment objects carry, base first.
inline constexpr std::string_view kBuildingTypes[] = {
    "BuildBase",   "CanteenBuild", "EquipBuild",    "GarageBuild", "HallBuild",     "InquestBuild",
    "LoungeBuild", "OperatorBuild", "RepairBuild", "TeaBuild",    "WashroomBuild",
};

// "LayerBase": a room's clickable volume (on the room-selection layer).
class LayerVolumeData : public engine::Component {
public:
    void Configure(const engine::TemplateSettings& settings) override;
    std::string b_ID;
    engine::Vec3 center;
    engine::Vec3 size;
};

// One of kBuildingTypes: an equipment object's room key and equipment key.
class BuildingBehaviourData : public engine::Component {
public:
    explicit BuildingBehaviourData(std::string typeName) : TypeName(std::move(typeName)) {}
    void Configure(const engine::TemplateSettings& settings) override;
    std::string TypeName;
    std::string B_ID;
    std::string E_ID;
};

// "MeshRenderer": a primitive with its colour.
class PrimitiveMeshData : public engine::Component {
public:
    void Configure(const engine::TemplateSettings& settings) override;
    std::string shape;
    engine::Vec3 size;
    std::string color;
};

// "Map" (the land tinted by prestige) and "Handrail" (a barrier arm): nothing to keep yet.
class QuietData : public engine::Component {};

// Registers the stand-ins under the names Map.json uses.
void RegisterStationComponents(engine::ComponentFactory& factory);

}  // namespace game::station
