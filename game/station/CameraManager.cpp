#include "game/station/CameraManager.h"

#include "game/boot/GameEntry.h"
#include "game/boot/GameManager.h"

namespace game {

// The rig's camera manager is the one the registry hands out.
void CameraManager::Awake() {
    EventAwareBase::Awake();
    GameEntry::Slots().Camera = this;
}

void CameraManager::OnDestroy() {
    EventAwareBase::OnDestroy();
    if (GameEntry::Camera() == this) GameEntry::Slots().Camera = nullptr;
}

void CameraManager::Start() {
    if (GameManager* gm = GameEntry::GM())
        if (auto cap = gm->TakePendingCameraMaxSize()) ChangeCameraSize(*cap);
}

}  // namespace game
