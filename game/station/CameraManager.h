#pragma once
// The touch camera of the station's camera rig. A shell until the station lands; it already
// takes over the zoom-out cap the boot asked for before the rig existed.
#include "game/boot/EventAwareBase.h"

namespace game {

class CameraManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "CameraManager";
    void OnInstanceInit() {}

    // The largest orthographic size the player may zoom out to.
    void ChangeCameraSize(float maxSize) { maxSize_ = maxSize; }
    float MaxSize() const { return maxSize_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    float maxSize_ = 0.0f;
};

}  // namespace game
