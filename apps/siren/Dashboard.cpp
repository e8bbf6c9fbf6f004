/*
 * Steps a game host at 60 frames a second of real time and prints a status line about every five
 * seconds. MakeHost supplies the host, which is started, advanced by a fixed 1/60 s per frame,
 * then paused and quit once SIGINT or SIGTERM sets g_stop. The handler only stores that flag, so
 * the frame in progress finishes before the loop sees it.
 */
#include "apps/siren/Dashboard.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>

#include "apps/siren/HostSetup.h"
#include "apps/siren/Options.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/framework/Util.h"

namespace siren {
namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int RunDashboard(const Options& options) {
    std::string error;
    auto host = MakeHost(options, error);
    if (!host) {
        std::fprintf(stderr, "siren: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    host->Start();
    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(16667);
    auto next = Clock::now();
    // Ten seconds back is more than the print interval, so the first frame already prints a line.
    auto lastPrint = Clock::now() - std::chrono::seconds(10);
    while (!g_stop) {
        host->RunFrame(1.0 / 60.0);
        if (Clock::now() - lastPrint >= std::chrono::seconds(5)) {
            lastPrint = Clock::now();
            auto* data = game::GameEntry::GameData();
            std::printf("[%s] %s  money %s  diamonds %s  rank %d%s\n",
                        engine::LocalClock::FormatIso(engine::DeviceClock().Now()).c_str(),
                        host->Booted() ? "running" : "loading",
                        game::Util::Num2String(game::UserData::Money.Get(*data)).c_str(),
                        game::Util::Num2String(game::UserData::Diamond.Get(*data)).c_str(),
                        game::UserData::PrestigeLevel.Get(*data), "");
            std::fflush(stdout);
        }
        next += frame;
        std::this_thread::sleep_until(next);
        // After a stall that leaves the schedule over 250 ms behind, pacing restarts from now
        // instead of running a burst of missed frames.
        if (Clock::now() - next > std::chrono::milliseconds(250)) next = Clock::now();
    }
    host->Pause(true);
    host->Quit();
    std::fprintf(stderr, "siren: saved, bye.\n");
    return 0;
}

}  // namespace siren
