#include "game/station/StationComponents.h"

#include <memory>

#include "engine/core/ComponentFactory.h"
#include "engine/core/SceneTemplate.h"

namespace game::station {

void LayerVolumeData::Configure(const engine::TemplateSettings& settings) {
    b_ID = settings.GetString("b_ID");
    center = settings.GetVec3("center");
    size = settings.GetVec3("size");
}

void BuildingBehaviourData::Configure(const engine::TemplateSettings& settings) {
    B_ID = settings.GetString("b_ID");
    E_ID = settings.GetString("e_ID");
}

void PrimitiveMeshData::Configure(const engine::TemplateSettings& settings) {
    shape = settings.GetString("shape");
    size = settings.GetVec3("size");
    color = settings.GetString("color");
}

void RegisterStationComponents(engine::ComponentFactory& factory) {
    factory.Register<LayerVolumeData>("LayerBase");
    for (std::string_view type : kBuildingTypes) {
        std::string name(type);
        factory.Register(name, [name] { return std::make_unique<BuildingBehaviourData>(name); });
    }
    factory.Register<PrimitiveMeshData>("MeshRenderer");
    factory.Register<QuietData>("Map");
    factory.Register<QuietData>("Handrail");
}

}  // namespace game::station
