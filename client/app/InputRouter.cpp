/*
 * Decides whether a press belongs to the UI or to the station, and turns station presses into
 * pans, taps and zooms. Mouse events and the primary finger share the path Down(), Move(), Up(),
 * with press_ and dragging_ holding the gesture's state between events. A second finger on a
 * station press switches to pinching. The canvas and viewport must be set before events are
 * handled, since presses are tested against them.
 */
#include "client/app/InputRouter.h"

#include <cmath>

#include "client/app/StationCamera.h"
#include "engine/ui/Canvas.h"

namespace client::app {

namespace {
// One wheel notch zooms by this factor.
constexpr float kWheelStep = 0.9f;

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}
}  // namespace

InputRouter::InputRouter(StationCamera& camera, TapHandler onStationTap)
    : camera_(camera), onTap_(std::move(onStationTap)) {}

// Events count y from the top and the canvas from the bottom: at height 960, y = 100 becomes 860.
// Down(), Move() and Up() flip it the same way.
bool InputRouter::OverUI(float x, float y) const {
    return canvas_ && canvas_->IsOverUI({x, static_cast<float>(height_) - y});
}

// The owner is chosen once, here, and holds until release, so a station drag that crosses a button
// stays a station drag.
void InputRouter::Down(float x, float y) {
    startX_ = lastX_ = x;
    startY_ = lastY_ = y;
    dragging_ = false;
    const bool tookIt = canvas_ && canvas_->PointerDown({x, static_cast<float>(height_) - y});
    press_ = tookIt ? Press::UI : Press::Station;
}

void InputRouter::Move(float x, float y) {
    if (canvas_) canvas_->PointerMove({x, static_cast<float>(height_) - y});
    if (press_ == Press::Station && stationTouch_) {
        // Once past the threshold the press stays a drag, even if the pointer returns to its
        // start, and can no longer end as a tap.
        if (!dragging_ && Distance(x, y, startX_, startY_) >= threshold_) dragging_ = true;
        if (dragging_ && clientGestures_) camera_.Pan(lastX_, lastY_, x, y, width_, height_);
    }
    // Updated on every move, so the first pan step starts from the previous position and the
    // travel below the threshold does not make the view jump.
    lastX_ = x;
    lastY_ = y;
}

void InputRouter::Up(float x, float y) {
    if (press_ == Press::None) return;
    if (canvas_) canvas_->PointerUp({x, static_cast<float>(height_) - y});
    // Worked out before the state is cleared; clearing comes before the callback, so the handler
    // finds the router idle.
    const bool tap = press_ == Press::Station && !dragging_ && stationTouch_ && clientGestures_;
    press_ = Press::None;
    dragging_ = false;
    if (tap && onTap_) onTap_(x, y);
}

// A zoom handler replaces the client camera's own zoom, so one gesture never zooms twice.
void InputRouter::ZoomBy(float factor, float x, float y) {
    if (onZoom_)
        onZoom_(factor, x, y);
    else
        camera_.Zoom(factor, x, y, width_, height_);
}

void InputRouter::Handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            Down(e.x, e.y);
            break;
        case InputEvent::Kind::PointerMove:
            Move(e.x, e.y);
            break;
        case InputEvent::Kind::PointerUp:
            Up(e.x, e.y);
            break;
        case InputEvent::Kind::Wheel:
            // The factor is 0.9 to the power of the notches: two give 0.81, and one the other way
            // gives about 1.11.
            if (stationTouch_ && e.wheel != 0.0f && !OverUI(e.x, e.y) && press_ != Press::UI)
                ZoomBy(std::pow(kWheelStep, e.wheel), e.x, e.y);
            break;
        case InputEvent::Kind::TouchDown:
            touches_[e.touchId] = {e.x, e.y};
            if (touches_.size() == 1) {
                primaryTouch_ = e.touchId;
                Down(e.x, e.y);
            } else if (touches_.size() == 2 && press_ != Press::UI) {
                // A second finger turns the station press into a pinch: no tap any more.
                auto a = touches_.begin(), b = std::next(a);
                pinchDistance_ = Distance(a->second.x, a->second.y, b->second.x, b->second.y);
                dragging_ = true;
            }
            break;
        case InputEvent::Kind::TouchMove: {
            auto it = touches_.find(e.touchId);
            if (it == touches_.end()) break;
            it->second = {e.x, e.y};
            if (touches_.size() >= 2 && press_ == Press::Station) {
                auto a = touches_.begin(), b = std::next(a);
                const float d = Distance(a->second.x, a->second.y, b->second.x, b->second.y);
                // Fingers spreading from 200 to 250 pixels give 200 / 250 = 0.8, applied about
                // their midpoint. Distances of a pixel or less are skipped, as they would give
                // wild ratios or divide by zero.
                if (pinchDistance_ > 1.0f && d > 1.0f && stationTouch_)
                    ZoomBy(pinchDistance_ / d, (a->second.x + b->second.x) * 0.5f,
                           (a->second.y + b->second.y) * 0.5f);
                pinchDistance_ = d;
            } else if (e.touchId == primaryTouch_) {
                Move(e.x, e.y);
            }
            break;
        }
        case InputEvent::Kind::TouchUp:
            // A release for an unknown finger erases nothing and is ignored.
            if (!touches_.erase(e.touchId)) break;
            if (e.touchId == primaryTouch_) {
                Up(e.x, e.y);
                primaryTouch_ = touches_.empty() ? -1 : touches_.begin()->first;
                if (primaryTouch_ >= 0) {
                    // The finger left behind keeps the pan going from where it is.
                    const Touch& t = touches_.begin()->second;
                    press_ = Press::Station;
                    // Marked as dragging so that lifting this last finger is not taken for a tap.
                    dragging_ = true;
                    lastX_ = t.x;
                    lastY_ = t.y;
                }
            } else if (touches_.size() == 1) {
                // The pinch did not update the last position, so it is reset to the remaining
                // finger; otherwise the next pan would jump.
                const Touch& t = touches_.begin()->second;
                lastX_ = t.x;
                lastY_ = t.y;
            }
            break;
    }
}

}  // namespace client::app
