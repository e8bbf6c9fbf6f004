#pragma once
// The touch camera of the station: the rig the player pans and zooms. The rig's position is the
// "CameraRig" object's transform in the scene (so the game's own camera moves and this control
// move the same thing); the orthographic size lives here. Pans and zooms keep within the
// limits: size 10–20 and the pan box x −120…100, y −100…120 by default, where the rig's y is the
// world z (the rig looks straight down, its up along +z). The game may raise the zoom-out cap
// (CameraManager::ChangeCameraSize); the view is drawn tipped back by `pitch` degrees so the
// diorama reads as a diorama, centred where the rig looks.
#include "client/render/OrthoCamera.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Vec3.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace client::app {

struct CameraLimits {
    float minSize = 10.0f;
    float maxSize = 20.0f;
    float minX = -120.0f, maxX = 100.0f;
    float minY = -100.0f, maxY = 120.0f;
};

class StationCamera {
  public:
    static constexpr float kRigHeight = 449.0f;

    StationCamera();

    // Finds the rig ("CameraRig") in the scene; false while there is none (the map not loaded).
    bool Attach(engine::Scene& scene);
    bool Attached() const;

    CameraLimits& Limits() { return limits_; }
    const CameraLimits& Limits() const { return limits_; }
    // The largest size the player may zoom out to: the limits' maximum, or the game's cap when
    // it set a larger one.
    float MaxSize() const;
    void SetGameMaxSize(float cap) { gameMax_ = cap; }

    float Size() const { return size_; }
    // Sets the size as it is: the game's own camera moves may go beyond what the player may
    // zoom to (a room overview at 35). Sizes below 0.5 are raised to it; NaN is ignored.
    void SetSize(float size);
    // Where the rig looks on the ground (x, z); the origin without a rig.
    engine::Vec3 Target() const;
    // Moves the rig to look at (x, z), within the pan limits.
    void SetTarget(float x, float z);

    // A drag of (dx, dy) screen pixels (y down) on a viewport `height` pixels tall: the ground
    // under the finger follows it.
    void Pan(float dx, float dy, int height);
    // The player's zoom: by a factor (>1 zooms out) about a screen point, keeping the ground
    // under it fixed, within the zoom limits.
    void Zoom(float factor, float x, float y, int width, int height);

    float Pitch() const { return pitch_; }
    void SetPitch(float degrees) { pitch_ = degrees; }
    // The camera to draw with.
    render::OrthoCamera View() const;

  private:
    engine::Vec3 ClampPan(engine::Vec3 p) const;

    engine::SceneObject* Rig() const;

    engine::ObjectId rigId_;
    engine::Scene* scene_ = nullptr;
    CameraLimits limits_;
    float gameMax_ = 0.0f;
    float size_ = 20.0f;
    float pitch_ = 60.0f;
};

}  // namespace client::app
