#pragma once
// The one pointer model of the client, for the mouse and for fingers, on every host (the window
// and the web page only forward their events):
// - a press over a widget goes to the UI at once (buttons, tabs, hold buttons) and never reaches
//   the station; further fingers during it are ignored;
// - a press on the station is held back until it is known what it is: lifted before it travels
//   the drag threshold it is a tap (the canvas then sees its press and release together, so a
//   tap of any length, even one whose press and release arrive in one frame, taps); travelled
//   past the threshold it is a drag that pans and never taps;
// - a second finger on the station turns the press into a pinch that zooms about the fingers'
//   midpoint and never taps; the fingers left afterwards do nothing until all have lifted;
// - the wheel zooms one step per notch.
// Positions are window pixels with the origin at the top left (the canvas's backing pixels on
// the web); the canvas gets them flipped to its bottom-left origin.
#include <functional>
#include <map>

namespace engine::ui {
class Canvas;
}

namespace client::app {

class StationCamera;

struct InputEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        // The system took the finger away (a call, a gesture of the browser): never a tap.
        TouchCancel,
    };
    Kind kind = Kind::PointerMove;
    float x = 0.0f, y = 0.0f;  // window pixels, origin top left
    float wheel = 0.0f;        // Wheel: notches, positive away from the user (zoom in)
    int touchId = 0;           // Touch*: the finger
};

// A browser wheel event's vertical delta in notches, positive away from the user as a native
// wheel counts them: 100 pixels, 3 lines or one page make a notch (deltaMode 0, 1, 2).
float WheelNotches(double deltaY, int deltaMode);

class InputRouter {
  public:
    // Called with the window position of a tap on the station.
    using TapHandler = std::function<void(float x, float y)>;
    // A zoom by `factor` (>1 zooms out) about a window point.
    using ZoomHandler = std::function<void(float factor, float x, float y)>;

    // One wheel notch zooms by this factor (in: its inverse out).
    static constexpr float kWheelStep = 0.9f;

    InputRouter(StationCamera& camera, TapHandler onStationTap);

    // When the game pans and picks by itself (its touch camera and room selection read the
    // canvas's pointer), the router feeds the canvas taps and drags of the station and hands
    // zooms on; otherwise it pans `camera` and reports taps itself.
    void SetClientGestures(bool on) { clientGestures_ = on; }
    // Where zooms go (the game's touch camera); none: `camera` zooms itself.
    void SetZoomHandler(ZoomHandler handler) { onZoom_ = std::move(handler); }

    // The UI canvas (nullptr while there is none).
    void SetCanvas(engine::ui::Canvas* canvas) { canvas_ = canvas; }
    void SetViewport(int width, int height) { width_ = width, height_ = height; }
    // Drag, zoom and picking of the station are allowed (pop-ups and moves switch it off).
    void SetStationTouch(bool on) { stationTouch_ = on; }
    // Screen pixels a press travels before it pans (the canvas's threshold when there is one).
    void SetDragThreshold(float pixels) { threshold_ = pixels; }

    void Handle(const InputEvent& e);

    // The current press belongs to the UI / is panning the station / is a pinch.
    bool PressOnUI() const { return press_ == Press::UI; }
    bool Panning() const { return press_ == Press::Station && dragging_; }
    bool Pinching() const { return press_ == Press::Pinch; }

  private:
    enum class Press { None, UI, Station, Pinch, Spent };
    void Down(float x, float y);
    void Move(float x, float y);
    void Up(float x, float y);
    void Cancel();
    void StartPinch();
    void Pinch();
    bool OverUI(float x, float y) const;
    void ZoomBy(float factor, float x, float y);
    // The canvas's bottom-left pixels.
    bool CanvasDown(float x, float y);
    void CanvasMove(float x, float y);
    void CanvasUp(float x, float y);

    StationCamera& camera_;
    TapHandler onTap_;
    ZoomHandler onZoom_;
    bool clientGestures_ = true;
    engine::ui::Canvas* canvas_ = nullptr;
    int width_ = 1, height_ = 1;
    bool stationTouch_ = true;
    float threshold_ = 10.0f;
    Press press_ = Press::None;
    bool dragging_ = false;
    // The station press has been given to the canvas (a drag the game's camera follows).
    bool forwarded_ = false;
    float startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
    // Touches by finger; the first one down drives the pointer, two pinch.
    struct Touch {
        float x, y;
    };
    std::map<int, Touch> touches_;
    int primaryTouch_ = -1;
    int pinchA_ = -1, pinchB_ = -1;
    float pinchDistance_ = 0.0f;
};

}  // namespace client::app
