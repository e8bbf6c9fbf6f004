#pragma once
// The open and close animations of panels, on the engine's tweens. Each first stops the tweens
// running on the animated object (and on the mask); "canvas alpha" is the object's canvas
// group, added when missing; the off-screen y lies just below the screen. Real time unless
// noted, so panels move while the game is paused or sped up.
#include <functional>

#include "engine/time/Tweens.h"

namespace engine {
class SceneObject;
}

namespace game {

struct PanelAnimations {
    using Callback = std::function<void()>;

    static engine::Sequence DoScale(engine::SceneObject& transBg);
    static engine::Sequence DoScaleWithMask(engine::SceneObject& imgMask,
                                            engine::SceneObject& transBg, float fade = 0.8f);
    // onComplete when the scale ends.
    static void DoHide(engine::SceneObject& transBg, Callback onComplete = {});
    static void DoHideWithMask(engine::SceneObject& imgMask, engine::SceneObject& transBg,
                               Callback onComplete = {});
    static engine::Sequence DoMoveUp(engine::SceneObject& transBg);
    // Game time, onComplete at the end.
    static engine::Sequence DoMoveUp(engine::SceneObject& transBg, Callback onComplete);
    static engine::Sequence DoMoveUp(engine::SceneObject& transBg, float y, Callback onComplete);
    static engine::Sequence DoMoveUpWithMask(engine::SceneObject& imgMask,
                                             engine::SceneObject& transBg, float fade,
                                             Callback onComplete);
    static engine::Sequence DoMoveUpWithMask(engine::SceneObject& imgMask,
                                             engine::SceneObject& transBg, float fade = 0.4f);
    static engine::TweenHandle DoMoveUpBack(engine::SceneObject& transBg);
    static engine::TweenHandle DoMoveUpBackWithMask(engine::SceneObject& imgMask,
                                                    engine::SceneObject& transBg);
    // Game time.
    static void DoExcessive(engine::SceneObject& imgMask);
    static void DoAnimInstudyCome(engine::SceneObject& transBg, Callback onComplete = {});
    static void DoAnimInstudyHide(engine::SceneObject& transBg, Callback onComplete = {});

    // The local y just below the screen for that object.
    static float OffScreenY(engine::SceneObject& transBg);
};

}  // namespace game
