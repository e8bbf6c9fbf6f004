// Boot headless on the shipped assets: to the loaded station (finishLoad), and on to the main
// screen (the loading screen has closed).
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/host/GameManager.h"

namespace {

game::HostOptions Options() {
    game::HostOptions options;
    options.seed = 1;
    options.skipTutorial = true;
    return options;
}

void BM_BootToFinishLoad(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    for (auto _ : state) {
        auto host = std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(),
                                                     Options());
        host->Start();
        int frames = 0;
        while (!game::GameEntry::GM()->finishLoad && frames++ < 600) host->RunFrame(1.0 / 60.0);
        if (!game::GameEntry::GM()->finishLoad) state.SkipWithError("the station did not load");
        state.PauseTiming();  // tearing the game down is not part of the boot
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToFinishLoad)->Unit(benchmark::kMillisecond);

void BM_BootToMainScreen(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    for (auto _ : state) {
        auto host = std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(),
                                                     Options());
        host->Start();
        if (!host->RunUntilBooted()) state.SkipWithError("the boot did not finish");
        state.PauseTiming();
        host.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToMainScreen)->Unit(benchmark::kMillisecond);

}  // namespace
