#pragma once
// Mouse and touch input for the game: a press over a widget goes to the UI and never reaches
// the station; a press on the station becomes a drag (pan) once it travels past the canvas's
// drag threshold, or a tap (room selection) when it lifts before that; the wheel and a
// two-finger pinch zoom. Positions are window pixels with the origin at the top left; the
// canvas gets them flipped to its bottom-left origin.
#include <functional>
#include <map>

namespace engine::ui {
class Canvas;
}

namespace client::app {

class StationCamera;

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Wheel, TouchDown, TouchMove, TouchUp };
    Kind kind = Kind::PointerMove;
    float x = 0.0f, y = 0.0f;  // window pixels, origin top left
    float wheel = 0.0f;        // Wheel: notches, positive away from the user (zoom in)
    int touchId = 0;           // Touch*: the finger
};

class InputRouter {
  public:
    // Called with the window position of a tap on the station.
    using TapHandler = std::function<void(float x, float y)>;
    // A zoom by `factor` (>1 zooms out) about a window point.
    using ZoomHandler = std::function<void(float factor, float x, float y)>;

    InputRouter(StationCamera& camera, TapHandler onStationTap);

    // When the game pans and picks by itself (its touch camera and room selection read the
    // canvas's pointer), the router only feeds the canvas and hands zooms on; otherwise it pans
    // `camera` and reports taps itself.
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

    // The current press belongs to the UI / is panning the station.
    bool PressOnUI() const { return press_ == Press::UI; }
    bool Panning() const { return press_ == Press::Station && dragging_; }

  private:
    enum class Press { None, UI, Station };
    void Down(float x, float y);
    void Move(float x, float y);
    void Up(float x, float y);
    bool OverUI(float x, float y) const;
    void ZoomBy(float factor, float x, float y);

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
    float startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
    // Touches by finger; the first one down drives the pointer, two pinch.
    struct Touch {
        float x, y;
    };
    std::map<int, Touch> touches_;
    int primaryTouch_ = -1;
    float pinchDistance_ = 0.0f;
};

}  // namespace client::app
