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
#include "client/gl/GlCheck.h"
#include "client/gl/Window.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/WebStore.h"
#include "game/host/GameHost.h"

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
    void InstallInput();
};

bool WebApp::Init() {
    std::string error;
    client::gl::WindowOptions options;
    options.depthStencil = false;  // frames are drawn offscreen and blitted (ClientApp)
    options.alpha = false;
    window = client::gl::Window::Create(options, &error);
    if (!window) {
        siren::web::ShowError("WebGL 2 is not available: " + error);
        return false;
    }
    // GL error checks stall every frame on a round trip to the GPU process: on only when asked.
    if (siren::web::QueryFlag("glcheck", false)) client::gl::SetErrorChecks(true);
    game::HostOptions hostOptions;
    hostOptions.assetsDir = "/assets";
    hostOptions.deviceLanguage = siren::web::BrowserLanguage();
    // A new game starts in the tutorial, as `make play` does; ?skip-tutorial=1 skips it.
    hostOptions.skipTutorial = siren::web::QueryFlag("skip-tutorial", false);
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
    appOptions.windowInput = false;  // the page forwards its events (InstallInput)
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
    InstallInput();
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

// The page numbers its events as InputEvent::Kind does (WebPage.cpp).
static_assert(static_cast<int>(client::app::InputEvent::Kind::PointerDown) == 0 &&
              static_cast<int>(client::app::InputEvent::Kind::Wheel) == 3 &&
              static_cast<int>(client::app::InputEvent::Kind::TouchDown) == 4 &&
              static_cast<int>(client::app::InputEvent::Kind::TouchCancel) == 7);

// The page's events, as they come, into the client's one pointer model.
void WebApp::InstallInput() {
    siren::web::OnInput([this](const siren::web::PageInput& in) {
        using Kind = client::app::InputEvent::Kind;
        client::app::InputEvent e;
        e.x = static_cast<float>(in.x);
        e.y = static_cast<float>(in.y);
        if (in.kind == siren::web::PageInput::Kind::Wheel) {
            e.kind = Kind::Wheel;
            e.wheel = client::app::WheelNotches(in.deltaY, in.deltaMode);
        } else {
            if (in.event < static_cast<int>(Kind::PointerDown) ||
                in.event > static_cast<int>(Kind::TouchCancel) ||
                in.event == static_cast<int>(Kind::Wheel))
                return;
            e.kind = static_cast<Kind>(in.event);
            e.touchId = in.id;
        }
        app->QueueInput(e);
    });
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
