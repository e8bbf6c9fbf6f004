// The web host: the game in a browser tab. The page (web/index.html) loads this module with the
// packaged assets; main boots the game over the localStorage save and hands the frame loop to
// the browser (one frame per animation frame).
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/web/WebConsole.h"
#include "apps/web/WebPage.h"
#include "apps/web/WebSaveFile.h"
#include "client/app/ClientApp.h"
#include "client/audio/AudioBackend.h"
#include "client/gl/Window.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/WebStore.h"
#include "game/boot/GameHost.h"

namespace {

// As `siren console` does: a boot that takes longer than this much game time has failed.
constexpr double kBootLimitSeconds = 60.0;

struct WebApp {
    std::unique_ptr<client::gl::Window> window;
    std::unique_ptr<client::app::ClientApp> app;
    bool firstFrame = true;
    bool booted = false;
    bool bootFailed = false;
    bool paused = false;
    int width = 0, height = 0;

    bool Init();
    void Frame();
    void OnPause(bool pause);
    void InstallTouch();
};

bool WebApp::Init() {
    std::string error;
    client::gl::WindowOptions options;
    window = client::gl::Window::Create(options, &error);
    if (!window) {
        siren::web::ShowError("WebGL 2 is not available: " + error);
        return false;
    }
    game::HostOptions hostOptions;
    hostOptions.assetsDir = "/assets";
    hostOptions.deviceLanguage = siren::web::BrowserLanguage();
    // Until the tutorial plays here, the page starts as `make play` does.
    hostOptions.skipTutorial = siren::web::QueryFlag("skip-tutorial", true);
    std::vector<std::string> storeProblems;
    auto store = engine::prefs::WebStore::Open(std::string(engine::prefs::WebStore::kDefaultPrefix),
                                               &storeProblems);
    auto host = std::make_unique<game::GameHost>(std::move(store), hostOptions);
    siren::web::InstallConsole(*host);
    // Now that the console's log memory listens, as the rest of the boot's lines.
    for (const std::string& problem : storeProblems) engine::log::Error(problem);

    client::app::ClientOptions appOptions;
    appOptions.window = window.get();
    appOptions.presentToWindow = true;
    appOptions.assetsDir = "/assets";
    // Emscripten's OpenAL plays through a Web Audio context, which the browser keeps suspended
    // until the first tap or key press on the page; Emscripten resumes it then, so "BGM", started
    // at the boot, begins with that first gesture.
    appOptions.audioFactory = [] { return client::audio::CreateAudioService(); };
    app = std::make_unique<client::app::ClientApp>();
    if (!app->Init(appOptions, std::move(host), &error)) {
        siren::web::ShowError("the game could not start: " + error);
        return false;
    }
    InstallTouch();
    siren::web::InstallSaveFile(app->Host());
    siren::web::OnLifecycle([this](bool pause) { OnPause(pause); });
    siren::web::Mark("started");
    return true;
}

void WebApp::OnPause(bool pause) {
    if (pause == paused) return;
    paused = pause;
    // The game's pause handler runs here and the save is flushed with it.
    pause ? app->Pause() : app->Resume();
}

// Emscripten's GLFW does not report touches as positions, so the page's touch events go to the
// client directly: every changed finger, in drawing-buffer pixels.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    auto* self = static_cast<WebApp*>(user);
    using Kind = client::app::InputEvent::Kind;
    const Kind kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? Kind::TouchDown
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Kind::TouchMove
                                                           : Kind::TouchUp;
    const double ratio = emscripten_get_device_pixel_ratio();
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        client::app::InputEvent in;
        in.kind = kind;
        in.x = static_cast<float>(t.targetX * ratio);
        in.y = static_cast<float>(t.targetY * ratio);
        in.touchId = static_cast<int>(t.identifier);
        self->app->QueueInput(in);
    }
    return EM_TRUE;  // no emulated mouse events on top of the touches
}

void WebApp::InstallTouch() {
    emscripten_set_touchstart_callback("#canvas", this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback("#canvas", this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback("#canvas", this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback("#canvas", this, EM_TRUE, OnTouch);
}

void WebApp::Frame() {
    const double nowMs = emscripten_get_now();
    siren::web::SyncCanvasSize(width, height);
    app->SetSafeInsets(siren::web::SafeInsets());
    app->Frame();  // input, the game's frame (ending with the save's flush), drawing
    game::GameHost* host = &app->Host();
    if (!booted && !bootFailed) {
        if (host->Booted()) {
            booted = true;
            siren::web::Mark("booted");
        } else if (host->Scene().GetClock().Time() > kBootLimitSeconds) {
            bootFailed = true;
            siren::web::BootFailed("the game did not finish booting within 60 s of game time");
            siren::web::ShowError("the game did not finish booting");
        }
    }

    if (firstFrame) {
        firstFrame = false;
        siren::web::Mark("firstFrame");
    }
    if (booted) siren::web::CountFrame(emscripten_get_now() - nowMs);
}

// Lives for the whole page: the browser calls the frame function after main has returned.
WebApp* gApp = nullptr;

void RunFrame() {
    gApp->Frame();
}

}  // namespace

int main() {
    gApp = new WebApp();
    if (!gApp->Init()) return 1;
    emscripten_set_main_loop(RunFrame, 0, false);
    return 0;
}
