/*
 * Sorts mouse and finger events into one press at a time and decides whether the canvas, the
 * camera or a handler gets it. Handle brings the finger map up to date first, then sends the
 * primary finger through the same Down, Move and Up as the mouse, while two fingers go through
 * StartPinch and Pinch. The state lives in press_, with dragging_ and forwarded_ qualifying a
 * station press. forwarded_ means the canvas has had a pointer-down and is still owed its
 * pointer-up; Up, Cancel and StartPinch send it before they clear the flag.
 */
#include "client/app/InputRouter.h"

#include <cmath>

#include "client/app/StationCamera.h"
#include "engine/ui/Canvas.h"

namespace client::app {

namespace {

float Distance(float ax, float ay, float bx, float by) {
    return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by));
}

// Where a cancelled UI press is let go: off every widget, so nothing is clicked.
constexpr float kNowhere = -1.0e6f;

}  // namespace

float WheelNotches(double deltaY, int deltaMode) {
    if (!std::isfinite(deltaY) || deltaY == 0.0) return 0.0f;
    double notches = 0.0;
    switch (deltaMode) {
        case 1:  // lines
            notches = deltaY / 3.0;
            break;
        case 2:  // pages
            notches = deltaY > 0 ? 1.0 : -1.0;
            break;
        default:  // pixels
            notches = deltaY / 100.0;
            break;
    }
    // A browser's positive delta scrolls down the page: the wheel turned towards the user.
    return static_cast<float>(-notches);
}

InputRouter::InputRouter(StationCamera& camera, TapHandler onStationTap)
    : camera_(camera), onTap_(std::move(onStationTap)) {}

// y is flipped with the viewport height: at a height of 960, window y 100 is canvas y 860. Without
// a canvas nothing is over the UI.
bool InputRouter::OverUI(float x, float y) const {
    return canvas_ && canvas_->IsOverUI({x, static_cast<float>(height_) - y});
}

bool InputRouter::CanvasDown(float x, float y) {
    return canvas_ && canvas_->PointerDown({x, static_cast<float>(height_) - y});
}

void InputRouter::CanvasMove(float x, float y) {
    if (canvas_) canvas_->PointerMove({x, static_cast<float>(height_) - y});
}

void InputRouter::CanvasUp(float x, float y) {
    if (canvas_) canvas_->PointerUp({x, static_cast<float>(height_) - y});
}

void InputRouter::Down(float x, float y) {
    // Cancel releases a forwarded drag at the old lastX_ and lastY_, so it has to run before they
    // are overwritten.
    if (press_ != Press::None) Cancel();  // a lost release: that press ends without a tap
    startX_ = lastX_ = x;
    startY_ = lastY_ = y;
    dragging_ = false;
    forwarded_ = false;
    if (OverUI(x, y) && CanvasDown(x, y)) {
        press_ = Press::UI;
        return;
    }
    press_ = Press::Station;
}

void InputRouter::Move(float x, float y) {
    switch (press_) {
        case Press::None:  // hover
        case Press::UI:
            CanvasMove(x, y);
            break;
        case Press::Station:
            // Measured from the start point, not summed along the path. Once set, dragging_ stays
            // set, so returning to the start does not make the press a tap again.
            if (!dragging_ && Distance(x, y, startX_, startY_) >= threshold_) {
                dragging_ = true;
                if (!clientGestures_ && stationTouch_) {
                    // The game's camera follows the canvas's pointer from the press on.
                    CanvasDown(startX_, startY_);
                    forwarded_ = true;
                }
            }
            // Tested on each move: switching station touch off in mid-drag stops the pan, yet the
            // release is still no tap.
            if (dragging_ && stationTouch_) {
                if (clientGestures_)
                    camera_.Pan(lastX_, lastY_, x, y, width_, height_);
                else if (forwarded_)
                    CanvasMove(x, y);
            }
            break;
        case Press::Pinch:
        case Press::Spent:
            break;
    }
    // Updated even while panning is switched off, so a pan that resumes does not jump.
    lastX_ = x;
    lastY_ = y;
}

void InputRouter::Up(float x, float y) {
    const Press press = press_;
    // Cleared before the canvas or the tap handler runs, so code they call already finds
    // PressOnUI() and Panning() false.
    press_ = Press::None;
    if (press == Press::UI) {
        CanvasUp(x, y);
    } else if (press == Press::Station) {
        if (forwarded_) {
            CanvasUp(x, y);  // the end of a drag
        } else if (!dragging_ && stationTouch_) {
            if (clientGestures_) {
                if (onTap_) onTap_(x, y);
            } else {
                // The whole tap at once: the game's room selection sees press and release.
                CanvasDown(startX_, startY_);
                CanvasUp(x, y);
            }
        }
    }
    dragging_ = false;
    forwarded_ = false;
}

void InputRouter::Cancel() {
    if (press_ == Press::UI)
        CanvasUp(kNowhere, kNowhere);
    else if (press_ == Press::Station && forwarded_)
        CanvasUp(lastX_, lastY_);  // a drag's end, which never taps
    press_ = Press::None;
    dragging_ = false;
    forwarded_ = false;
}

void InputRouter::StartPinch() {
    // Only a press on the station becomes a pinch; one on a widget keeps its finger.
    if (press_ != Press::Station) return;
    if (forwarded_) CanvasUp(lastX_, lastY_);  // the pan so far ends as a drag
    forwarded_ = false;
    dragging_ = false;
    press_ = Press::Pinch;
    // Handle calls this with exactly two fingers in the map, so both iterators are valid. The map
    // sorts by id, so A is the lower id and not necessarily the first finger down; distance and
    // midpoint come out the same either way.
    auto a = touches_.begin(), b = std::next(a);
    pinchA_ = a->first;
    pinchB_ = b->first;
    pinchDistance_ = Distance(a->second.x, a->second.y, b->second.x, b->second.y);
}

void InputRouter::Pinch() {
    auto a = touches_.find(pinchA_), b = touches_.find(pinchB_);
    if (a == touches_.end() || b == touches_.end()) return;
    const float d = Distance(a->second.x, a->second.y, b->second.x, b->second.y);
    if (pinchDistance_ > 1.0f && d > 1.0f && stationTouch_)
        ZoomBy(pinchDistance_ / d, (a->second.x + b->second.x) * 0.5f,
               (a->second.y + b->second.y) * 0.5f);
    // The baseline moves with each step, so the factors multiply: 100 to 125 px apart zooms by
    // 0.8, then 125 to 250 by 0.5, together 0.4. A distance of 1 px or less is neither divided by
    // nor stored here.
    if (d > 1.0f) pinchDistance_ = d;
}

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
            if (stationTouch_ && e.wheel != 0.0f && std::isfinite(e.wheel) && !OverUI(e.x, e.y) &&
                press_ != Press::UI)
                ZoomBy(std::pow(kWheelStep, e.wheel), e.x, e.y);
            break;
        case InputEvent::Kind::TouchDown:
            touches_[e.touchId] = {e.x, e.y};
            // The size also counts fingers left over from an ended press, so a new press cannot
            // begin until the map has emptied.
            if (touches_.size() == 1) {
                primaryTouch_ = e.touchId;
                Down(e.x, e.y);
            } else if (touches_.size() == 2) {
                StartPinch();
            }
            break;
        case InputEvent::Kind::TouchMove: {
            auto it = touches_.find(e.touchId);
            if (it == touches_.end()) break;
            it->second = {e.x, e.y};
            if (press_ == Press::Pinch)
                Pinch();
            else if (e.touchId == primaryTouch_)
                Move(e.x, e.y);
            break;
        }
        case InputEvent::Kind::TouchUp:
        case InputEvent::Kind::TouchCancel: {
            // Erased first, so the empty() tests below see only the fingers still down.
            if (!touches_.erase(e.touchId)) break;
            const bool primary = e.touchId == primaryTouch_;
            if (press_ == Press::Pinch && (e.touchId == pinchA_ || e.touchId == pinchB_)) {
                press_ = Press::Spent;
            } else if (primary && (press_ == Press::UI || press_ == Press::Station)) {
                if (e.kind == InputEvent::Kind::TouchCancel)
                    Cancel();
                else
                    Up(e.x, e.y);
                // Fingers still down were never the press: they wait to lift.
                if (!touches_.empty()) press_ = Press::Spent;
            }
            if (touches_.empty()) {
                press_ = Press::None;
                primaryTouch_ = pinchA_ = pinchB_ = -1;
            }
            break;
        }
    }
}

}  // namespace client::app
