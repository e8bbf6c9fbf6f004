#pragma once
// What a component implements to receive the primary pointer. The canvas sends each event to the
// handlers on the nearest object, from the widget under the pointer up through its ancestors, that
// carries at least one enabled handler (so a button's label passes its taps to the button).
//   down  — the pointer went down over it;
//   up    — the pointer that went down over it came up, wherever that is;
//   click — it came up over the same receiver it went down on, without a drag in between;
//   enter / exit — the pointer moved onto / off it (also on the press that starts over it).
// Drags go to the nearest DragHandler at or above the pressed widget once the pointer has moved
// past the canvas's drag threshold; a drag cancels the click.
#include "engine/input/PointerState.h"
#include "engine/ui/Geometry.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct PointerEvent {
    input::ScreenPoint position;       // where the pointer is now
    input::ScreenPoint pressPosition;  // where the press began
    Vec2 delta;                        // canvas units moved since the previous event
    SceneObject* hit = nullptr;        // the raycast target under the pointer, or nullptr
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    // Whether it reacts to presses now. One that does not still receives nothing but keeps the
    // press from reaching anything beneath (a disabled button blocks its own area).
    virtual bool AcceptsPointer() const { return true; }

    virtual void OnPointerDown(const PointerEvent& e) { (void)e; }
    virtual void OnPointerUp(const PointerEvent& e) { (void)e; }
    virtual void OnPointerClick(const PointerEvent& e) { (void)e; }
    virtual void OnPointerEnter(const PointerEvent& e) { (void)e; }
    virtual void OnPointerExit(const PointerEvent& e) { (void)e; }
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& e) { (void)e; }
    virtual void OnDrag(const PointerEvent& e) { (void)e; }
    virtual void OnEndDrag(const PointerEvent& e) { (void)e; }
};

}  // namespace engine::ui
