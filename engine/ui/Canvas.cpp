/*
 * Sizes the canvas against a reference resolution, finds the widget under a screen point, and
 * turns raw pointer input into enter, exit, down, up, click and drag calls. Raycasting and draw
 * order share one tree walk, so the graphic visited last is both drawn on top and hit first. A hit
 * climbs to the nearest ancestor with a pointer handler, and that receiver is remembered by id
 * from press to release, since callbacks may destroy objects in between. Scripted taps check their
 * target first, then go through the same press and release path as real input.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine::ui {
namespace {

// A mask seen from canvas space: a canvas point mapped through toLocal must fall inside rect to
// show through. Testing in the mask's own space keeps this right for rotated or scaled masks.
struct Clip {
    Affine2 toLocal;
    Rect rect;
};

// T may be an interface that is not itself a component, hence the dynamic_cast. The result is a
// snapshot, so a component added by a callback is not called in the round already running.
template <class T>
std::vector<T*> LiveOf(const SceneObject& o) {
    std::vector<T*> out;
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (!c || c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    return out;
}

// Each handler of `o` that is still alive when its turn comes.
template <class Fn>
void Dispatch(SceneObject* o, Fn&& call) {
    // Hidden widgets (a hidden panel's) get nothing, not even the end of their press.
    if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) return;
    for (PointerHandler* h : LiveOf<PointerHandler>(*o)) {
        // Checked again because an earlier handler in this same loop may have destroyed a later
        // one.
        if (auto* c = dynamic_cast<Component*>(h); c && c->IsDestroyed()) continue;
        call(*h);
    }
}

// Pre-order over the visible widgets below `obj` (itself included), with their geometry, the
// masks above them and whether raycasts may hit them.
template <class Fn>
void Walk(const SceneObject& obj, const geometry::Node& node, std::vector<Clip>& clips, bool blocks,
          Fn& visit) {
    // A widget scaled to zero has no inverse transform, which hit testing and clipping both need,
    // so its whole subtree is skipped like an inactive one.
    if (obj.IsDestroyed() || !obj.ActiveInHierarchy() || !node.toCanvas.Invertible()) return;
    // A group can only narrow what its parents allow, unless it ignores them. Under a non-blocking
    // parent, a blocking group still ends up false; with IgnoreParentGroups it becomes true again
    // for its subtree.
    if (const CanvasGroup* g = obj.GetComponent<CanvasGroup>(); g && g->Enabled())
        blocks = g->IgnoreParentGroups() ? g->BlocksRaycasts() : blocks && g->BlocksRaycasts();
    visit(obj, node, clips, blocks);
    const Widget* w = Widget::Of(obj);
    if (!w) return;
    const Mask* m = obj.GetComponent<Mask>();
    const bool clipping = m && m->Enabled();
    // Pushed after the visit, so a mask clips its descendants but not the graphic on its own
    // object. The matching pop keeps it from reaching the siblings that follow.
    if (clipping) clips.push_back({node.toCanvas.Inverse(), node.local});
    const geometry::Slots slots = geometry::SlotsOf(*w, node.local);
    for (const SceneObject* child : obj.Children()) {
        const Widget* cw = Widget::Of(*child);
        if (!cw) continue;
        Walk(*child, geometry::ChildNode(node, slots, *cw), clips, blocks, visit);
    }
    if (clipping) clips.pop_back();
}

// The far edges are excluded: on a screen 100 wide, x = 99.5 is on it and x = 100 is not.
bool OnScreen(input::ScreenPoint p, Vec2 screen) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < screen.x && p.y < screen.y;
}

}  // namespace

Canvas* Canvas::Create(Scene& scene, CanvasSettings settings, std::string rootName) {
    SceneObject* root = scene.CreateObject(std::move(rootName));
    Widget& rootWidget = Widget::Ensure(*root);
    // Anchors and pivot at zero put the canvas origin in the screen's corner, which lets the
    // screen and canvas conversions be a plain scale with no offset.
    rootWidget.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rootWidget.SetPivot({0.0f, 0.0f});
    Canvas* canvas = root->AddComponent<Canvas>();
    std::vector<CanvasLevel> levels;
    // The first level with a given id wins and later duplicates are dropped, so ids 2, 0, 2 become
    // 0, 2 after the sort. Level objects are then created in id order, which puts higher ids later
    // in the walk and therefore on top.
    for (CanvasLevel& l : settings.levels)
        if (std::none_of(levels.begin(), levels.end(),
                         [&](const CanvasLevel& k) { return k.id == l.id; }))
            levels.push_back(std::move(l));
    std::stable_sort(levels.begin(), levels.end(),
                     [](const CanvasLevel& a, const CanvasLevel& b) { return a.id < b.id; });
    settings.levels = std::move(levels);
    canvas->settings_ = std::move(settings);
    canvas->SetScreenSize(canvas->settings_.screenSize);
    for (const CanvasLevel& l : canvas->settings_.levels) {
        SceneObject* level = scene.CreateObject(l.name, root);
        Widget::Ensure(*level).SetStretch();
        // levelObjects_ runs parallel to settings_.levels; LevelObject and LevelOf rely on the
        // same index meaning the same level in both.
        canvas->levelObjects_.push_back(level->Id());
    }
    return canvas;
}

Canvas::Canvas() = default;

bool Canvas::HasLevel(int id) const {
    return std::any_of(settings_.levels.begin(), settings_.levels.end(),
                       [id](const CanvasLevel& l) { return l.id == id; });
}

SceneObject* Canvas::LevelObject(int id) const {
    for (std::size_t i = 0; i < settings_.levels.size(); ++i)
        if (settings_.levels[i].id == id) {
            SceneObject* o = GetScene().FindObject(levelObjects_[i]);
            return o && !o->IsDestroyed() ? o : nullptr;
        }
    return nullptr;
}

// Climbs to the ancestor that is a direct child of the canvas and looks that up among the levels.
// The canvas object itself, objects outside it and direct children that are not levels give
// nullopt.
std::optional<int> Canvas::LevelOf(const SceneObject& object) const {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o->Parent() != &Object()) continue;
        for (std::size_t i = 0; i < levelObjects_.size(); ++i)
            if (levelObjects_[i] == o->Id()) return settings_.levels[i].id;
        return std::nullopt;
    }
    return std::nullopt;
}

void Canvas::SetScreenSize(Vec2 pixels) {
    // At least one pixel each way, because the size goes into a logarithm and, through the scale,
    // into divisions.
    settings_.screenSize = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
    UpdateScale();
}

// Also switches the scale mode, since the match value has no effect under FitReference.
void Canvas::SetMatch(float match) {
    settings_.match = match;
    settings_.scaleMode = CanvasScale::MatchWidthOrHeight;
    UpdateScale();
}

void Canvas::SetScaleMode(CanvasScale mode) {
    settings_.scaleMode = mode;
    UpdateScale();
}

// Blends the width and height ratios as logarithms, so doubling one and halving the other cancel
// out. With a 1000x1000 reference and a 2000x500 screen, lw is 1 and lh is -1: match 0.5 gives
// scale 1, while FitReference takes the smaller and gives 0.5.
void Canvas::UpdateScale() {
    // Tested before the clamp, which would let NaN through.
    if (std::isnan(settings_.match)) settings_.match = 0.5f;
    settings_.match = std::clamp(settings_.match, 0.0f, 1.0f);
    const Vec2 ref{std::max(settings_.referenceSize.x, 1.0f),
                   std::max(settings_.referenceSize.y, 1.0f)};
    const float lw = std::log2(settings_.screenSize.x / ref.x);
    const float lh = std::log2(settings_.screenSize.y / ref.y);
    if (settings_.scaleMode == CanvasScale::FitReference)
        scale_ = std::exp2(std::min(lw, lh));
    else
        scale_ = std::exp2(lw + (lh - lw) * settings_.match);
}

void Canvas::SetSafeInsets(ScreenInsets p) {
    auto clean = [](float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; };
    insets_ = {clean(p.left), clean(p.top), clean(p.right), clean(p.bottom)};
}

// Insets are in screen pixels, the result in canvas units. Insets that overlap still leave one
// pixel: on a width of 100 with left 60 and right 70, x0 is 60 and x1 is raised from 30 to 61.
Rect Canvas::SafeRect() const {
    const Vec2 screen = settings_.screenSize;
    const float x0 = std::min(insets_.left, screen.x - 1.0f);
    const float y0 = std::min(insets_.bottom, screen.y - 1.0f);
    const float x1 = std::max(screen.x - insets_.right, x0 + 1.0f);
    const float y1 = std::max(screen.y - insets_.top, y0 + 1.0f);
    return {x0 / scale_, y0 / scale_, (x1 - x0) / scale_, (y1 - y0) / scale_};
}

Vec2 Canvas::Size() const {
    return settings_.screenSize / scale_;
}

Vec2 Canvas::ScreenToCanvas(input::ScreenPoint p) const {
    return {p.x / scale_, p.y / scale_};
}

input::ScreenPoint Canvas::CanvasToScreen(Vec2 p) const {
    return {p.x * scale_, p.y * scale_};
}

SceneObject* Canvas::Raycast(input::ScreenPoint screen) const {
    const Widget* root = Widget::Of(Object());
    if (!root) return nullptr;
    const Vec2 p = ScreenToCanvas(screen);
    SceneObject* hit = nullptr;
    std::vector<Clip> clips;
    auto visit = [&](const SceneObject& o, const geometry::Node& node,
                     const std::vector<Clip>& masks, bool blocks) {
        if (!blocks) return;
        const Graphic* g = o.GetComponent<Graphic>();
        if (!g || !g->Enabled() || !g->RaycastTarget()) return;
        // Brings the canvas point into the widget's local space; Walk has already skipped
        // transforms without an inverse.
        if (!node.local.Contains(node.toCanvas.Inverse().Apply(p))) return;
        for (const Clip& c : masks)
            if (!c.rect.Contains(c.toLocal.Apply(p))) return;
        hit = const_cast<SceneObject*>(&o);  // later in draw order is on top
    };
    Walk(Object(), geometry::RootNode(*root), clips, true, visit);
    return hit;
}

// Does not ask whether the handler accepts input. A disabled control therefore still absorbs a
// press instead of letting it fall through to a parent.
SceneObject* Canvas::ReceiverOf(SceneObject* hit) {
    for (SceneObject* o = hit; o; o = o->Parent())
        if (!o->IsDestroyed() && !LiveOf<PointerHandler>(*o).empty()) return o;
    return nullptr;
}

bool Canvas::Accepts(const SceneObject& receiver) {
    if (receiver.IsDestroyed() || !receiver.ActiveInHierarchy()) return false;
    if (!CanvasGroup::InteractableAt(receiver)) return false;
    const auto handlers = LiveOf<PointerHandler>(receiver);
    // One accepting handler is enough, and Dispatch then calls every live handler on the object.
    return std::any_of(handlers.begin(), handlers.end(),
                       [](const PointerHandler* h) { return h->AcceptsPointer(); });
}

// Input arriving between frames is stamped with the next frame number. With the count at 41 it
// gets 42, so the "this frame" queries report it while frame 42 runs.
std::uint64_t Canvas::EventFrame() const {
    const Scene& scene = GetScene();
    return scene.GetClock().FrameCount() + (scene.InFrame() ? 0 : 1);
}

bool Canvas::PointerPressedThisFrame() const {
    return pointer_.PressedInFrame(GetScene().GetClock().FrameCount());
}

bool Canvas::PointerReleasedThisFrame() const {
    return pointer_.ReleasedInFrame(GetScene().GetClock().FrameCount());
}

SceneObject* Canvas::PressedReceiver() const {
    SceneObject* o = pressed_.Valid() ? GetScene().FindObject(pressed_) : nullptr;
    return o && !o->IsDestroyed() ? o : nullptr;
}

PointerEvent Canvas::MakeEvent(input::ScreenPoint p, SceneObject* hit) {
    PointerEvent e;
    e.position = p;
    e.pressPosition = pointer_.PressPosition();
    // Measured from lastPosition_, so the order in the callers matters: PointerDown updates it
    // first and gets a zero delta, PointerMove updates it afterwards and gets the step.
    e.delta = {(p.x - lastPosition_.x) / scale_, (p.y - lastPosition_.y) / scale_};
    e.hit = hit;
    return e;
}

void Canvas::UpdateHover(const PointerEvent& e, SceneObject* receiver) {
    SceneObject* old = hovered_.Valid() ? GetScene().FindObject(hovered_) : nullptr;
    if (old && old->IsDestroyed()) old = nullptr;
    if (old == receiver) return;
    // Stored before the callbacks, so a handler that causes another hover update compares against
    // the new receiver.
    hovered_ = receiver ? receiver->Id() : ObjectId{};
    Dispatch(old, [&](PointerHandler& h) { h.OnPointerExit(e); });
    Dispatch(receiver, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

bool Canvas::PointerDown(input::ScreenPoint p) {
    if (pointer_.IsDown()) PointerUp(pointer_.Position());  // a lost release: end that press
    SceneObject* hit = Raycast(p);
    lastPosition_ = p;
    pointer_.Press(p, EventFrame());
    pressOnUI_ = hit != nullptr;
    lastPressOnUI_ = pressOnUI_;
    dragging_ = false;
    dragTarget_ = {};
    pressHit_ = hit ? hit->Id() : ObjectId{};
    pressed_ = {};
    const PointerEvent e = MakeEvent(p, hit);
    SceneObject* receiver = ReceiverOf(hit);
    UpdateHover(e, receiver);
    // Checked after the hover callbacks, which may have changed the receiver's state. If it
    // refuses, pressed_ stays empty and the release sends neither up nor click, though the press
    // still counts as on the UI.
    if (receiver && Accepts(*receiver)) {
        pressed_ = receiver->Id();
        Dispatch(receiver, [&](PointerHandler& h) { h.OnPointerDown(e); });
    }
    return pressOnUI_;
}

bool Canvas::PointerMove(input::ScreenPoint p) {
    SceneObject* hit = Raycast(p);
    PointerEvent e = MakeEvent(p, hit);
    lastPosition_ = p;
    pointer_.Move(p);
    UpdateHover(e, ReceiverOf(hit));
    if (!pointer_.IsDown()) return hit != nullptr;
    if (!dragging_ && pressOnUI_) {
        const input::ScreenPoint from = pointer_.PressPosition();
        const float moved = Vec2{p.x - from.x, p.y - from.y}.Length();
        // The threshold is in screen pixels, not canvas units. The drag goes to the nearest drag
        // handler at or above the pressed widget, which may be a different object from the pressed
        // receiver. If none exists, dragging_ stays false and the release can still click, however
        // far the pointer moved.
        if (moved >= settings_.dragThreshold) {
            SceneObject* start = pressHit_.Valid() ? GetScene().FindObject(pressHit_) : nullptr;
            for (SceneObject* o = start; o && !dragging_; o = o->Parent()) {
                if (o->IsDestroyed() || LiveOf<DragHandler>(*o).empty()) continue;
                dragging_ = true;
                dragTarget_ = o->Id();
            }
            if (dragging_) {
                // The first drag step carries the whole way from the press.
                e.delta = {(p.x - from.x) / scale_, (p.y - from.y) / scale_};
                for (DragHandler* d : LiveOf<DragHandler>(*GetScene().FindObject(dragTarget_)))
                    d->OnBeginDrag(e);
            }
        }
    }
    // The move that starts a drag comes through here too, so its handlers get OnBeginDrag and then
    // OnDrag with the same event.
    if (dragging_)
        if (SceneObject* t = GetScene().FindObject(dragTarget_); t && !t->IsDestroyed())
            for (DragHandler* d : LiveOf<DragHandler>(*t)) d->OnDrag(e);
    return pressOnUI_;
}

bool Canvas::PointerUp(input::ScreenPoint p) {
    if (!pointer_.IsDown()) return false;
    // Plays the last stretch as a move, so it can still start a drag and rule out a click. The
    // release event then has a zero delta.
    if (p != lastPosition_) PointerMove(p);
    SceneObject* hit = Raycast(p);
    const PointerEvent e = MakeEvent(p, hit);
    pointer_.Release(p, EventFrame());
    SceneObject* pressed = PressedReceiver();
    // Press state is copied out and cleared before any callback, so a handler that starts a new
    // press does not have it wiped afterwards.
    const bool dragged = dragging_;
    const ObjectId dragTarget = dragTarget_;
    const bool took = pressOnUI_;
    pressed_ = {};
    dragging_ = false;
    dragTarget_ = {};
    pressHit_ = {};
    pressOnUI_ = false;
    if (pressed) {
        // Decided before OnPointerUp runs, so that handler cannot redirect the click. Receivers
        // are compared, not hits: pressing a control's label and releasing on its background still
        // clicks.
        const bool click = !dragged && ReceiverOf(hit) == pressed;
        Dispatch(pressed, [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (click) Dispatch(pressed, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    if (dragged)
        if (SceneObject* t = GetScene().FindObject(dragTarget); t && !t->IsDestroyed())
            for (DragHandler* d : LiveOf<DragHandler>(*t)) d->OnEndDrag(e);
    // With no hover left, the next press on the same widget sends a fresh enter.
    if (settings_.exitOnRelease) UpdateHover(e, nullptr);
    return took;
}

// An empty error means the target can be pressed. The point is the centre of the named widget,
// even when an ancestor is the one that receives the tap.
TapResult Canvas::CheckTarget(SceneObject& widget) const {
    TapResult r;
    const Widget* w = Widget::Of(widget);
    if (!w) {
        r.error = fmt::format("\"{}\" is not a widget", widget.Name());
        return r;
    }
    if (w->GetCanvas() != this) {
        r.error = fmt::format("\"{}\" is not on this canvas", widget.Name());
        return r;
    }
    if (!w->IsVisible()) {
        r.error = fmt::format("\"{}\" is not visible ({})", widget.Name(),
                              widget.ActiveInHierarchy() ? "scaled to zero" : "inactive");
        return r;
    }
    SceneObject* intended = ReceiverOf(&widget);
    if (!intended) {
        r.error = fmt::format("\"{}\" takes no taps", widget.Name());
        return r;
    }
    if (!Accepts(*intended)) {
        r.error = fmt::format("\"{}\" is not interactable", widget.Name());
        return r;
    }
    r.at = w->ScreenCenter();
    if (!OnScreen(r.at, settings_.screenSize)) {
        r.error = fmt::format("\"{}\" has its centre off the screen", widget.Name());
        return r;
    }
    if (pointer_.IsDown()) {
        r.error = "the pointer is already held down";
        return r;
    }
    r.receiver = intended;
    return r;
}

TapResult Canvas::Press(SceneObject& widget) {
    TapResult r = CheckTarget(widget);
    if (!r.error.empty()) return r;
    SceneObject* intended = r.receiver;
    // Goes through the normal raycast, so whatever lies on top at that point gets the press;
    // covered then reports that it was not the intended receiver.
    PointerDown(r.at);
    r.delivered = true;
    r.receiver = PressedReceiver();
    if (!r.receiver) r.receiver = ReceiverOf(Raycast(r.at));
    r.covered = r.receiver != intended;
    return r;
}

TapResult Canvas::Tap(SceneObject& widget) {
    TapResult r = Press(widget);
    // Released at the very point of the press, so no move is generated and no drag can start.
    if (r.delivered) PointerUp(r.at);
    return r;
}

bool Canvas::Release() {
    if (!pointer_.IsDown()) return false;
    PointerUp(pointer_.Position());
    return true;
}

// Masks and raycast blocking are ignored here, and every live graphic on an object is visited, not
// just the first.
void Canvas::VisitDrawOrder(const std::function<void(Graphic&)>& visit) const {
    const Widget* root = Widget::Of(Object());
    if (!root) return;
    std::vector<Clip> clips;
    auto each = [&](const SceneObject& o, const geometry::Node&, const std::vector<Clip>&, bool) {
        for (Graphic* g : LiveOf<Graphic>(o)) visit(*g);
    };
    Walk(Object(), geometry::RootNode(*root), clips, true, each);
}

}  // namespace engine::ui
