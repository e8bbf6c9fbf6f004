#pragma once
// A scroll list: a content widget moved inside a viewport by drags (or by code), kept so that
// the content never leaves a gap at either end (no elastic overshoot). The normalized position
// is 0 at the left/bottom end and 1 at the right/top end on each axis, as designers read it: a
// vertical list opens at 1, its top.
#include "engine/core/Component.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/WidgetEvent.h"
#include "engine/ui/WidgetRef.h"

namespace engine::ui {

class ScrollRect : public Component, public DragHandler {
  public:
    ScrollRect() = default;

    // Runs with the normalized position after every move.
    WidgetEvent<Vec2> onValueChanged;

    SceneObject* Content() const;
    void SetContent(const SceneObject* object);
    // The visible window: the one named, else its own object.
    SceneObject* Viewport() const;
    void SetViewport(const SceneObject* object);
    bool Horizontal() const { return horizontal_; }
    bool Vertical() const { return vertical_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    void SetVertical(bool on) { vertical_ = on; }

    // How far the content can move on each axis (canvas units; 0 when it fits the viewport).
    Vec2 ScrollableSize() const;
    Vec2 NormalizedPosition() const;
    // Each axis clamped to [0, 1]; an axis with nothing to scroll stays at its start.
    void SetNormalizedPosition(Vec2 p);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    // Moves the content by `delta` canvas units on the enabled axes, clamped at the ends.
    void ScrollBy(Vec2 delta);
    // Brings the content back inside its limits (after rows were added or removed).
    void Clamp();

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    // Template members: content, viewport (paths), horizontal, vertical.
    void Configure(const TemplateSettings& s) override;

  private:
    struct Span;
    Span Measure() const;
    void MoveContent(Vec2 offset);

    WidgetRef content_;
    WidgetRef viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
};

}  // namespace engine::ui
