/*
 * Turns pointer drags into moves of the camera rig and zoom requests into a new lens size, both
 * held within limits. Each update checks whether a new press may pan, then shifts the rig by the
 * distance between the ground points under the old and new pointer positions and clamps it. Both
 * paths stand still while the combat camera is on.
 */
#include "game/station/TouchCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/station/CameraManager.h"

namespace game::station {

engine::Vec3 GroundPoint(const CameraManager& camera, engine::input::ScreenPoint p) {
    const StationRay ray = camera.MainView().ScreenToRay(p);
    // A ray almost level with the ground has no usable crossing, and the division below would blow
    // up. Otherwise an origin height of 10 and a direction y of -0.5 give t = 20.
    if (std::abs(ray.direction.y) < 1e-6f) return ray.origin;
    const float t = -ray.origin.y / ray.direction.y;
    return ray.origin + ray.direction * t;
}

void TouchCamera::Configure(const engine::TemplateSettings& settings) {
    limits.minSize = settings.GetFloat("minSize", limits.minSize);
    limits.maxSize = settings.GetFloat("maxSize", limits.maxSize);
    const std::vector<float> x = settings.GetFloatList("panX"), y = settings.GetFloatList("panY");
    // A list that does not hold exactly two numbers leaves the current limits in place.
    if (x.size() == 2) limits.minX = x[0], limits.maxX = x[1];
    if (y.size() == 2) limits.minY = y[0], limits.maxY = y[1];
}

CameraManager* TouchCamera::Manager() const {
    return Object().GetComponent<CameraManager>();
}

void TouchCamera::Zoom(float delta) {
    CameraManager* cam = Manager();
    if (!cam || !cam->MainCamera()) return;
    // The drill's camera shows the firing range: the station's camera stays as the player left it.
    if (cam->CombatCameraOn()) return;
    auto* lens = cam->MainCamera()->GetComponent<CameraLens>();
    if (!lens) return;
    // std::clamp needs its low bound not above its high one; std::max grants that when the
    // settings are reversed, and the size then sticks to minSize.
    lens->orthographicSize = std::clamp(lens->orthographicSize + delta, limits.minSize,
                                        std::max(limits.minSize, limits.maxSize));
}

void TouchCamera::ClampRig() {
    engine::Transform& t = Object().GetTransform();
    engine::Vec3 p = t.Position();
    p.x = std::clamp(p.x, limits.minX, std::max(limits.minX, limits.maxX));
    p.z = std::clamp(p.z, limits.minY, std::max(limits.minY, limits.maxY));
    t.SetPosition(p);
}

void TouchCamera::OnDisable() {
    // Otherwise a drag cut off by disabling would go on when the component is enabled again.
    tracking_ = false;
    dragging_ = false;
}

void TouchCamera::Update(float) {
    PanelHost* ui = GameEntry::Panels();
    CameraManager* cam = Manager();
    if (!ui || !cam) return;
    // While the drill's camera shows the firing range, nothing pans the station's camera unseen.
    if (cam->CombatCameraOn()) {
        tracking_ = false;
        dragging_ = false;
        return;
    }
    const engine::ui::Canvas& canvas = ui->GetCanvas();
    const engine::input::PointerState& pointer = canvas.Pointer();
    if (canvas.PointerPressedThisFrame()) {
        // A press on a widget, or while a pop-up holds the camera, never pans the station.
        tracking_ = pointer.IsDown() && !canvas.PressBeganOnUI() && ui->cameraTouch;
        dragging_ = false;
        last_ = pointer.PressPosition();
    }
    if (!tracking_) return;
    const engine::input::ScreenPoint now = pointer.Position();
    if (now.x != last_.x || now.y != last_.y) {
        const engine::Vec3 from = GroundPoint(*cam, last_), to = GroundPoint(*cam, now);
        engine::Transform& t = Object().GetTransform();
        // The rig moves against the finger: ground x going from 5 to 3 shifts it by +2. Height is
        // left alone.
        t.SetPosition(t.Position() + engine::Vec3{from.x - to.x, 0.0f, from.z - to.z});
        ClampRig();
        dragging_ = true;
        last_ = now;
    }
    // Checked after the move, so the last stretch before release still counts. dragging_ stays
    // true until the next press.
    if (!pointer.IsDown()) tracking_ = false;
}

}  // namespace game::station
