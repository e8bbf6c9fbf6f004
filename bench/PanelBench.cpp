// The panels on the booted game: opening the building panel of the biggest room (rows from
// their pool), and the refresh every wallet change sets off while it is open.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameEntry.h"
#include "game/framework/EventManager.h"
#include "game/host/GameHost.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIManager.h"

namespace {

std::unique_ptr<game::GameHost> Booted() {
    engine::log::SetStderrEnabled(false);
    game::HostOptions options;
    options.seed = 1;
    options.skipTutorial = true;
    auto host =
        std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(), options);
    host->Start();
    host->RunUntilBooted();
    return host;
}

std::shared_ptr<game::UIBuildingData> Room(game::BuildingID id) {
    auto data = std::make_shared<game::UIBuildingData>();
    data->b_ID = id;
    return data;
}

void BM_OpenAndCloseBuildingPanel(benchmark::State& state) {
    auto host = Booted();
    game::UIManager& ui = *game::GameEntry::UI();
    for (auto _ : state) {
        // Sixteen rows, the most any room has.
        ui.OpenUI(std::string_view("UIBuilding"), game::PanelLevel::Popup,
                  Room(game::BuildingID::FireWashroom));
        host->RunFrame(1.0 / 60.0);
        ui.CloseUI(std::string_view("UIBuilding"));
        host->RunFrame(1.0 / 60.0);
    }
}
BENCHMARK(BM_OpenAndCloseBuildingPanel)->Unit(benchmark::kMicrosecond);

void BM_BuildingPanelRefreshOnWalletChange(benchmark::State& state) {
    auto host = Booted();
    game::GameEntry::UI()->OpenUI(std::string_view("UIBuilding"), game::PanelLevel::Popup,
                                  Room(game::BuildingID::FireWashroom));
    host->RunFrame(1.0 / 60.0);
    for (auto _ : state) game::GameEntry::Event()->Send(game::EventID::RefreshDataUI);
}
BENCHMARK(BM_BuildingPanelRefreshOnWalletChange)->Unit(benchmark::kMicrosecond);

}  // namespace
