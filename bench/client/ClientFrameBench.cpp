// The playable client's frame on this machine (Mesa's llvmpipe under a private Xvfb unless
// DISPLAY is set): cold start to the first frame, the boot, then frame times of the running
// game at 540×960 with the whole station (every room, piece of equipment and stall bought at
// its top, every workplace staffed: its people and vehicles about their work two minutes on),
// zoomed in as a player plays and zoomed out to the whole station, per shadow quality. Prints
// figures; never fails on them.
//   siren_client_play_bench [--frames N] [--size WxH] [--png FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "client/app/ClientApp.h"
#include "client/gl/Image.h"
#include "client/gl/VirtualDisplay.h"
#include "client/gl/Window.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameEntry.h"
#include "game/host/FullStation.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/CarBase.h"
#include "game/station/CameraManager.h"

using namespace client;
using Clock = std::chrono::steady_clock;

namespace {

// Keeps the fraction: 6250 microseconds give 6.25, where a cast to whole milliseconds would give
// 6.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The calling thread's own processor time: the part of a frame that no other core can take
// over (the rasteriser's threads are not in it), and that a busy machine hardly changes.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct Figures {
    double median = 0, p95 = 0, worst = 0;
};

// Works on its own copy, so the caller's list keeps its order. The list must not be empty. With
// 300 frames the median is entry 150 of the sorted times, the 95th percentile entry 285 and the
// worst entry 299.
Figures Summarise(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return {t[t.size() / 2], t[std::min(t.size() - 1, t.size() * 95 / 100)], t.back()};
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = Clock::now();
    int frames = 300, width = 540, height = 960;
    std::string png;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::max(10, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc)
            png = argv[++i];
    }
    std::unique_ptr<gl::VirtualDisplay> display;
    std::string error;
    double xvfbMs = 0;
    if (!std::getenv("DISPLAY")) {
        const auto t = Clock::now();
        display = gl::VirtualDisplay::Start(1080, 1920, &error);
        if (!display) {
            std::fprintf(stderr, "no display: %s\n", error.c_str());
            return 1;
        }
        display->Export();
        xvfbMs = Ms(Clock::now() - t);
    }

    const auto coldStart = Clock::now();
    game::HostOptions ho;
    ho.seed = 1;
    ho.skipTutorial = true;
    auto host =
        std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(), ho);
    app::ClientOptions co;
    co.width = width;
    co.height = height;
    co.visible = false;
    co.fixedStep = true;
    app::ClientApp client;
    if (!client.Init(co, std::move(host), &error)) {
        std::fprintf(stderr, "cannot start the client: %s\n", error.c_str());
        return 1;
    }
    const auto initDone = Clock::now();
    client.Frame();
    const auto firstFrame = Clock::now();
    while (!client.Host().Booted() && client.FramesDrawn() < 7200) client.Frame();
    const auto booted = Clock::now();
    std::printf("client at %dx%d on %s\n", width, height, client.GetWindow()->GlRenderer().c_str());
    std::printf(
        "cold start to first frame   %7.1f ms (window, GL, fonts, game start %.1f ms; "
        "private Xvfb before it %.1f ms; process start to first frame %.1f ms)\n",
        Ms(firstFrame - coldStart), Ms(initDone - coldStart), xvfbMs,
        Ms(firstFrame - processStart));
    std::printf("first frame to booted       %7.1f ms (%llu frames of the loading screen)\n",
                Ms(booted - firstFrame), static_cast<unsigned long long>(client.FramesDrawn()));

    // The whole station as a long-time player has it, then two minutes of its life (not drawn).
    const game::FullStationFigures built = game::BuildFullStation(client.Host());
    for (int i = 0; i < 120 * 60; ++i) client.Host().RunFrame(1.0 / 60.0);
    int figures = 0, vehicles = 0;
    for (auto* a : client.Host().Scene().FindComponents<game::AIComponent>())
        ++(dynamic_cast<game::CarBase*>(a) ? vehicles : figures);
    std::printf(
        "whole station: %d unlocked, %d upgrades, %d hires; after 120 s %d figures and "
        "%d vehicles in the scene\n",
        built.unlocked, built.upgrades, built.hires, figures, vehicles);

    struct Case {
        const char* name;
        render::RenderQuality quality;
        float size;
    } cases[] = {
        {"play view (size 30), Low", render::RenderQuality::Low(), 30},
        {"play view (size 30), Mid", render::RenderQuality::Mid(), 30},
        {"play view (size 30), High", render::RenderQuality::High(), 30},
        {"whole station (70), Low", render::RenderQuality::Low(), 70},
        {"whole station (70), Mid", render::RenderQuality::Mid(), 70},
    };
    for (const Case& c : cases) {
        client.SetQualityOverride(c.quality);
        if (game::CameraManager* cm = game::GameEntry::Camera(); cm && cm->Rig()) {
            // Over the hall (the station's middle), zoomed as the game's own moves do.
            cm->Move2Pos(cm->GetMovePosition("大厅"), c.size);
        } else {
            client.Camera().SetGameMaxSize(std::max(70.0f, c.size));
            client.Camera().SetSize(c.size);
        }
        for (int i = 0; i < 30; ++i) client.Frame();  // the move, and a warm-up
        std::vector<double> all, game, draw, cpu;
        for (int i = 0; i < frames; ++i) {
            const auto t = Clock::now();
            const double c0 = ThreadCpuMs();
            client.Frame();
            all.push_back(Ms(Clock::now() - t));
            cpu.push_back(ThreadCpuMs() - c0);
            game.push_back(client.LastFrameStats().gameMs);
            draw.push_back(client.LastFrameStats().drawMs);
        }
        const Figures f = Summarise(all), g = Summarise(game), d = Summarise(draw),
                      u = Summarise(cpu);
        std::printf(
            "%-28s median %6.2f ms  p95 %6.2f ms  worst %6.2f ms   (game %.2f, draw %.2f, "
            "main thread's processor %.2f median; %d primitives; view size %.0f)\n",
            c.name, f.median, f.p95, f.worst, g.median, d.median, u.median,
            client.LastFrameStats().primitives, client.View().size);
    }
    if (!png.empty()) {
        std::string why;
        if (!gl::WritePng(png, client.Capture(), &why)) std::fprintf(stderr, "%s\n", why.c_str());
    }
    client.Shutdown();
    return 0;
}
