// Boot to a loaded station, headless, on the shipped assets.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/boot/GameHost.h"

static void BM_BootToFinishLoad(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    for (auto _ : state) {
        game::HostOptions options;
        options.seed = 1;
        options.skipTutorial = true;
        game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
        host.Start();
        bool booted = host.RunUntilBooted();
        benchmark::DoNotOptimize(booted);
        if (!booted) state.SkipWithError("the boot did not finish");
    }
}
BENCHMARK(BM_BootToFinishLoad)->Unit(benchmark::kMillisecond);
