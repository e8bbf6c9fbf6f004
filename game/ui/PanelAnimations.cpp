/*
 * Builds the opening and closing movements of panels and their masks as tweens owned by the scene.
 * The public functions first stop what still runs on the object, so a closing can interrupt an
 * opening, and the opening ones then set a start state before anything moves. Panel and mask are
 * animated separately, and the returned handle covers the panel only. Much of it runs on unscaled
 * time and so keeps moving while the game is paused; the variants that do not ask for it matter
 * when choosing an overload.
 */
#include "game/ui/PanelAnimations.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTweens.h"

namespace game {
namespace {

using engine::Ease;
using engine::SceneObject;
using engine::TransformTweens;
using engine::ui::WidgetTweens;

// Stops what moves the object: its transform and its widget values share the target id.
void Stop(SceneObject& o) {
    o.GetScene().GetTweens().KillByTarget(o.Id());
}

// Adds the CanvasGroup if the object has none. The openings set the alpha to 1 through this
// because DoHide and DoMoveUpBack leave the panel faded to 0.
void SetCanvasAlpha(SceneObject& o, float a) {
    auto* group = o.GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = o.AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(a);
}

void SetGraphicAlpha(SceneObject& o, float a) {
    if (auto* g = o.GetComponent<engine::ui::Graphic>()) g->SetAlpha(a);
}

// The sequence carries the object's id, which is how Stop finds it later.
engine::Sequence NewSequence(SceneObject& o) {
    return o.GetScene().GetTweens().NewSequence(o.Id());
}

// The three-step bounce; the builder's 0.01 s start delay is given once before each step.
engine::Sequence ThreeSteps(SceneObject& o, const std::function<engine::TweenHandle(int)>& step,
                            bool unscaled) {
    // The step function is called three times while the sequence is being built, not while it
    // plays, so what the lambdas capture is needed only until this returns.
    engine::Sequence s = NewSequence(o);
    for (int i = 0; i < 3; ++i) {
        s.SetDelay(0.01);
        s.Append(step(i));
    }
    s.SetUpdate(unscaled);
    return s;
}

// Starts below the screen, rises to 30 above the resting place, dips to 12 below it and settles at
// 0. The moves take 0.25, 0.3 and 0.2 s. Any x or z offset the panel had is set to 0.
engine::Sequence MoveUpSteps(SceneObject& o, bool unscaled) {
    SetCanvasAlpha(o, 1.0f);
    o.GetTransform().SetLocalPosition({0.0f, PanelAnimations::OffScreenY(o), 0.0f});
    return ThreeSteps(
        o,
        [&o](int i) {
            static constexpr float kY[] = {30.0f, -12.0f, 0.0f};
            static constexpr double kT[] = {0.25, 0.3, 0.2};
            static constexpr Ease kE[] = {Ease::OutQuad, Ease::InOutQuad, Ease::OutQuad};
            return TransformTweens::LocalMoveAxis(o, 1, kY[i], kT[i]).SetEase(kE[i]);
        },
        unscaled);
}

// The start alpha is set at once, so the mask does not show its old value before the fade begins.
void MaskFade(SceneObject& mask, float from, float to) {
    Stop(mask);
    SetGraphicAlpha(mask, from);
    WidgetTweens::FadeGraphic(mask, to, 0.26).SetEase(Ease::Linear).SetUpdate(true);
}

}  // namespace

// Half the screen height plus half the panel's, downwards. With a screen of 1920 and a panel 800
// high this is -1360, which puts the upper edge of a centred panel at -960, just at the bottom of
// the screen. Without a canvas, 1920 is assumed.
float PanelAnimations::OffScreenY(SceneObject& transBg) {
    float screenH = 1920.0f;
    engine::ui::Widget& w = engine::ui::Widget::Ensure(transBg);
    if (engine::ui::Canvas* canvas = w.GetCanvas()) screenH = canvas->ScreenSize().y;
    return -(screenH + w.Size().y) / 2.0f;
}

// Grows from nothing to 1.1, shrinks to 0.96 and ends at 1. Scale and alpha are both reset first,
// since DoHide brings both to 0.
engine::Sequence PanelAnimations::DoScale(SceneObject& transBg) {
    Stop(transBg);
    SetCanvasAlpha(transBg, 1.0f);
    transBg.GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    return ThreeSteps(
        transBg,
        [&transBg](int i) {
            static constexpr float kS[] = {1.1f, 0.96f, 1.0f};
            static constexpr double kT[] = {0.25, 0.3, 0.2};
            static constexpr Ease kE[] = {Ease::OutQuad, Ease::InOutQuad, Ease::OutQuad};
            return TransformTweens::LocalScale(transBg, kS[i], kT[i]).SetEase(kE[i]);
        },
        true);
}

engine::Sequence PanelAnimations::DoScaleWithMask(SceneObject& imgMask, SceneObject& transBg,
                                                  float fade) {
    MaskFade(imgMask, 0.0f, fade);
    return DoScale(transBg);
}

// Fade and shrink run side by side for 0.25 s. The callback hangs on the shrink alone, so it is
// called once.
void PanelAnimations::DoHide(SceneObject& transBg, Callback onComplete) {
    Stop(transBg);
    WidgetTweens::Fade(transBg, 0.0f, 0.25).SetEase(Ease::InOutQuad).SetUpdate(true);
    engine::TweenHandle scale =
        TransformTweens::LocalScale(transBg, 0.0f, 0.25).SetEase(Ease::InOutQuad).SetUpdate(true);
    if (onComplete) scale.OnComplete(std::move(onComplete));
}

void PanelAnimations::DoHideWithMask(SceneObject& imgMask, SceneObject& transBg,
                                     Callback onComplete) {
    Stop(imgMask);
    WidgetTweens::FadeGraphic(imgMask, 0.0f, 0.25).SetEase(Ease::Linear).SetUpdate(true);
    DoHide(transBg, std::move(onComplete));
}

// This overload runs on unscaled time and the one with a callback does not, so the second argument
// changes the clock as well.
engine::Sequence PanelAnimations::DoMoveUp(SceneObject& transBg) {
    Stop(transBg);
    return MoveUpSteps(transBg, true);
}

engine::Sequence PanelAnimations::DoMoveUp(SceneObject& transBg, Callback onComplete) {
    Stop(transBg);
    engine::Sequence s = MoveUpSteps(transBg, false);
    if (onComplete) s.OnComplete(std::move(onComplete));
    return s;
}

// A single rise of 0.2 s to the given y, without the bounce and without asking for unscaled time.
engine::Sequence PanelAnimations::DoMoveUp(SceneObject& transBg, float y, Callback onComplete) {
    Stop(transBg);
    SetCanvasAlpha(transBg, 1.0f);
    transBg.GetTransform().SetLocalPosition({0.0f, OffScreenY(transBg), 0.0f});
    engine::Sequence s = NewSequence(transBg);
    s.SetDelay(0.01);
    s.Append(TransformTweens::LocalMoveAxis(transBg, 1, y, 0.2).SetEase(Ease::OutQuad));
    if (onComplete) s.OnComplete(std::move(onComplete));
    return s;
}

// Repeats the steps of MaskFade without its SetUpdate(true), because the panel's movement here is
// not on unscaled time either. Passing the callback on selects the matching DoMoveUp overload even
// when the callback is empty.
engine::Sequence PanelAnimations::DoMoveUpWithMask(SceneObject& imgMask, SceneObject& transBg,
                                                   float fade, Callback onComplete) {
    Stop(imgMask);
    SetGraphicAlpha(imgMask, 0.0f);
    WidgetTweens::FadeGraphic(imgMask, fade, 0.26).SetEase(Ease::Linear);
    return DoMoveUp(transBg, std::move(onComplete));
}

engine::Sequence PanelAnimations::DoMoveUpWithMask(SceneObject& imgMask, SceneObject& transBg,
                                                   float fade) {
    MaskFade(imgMask, 0.0f, fade);
    return DoMoveUp(transBg);
}

// The handle returned is the downward move; the fade beside it lasts the same 0.25 s. The target
// is worked out from the panel's present size.
engine::TweenHandle PanelAnimations::DoMoveUpBack(SceneObject& transBg) {
    Stop(transBg);
    WidgetTweens::Fade(transBg, 0.0f, 0.25).SetEase(Ease::InOutQuad).SetUpdate(true);
    return TransformTweens::LocalMoveAxis(transBg, 1, OffScreenY(transBg), 0.25)
        .SetEase(Ease::InOutQuad)
        .SetUpdate(true);
}

engine::TweenHandle PanelAnimations::DoMoveUpBackWithMask(SceneObject& imgMask,
                                                          SceneObject& transBg) {
    Stop(imgMask);
    WidgetTweens::FadeGraphic(imgMask, 0.0f, 0.25).SetEase(Ease::Linear).SetUpdate(true);
    return DoMoveUpBack(transBg);
}

// Sets no start value, so the mask fades from the alpha it has now, over one second.
void PanelAnimations::DoExcessive(SceneObject& imgMask) {
    Stop(imgMask);
    WidgetTweens::FadeGraphic(imgMask, 0.0f, 1.0).SetEase(Ease::Linear);
}

// Places the panel one screen height up and brings it to 0 with a tween of zero length, so there
// is no visible slide; the tween serves to carry the callback.
void PanelAnimations::DoAnimInstudyCome(SceneObject& transBg, Callback onComplete) {
    Stop(transBg);
    SetCanvasAlpha(transBg, 1.0f);
    engine::ui::Widget& w = engine::ui::Widget::Ensure(transBg);
    float screenH = w.GetCanvas() ? w.GetCanvas()->ScreenSize().y : 1920.0f;
    w.SetAnchoredPosition({0.0f, screenH});
    engine::TweenHandle t = WidgetTweens::AnchorPosAxis(transBg, 1, 0.0f, 0.0);
    if (onComplete) t.OnComplete(std::move(onComplete));
}

// The reverse of DoAnimInstudyCome: from 0 to one screen height up, again with a zero duration.
// The alpha is left as it is.
void PanelAnimations::DoAnimInstudyHide(SceneObject& transBg, Callback onComplete) {
    Stop(transBg);
    engine::ui::Widget& w = engine::ui::Widget::Ensure(transBg);
    float screenH = w.GetCanvas() ? w.GetCanvas()->ScreenSize().y : 1920.0f;
    w.SetAnchoredPosition({0.0f, 0.0f});
    engine::TweenHandle t = WidgetTweens::AnchorPosAxis(transBg, 1, screenH, 0.0);
    if (onComplete) t.OnComplete(std::move(onComplete));
}

}  // namespace game
