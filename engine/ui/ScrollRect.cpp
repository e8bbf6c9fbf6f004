/*
 * Scrolls a content widget inside a viewport by measuring both rectangles in the viewport's space,
 * clamping there, and converting the resulting offset to the space the content is positioned in.
 * Measurements are not kept: Measure() runs afresh for each query or move, so a changed layout
 * counts from the next call. Drags and Clamp() go through ScrollBy(), which honours the axis
 * switches, while SetNormalizedPosition() does not consult them. Both paths end in MoveContent(),
 * which writes the position and raises onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine::ui {
namespace {

// Applies only the linear part of the matrix, since an offset must not pick up translation: at
// scale 2, (3, 0) becomes (6, 0) wherever the origin lies.
Vec2 Linear(const Affine2& m, Vec2 v) {
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

}  // namespace

// The content's and the viewport's rectangles in the viewport's own space.
struct ScrollRect::Span {
    bool valid = false;
    Rect content;
    Rect view;
    Affine2 viewToCanvas;
    Vec2 Room() const {
        return {std::max(0.0f, content.width - view.width),
                std::max(0.0f, content.height - view.height)};
    }
};

SceneObject* ScrollRect::Content() const {
    return content_.Resolve(Object());
}

void ScrollRect::SetContent(const SceneObject* object) {
    content_.Set(object);
}

// A viewport reference that does not resolve falls back to the own object, so the result is never
// null.
SceneObject* ScrollRect::Viewport() const {
    if (!viewport_.Empty())
        if (SceneObject* v = viewport_.Resolve(Object())) return v;
    return &Object();
}

void ScrollRect::SetViewport(const SceneObject* object) {
    viewport_.Set(object);
}

ScrollRect::Span ScrollRect::Measure() const {
    Span s;
    const SceneObject* c = Content();
    const SceneObject* v = Viewport();
    const Widget* cw = c ? Widget::Of(*c) : nullptr;
    const Widget* vw = v ? Widget::Of(*v) : nullptr;
    if (!cw || !vw) return s;
    const geometry::Node cn = geometry::NodeOf(*cw);
    const geometry::Node vn = geometry::NodeOf(*vw);
    // A viewport scaled to zero has no inverse; the span stays invalid and callers leave the
    // content where it is.
    if (!vn.toCanvas.Invertible()) return s;
    s.content = (vn.toCanvas.Inverse() * cn.toCanvas).Bounds(cn.local);
    s.view = vn.local;
    s.viewToCanvas = vn.toCanvas;
    s.valid = true;
    return s;
}

Vec2 ScrollRect::ScrollableSize() const {
    const Span s = Measure();
    return s.valid ? s.Room() : Vec2{};
}

// With a view at y 0, 100 high, and content 300 high, the room is 200: content.y at -200 puts the
// tops level and gives 1, -50 gives 0.25. An axis without room reports its start.
Vec2 ScrollRect::NormalizedPosition() const {
    const Span s = Measure();
    if (!s.valid) return {0.0f, 1.0f};
    const Vec2 room = s.Room();
    const float x = room.x > 0.0f ? (s.view.x - s.content.x) / room.x : 0.0f;
    const float y = room.y > 0.0f ? (s.view.y - s.content.y) / room.y : 1.0f;
    return {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    const Span s = Measure();
    if (!s.valid) return;
    const Vec2 room = s.Room();
    Vec2 offset{};
    if (room.x > 0.0f) offset.x = (s.view.x - std::clamp(p.x, 0.0f, 1.0f) * room.x) - s.content.x;
    if (room.y > 0.0f) offset.y = (s.view.y - std::clamp(p.y, 0.0f, 1.0f) * room.y) - s.content.y;
    MoveContent(offset);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::ScrollBy(Vec2 delta) {
    const Span s = Measure();
    if (!s.valid) return;
    const Vec2 room = s.Room();
    Vec2 offset{};
    // Content smaller than the window sits at its start: the left edge, the top edge.
    if (horizontal_) {
        // The content's left edge may lie between view.x - room.x, where the right edges meet, and
        // view.x, where the left edges meet.
        const float want = room.x > 0.0f
                               ? std::clamp(s.content.x + delta.x, s.view.x - room.x, s.view.x)
                               : s.view.x;
        offset.x = want - s.content.x;
    }
    if (vertical_) {
        const float top = s.view.y + s.view.height;
        // Short content hangs from the top: 40 high in a view spanning 0 to 100, it goes to y 60.
        const float want = room.y > 0.0f
                               ? std::clamp(s.content.y + delta.y, s.view.y - room.y, s.view.y)
                               : top - s.content.height;
        offset.y = want - s.content.y;
    }
    MoveContent(offset);
}

// A zero delta still applies the limits, but only on the enabled axes.
void ScrollRect::Clamp() {
    ScrollBy({});
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    (void)e;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    const Span s = Measure();
    if (!s.valid || !s.viewToCanvas.Invertible()) return;
    ScrollBy(Linear(s.viewToCanvas.Inverse(), e.delta));
}

void ScrollRect::MoveContent(Vec2 offset) {
    // No offset means no event, so listeners hear only of moves.
    if (offset.x == 0.0f && offset.y == 0.0f) return;
    SceneObject* c = Content();
    Widget* cw = c ? Widget::Of(*c) : nullptr;
    const SceneObject* v = Viewport();
    const Widget* vw = v ? Widget::Of(*v) : nullptr;
    if (!cw || !vw) return;
    // From the viewport's space to the space the content's position is written in.
    Vec2 move = Linear(vw->LocalToCanvas(), offset);
    if (const Widget* parent = cw->ParentWidget()) {
        const Affine2 p = parent->LocalToCanvas();
        if (!p.Invertible()) return;
        // The anchored position is changed in the parent's space; without a parent widget the
        // canvas-space move is used as it is.
        move = Linear(p.Inverse(), move);
    }
    cw->SetAnchoredPosition(cw->AnchoredPosition() + move);
    // Measured again after the write, so listeners get the position reached rather than the one
    // requested.
    onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::Configure(const TemplateSettings& s) {
    if (s.Has("content")) content_.SetPath(s.GetString("content"));
    if (s.Has("viewport")) viewport_.SetPath(s.GetString("viewport"));
    horizontal_ = s.GetBool("horizontal", horizontal_);
    vertical_ = s.GetBool("vertical", vertical_);
}

}  // namespace engine::ui
