#pragma once
// A scene with a canvas on the game's three levels at half the reference resolution, and small
// helpers to build widgets in code.
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"

namespace engine::ui::testing {

inline constexpr int kCommon = 0;
inline constexpr int kPopup = 2;
inline constexpr int kTop = 100;

struct UiScene {
    Scene scene;
    Canvas* canvas;

    explicit UiScene(Vec2 screen = {540.0f, 960.0f}) {
        CanvasSettings s;
        s.screenSize = screen;
        s.levels = {{kCommon, "Common"}, {kPopup, "Popup"}, {kTop, "Top"}};
        canvas = Canvas::Create(scene, s);
    }

    SceneObject& Level(int id) const { return *canvas->LevelObject(id); }

    // A widget of `size` whose centre sits at `center` of its parent's rectangle (anchored at
    // the parent's bottom-left corner).
    static SceneObject& Box(SceneObject& parent, std::string name, Vec2 center, Vec2 size) {
        SceneObject* o = parent.GetScene().CreateObject(std::move(name), &parent);
        Widget& w = Widget::Ensure(*o);
        w.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        w.SetSizeDelta(size);
        w.SetAnchoredPosition(center);
        return *o;
    }
    // The same with an Image that catches the pointer.
    static SceneObject& Panel(SceneObject& parent, std::string name, Vec2 center, Vec2 size) {
        SceneObject& o = Box(parent, std::move(name), center, size);
        o.AddComponent<Image>();
        return o;
    }
    // Canvas units to screen pixels (the canvas is at scale 0.5 by default).
    input::ScreenPoint At(Vec2 canvasPoint) const { return canvas->CanvasToScreen(canvasPoint); }
};

}  // namespace engine::ui::testing
