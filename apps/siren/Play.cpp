#include "apps/siren/Play.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/siren/Dashboard.h"
#include "apps/siren/HostSetup.h"
#include "apps/siren/Options.h"
#include "apps/siren/PlayLog.h"
#include "apps/siren/console/ConsoleSession.h"

#ifdef SIREN_HAS_CLIENT
#include "client/app/ClientApp.h"
#include "client/app/DrawnStats.h"
#include "client/app/WorldDrawer.h"
#include "client/audio/AudioBackend.h"
#include "client/gl/Image.h"
#include "client/gl/VirtualDisplay.h"
#include "engine/log/Log.h"
#include "game/host/GameHost.h"
#endif

namespace siren {

#ifndef SIREN_HAS_CLIENT

// RunDashboard uses only what MakeHost reads from the options, so the script, size and screenshot
// settings have no effect in this build.
int RunPlay(const Options& options) {
    std::fprintf(stderr,
                 "siren: this build has no window client; running the headless dashboard "
                 "(Ctrl-C to stop, progress is saved).\n");
    return RunDashboard(options);
}

#else

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}

bool HasDisplay() {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        if (v && *v) return true;
    }
    return false;
}

// The lines of the script, blank ones dropped; nullopt when it cannot be read.
std::optional<std::vector<std::string> > ReadScript(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the carriage return of a CRLF file; it must go before the blank test,
        // which looks only for spaces and tabs.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        lines.push_back(line);
    }
    return lines;
}

void Answer(const std::string& answer) {
    std::fwrite(answer.data(), 1, answer.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per answer so that a program reading through a pipe gets each one at once.
    std::fflush(stdout);
}

}  // namespace

int RunPlay(const Options& options) {
    const bool screenshot = options.screenshot.has_value();
    // The game's log goes to siren.log, the headless dashboard's too; the terminal keeps the
    // errors (or what --log-level asks for) and the status lines.
    engine::log::Level terminal = engine::log::Level::Error;
    engine::log::ParseLevel(options.logLevel, terminal);
    std::string logWhy;
    std::unique_ptr<PlayLog> playLog = PlayLog::Open(PlayLogPath(options), terminal, &logWhy);
    if (!playLog)
        std::fprintf(stderr, "siren: %s; the log stays on the terminal\n", logWhy.c_str());
    std::unique_ptr<client::gl::VirtualDisplay> virtualDisplay;
    if (!HasDisplay()) {
        if (!screenshot) {
            std::fprintf(stderr,
                         "siren: no display (DISPLAY is not set); running the headless "
                         "dashboard instead (Ctrl-C to stop, progress is saved).\n");
            return RunDashboard(options);
        }
        std::string why;
        virtualDisplay = client::gl::VirtualDisplay::Start(1080, 1920, &why);
        if (!virtualDisplay) {
            std::fprintf(stderr, "siren: no display for the screenshot: %s\n", why.c_str());
            return 1;
        }
        virtualDisplay->Export();
    }

    std::vector<std::string> script;
    if (options.script) {
        auto lines = ReadScript(*options.script);
        if (!lines) {
            std::fprintf(stderr, "siren: cannot read the script %s\n", options.script->c_str());
            return 1;
        }
        script = std::move(*lines);
    }

    std::string error;
    auto host = MakeHost(options, error);
    if (!host) {
        std::fprintf(stderr, "siren: %s\n", error.c_str());
        return 1;
    }
    game::GameHost& game = *host;
    // The session's log memory must see the boot's lines too.
    std::unique_ptr<ConsoleSession> session;
    if (!script.empty()) session = std::make_unique<ConsoleSession>(game);

    client::app::ClientOptions co;
    co.width = options.width;
    co.height = options.height;
    co.visible = !screenshot;
    co.fixedStep = screenshot;
    if (options.assets) co.assetsDir = *options.assets;
    // Sound through OpenAL (a warning and silence without a device); a screenshot run stays
    // silent.
    if (!screenshot) co.audioFactory = [] { return client::audio::CreateAudioService(); };
    client::app::ClientApp app;
    if (!app.Init(co, std::move(host), &error)) {
        if (screenshot) {
            std::fprintf(stderr, "siren: cannot draw: %s\n", error.c_str());
            return 1;
        }
        std::fprintf(stderr,
                     "siren: cannot open a window (%s); running the headless dashboard "
                     "instead (Ctrl-C to stop, progress is saved).\n",
                     error.c_str());
        return RunDashboard(options);
    }

    // Boot: frames until the main screen is up (60 s of game time at most), then the script,
    // one line before each frame.
    const std::uint64_t bootFrames = 60 * 60;
    std::size_t nextLine = 0;
    bool scriptEnded = script.empty();
    bool booted = false;  // once: a script may open the loading screen again
    auto frame = [&]() -> bool {
        booted = booted || game.Booted();
        if (!scriptEnded && (booted || app.FramesDrawn() >= bootFrames)) {
            if (nextLine == 0 && !booted)
                session->SetBootError("the game did not finish booting within 60 s of game time");
            Answer(session->Handle(script[nextLine++]));
            if (session->QuitRequested()) return false;
            scriptEnded = nextLine >= script.size();
        }
        return app.Frame();
    };

    int rc = 0;
    if (screenshot) {
        // As fast as it draws: the frames are fixed 1/60 s steps anyway.
        bool alive = true;
        while (alive && !scriptEnded) alive = frame();
        while (alive && !booted && app.FramesDrawn() < bootFrames) alive = frame();
        for (int i = 0; alive && i < options.frames; ++i) {
            // The last frame keeps what it drew for the stats beside the picture.
            if (i + 1 == options.frames) app.World().SetCollectDrawn(true);
            alive = frame();
        }
        client::gl::Image image = app.Capture();
        std::string why;
        if (image.Empty() || !client::gl::WritePng(*options.screenshot, image, &why)) {
            std::fprintf(stderr, "siren: cannot write %s: %s\n", options.screenshot->c_str(),
                         why.c_str());
            rc = 1;
        } else {
            const std::string statsPath = *options.screenshot + ".json";
            const client::app::DrawnStats stats = client::app::CollectDrawnStats(app);
            if (!client::app::WriteDrawnStats(statsPath, stats, &why)) {
                std::fprintf(stderr, "siren: cannot write %s: %s\n", statsPath.c_str(),
                             why.c_str());
                rc = 1;
            }
        }
    } else {
        // Ctrl-C or a kill ends the game like closing the window: the save is flushed.
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
        const auto started = std::chrono::steady_clock::now();
        client::app::RunNativeLoop(frame, 60.0, [] { return g_stop != 0; });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "siren: %llu frames in %.1f s\n",
                     static_cast<unsigned long long>(app.FramesDrawn()), seconds);
    }
    app.Shutdown();
    return rc;
}

#endif

}  // namespace siren
