/*
 * Turns template settings into the mesh state that the game reads and animates, and ties the
 * component names written in the map to the C++ types registered with the factory.
 */
#include "game/station/StationComponents.h"

#include "engine/core/ComponentFactory.h"
#include "engine/core/SceneTemplate.h"
#include "game/station/BuildBase.h"
#include "game/station/CameraManager.h"
#include "game/station/LayerBase.h"
#include "game/station/RoomBuilds.h"
#include "game/station/StationProps.h"
#include "game/station/TouchCamera.h"

namespace game::station {

// The template colour goes into both color and material.color: the first stays as the reference
// when the material changes. material.color is copied from color, so color has to be read first.
void PrimitiveMeshData::Configure(const engine::TemplateSettings& settings) {
    shape = settings.GetString("shape");
    size = settings.GetVec3("size");
    color = settings.GetString("color");
    material.name = settings.GetString("material");
    material.color = color;
    material.brightness = settings.GetFloat("brightness", 1.0f);
    material.alphaRange = settings.GetFloat("alphaRange", 0.0f);
    castShadows = settings.GetBool("castShadows", true);
    receiveShadows = settings.GetBool("receiveShadows", true);
}

// Returns a pointer into this component's own material, so a write through it takes effect
// directly. Names must match exactly, and callers have to test for nullptr.
float* PrimitiveMeshData::MaterialFloat(std::string_view name) {
    if (name == "_Brightness") return &material.brightness;
    if (name == "_AlphaRange") return &material.alphaRange;
    return nullptr;
}

void RegisterStationComponents(engine::ComponentFactory& factory) {
    factory.Register<LayerBase>(LayerBase::kClassName);
    factory.Register<BuildBase>(BuildBase::kClassName);
    factory.Register<CanteenBuild>(CanteenBuild::kClassName);
    factory.Register<EquipBuild>(EquipBuild::kClassName);
    factory.Register<GarageBuild>(GarageBuild::kClassName);
    factory.Register<HallBuild>(HallBuild::kClassName);
    factory.Register<InquestBuild>(InquestBuild::kClassName);
    factory.Register<LoungeBuild>(LoungeBuild::kClassName);
    factory.Register<OperatorBuild>(OperatorBuild::kClassName);
    factory.Register<RepairBuild>(RepairBuild::kClassName);
    factory.Register<TeaBuild>(TeaBuild::kClassName);
    factory.Register<WashroomBuild>(WashroomBuild::kClassName);
    // PrimitiveMeshData is registered under a literal because its map name differs from its class
    // name; CheckLand counts tiles by the same string.
    factory.Register<PrimitiveMeshData>("MeshRenderer");
    factory.Register<Map>(Map::kClassName);
    factory.Register<Handrail>(Handrail::kClassName);
    factory.Register<BoxCollider>(BoxCollider::kClassName);
    factory.Register<TouchCamera>(TouchCamera::kClassName);
    factory.Register<CameraLens>(CameraLens::kClassName);
}

}  // namespace game::station
