#pragma once
// A node of the UI: the rectangle part of a scene object under a canvas. Widgets are scene
// objects (name, active flag, ordered children, components) so that panels, pooled rows and
// markers are ordinary components with routines and lifecycles, tweens and timers bind to their
// ObjectId and die with them, and the scene's deferred destruction keeps a widget's memory alive
// until the end of the frame it was destroyed in. What a widget shows or does comes from the
// other components on its object (Image, Text, Button, …).
//
// Layout follows anchors: anchorMin/anchorMax are fractions of the parent's rectangle; the
// widget's pivot (a fraction of its own rectangle) sits at the anchor reference point (the pivot
// fraction of the anchor rectangle) plus the anchored position; its size is the anchor
// rectangle's size plus the size delta (with equal anchors: the size delta itself). The local
// scale and the rotation (degrees, counter-clockwise) act around the pivot and on the children.
// A child of a LayoutGroup is placed by the group instead (see LayoutGroup.h).
//
// The anchored position is the object's local position (x, y), the scale its local scale and the
// rotation its local z angle, so transform tweens move and scale widgets. Reparent widgets with
// Widget::SetParent, which keeps their place on the canvas; SceneObject::SetParent's
// world-position rule knows nothing of anchors.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/input/PointerState.h"
#include "engine/ui/Geometry.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class Canvas;

class Widget : public Component {
  public:
    Widget();

    // The widget of a scene object; nullptr when the object is not part of the UI.
    static Widget* Of(const SceneObject& object);
    // Puts a widget on an object that has none (returns the existing one otherwise).
    static Widget& Ensure(SceneObject& object);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    Vec2 Pivot() const { return pivot_; }
    void SetPivot(Vec2 v) { pivot_ = v; }
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    Vec2 LocalScale() const;
    void SetLocalScale(Vec2 s);
    // Degrees, counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);
    // Fills the parent: anchors 0..1, no size delta, no offset.
    void SetStretch();
    // Placed by the parent's layout group unless this is set.
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }

    // Its rectangle in its own space: the pivot at the origin, before scale and rotation.
    Rect LocalRect() const;
    // Width and height of that rectangle.
    Vec2 Size() const { return LocalRect().Size(); }
    // Own space to canvas space (reference units), through every ancestor widget.
    Affine2 LocalToCanvas() const;
    // Bounding box of the widget on the canvas, in reference units / in screen pixels.
    Rect CanvasRect() const;
    Rect ScreenRect() const;
    // The middle of its rectangle on the canvas / on the screen (where a tap on it lands).
    Vec2 CanvasCenter() const;
    input::ScreenPoint ScreenCenter() const;
    // Inside the rectangle itself (rotation and scale respected, masks and activity not).
    bool ContainsCanvasPoint(Vec2 p) const;

    // Active in the hierarchy, not destroyed, and neither it nor an ancestor is scaled to zero
    // on either axis.
    bool IsVisible() const;
    // The canvas at the root of its tree, or nullptr.
    Canvas* GetCanvas() const;
    // The widget of the parent object, or nullptr.
    Widget* ParentWidget() const;

    // Moves it under `parent` (a root when nullptr) at `siblingIndex` (-1: last). With
    // keepCanvasPosition its pivot stays where it is on the canvas; otherwise the anchored
    // position is kept.
    void SetParent(Widget* parent, bool keepCanvasPosition = true, int siblingIndex = -1);

    // The main kind of the object for dumps: Button, Toggle, Slider, ScrollRect, Text, Image,
    // Mask, CanvasGroup, LayoutGroup, ToggleGroup, or Rect for a bare rectangle.
    std::string_view KindName() const;

  private:
    friend class Canvas;
    friend class LayoutGroup;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    bool ignoreLayout_ = false;
};

}  // namespace engine::ui
