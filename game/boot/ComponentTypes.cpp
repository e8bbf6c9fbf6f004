#include "game/boot/ComponentTypes.h"

#include "engine/core/ComponentFactory.h"
#include "game/framework/LocalizationText.h"
#include "game/framework/PoolObj.h"
#include "game/station/CameraManager.h"
#include "game/ui/MyButton.h"
#include "game/ui/TipAnimation1.h"

namespace game {

void RegisterComponentTypes(engine::ComponentFactory& factory) {
    factory.Register<CameraManager>(CameraManager::kClassName);
    factory.Register<LocalizationText>(LocalizationText::kClassName);
    factory.Register<MyButton>(MyButton::kClassName);
    factory.Register<TipAnimation1>(TipAnimation1::kClassName);
    factory.Register<PoolObj>(PoolObj::kClassName);
}

}  // namespace game
