#pragma once
// The playable client: a window, the running game, its drawing, input and frame pacing. One
// call of Frame() is one frame — input, the game's frame, the 3D pass, the UI — and never
// waits, so the browser's main loop can drive it as well as the native loop (RunNativeLoop),
// which keeps the 60 fps cap by sleeping between frames.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/app/InputRouter.h"
#include "client/app/StationCamera.h"
#include "client/gl/Image.h"
#include "client/render/RenderSettings.h"
#include "engine/ui/Canvas.h"

namespace engine::audio {
class AudioService;
}
namespace game {
class CameraManager;
class GameHost;
struct QualitySettings;
}  // namespace game

namespace client::gl {
class RenderTarget;
class Window;
}  // namespace client::gl

namespace client::app {

class MoneyPops;
class TaskCounters;
class PanelModels;
class UiDrawer;
class WorldDrawer;

struct ClientOptions {
    int width = 540;
    int height = 960;
    std::string title = "Siren Station";
    // A hidden window draws offscreen only (screenshots, tests).
    bool visible = true;
    bool vsync = true;
    // Every frame advances the game by exactly 1/60 s instead of the real time since the last
    // one (screenshots and tests are then the same on every machine).
    bool fixedStep = false;
    // Where a font copy may be found (the game's asset folder); empty: the packaged fonts.
    std::string assetsDir;
    // Draw into this window instead of opening one (its context is made current). Not owned.
    gl::Window* window = nullptr;
    // With a window given above: show each frame in it (blit and swap), as the web page's canvas
    // wants; off, frames stay offscreen for Capture().
    bool presentToWindow = false;
    // Input from the window's own callbacks (mouse buttons, cursor, wheel). The web host turns
    // this off and forwards the page's mouse, touch and wheel events itself (QueueInput): the
    // browser's GLFW would also report every touch as a mouse button, and its wheel in pixels.
    bool windowInput = true;
    // The audio back end the game plays through; none: the game's silent default.
    std::function<std::unique_ptr<engine::audio::AudioService>()> audioFactory;
};

class ClientApp {
  public:
    struct FrameStats {
        double gameMs = 0;   // the game's frame
        double drawMs = 0;   // 3D pass, particles and UI, up to the swap
        int primitives = 0;  // submitted to the 3D pass
        int particles = 0;
        int uiGraphics = 0;
        int uiSkeletons = 0;  // 2D skeletons in the interface
    };

    ClientApp();
    ~ClientApp();
    ClientApp(const ClientApp&) = delete;
    ClientApp& operator=(const ClientApp&) = delete;

    // Opens the window (or takes the given one), builds the drawing, starts the game. False
    // with the reason in *error when there is no display or no GL ES 3 context.
    bool Init(const ClientOptions& options, std::unique_ptr<game::GameHost> host,
              std::string* error = nullptr);
    // One frame; false once the window was closed or Quit was asked for.
    bool Frame();
    // The application going to the background and coming back: the game hears of it and its
    // frames stop while paused (drawing goes on, so a window is never left blank).
    void Pause();
    void Resume();
    bool Paused() const { return paused_; }
    void RequestQuit() { quit_ = true; }
    // Flushes the save (the host's quit); call before the process ends.
    void Shutdown();

    // Draws the current state again without advancing the game (a resized or exposed window).
    void Redraw();
    // Whether the UI is drawn over the station (on by default).
    void SetUiVisible(bool on) { uiVisible_ = on; }
    bool UiVisible() const { return uiVisible_; }

    // Input as the window delivers it (also for tests and the web host).
    void QueueInput(const InputEvent& e) { pending_.push_back(e); }

    // The last frame drawn, row 0 at the top.
    gl::Image Capture() const;
    // Frames drawn since Init.
    std::uint64_t FramesDrawn() const { return frames_; }
    const FrameStats& LastFrameStats() const { return stats_; }
    // Offscreen frames (a hidden window, a given window not presented to) waited for the GPU
    // to finish before the next one; presented frames never do.
    std::uint64_t OffscreenWaits() const { return offscreenWaits_; }
    // The texts of the game's canvas that leave their box now, measured with the drawing font
    // (the layout check's overflow part; the drawn-stats file's `overflowingTexts`). Each is
    // "panel/widget "text": …"; empty without a game canvas.
    std::vector<std::string> OverflowingTexts() const;

    game::GameHost& Host() { return *host_; }
    // The camera the station is drawn with: the game's main camera (CameraManager::MainView)
    // once the station has one, else the client's own touch camera over the scene's rig.
    render::OrthoCamera View() const;
    // The client's own touch camera (scenes without the station's camera rig).
    StationCamera& Camera() { return camera_; }
    InputRouter& Input() { return *input_; }
    gl::Window* GetWindow() const { return window_; }
    // The drawing side of the game's quality settings (shadows on or off, hard or soft, the
    // shadow map's size), read every frame; an override replaces them (benchmarks).
    render::RenderQuality Quality() const;
    void SetQualityOverride(std::optional<render::RenderQuality> quality) {
        qualityOverride_ = quality;
    }
    WorldDrawer& World() { return *world_; }
    UiDrawer& Ui() { return *ui_; }
    // The 3D models inside panels (the chest of the reveal).
    PanelModels& Models() { return *models_; }
    // The prices and credits popping over the station.
    MoneyPops& Pops() { return *pops_; }
    // The waiting-job counts written on their boards.
    TaskCounters& Counters() { return *counters_; }
    // The screen's safe-area insets in framebuffer pixels (a phone's notch and home bar); the
    // game's canvas keeps its HUD inside them from the next frame.
    void SetSafeInsets(engine::ui::ScreenInsets insets) { safeInsets_ = insets; }
    // The room the last station tap picked (empty when it hit none).
    const std::string& LastTappedRoom() const { return lastTappedRoom_; }

  private:
    void InstallCallbacks();
    void ZoomStation(float factor, float x, float y);
    void SyncWithGame();
    // The game's camera manager when it has a main camera.
    static game::CameraManager* GameCamera();
    void Draw();

    ClientOptions options_;
    std::unique_ptr<gl::Window> ownWindow_;
    gl::Window* window_ = nullptr;
    std::unique_ptr<game::GameHost> host_;
    std::unique_ptr<WorldDrawer> world_;
    std::unique_ptr<UiDrawer> ui_;
    std::unique_ptr<PanelModels> models_;
    std::unique_ptr<MoneyPops> pops_;
    std::unique_ptr<TaskCounters> counters_;
    std::unique_ptr<gl::RenderTarget> target_;
    StationCamera camera_;
    std::unique_ptr<InputRouter> input_;
    std::vector<InputEvent> pending_;
    std::optional<render::RenderQuality> qualityOverride_;
    int vsync_ = -1;  // the swap interval last set
    bool cameraPlaced_ = false;
    engine::ui::ScreenInsets safeInsets_;
    bool uiVisible_ = true;
    bool paused_ = false;
    bool quit_ = false;
    bool shutDown_ = false;
    std::uint64_t frames_ = 0;
    double lastGameTime_ = -1.0;  // the game clock at the last drawn frame
    std::uint64_t offscreenWaits_ = 0;
    std::chrono::steady_clock::time_point last_{};
    FrameStats stats_;
    std::string lastTappedRoom_;
};

// The renderer's tier for the game's quality settings; Mid without a game.
render::RenderQuality RenderQualityOf(const game::QualitySettings* settings);

// The desktop loop: `frame` (one frame; false to end) until it ends or `stop` says so, no
// faster than `fps` frames a second, sleeping (never spinning) between frames.
void RunNativeLoop(const std::function<bool()>& frame, double fps = 60.0,
                   const std::function<bool()>& stop = {});

}  // namespace client::app
