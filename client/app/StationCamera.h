#pragma once
// The touch camera of the station: the rig the player pans and zooms. The camera is the
// "CameraRig" object's transform in the scene — where it stands and where it looks — so the
// game's own camera moves, its picking and its head bubbles agree with what is drawn, and a tilt
// given to the rig tilts the view; the orthographic size lives here. Pans move the rig so that
// the ground under the finger follows it, and keep within the pan box x −120…100, y −100…120
// (the rig's x and z); the player's zoom keeps within size 10–20, or up to the game's larger cap
// (CameraManager::ChangeCameraSize).
#include <optional>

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
    // The ground point (y = 0) at the middle of the view; the origin without a rig.
    engine::Vec3 Target() const;
    // Moves the rig so that the middle of the view is over (x, z), within the pan limits.
    void SetTarget(float x, float z);
    // The ground point (y = 0) under a pixel of a width×height view (origin top left); nullopt
    // when the view runs parallel to the ground.
    std::optional<engine::Vec3> GroundAt(float x, float y, int width, int height) const;

    // A drag from one pixel to another of a width×height view: the ground under the finger
    // follows it.
    void Pan(float fromX, float fromY, float toX, float toY, int width, int height);
    // The player's zoom: by a factor (>1 zooms out) about a screen point, keeping the ground
    // under it fixed, within the zoom limits.
    void Zoom(float factor, float x, float y, int width, int height);

    // The camera to draw with (looking straight down at the origin without a rig).
    render::OrthoCamera View() const;

  private:
    engine::Vec3 ClampPan(engine::Vec3 p) const;
    void MoveRig(engine::Vec3 delta);

    engine::SceneObject* Rig() const;

    engine::ObjectId rigId_;
    engine::Scene* scene_ = nullptr;
    CameraLimits limits_;
    float gameMax_ = 0.0f;
    float size_ = 20.0f;
};

}  // namespace client::app
