/*
 * Greys graphics and buttons by swapping materials, and carries points from the station through
 * the screen to a canvas.
 */
#include "game/ui/UIUtil.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIManager.h"

namespace game::UtilExtension {
namespace {

// Hands `fn` the target graphic alone, or each graphic found from the button's object down. The
// target graphic is passed on unchecked, which is why the Graphic versions of SetGray and Reset
// test for null themselves.
template <class Fn>
void ForButton(engine::ui::Button* button, bool includeChilds, Fn&& fn) {
    if (!button) return;
    if (!includeChilds) {
        fn(button->TargetGraphic());
        return;
    }
    for (engine::ui::Graphic* g :
         button->Object().GetComponentsInChildren<engine::ui::Graphic>(true))
        fn(g);
}

}  // namespace

void SetGray(engine::ui::Graphic* image, bool needAll) {
    if (image) image->SetMaterial(needAll ? "Mat_UIGrayOnly" : "Mat_UIGray");
}

void Reset(engine::ui::Graphic* image) {
    if (image) image->SetMaterial("");
}

void SetGray(engine::ui::Button* button, bool includeChilds, bool needAll) {
    ForButton(button, includeChilds, [needAll](engine::ui::Graphic* g) { SetGray(g, needAll); });
}

void Reset(engine::ui::Button* button, bool includeChilds) {
    ForButton(button, includeChilds, [](engine::ui::Graphic* g) { Reset(g); });
}

}  // namespace game::UtilExtension

namespace game::UIPoints {

std::optional<engine::input::ScreenPoint> WorldPointToScreenPoint(engine::Vec3 world) {
    UIManager* ui = GameEntry::UI();
    // A missing UIManager gives the same empty answer as a station that cannot project yet.
    return ui ? ui->station.WorldPointToScreenPoint(world) : std::nullopt;
}

// `rect` serves only to find the canvas. Without one the screen point passes through unscaled:
// (100, 200) becomes (100, 200, 0).
engine::Vec3 ScreenPointToUIPoint(const engine::SceneObject& rect,
                                  engine::input::ScreenPoint screen) {
    const engine::ui::Canvas* canvas =
        engine::ui::Widget::Ensure(const_cast<engine::SceneObject&>(rect)).GetCanvas();
    const engine::ui::Vec2 p =
        canvas ? canvas->ScreenToCanvas(screen) : engine::ui::Vec2{screen.x, screen.y};
    return {p.x, p.y, 0.0f};
}

// Only the first step can fail; once there is a screen point the second always yields a result.
std::optional<engine::ui::Vec2> WorldPointToUIPoint(engine::Vec3 world,
                                                    const engine::SceneObject& rect) {
    auto screen = WorldPointToScreenPoint(world);
    if (!screen) return std::nullopt;
    const engine::Vec3 p = ScreenPointToUIPoint(rect, *screen);
    return engine::ui::Vec2{p.x, p.y};
}

}  // namespace game::UIPoints
