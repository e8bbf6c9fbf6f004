/*
 * Builds tweens that read and write a component's value through a pair of small functions. The
 * methods for single numbers hand theirs to FloatTween, those for colours, positions and sizes to
 * GroupTween, and both bind the tween to the object's id in the tweens of its scene. The component
 * is found anew at each read and write, so these functions keep no pointer to it between steps.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
namespace {

// Looks the component up on every step, so a removed component is simply skipped.
template <class T>
T* On(Scene& scene, ObjectId id) {
    SceneObject* o = scene.FindObject(id);
    return o ? o->GetComponent<T>() : nullptr;
}

// The lambdas capture the scene and the id instead of the object, because they run after this call
// has returned and the object may be gone by then. With no T on the object a read gives 0 and a
// write does nothing.
template <class T, class Get, class Set>
TweenHandle FloatTween(SceneObject& object, float to, double duration, Get get, Set set) {
    Scene* scene = &object.GetScene();
    const ObjectId id = object.Id();
    return scene->GetTweens().To(
        id,
        [scene, id, get] {
            T* t = On<T>(*scene, id);
            return t ? get(*t) : 0.0f;
        },
        [scene, id, set](float v) {
            if (T* t = On<T>(*scene, id)) set(*t, v);
        },
        to, duration);
}

// FloatTween for N numbers moved by one tween, so a colour or a position has a single handle. A
// missing component reads as all zeros.
template <class T, std::size_t N, class Get, class Set>
TweenHandle GroupTween(SceneObject& object, const std::array<float, N>& to, double duration,
                       Get get, Set set) {
    Scene* scene = &object.GetScene();
    const ObjectId id = object.Id();
    return scene->GetTweens().To<N>(
        id,
        [scene, id, get] {
            T* t = On<T>(*scene, id);
            return t ? get(*t) : std::array<float, N>{};
        },
        [scene, id, set](const std::array<float, N>& v) {
            if (T* t = On<T>(*scene, id)) set(*t, v);
        },
        to, duration);
}

}  // namespace

TweenHandle WidgetTweens::Fade(SceneObject& object, float to, double duration) {
    // Added before the tween is made; without a CanvasGroup its steps would find nothing to write
    // to and the fade would not show.
    if (!object.GetComponent<CanvasGroup>()) object.AddComponent<CanvasGroup>();
    return FloatTween<CanvasGroup>(
        object, to, duration, [](CanvasGroup& g) { return g.Alpha(); },
        [](CanvasGroup& g, float v) { g.SetAlpha(v); });
}

TweenHandle WidgetTweens::FadeGraphic(SceneObject& object, float to, double duration) {
    return FloatTween<Graphic>(
        object, to, duration, [](Graphic& g) { return g.Alpha(); },
        [](Graphic& g, float v) { g.SetAlpha(v); });
}

TweenHandle WidgetTweens::Color(SceneObject& object, ui::Color to, double duration) {
    return GroupTween<Graphic, 4>(
        object, {to.r, to.g, to.b, to.a}, duration,
        [](Graphic& g) {
            // Qualified because plain Color means the member function inside WidgetTweens.
            const ui::Color c = g.GetColor();
            return std::array<float, 4>{c.r, c.g, c.b, c.a};
        },
        [](Graphic& g, const std::array<float, 4>& v) {
            g.SetColor({v[0], v[1], v[2], v[3]});
        });
}

TweenHandle WidgetTweens::Fill(SceneObject& object, float to, double duration) {
    return FloatTween<Image>(
        object, to, duration, [](Image& i) { return i.FillAmount(); },
        [](Image& i, float v) { i.SetFillAmount(v); });
}

TweenHandle WidgetTweens::AnchorPos(SceneObject& object, Vec2 to, double duration) {
    return GroupTween<Widget, 2>(
        object, {to.x, to.y}, duration,
        [](Widget& w) {
            const Vec2 p = w.AnchoredPosition();
            return std::array<float, 2>{p.x, p.y};
        },
        [](Widget& w, const std::array<float, 2>& v) {
            w.SetAnchoredPosition({v[0], v[1]});
        });
}

TweenHandle WidgetTweens::AnchorPosAxis(SceneObject& object, int axis, float to, double duration) {
    // An axis other than 1 is taken as x.
    const bool y = axis == 1;
    return FloatTween<Widget>(
        object, to, duration,
        [y](Widget& w) { return y ? w.AnchoredPosition().y : w.AnchoredPosition().x; },
        [y](Widget& w, float v) {
            // Reads the position afresh and replaces one axis, so an x tween and a y tween can run
            // on the same widget without undoing each other.
            Vec2 p = w.AnchoredPosition();
            (y ? p.y : p.x) = v;
            w.SetAnchoredPosition(p);
        });
}

TweenHandle WidgetTweens::SizeDelta(SceneObject& object, Vec2 to, double duration) {
    return GroupTween<Widget, 2>(
        object, {to.x, to.y}, duration,
        [](Widget& w) {
            const Vec2 s = w.SizeDelta();
            return std::array<float, 2>{s.x, s.y};
        },
        [](Widget& w, const std::array<float, 2>& v) {
            w.SetSizeDelta({v[0], v[1]});
        });
}

// Matches by object id, so tweens of different values, such as a fade and a size change, stop
// together.
int WidgetTweens::Kill(SceneObject& object, bool complete) {
    return object.GetScene().GetTweens().KillByTarget(object.Id(), complete);
}

}  // namespace engine::ui
