#pragma once
// The root of a UI: a scene object whose widget covers the screen, with one child per level
// (the sorting layers panels are put on; the game names them), the scaling from the reference
// resolution to the real screen, hit testing and the primary pointer.
//
// Draw order is the pre-order of the tree: levels by ascending id, then children in sibling
// order, so a later sibling draws above an earlier one. The pointer hits the top-most raycast
// target: an enabled Graphic with RaycastTarget on a visible widget, under no canvas group that
// stops raycasts, inside every mask above it, with the point inside its rectangle. The event
// goes to the nearest pointer handler at or above the hit (PointerHandler.h); when that one does
// not accept presses (a non-interactable button, a group that is not interactable) nothing
// happens, and nothing beneath gets the press either.
//
// The canvas is a component on its root object and lives as long as that object; the panel
// kit and other holders of a Canvas* must go before the root is destroyed.
//
// Screen points are pixels with the origin at the bottom-left corner. The scale factor either
// blends width and height ratios to the reference resolution (in log space, by `match`: 0 width,
// 1 height), or fits the reference inside the screen: by width on screens taller than it, by
// height on wider ones, so a layout made for the reference never leaves the screen.
//
// The safe area is the screen less the insets a phone keeps for its notch, corners and home bar
// (pixels, from the host); widgets with a SafeArea component keep inside it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/input/PointerState.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Graphic;
class Text;
class Widget;

// A sorting layer; levels draw in ascending id, each under the root as an object named `name`.
struct CanvasLevel {
    int id = 0;
    std::string name;
};

enum class CanvasScale {
    MatchWidthOrHeight,  // blend by `match`
    FitReference,        // the whole reference fits: min(width ratio, height ratio)
};

// Screen pixels kept clear at each edge.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

struct CanvasSettings {
    Vec2 referenceSize{1080.0f, 1920.0f};
    Vec2 screenSize{1080.0f, 1920.0f};  // pixels
    float match = 0.5f;
    CanvasScale scaleMode = CanvasScale::MatchWidthOrHeight;
    std::vector<CanvasLevel> levels;
    // Screen pixels the pointer must travel before a press becomes a drag.
    float dragThreshold = 10.0f;
    // A finger leaves the screen when it lifts: the widget under it gets its exit then. A mouse
    // host turns this off, so hovering goes on after a click.
    bool exitOnRelease = true;
};

// The answer to a press made on a widget by code ("as a tap would").
struct TapResult {
    // The press was made; false with the reason in `error` when it was refused.
    bool delivered = false;
    std::string error;
    // Who received the events (nullptr when nothing at that point takes presses).
    SceneObject* receiver = nullptr;
    // Something other than the widget (or its own handler) took the press.
    bool covered = false;
    input::ScreenPoint at;
};

class Canvas : public Component {
  public:
    // Measures a text on one line in canvas units (the client's font metrics).
    using TextMeasurer = std::function<Vec2(const Text&)>;

    // Makes the root object (named `rootName`, a scene root) with its widget, the canvas and one
    // stretched child per level. Levels with a repeated id keep the first.
    static Canvas* Create(Scene& scene, CanvasSettings settings, std::string rootName = "UIRoot");

    Canvas();

    SceneObject& Root() const { return Object(); }
    const std::vector<CanvasLevel>& Levels() const { return settings_.levels; }
    bool HasLevel(int id) const;
    // The object panels of that level go under; nullptr for an unknown level.
    SceneObject* LevelObject(int id) const;
    // The level a widget is on (of its nearest level ancestor); nullopt when on none.
    std::optional<int> LevelOf(const SceneObject& object) const;

    Vec2 ReferenceSize() const { return settings_.referenceSize; }
    Vec2 ScreenSize() const { return settings_.screenSize; }
    // Sizes below one pixel are raised to one.
    void SetScreenSize(Vec2 pixels);
    float Match() const { return settings_.match; }
    // Sets the blend and uses it (MatchWidthOrHeight).
    void SetMatch(float match);
    CanvasScale ScaleMode() const { return settings_.scaleMode; }
    void SetScaleMode(CanvasScale mode);
    // Negative or non-finite insets count as 0; insets larger than the screen leave a one-pixel
    // safe area.
    void SetSafeInsets(ScreenInsets pixels);
    const ScreenInsets& SafeInsets() const { return insets_; }
    // The safe area in canvas units (origin bottom left).
    Rect SafeRect() const;
    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scale_; }
    // The canvas in its own units: the screen divided by the scale factor.
    Vec2 Size() const;
    Vec2 ScreenToCanvas(input::ScreenPoint p) const;
    input::ScreenPoint CanvasToScreen(Vec2 p) const;

    // The top-most raycast target under a screen point, or nullptr.
    SceneObject* Raycast(input::ScreenPoint p) const;
    // Whether a press there lands on the UI (so the world beneath must not get it).
    bool IsOverUI(input::ScreenPoint p) const { return Raycast(p) != nullptr; }
    // The object whose handlers would receive a press on `hit` (it or an ancestor), or nullptr.
    static SceneObject* ReceiverOf(SceneObject* hit);
    // Whether that receiver takes presses now (handlers accept, groups interactable).
    static bool Accepts(const SceneObject& receiver);

    // The primary pointer. Each returns whether the UI took it (the press is over a raycast
    // target; for up and move: a press that began on the UI is still going on).
    bool PointerDown(input::ScreenPoint p);
    bool PointerUp(input::ScreenPoint p);
    bool PointerMove(input::ScreenPoint p);
    const input::PointerState& Pointer() const { return pointer_; }
    // Went down / came up in the frame that is running (or, between frames, the last one).
    bool PointerPressedThisFrame() const;
    bool PointerReleasedThisFrame() const;
    // The object the current press went down on, or nullptr.
    SceneObject* PressedReceiver() const;
    // The current press began over the UI (so the world beneath must not pan or pick with it).
    bool PressBeganOnUI() const { return pointer_.IsDown() && pressOnUI_; }
    // The latest press, held or already released, began over the UI: a tap that goes down and
    // up within one frame still belongs to the widget it hit.
    bool LastPressBeganOnUI() const { return lastPressOnUI_; }

    // A tap on a widget by code: pointer down and up at its centre through the same path as a
    // real one. Refused when the widget is not visible, when nothing at or above it takes
    // presses, or when its centre is off the screen.
    TapResult Tap(SceneObject& widget);
    // Only the down half (for long presses); release it with PointerUp or Release.
    TapResult Press(SceneObject& widget);
    // Pointer up where the pointer is; false when it was not down.
    bool Release();

    // Every visible, enabled graphic in draw order (masked-out ones included; the batcher clips).
    void VisitDrawOrder(const std::function<void(Graphic&)>& visit) const;

    void SetTextMeasurer(TextMeasurer measurer) { measurer_ = std::move(measurer); }
    const TextMeasurer& GetTextMeasurer() const { return measurer_; }

  private:
    void UpdateScale();
    std::uint64_t EventFrame() const;
    PointerEvent MakeEvent(input::ScreenPoint p, SceneObject* hit);
    void UpdateHover(const PointerEvent& e, SceneObject* receiver);
    TapResult CheckTarget(SceneObject& widget) const;

    CanvasSettings settings_;
    float scale_ = 1.0f;
    ScreenInsets insets_;
    std::vector<ObjectId> levelObjects_;  // parallel to settings_.levels
    input::PointerState pointer_;
    input::ScreenPoint lastPosition_{};
    ObjectId pressed_;     // receiver of the current press
    ObjectId pressHit_;    // raycast target the press began on
    ObjectId dragTarget_;  // drag handler's object once a drag began
    ObjectId hovered_;     // receiver under the pointer
    bool pressOnUI_ = false;
    bool lastPressOnUI_ = false;  // kept after the release, for LastPressBeganOnUI
    bool dragging_ = false;
    TextMeasurer measurer_;
};

}  // namespace engine::ui
