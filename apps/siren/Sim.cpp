#include "apps/siren/Sim.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/siren/HostSetup.h"
#include "apps/siren/Options.h"
#include "apps/siren/console/FastForward.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/host/FullStation.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/SoldierAI.h"

namespace siren {
namespace {

// Figures and vehicles in the station now (those away on a mission are not moving here).
int MovingObjects(const game::AIManager& ai) {
    // Generic because the lists hold different agent types; null entries and agents whose object
    // is inactive are not counted.
    auto live = [](const auto& list) {
        int n = 0;
        for (const auto* agent : list)
            if (agent && agent->Object().ActiveInHierarchy()) ++n;
        return n;
    };
    return live(ai.policesAI) + live(ai.firesAI) + live(ai.operatorAI) + live(ai.interrogatorAI) +
           live(ai.criminalAI) + live(ai.policeCars) + live(ai.fireCars);
}

// The record sets log every change as a warning: thousands an hour on the whole station. They
// stay off the terminal during a run (counted, and said once at the end).
constexpr const char* kRecordChangeLines[] = {"RecordNpc成功", "RecordCar成功"};

class RecordChangeCount : public engine::log::Sink {
  public:
    RecordChangeCount() {
        engine::log::SetStderrQuietPrefixes(
            {std::begin(kRecordChangeLines), std::end(kRecordChangeLines)});
        engine::log::AddSink(this);
    }
    ~RecordChangeCount() override {
        engine::log::RemoveSink(this);
        engine::log::SetStderrQuietPrefixes({});
    }
    void OnLine(std::uint64_t, engine::log::Level, std::string_view text) override {
        for (const char* prefix : kRecordChangeLines)
            if (text.starts_with(prefix)) ++count;
    }
    long long count = 0;
};

}  // namespace

int RunSim(const Options& options) {
    // Log lines go to stderr as in every host, but for the record changes; the figures alone go
    // to stdout.
    RecordChangeCount recordChanges;
    std::string error;
    auto host = MakeHost(options, error);
    if (!host) {
        std::fprintf(stderr, "siren: %s\n", error.c_str());
        return 1;
    }
    host->Start();
    if (!host->RunUntilBooted()) {
        std::fprintf(stderr, "siren: the game did not finish booting within 60 s of game time\n");
        return 1;
    }
    host->SetFlushInterval(1.0);  // building the station runs many frames too

    nlohmann::ordered_json out;
    if (options.fullStation) {
        const game::FullStationFigures built = game::BuildFullStation(*host);
        out["station"] = {{"unlocked", built.unlocked},
                          {"upgrades", built.upgrades},
                          {"rankUps", built.rankUps},
                          {"hires", built.hires},
                          {"settleSeconds", built.gameSeconds}};
        std::fprintf(stderr,
                     "sim: station built (%d unlocked, %d upgrades, %d rank-ups, %d hires)\n",
                     built.unlocked, built.upgrades, built.rankUps, built.hires);
    }
    game::AIManager* ai = game::GameEntry::AI();
    if (ai) out["movingObjects"] = MovingObjects(*ai);

    const double minutes = options.minutes;
    auto progress = [minutes](double gameSeconds) {
        std::fprintf(stderr, "sim: %.1f of %g game minutes\n", gameSeconds / 60.0, minutes);
    };
    std::optional<SimFigures> run = FastForward(*host, minutes, error, progress);
    if (!run) {
        std::fprintf(stderr, "siren: %s\n", error.c_str());
        return 1;
    }
    out["gameSeconds"] = run->gameSeconds;
    out["wallSeconds"] = run->wallSeconds;
    out["cpuSeconds"] = run->cpuSeconds;
    // Game time over wall time; and over processor time, which a busy machine disturbs less.
    out["speedUp"] = run->wallSeconds > 0 ? run->gameSeconds / run->wallSeconds : 0.0;
    out["cpuSpeedUp"] = run->cpuSeconds > 0 ? run->gameSeconds / run->cpuSeconds : 0.0;
    out["peakRssMB"] = run->peakRssMB ? nlohmann::ordered_json(*run->peakRssMB) : nullptr;
    for (const auto& [name, count] : run->counts) out[name] = count;
    if (ai) out["movingObjectsAtEnd"] = MovingObjects(*ai);
    host->Quit();
    std::fprintf(stderr, "sim: %lld record changes logged, not shown here\n", recordChanges.count);
    std::printf("%s\n", out.dump().c_str());
    return 0;
}

}  // namespace siren
