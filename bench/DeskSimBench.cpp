// The station fast-forwarded headless from the start without the tutorial, with every dispatch
// desk and interrogation room unlocked, at its top level and staffed (9 operators, 5
// interrogators), and a criminal dropped at stall 1 every 30 s while fewer than 16 are present.
// Frames of 0.05 s of game time (fixed steps of 0.02 s inside), the save in memory. Reports the
// speed-up over real time and the process's peak resident memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/DeskTasks.h"

namespace {

using namespace game;

// Finds the kernel's high-water mark, skips the six characters of its label and turns kB into MB:
// 204800 kB gives 200. The peak belongs to the whole process, so benchmarks run earlier in it
// count as well. Without that file or line the result is 0.
double PeakRssMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Needs a booted game, since it works through the managers in GameEntry. A key with no equipment
// data is passed over silently.
void StaffTheDesks() {
    DataManager& data = *GameEntry::Data();
    AIManager& ai = *GameEntry::AI();
    auto staff = [&](const std::string& key, BuildingID room) {
        const EquipmentData* e = data.GetEquipmentData(std::string_view(key));
        if (!e) return;
        e->SetIsUnlock(true);
        e->SetCurLevel(20);
        // Equipment that already has its employee still gets the unlock and the level, but stops
        // here so that its room's head count isn't raised twice.
        if (e->IsEmployed()) return;
        e->SetIsEmployed(true);
        const BuildingData* b = data.GetBuildingData(room);
        b->SetIsUnlock(true);
        b->SetEmployeeCount(b->EmployeeCount() + 1);
        if (auto id = string2Enum<EquipmentID>(key)) ai.OnHire(*id);
    };
    for (int i = 1; i <= 9; ++i)
        staff("接线区域接线桌_" + std::to_string(i), BuildingID::DispatchArea);
    for (int i = 1; i <= 5; ++i) staff("审讯室" + std::to_string(i), BuildingID::InterrogationRoom);
    // The hall's three front desks are staffed as well, but the agents counter below doesn't
    // include them.
    for (int i = 1; i <= 3; ++i) staff("前台" + std::to_string(i), BuildingID::Hall);
}

// The argument is in game minutes: 60 gives 3600 s, or about 72000 frames of 0.05 s.
void BM_DeskSimHour(benchmark::State& state) {
    engine::log::Capture quiet;
    // A fixed device time keeps the run independent of the date it is started on. The system clock
    // is put back after the loop, for the benchmarks that follow in the same process.
    engine::DeviceClock().SetManual(1.8e9);
    for (auto _ : state) {
        state.PauseTiming();
        HostOptions options;
        options.seed = 11;
        options.skipTutorial = true;
        GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
        host.Start();
        host.RunUntilBooted();
        StaffTheDesks();
        // Two seconds of frames let the new staff settle in; the statistics are reset after them,
        // so the counters cover only the measured span.
        for (int i = 0; i < 120; ++i) host.RunFrame(1.0 / 60.0);
        DeskStats::Reset();
        engine::Clock& clock = host.Scene().GetClock();
        const double start = clock.Time();
        const double end = start + state.range(0) * 60.0;
        double nextCriminal = start;
        state.ResumeTiming();
        const auto wall0 = std::chrono::steady_clock::now();
        while (clock.Time() < end) {
            host.RunFrame(0.05);
            if (clock.Time() >= nextCriminal) {
                // The due time moves on by 30 s even when 16 are present and nobody is added. A
                // full station therefore skips a turn instead of receiving a burst later. The
                // first one is due at the start, so it comes after the first frame.
                nextCriminal += 30;
                if (GameEntry::AI()->criminalAI.size() < 16) GameEntry::AI()->AddCriminal(false, 1);
            }
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.PauseTiming();
        // Game seconds over wall seconds: 3600 s simulated in 10 s reads as 360.
        state.counters["speedup"] = (clock.Time() - start) / wall;
        state.counters["agents"] = static_cast<double>(GameEntry::AI()->operatorAI.size() +
                                                       GameEntry::AI()->interrogatorAI.size() +
                                                       GameEntry::AI()->criminalAI.size());
        state.counters["calls"] = DeskStats::Get().callsAnswered;
        state.counters["interrogated"] = DeskStats::Get().interrogated;
        state.counters["peakRssMB"] = PeakRssMB();
        state.ResumeTiming();
    }
    engine::DeviceClock().UseSystem();
}
BENCHMARK(BM_DeskSimHour)->Arg(60)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
