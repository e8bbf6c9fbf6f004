#pragma once
// The touch control of the camera rig: a drag that began on the station (not on a widget) pans
// the rig so the ground under the finger stays under it; Zoom changes the main camera's size.
// Pan limits are on the rig's x and z, zoom limits on the orthographic size. Disabled (the
// component switched off) it ignores the pointer; so it does while the panels hold camera touch.
#include "engine/core/Component.h"
#include "engine/core/Vec3.h"
#include "engine/input/PointerState.h"

namespace game {
class CameraManager;
}

namespace game::station {

struct TouchLimits {
    float minSize = 10.0f, maxSize = 20.0f;
    float minX = -120.0f, maxX = 100.0f;
    float minY = -100.0f, maxY = 120.0f;  // along the world's z
};

class TouchCamera : public engine::Component {
  public:
    static constexpr const char* kClassName = "TouchCamera";
    // Settings: "minSize", "maxSize", "panX" [min, max], "panY" [min, max].
    void Configure(const engine::TemplateSettings& settings) override;

    TouchLimits limits;
    // Zooms by `delta` world units of orthographic size (wheel, pinch), within the limits.
    void Zoom(float delta);
    // Keeps the rig inside the pan limits.
    void ClampRig();
    // A drag of the current press has moved the rig.
    bool IsDragging() const { return dragging_; }

  protected:
    void Update(float dt) override;
    void OnDisable() override;

  private:
    CameraManager* Manager() const;
    bool tracking_ = false;
    bool dragging_ = false;
    engine::input::ScreenPoint last_{};
};

// Where the ray through a screen point meets the ground plane (y = 0).
engine::Vec3 GroundPoint(const CameraManager& camera, engine::input::ScreenPoint p);

}  // namespace game::station
