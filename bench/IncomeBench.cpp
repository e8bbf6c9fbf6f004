// The station's income on a fully built station: every equipment unlocked at its maximum, every
// room at rank 3 with all places filled, every research done and every staff card owned and at
// work. GetAllIncome reads the save on every call, as each 30-second credit and panel refresh do.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/actions/StaffActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/economy/StaffManager.h"
#include "game/host/GameHost.h"
#include "game/simulation/InteractionManager.h"

namespace {

std::unique_ptr<game::GameHost> FullStation() {
    engine::log::SetStderrEnabled(false);
    game::HostOptions options;
    options.seed = 1;
    options.skipTutorial = true;
    auto host =
        std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(), options);
    host->Start();
    host->RunUntilBooted();
    game::DataManager& data = *game::GameEntry::Data();
    for (const game::EquipmentData& e : data.GetAllEquipmentData()) {
        e.SetIsUnlock(true);
        e.SetCurLevel(e.MaxLevel());
    }
    for (const game::BuildingData& b : data.GetAllBuildingData()) {
        b.SetCurLevel(3);
        b.SetEmployeeCount(b.GetMaxEmployeeCount());
    }
    for (const game::ResearchItemData& r : data.GetAllResearchItemData()) r.SetLevel(1);
    for (const game::StaffData& s : data.GetAllStaffData()) {
        s.SetCurLevel(static_cast<int>(s.Patches.size()));
        if (!s.BuildingIds.empty() &&
            !game::StaffManager::GetStaffDataByBuildingId(s.BuildingIds.front()))
            game::actions::AssignStaff(s, s.BuildingIds.front()).Execute();
    }
    data.SetPrestigeLevel(50);
    return host;
}

void BM_GetAllIncome_FullStation(benchmark::State& state) {
    auto host = FullStation();
    for (auto _ : state) benchmark::DoNotOptimize(game::InComeManager::GetAllIncome());
    state.counters["income/min"] = game::InComeManager::GetAllIncome();
}
BENCHMARK(BM_GetAllIncome_FullStation)->Unit(benchmark::kMicrosecond);

void BM_GetAllSalary_FullStation(benchmark::State& state) {
    auto host = FullStation();
    for (auto _ : state) benchmark::DoNotOptimize(game::InComeManager::GetAllSalary());
}
BENCHMARK(BM_GetAllSalary_FullStation)->Unit(benchmark::kMicrosecond);

void BM_InteractionTime_FireGarage(benchmark::State& state) {
    auto host = FullStation();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            game::InteractionManager::GetInteractionTime(game::BuildingID::FireGarage));
}
BENCHMARK(BM_InteractionTime_FireGarage)->Unit(benchmark::kMicrosecond);

}  // namespace
