#include "game/boot/ComponentTypes.h"

#include "engine/core/ComponentFactory.h"
#include "game/framework/LocalizationText.h"
#include "game/framework/PoolObj.h"
#include "game/station/CameraManager.h"
#include "game/station/StationComponents.h"

namespace game {

void RegisterComponentTypes(engine::ComponentFactory& factory) {
    factory.Register<CameraManager>(CameraManager::kClassName);
    factory.Register<LocalizationText>(LocalizationText::kClassName);
    factory.Register<PoolObj>(PoolObj::kClassName);
    station::RegisterStationComponents(factory);
}

}  // namespace game
