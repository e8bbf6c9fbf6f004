#pragma once
// Panel helpers shared by every screen: greying out a graphic or a whole button (the grey
// materials "Mat_UIGray", and "Mat_UIGrayOnly" with needAll), and points between the station,
// the screen and the UI. The station's camera projects its points (StationLink); the UI's own
// space is the canvas of the reference resolution.
#include <optional>

#include "engine/core/Vec3.h"
#include "engine/input/PointerState.h"
#include "engine/ui/Geometry.h"

namespace engine {
class SceneObject;
namespace ui {
class Button;
class Graphic;
}  // namespace ui
}  // namespace engine

namespace game::UtilExtension {

void SetGray(engine::ui::Graphic* image, bool needAll = false);
void Reset(engine::ui::Graphic* image);
// Every graphic of the button and below it with includeChilds, else its target graphic only.
void SetGray(engine::ui::Button* button, bool includeChilds = true, bool needAll = false);
void Reset(engine::ui::Button* button, bool includeChilds = true);

}  // namespace game::UtilExtension

namespace game::UIPoints {

// Where a point of the station shows on the screen; none until the station answers.
std::optional<engine::input::ScreenPoint> WorldPointToScreenPoint(engine::Vec3 world);
// The point on the rectangle's plane under a screen point, in canvas units (z 0).
engine::Vec3 ScreenPointToUIPoint(const engine::SceneObject& rect,
                                  engine::input::ScreenPoint screen);
// Both in turn, x and y; none until the station answers.
std::optional<engine::ui::Vec2> WorldPointToUIPoint(engine::Vec3 world,
                                                    const engine::SceneObject& rect);

}  // namespace game::UIPoints
