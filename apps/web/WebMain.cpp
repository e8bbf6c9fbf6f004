// The web host: the game in a browser tab. The page (web/index.html) loads this module with the
// packaged assets; main boots the game over the localStorage save and hands the frame loop to
// the browser (one frame per animation frame).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/web/StationView.h"
#include "apps/web/WebConsole.h"
#include "apps/web/WebPage.h"
#include "client/audio/AudioBackend.h"
#include "client/gl/Window.h"
#include "client/render/MeshRenderer.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/WebStore.h"
#include "game/boot/GameHost.h"

namespace {

// A frame longer than this (a stall, a debugger) is run as this long: the game's timers and
// movement should not jump. Time in the background is the offline flow's business.
constexpr double kMaxFrameSeconds = 0.25;
// As `siren console` does: a boot that takes longer than this much game time has failed.
constexpr double kBootLimitSeconds = 60.0;

struct WebApp {
    std::unique_ptr<client::gl::Window> window;
    std::unique_ptr<game::GameHost> host;
    std::unique_ptr<siren::web::StationView> view;
    double lastMs = 0;
    bool firstFrame = true;
    bool booted = false;
    bool bootFailed = false;
    bool paused = false;
    int width = 0, height = 0;

    bool Init();
    void Frame();
    void OnPause(bool pause);
};

bool WebApp::Init() {
    std::string error;
    client::gl::WindowOptions options;
    window = client::gl::Window::Create(options, &error);
    if (!window) {
        siren::web::ShowError("WebGL 2 is not available: " + error);
        return false;
    }
    view = siren::web::StationView::Create(error);
    if (!view) {
        siren::web::ShowError("the renderer could not start: " + error);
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
    host = std::make_unique<game::GameHost>(std::move(store), hostOptions);
    client::render::MeshRenderer::Register(host->Scene().GetFactory());
    siren::web::InstallConsole(*host);
    // Now that the console's log memory listens, as the rest of the boot's lines.
    for (const std::string& problem : storeProblems) engine::log::Error(problem);
    // Emscripten's OpenAL plays through a Web Audio context, which the browser keeps suspended
    // until the first tap or key press on the page; Emscripten resumes it then, so "BGM", started
    // at the boot, begins with that first gesture.
    host->SetAudio(client::audio::CreateAudioService());
    host->Start();
    siren::web::OnLifecycle([this](bool pause) { OnPause(pause); });
    siren::web::Mark("started");
    return true;
}

void WebApp::OnPause(bool pause) {
    if (pause == paused) return;
    paused = pause;
    // The game's pause handler runs here and the save is flushed with it.
    host->Pause(pause);
}

void WebApp::Frame() {
    double nowMs = emscripten_get_now();
    double dt =
        firstFrame ? 1.0 / 60.0 : std::clamp((nowMs - lastMs) / 1000.0, 0.0, kMaxFrameSeconds);
    lastMs = nowMs;

    host->RunFrame(dt);  // ends with the save's flush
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

    siren::web::SyncCanvasSize(width, height);
    view->Draw(host->Scene(), width, height);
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
