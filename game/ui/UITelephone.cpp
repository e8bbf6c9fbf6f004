/*
 * Turns the marker once, at start; without a camera service it stays as placed.
 */
#include "game/ui/UITelephone.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/station/CameraManager.h"

namespace game {

void UITelephone::Start() {
    if (CameraManager* camera = GameEntry::Camera()) camera->LookAtCamera(Object().GetTransform());
}

}  // namespace game
