#pragma once
// Tweens of widget values: fades of canvas groups and graphics, fills, colours, anchored
// positions and sizes. Each is bound to the widget's object id, so it ends untouched when the
// widget is destroyed; the value is looked up through the object on every step, so removing
// the component alone is safe too. Moves and scales of the transform are TransformTweens.
#include "engine/time/Tweens.h"
#include "engine/ui/Color.h"
#include "engine/ui/Geometry.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct WidgetTweens {
    // The alpha of the object's CanvasGroup (added when missing).
    static TweenHandle Fade(SceneObject& object, float to, double duration);
    // The alpha of the object's first Graphic (a no-op tween without one).
    static TweenHandle FadeGraphic(SceneObject& object, float to, double duration);
    static TweenHandle Color(SceneObject& object, ui::Color to, double duration);
    // The fill amount of the object's Image.
    static TweenHandle Fill(SceneObject& object, float to, double duration);
    static TweenHandle AnchorPos(SceneObject& object, Vec2 to, double duration);
    // One axis of the anchored position (0 x, 1 y).
    static TweenHandle AnchorPosAxis(SceneObject& object, int axis, float to, double duration);
    static TweenHandle SizeDelta(SceneObject& object, Vec2 to, double duration);
    // Every tween bound to the object; returns how many were running.
    static int Kill(SceneObject& object, bool complete = false);
};

}  // namespace engine::ui
