#include "game/boot/ComponentTypes.h"

#include "engine/core/ComponentFactory.h"
#include "game/station/CameraManager.h"

namespace game {

void RegisterComponentTypes(engine::ComponentFactory& factory) {
    factory.Register<CameraManager>(CameraManager::kClassName);
}

}  // namespace game
