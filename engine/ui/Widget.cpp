/*
 * Computes where UI rectangles lie and converts between a widget's own space, its canvas and the
 * screen. NodeOf climbs to the canvas or the topmost linked widget, then works down, since a
 * child's place depends on its parent's rectangle. Each step takes the slot given by an enabled
 * layout group, or else the anchors. The geometry queries on Widget recompute this on each call,
 * so they follow changes at once but cost a walk up the tree. Position, scale and rotation live in
 * the object's transform; anchors, pivot and size delta live in the widget.
 */
#include "engine/ui/Widget.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine::ui {
namespace geometry {
namespace {

const LayoutGroup* EnabledLayout(const Widget& w) {
    const LayoutGroup* g = w.Object().GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

// Anchor span size plus size delta, with fitted axes replaced.
Vec2 OwnSize(const Widget& w, Vec2 span) {
    // Fitting replaces just the chosen axis: an anchor span 100 wide with a delta of -20 gives 80,
    // unless FitWidth puts the preferred width there.
    Vec2 size = span + w.SizeDelta();
    if (const LayoutGroup* g = EnabledLayout(w); g && (g->FitWidth() || g->FitHeight())) {
        const Vec2 need = g->PreferredSize();
        if (g->FitWidth()) size.x = need.x;
        if (g->FitHeight()) size.y = need.y;
    }
    return size;
}

// The pivot is the origin, so a 100 x 40 rectangle with pivot (0.5, 0.5) starts at (-50, -20).
Rect PivotRect(const Widget& w, Vec2 size) {
    return {-w.Pivot().x * size.x, -w.Pivot().y * size.y, size.x, size.y};
}

Affine2 Place(const Widget& w, Vec2 pivotPos) {
    return Affine2::TRS(pivotPos, w.Rotation(), w.LocalScale());
}

}  // namespace

Slots SlotsOf(const Widget& parent, const Rect& parentLocal) {
    const LayoutGroup* g = EnabledLayout(parent);
    return g ? g->Slots(parentLocal) : Slots{};
}

Node RootNode(const Widget& w) {
    if (const Canvas* c = w.Object().GetComponent<Canvas>()) {
        // A canvas is laid out from (0, 0) to its size; the pivot, scale and position of its own
        // widget are not used.
        const Vec2 size = c->Size();
        return {Affine2::Identity(), {0.0f, 0.0f, size.x, size.y}};
    }
    // There is no parent rectangle to use here, so the anchor span is zero and the size comes from
    // the delta or the fitted size.
    const Vec2 size = OwnSize(w, {});
    return {Place(w, w.AnchoredPosition()), PivotRect(w, size)};
}

Node ChildNode(const Node& parent, const Slots& slots, const Widget& child) {
    for (const auto& [placed, slot] : slots)
        if (placed == &child) {
            // The slot fixes place and size, so anchors, anchored position and size delta have no
            // effect; rotation and scale still do. A slot at (10, 20) sized 100 x 40 with a
            // centred pivot puts the pivot at (60, 40).
            const Vec2 pivotPos = slot.Min() + child.Pivot().Scaled(slot.Size());
            return {parent.toCanvas * Place(child, pivotPos), PivotRect(child, slot.Size())};
        }
    const Rect& p = parent.local;
    const Vec2 lo = p.Min() + child.AnchorMin().Scaled(p.Size());
    const Vec2 hi = p.Min() + child.AnchorMax().Scaled(p.Size());
    const Vec2 span = hi - lo;
    // Along one axis, a parent running from -100 to 100 with anchors 0.25 and 0.75 gives lo -50
    // and hi 50; a pivot of 0.5 and an offset of 10 put the pivot at 10.
    const Vec2 pivotPos = lo + span.Scaled(child.Pivot()) + child.AnchoredPosition();
    return {parent.toCanvas * Place(child, pivotPos), PivotRect(child, OwnSize(child, span))};
}

Node NodeOf(const Widget& w) {
    std::vector<const Widget*> chain{&w};
    while (!chain.back()->Object().GetComponent<Canvas>()) {
        const Widget* up = chain.back()->ParentWidget();
        if (!up) break;
        chain.push_back(up);
    }
    Node node = RootNode(*chain.back());
    // Starts just below the root and ends at w itself; a chain of one widget skips the loop.
    for (std::size_t i = chain.size() - 1; i-- > 0;)
        node = ChildNode(node, SlotsOf(*chain[i + 1], node.local), *chain[i]);
    return node;
}

Vec2 LayoutSize(const Widget& w) {
    return OwnSize(w, {});
}

}  // namespace geometry

Widget::Widget() = default;

Widget* Widget::Of(const SceneObject& object) {
    return object.GetComponent<Widget>();
}

Widget& Widget::Ensure(SceneObject& object) {
    if (Widget* w = Of(object)) return *w;
    return *object.AddComponent<Widget>();
}

Vec2 Widget::AnchoredPosition() const {
    const Vec3 p = GetTransform().LocalPosition();
    return {p.x, p.y};
}

void Widget::SetAnchoredPosition(Vec2 v) {
    const Vec3 p = GetTransform().LocalPosition();
    // The depth plays no part in the layout and is carried over unchanged.
    GetTransform().SetLocalPosition({v.x, v.y, p.z});
}

Vec2 Widget::LocalScale() const {
    const Vec3 s = GetTransform().LocalScale();
    return {s.x, s.y};
}

void Widget::SetLocalScale(Vec2 s) {
    const Vec3 old = GetTransform().LocalScale();
    GetTransform().SetLocalScale({s.x, s.y, old.z});
}

float Widget::Rotation() const {
    return GetTransform().LocalEuler().z;
}

void Widget::SetRotation(float degrees) {
    Vec3 e = GetTransform().LocalEuler();
    e.z = degrees;
    GetTransform().SetLocalEuler(e);
}

void Widget::SetStretch() {
    anchorMin_ = {0.0f, 0.0f};
    anchorMax_ = {1.0f, 1.0f};
    sizeDelta_ = {0.0f, 0.0f};
    SetAnchoredPosition({0.0f, 0.0f});
}

Rect Widget::LocalRect() const {
    return geometry::NodeOf(*this).local;
}

Affine2 Widget::LocalToCanvas() const {
    return geometry::NodeOf(*this).toCanvas;
}

Rect Widget::CanvasRect() const {
    const geometry::Node n = geometry::NodeOf(*this);
    return n.toCanvas.Bounds(n.local);
}

Rect Widget::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* c = GetCanvas();
    const float s = c ? c->ScaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vec2 Widget::CanvasCenter() const {
    const geometry::Node n = geometry::NodeOf(*this);
    return n.toCanvas.Apply(n.local.Center());
}

input::ScreenPoint Widget::ScreenCenter() const {
    const Vec2 c = CanvasCenter();
    const Canvas* canvas = GetCanvas();
    return canvas ? canvas->CanvasToScreen(c) : input::ScreenPoint{c.x, c.y};
}

bool Widget::ContainsCanvasPoint(Vec2 p) const {
    const geometry::Node n = geometry::NodeOf(*this);
    // A scale of zero has no inverse, so such a widget contains no point.
    if (!n.toCanvas.Invertible()) return false;
    return n.local.Contains(n.toCanvas.Inverse().Apply(p));
}

bool Widget::IsVisible() const {
    const SceneObject& self = Object();
    if (self.IsDestroyed() || !self.ActiveInHierarchy()) return false;
    for (const SceneObject* o = &self; o; o = o->Parent()) {
        const Vec3 s = o->GetTransform().LocalScale();
        if (s.x == 0.0f || s.y == 0.0f) return false;
    }
    return true;
}

Canvas* Widget::GetCanvas() const {
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Widget* Widget::ParentWidget() const {
    const SceneObject* p = Object().Parent();
    return p ? Of(*p) : nullptr;
}

void Widget::SetParent(Widget* parent, bool keepCanvasPosition, int siblingIndex) {
    // The pivot is the local origin. Its canvas position must be read before the move, while the
    // old ancestors still apply.
    const Vec2 pivotOnCanvas = LocalToCanvas().Apply({0.0f, 0.0f});
    SceneObject& self = Object();
    self.SetParent(parent ? &parent->Object() : nullptr, false);
    if (self.Parent() != (parent ? &parent->Object() : nullptr)) return;  // refused
    if (siblingIndex >= 0) self.SetSiblingIndex(siblingIndex);
    if (!keepCanvasPosition) return;
    geometry::Node p =
        parent ? geometry::NodeOf(*parent) : geometry::Node{Affine2::Identity(), Rect{}};
    if (!p.toCanvas.Invertible()) return;
    const Vec2 inParent = p.toCanvas.Inverse().Apply(pivotOnCanvas);
    const Rect& r = p.local;
    const Vec2 lo = r.Min() + anchorMin_.Scaled(r.Size());
    const Vec2 hi = r.Min() + anchorMax_.Scaled(r.Size());
    // Solves ChildNode's anchor formula for the offset: if the anchor reference point is at 100
    // and the pivot must be at 130, the anchored position is 30.
    SetAnchoredPosition(inParent - (lo + (hi - lo).Scaled(pivot_)));
}

std::string_view Widget::KindName() const {
    // The first match wins, so the order matters: a button that also has an Image reports Button.
    const SceneObject& o = Object();
    if (o.GetComponent<Button>()) return "Button";
    if (o.GetComponent<Toggle>()) return "Toggle";
    if (o.GetComponent<Slider>()) return "Slider";
    if (o.GetComponent<ScrollRect>()) return "ScrollRect";
    if (o.GetComponent<Text>()) return "Text";
    if (o.GetComponent<Image>()) return "Image";
    if (o.GetComponent<Mask>()) return "Mask";
    if (o.GetComponent<CanvasGroup>()) return "CanvasGroup";
    if (o.GetComponent<LayoutGroup>()) return "LayoutGroup";
    if (o.GetComponent<ToggleGroup>()) return "ToggleGroup";
    return "Rect";
}

}  // namespace engine::ui
