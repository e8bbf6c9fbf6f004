/*
 * Runs the game host inside a GLFW window and draws it with OpenGL. Init builds the drawers before
 * it takes and starts the host; after that Frame does the work: it polls the window, matches the
 * render target to the framebuffer, shares screen size and canvas with the game, hands over queued
 * input, steps the game and draws. Everything is drawn into an offscreen target, which is copied
 * to the window only when the frame is to be shown. The view comes from the game's camera once
 * that exists, and from the client's own camera until then.
 */
#include "client/app/ClientApp.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <thread>

#include "client/app/DrawnStats.h"
#include "client/app/LayoutCheck.h"
#include "client/app/MoneyPops.h"
#include "client/app/PanelModels.h"
#include "client/app/StationTaps.h"
#include "client/app/TaskCounters.h"
#include "client/app/UiDrawer.h"
#include "client/app/WorldDrawer.h"
#include "client/gl/GlApi.h"
#include "client/gl/RenderTarget.h"
#include "client/gl/Window.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEntry.h"
#include "game/framework/Util.h"
#include "game/host/GameHost.h"
#include "game/station/CameraManager.h"
#include "game/station/TouchCamera.h"
#include "game/ui/UIManager.h"

namespace client::app {

namespace {

using Clock = std::chrono::steady_clock;

// Null until InstallCallbacks stores the app, and null again once an app on a borrowed window is
// destroyed, so the callbacks test the result.
ClientApp* AppOf(GLFWwindow* w) {
    return static_cast<ClientApp*>(glfwGetWindowUserPointer(w));
}

// Window coordinates to framebuffer pixels (they differ on scaled displays).
void ToPixels(GLFWwindow* w, double& x, double& y) {
    // With a window 540 wide and a framebuffer 1080 wide, x = 100 becomes 200. A window size of
    // zero leaves the coordinates as they are, which avoids dividing by zero.
    int ww = 0, wh = 0, fw = 0, fh = 0;
    glfwGetWindowSize(w, &ww, &wh);
    glfwGetFramebufferSize(w, &fw, &fh);
    if (ww > 0 && wh > 0) {
        x *= static_cast<double>(fw) / ww;
        y *= static_cast<double>(fh) / wh;
    }
}

}  // namespace

ClientApp::ClientApp() = default;

// The game is told to quit while the drawers and the window still exist. Whatever holds GL objects
// is then released before the window, since the context goes with it.
ClientApp::~ClientApp() {
    Shutdown();
    // GL objects go while their context is current.
    if (window_) window_->MakeCurrent();
    // The pops leave the game's event bus before the game goes.
    pops_.reset();
    models_.reset();
    world_.reset();
    ui_.reset();
    target_.reset();
    host_.reset();
    // A borrowed window outlives the app, so its user pointer is cleared; otherwise a later
    // callback would reach a destroyed object. An owned window needs no such step because it is
    // destroyed next.
    if (window_ && window_->Handle() && window_ != ownWindow_.get())
        glfwSetWindowUserPointer(window_->Handle(), nullptr);
    ownWindow_.reset();
}

// Stops at the first failure and returns false. The host is stored only after every drawer has
// been created, so after a failed Init host_ is still null, Frame returns false and Shutdown does
// nothing.
bool ClientApp::Init(const ClientOptions& options, std::unique_ptr<game::GameHost> host,
                     std::string* error) {
    options_ = options;
    if (!host) {
        if (error) *error = "no game to run";
        return false;
    }
    if (options.window) {
        window_ = options.window;
    } else {
        gl::WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.title = options.title;
        wo.visible = options.visible;
        wo.vsync = options.vsync;
        ownWindow_ = gl::Window::Create(wo, error);
        if (!ownWindow_) return false;
        window_ = ownWindow_.get();
    }
    window_->MakeCurrent();
    world_ = WorldDrawer::Create(error);
    if (!world_) return false;
    ui_ = UiDrawer::Create(options.assetsDir, error);
    if (!ui_) return false;
    models_ = PanelModels::Create(error);
    if (!models_) return false;
    // The lambda looks up models_ when a picture is asked for, so it depends on this app staying
    // at the same address.
    ui_->SetPictures([this](const engine::SceneObject& view) { return models_->PictureOf(view); });
    pops_ = std::make_unique<MoneyPops>();
    counters_ = std::make_unique<TaskCounters>();
    // A static initialiser runs once per process, so a second ClientApp does not add the hook
    // again. For that reason the hook captures nothing and works on the app it is given.
    static const bool popsCounted = [] {
        AddDrawnStatsHook([](ClientApp& app, DrawnStats& s) {
            nlohmann::json models = nlohmann::json::array();
            for (const PanelModels::Drawn& d : app.Models().LastDrawn())
                models.push_back({{"model", d.model},
                                  {"primitives", d.primitives},
                                  {"lidOpen", d.lidOpen},
                                  {"size", {d.width, d.height}}});
            s.extra["panelModels"] = models;
            s.extra["pops"] = {{"spent", app.Pops().LastStats().spent},
                               {"earned", app.Pops().LastStats().earned}};
            s.extra["bursts"] = app.World().LastStats().burstsRunning;
            s.extra["counters"] = app.Counters().LastDrawn();
            nlohmann::json signs = nlohmann::json::array();
            for (const UiDrawer::DrawnSign& sign : app.Ui().LastSigns()) signs.push_back(sign.name);
            s.extra["signs"] = signs;
        });
        return true;
    }();
    (void)popsCounted;
    // A tap becomes a ray through the current view, measured in pixels of the render target.
    // Before the first frame there is no target, and the tap is dropped.
    input_ = std::make_unique<InputRouter>(camera_, [this](float x, float y) {
        if (!target_) return;
        const render::Ray ray = View().ScreenToRay(x, y, target_->Width(), target_->Height());
        lastTappedRoom_ = ForwardTapToStation(host_->Scene(), ray);
    });
    input_->SetZoomHandler([this](float factor, float x, float y) { ZoomStation(factor, x, y); });
    if (options.windowInput) InstallCallbacks();

    host_ = std::move(host);
    // The audio service goes in before the game starts: the boot plays through it.
    if (options.audioFactory)
        if (auto audio = options.audioFactory()) host_->SetAudio(std::move(audio));
    host_->Start();
    // Taken after the start, so the time spent starting the game does not count towards the first
    // frame's step.
    last_ = Clock::now();
    return true;
}

// Pointer and wheel callbacks only queue events. Frame handles them after SyncWithGame, so they
// meet the current viewport and canvas and not those of the frame before.
void ClientApp::InstallCallbacks() {
    GLFWwindow* w = window_->Handle();
    if (!w) return;
    glfwSetWindowUserPointer(w, this);
    glfwSetCursorPosCallback(w, [](GLFWwindow* win, double x, double y) {
        if (ClientApp* app = AppOf(win)) {
            ToPixels(win, x, y);
            app->QueueInput(
                {InputEvent::Kind::PointerMove, static_cast<float>(x), static_cast<float>(y)});
        }
    });
    glfwSetMouseButtonCallback(w, [](GLFWwindow* win, int button, int action, int) {
        ClientApp* app = AppOf(win);
        if (!app || button != GLFW_MOUSE_BUTTON_LEFT) return;
        double x = 0, y = 0;
        // GLFW passes no position to a button callback, so the cursor is asked for it.
        glfwGetCursorPos(win, &x, &y);
        ToPixels(win, x, y);
        app->QueueInput(
            {action == GLFW_PRESS ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp,
             static_cast<float>(x), static_cast<float>(y)});
    });
    glfwSetScrollCallback(w, [](GLFWwindow* win, double, double dy) {
        ClientApp* app = AppOf(win);
        if (!app) return;
        double x = 0, y = 0;
        glfwGetCursorPos(win, &x, &y);
        ToPixels(win, x, y);
        InputEvent e{InputEvent::Kind::Wheel, static_cast<float>(x), static_cast<float>(y)};
        e.wheel = static_cast<float>(dy);
        app->QueueInput(e);
    });
    glfwSetWindowIconifyCallback(w, [](GLFWwindow* win, int iconified) {
        // Pausing is not queued but takes effect at once, while the events are being polled.
        if (ClientApp* app = AppOf(win)) iconified ? app->Pause() : app->Resume();
    });
}

// The paused_ flag lets repeated calls through once, so the host hears of a change and not of each
// call. Resume mirrors this.
void ClientApp::Pause() {
    if (paused_ || !host_) return;
    paused_ = true;
    host_->Pause(true);
}

void ClientApp::Resume() {
    if (!paused_ || !host_) return;
    paused_ = false;
    host_->Pause(false);
    last_ = Clock::now();  // the time away is not one long frame
}

// May be called by the owner and again by the destructor; the flag makes sure the host quits once.
void ClientApp::Shutdown() {
    if (shutDown_ || !host_) return;
    shutDown_ = true;
    host_->Quit();
}

// A manager without a main camera counts as no camera, so callers fall back to the client's own.
game::CameraManager* ClientApp::GameCamera() {
    game::CameraManager* cm = game::GameEntry::Camera();
    return cm && cm->MainCamera() ? cm : nullptr;
}

render::OrthoCamera ClientApp::View() const {
    game::CameraManager* cm = GameCamera();
    if (!cm) return camera_.View();
    const game::OrthoView v = cm->MainView();
    render::OrthoCamera cam;
    cam.position = v.position;
    cam.rotation = v.rotation;
    cam.size = v.size;
    cam.nearClip = 0.3f;
    cam.farClip = 1000.0f;
    return cam;
}

void ClientApp::ZoomStation(float factor, float x, float y) {
    if (game::CameraManager* cm = GameCamera()) {
        // The game's touch camera zooms by a change of size, within its own limits.
        game::station::TouchCamera* touch = cm->Touch();
        // With the touch camera missing or switched off, the zoom is dropped and does not fall
        // through to the client's camera, which is not the one in view.
        if (!touch || !touch->IsActiveAndEnabled()) return;
        // About the point: the ground under it stays under it (as far as the pan limits allow).
        const float h = target_ ? static_cast<float>(target_->Height()) : options_.height;
        // Input counts y from the top, while the game counts from the bottom: at height 960, y =
        // 100 becomes 860.
        const engine::input::ScreenPoint at{x, h - y};
        const engine::Vec3 before = game::station::GroundPoint(*cm, at);
        // Zoom takes a difference and not a ratio: size 30 with factor 1.2 asks for +6, and with
        // factor 0.5 for -15.
        touch->Zoom(cm->OrthographicSize() * (factor - 1.0f));
        const engine::Vec3 after = game::station::GroundPoint(*cm, at);
        engine::Transform& rig = touch->Object().GetTransform();
        // If the ground under the pointer was at x = 5 and is at x = 6 after the zoom, the rig
        // moves by -1 and brings 5 back. The clamp comes last because this shift can carry the rig
        // past the pan limits.
        rig.SetPosition(rig.Position() +
                        engine::Vec3{before.x - after.x, 0.0f, before.z - after.z});
        touch->ClampRig();
        return;
    }
    const int w = target_ ? target_->Width() : options_.width;
    const int h = target_ ? target_->Height() : options_.height;
    camera_.Zoom(factor, x, y, w, h);
}

// Must run before input is handled or anything is drawn, since both rely on the sizes and canvas
// set here. Frame and Redraw each call it.
void ClientApp::SyncWithGame() {
    engine::Scene& scene = host_->Scene();
    const int w = target_ ? target_->Width() : options_.width;
    const int h = target_ ? target_->Height() : options_.height;
    game::CameraManager* cm = GameCamera();
    if (cm) {
        // The game pans, zooms and picks with its own camera; it needs the screen it draws on.
        cm->SetScreenSize(static_cast<float>(w), static_cast<float>(h));
    } else if (!camera_.Attached() && camera_.Attach(scene) && !cameraPlaced_) {
        // Start zoomed out as far as the player may.
        cameraPlaced_ = true;
        // Done for the first successful attachment only. cameraPlaced_ is tested after Attach, so
        // a later scene is still attached but keeps the zoom the player had.
        camera_.SetSize(camera_.MaxSize());
    }
    // Client gestures are on only while the game has no camera, so one drag never moves two
    // cameras.
    input_->SetClientGestures(cm == nullptr);
    input_->SetViewport(w, h);
    engine::ui::Canvas* canvas = nullptr;
    bool touch = true;
    if (game::UIManager* ui = game::GameEntry::UI()) {
        canvas = &ui->GetCanvas();
        touch = ui->cameraTouch;
        canvas->SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        canvas->SetSafeInsets(safeInsets_);
        // Attached only when the canvas has no measurer, which also covers a canvas that is
        // created later.
        if (!canvas->GetTextMeasurer()) ui_->AttachMeasurer(*canvas);
    }
    input_->SetCanvas(canvas);
    input_->SetStationTouch(touch);
}

std::vector<std::string> ClientApp::OverflowingTexts() const {
    std::vector<std::string> out;
    game::UIManager* ui = game::GameEntry::UI();
    if (!ui || !ui_) return out;
    for (const LayoutProblem& p : client::app::OverflowingTexts(ui->GetCanvas(), ui_->Font()))
        out.push_back(p.ToString());
    return out;
}

// Returns false when the loop should end: nothing to run, no render target, a quit request or a
// closed window.
bool ClientApp::Frame() {
    if (!host_ || !window_) return false;
    window_->MakeCurrent();
    window_->PollEvents();
    // A minimised window can report a framebuffer of zero size; the target is kept at one pixel or
    // more.
    const int fw = std::max(1, window_->FramebufferWidth());
    const int fh = std::max(1, window_->FramebufferHeight());
    if (!target_ || target_->Width() != fw || target_->Height() != fh) {
        target_ = gl::RenderTarget::Create(fw, fh);
        if (!target_) return false;
    }
    SyncWithGame();
    std::vector<InputEvent> events;
    // Swapping first means that an event queued during handling waits for the next frame and does
    // not grow the vector being walked.
    events.swap(pending_);
    for (const InputEvent& e : events) input_->Handle(e);

    const auto now = Clock::now();
    double dt =
        options_.fixedStep ? 1.0 / 60.0 : std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // A stall (a debugger, a dragged window) does not become one huge step.
    dt = std::clamp(dt, 0.0, 0.1);
    const auto t0 = Clock::now();
    if (!paused_) host_->RunFrame(dt);
    const auto t1 = Clock::now();
    // Effects run on game time: a slowed or paused game slows or holds them.
    if (!paused_) {
        // The game time since the last drawn frame: one frame's step, or a long stretch the game
        // ran undrawn (a console's advance), through which effects that fired in it have
        // played out.
        const double now = host_->Scene().GetClock().Time();
        // A negative lastGameTime_ marks the first frame, which has no earlier time to subtract
        // and uses the clock's own step.
        const double gameDt =
            lastGameTime_ < 0 ? host_->Scene().GetClock().DeltaTime() : now - lastGameTime_;
        lastGameTime_ = now;
        // The bounds turn a clock that went back into a step of 0, and an undrawn advance of 7200
        // s into 3600 s.
        const float step = static_cast<float>(std::clamp(gameDt, 0.0, 3600.0));
        world_->UpdateEffects(host_->Scene(), step);
        pops_->Update(step);
    }
    Draw();
    const auto t2 = Clock::now();
    // gameMs covers the host's step alone. drawMs also takes in the effects update and the wait
    // for the GPU or the buffer swap.
    stats_.gameMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    stats_.drawMs = std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++frames_;
    // The game's own quit (the developer panel's wipe of the save).
    const game::Util* util = game::GameEntry::Util();
    if (util && util->QuitRequested()) quit_ = true;
    return !quit_ && !window_->ShouldClose();
}

// An override wins over the player's settings, which are read afresh for each draw, so a change
// shows in the next frame.
render::RenderQuality ClientApp::Quality() const {
    if (qualityOverride_) return *qualityOverride_;
    return RenderQualityOf(game::GameEntry::Util() ? &game::GameEntry::Util()->Quality() : nullptr);
}

// Without settings the result is Mid. Shadows are on for any value but Disable and soft only for
// All; a resolution outside the four cases keeps the default.
render::RenderQuality RenderQualityOf(const game::QualitySettings* settings) {
    if (!settings) return render::RenderQuality::Mid();
    using S = game::QualitySettings;
    render::RenderQuality q;
    q.shadows.enabled = settings->shadows != S::Shadows::Disable;
    q.shadows.soft = settings->shadows == S::Shadows::All;
    switch (settings->shadowResolution) {
        case S::ShadowResolution::Low:
            q.shadows.resolution = 512;
            break;
        case S::ShadowResolution::Medium:
            q.shadows.resolution = 1024;
            break;
        case S::ShadowResolution::High:
            q.shadows.resolution = 2048;
            break;
        case S::ShadowResolution::VeryHigh:
            q.shadows.resolution = 4096;
            break;
    }
    return q;
}

void ClientApp::Draw() {
    world_->GetRenderer().SetQuality(Quality());
    // Only the app's own window has its swap interval changed, and only if vsync was asked for in
    // the options. Any positive count means on, so 2 acts like 1.
    if (window_ == ownWindow_.get() && game::GameEntry::Util()) {
        const int vsync = game::GameEntry::Util()->Quality().vSyncCount > 0 ? 1 : 0;
        if (vsync != vsync_ && options_.vsync) window_->SetVsync(vsync == 1);
        vsync_ = vsync;
    }
    const render::FrameTarget frame{target_->Framebuffer(), target_->Width(), target_->Height()};
    const render::OrthoCamera view = View();
    // The panels' models first: the station's pass leaves them out.
    models_->Render(host_->Scene());
    world_->SetLeftOut(models_->Views());
    world_->Draw(host_->Scene(), view, frame);
    ui_->DrawWorldWidgets(host_->Scene(), view, frame);
    ui_->DrawRoomSigns(host_->Scene(), view, frame);
    counters_->Draw(host_->Scene(), ui_->Batcher(), ui_->Font(), view, frame);
    pops_->Draw(ui_->Batcher(), ui_->Font(), view, frame);
    if (game::UIManager* ui = game::GameEntry::UI(); ui && uiVisible_) {
        ui_->Draw(ui->GetCanvas(), frame);
        ui_->DrawParticles(world_->UiEffects(), ui->GetCanvas(), frame);
    }
    stats_.primitives = world_->LastStats().primitives;
    stats_.particles = world_->LastStats().particles;
    stats_.uiGraphics = ui_->LastStats().graphics;
    stats_.uiSkeletons = ui_->LastStats().skeletons;
    const bool own = window_ == ownWindow_.get();
    // Own windows are presented when visible, and borrowed ones when the options say so.
    const bool presented = (own && options_.visible) || (!own && options_.presentToWindow);
    if (!presented) {
        // Offscreen nothing paces the frames (no swap waits for the display): a software driver
        // on few cores would queue frame after frame, each holding its buffers. Each offscreen
        // frame is finished before the next begins. The page always presents, so it never waits.
        glFinish();
        ++offscreenWaits_;
    }
    if (presented) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target_->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Source and destination have the same size, so pixels are copied one to one and nearest
        // filtering loses nothing.
        glBlitFramebuffer(0, 0, frame.width, frame.height, 0, 0, frame.width, frame.height,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        window_->SwapBuffers();
    }
}

// Draws the current state again without stepping the game, handling queued input or advancing
// effects.
void ClientApp::Redraw() {
    if (!host_ || !window_ || !target_) return;
    window_->MakeCurrent();
    SyncWithGame();
    Draw();
}

// Gives an empty image before the first frame. It reads the offscreen target, so it also works
// when nothing is presented.
gl::Image ClientApp::Capture() const {
    if (!target_) return {};
    if (window_) window_->MakeCurrent();
    return target_->Read();
}

void RunNativeLoop(const std::function<bool()>& frame, double fps,
                   const std::function<bool()>& stop) {
    // Rates below 1 are raised to 1, which avoids dividing by zero and limits the wait to a second
    // a frame.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(fps, 1.0)));
    auto next = Clock::now();
    // An empty stop is allowed. When set, it is asked before each frame, so a stop already raised
    // draws nothing.
    while (!(stop && stop()) && frame()) {
        next += period;
        const auto now = Clock::now();
        if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > period * 4) {
            // At 60 fps the period is about 16.7 ms. A lag of up to about 67 ms is made up by
            // frames without sleep; beyond that the schedule restarts from now.
            next = now;  // far behind: do not rush to catch up
        }
    }
}

}  // namespace client::app
