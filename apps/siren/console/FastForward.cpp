/*
 * Runs the game host frame by frame until the scene clock has moved on by the requested minutes,
 * then reports the cost and the events of the run. The checks come first and leave the host
 * untouched. Event counts are differences between two snapshots of running totals, one taken
 * before the loop and one after the final flush.
 */
#include "apps/siren/console/FastForward.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>

#include "engine/core/Scene.h"
#include "engine/prefs/Store.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/RecordReport.h"

namespace siren {
namespace {

// A copy of totals that keep growing; only the difference of two is meaningful. Holding values,
// not references, keeps the first snapshot still during the run.
struct Counters {
    game::DeskStats desk;
    game::AIManager::RunFigures fleet;
    int opened = 0, priced = 0;

    static Counters Now(const game::AIManager& ai) {
        return {game::DeskStats::Get(), ai.figures, game::RecordReport::OpenedCount(),
                game::RecordReport::PricedCount()};
    }
};

// Covers all threads of the process; 2 s and 500000000 ns give 2.5.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

std::optional<double> PeakRssMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // The line gives kilobytes, so 204800 becomes 200; stod skips the leading blanks and stops at
    // the unit. If the file cannot be opened, the loop ends at once.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return std::nullopt;
}

std::optional<SimFigures> FastForward(game::GameHost& host, double minutes, std::string& error,
                                      const std::function<void(double)>& progress) {
    // NaN would pass both comparisons, hence the isfinite test.
    if (!std::isfinite(minutes) || minutes <= 0 || minutes > kMaxSimMinutes) {
        error = "minutes must be above 0 and at most 1440";
        return std::nullopt;
    }
    game::AIManager* ai = game::GameEntry::AI();
    if (!ai) {
        error = "the station's population is not running";
        return std::nullopt;
    }
    engine::Scene& scene = host.Scene();
    if (scene.GetClock().TimeScale() <= 0) {
        error = "the game is paused (time scale 0)";
        return std::nullopt;
    }

    // Thousands of frames a second: the save is flushed once a second of wall time instead of
    // after each, and once more at the end.
    host.SetFlushInterval(1.0);
    using Clock = std::chrono::steady_clock;
    const Counters before = Counters::Now(*ai);
    const double game0 = scene.GetClock().Time();
    const auto wall0 = Clock::now();
    const double cpu0 = CpuSeconds();
    auto nextProgress = wall0 + std::chrono::seconds(1);
    const double target = game0 + minutes * 60.0;
    // Rounding can leave the clock a hair below the target; the slack avoids one frame too many.
    while (scene.GetClock().Time() < target - 1e-9) {
        const double scale = scene.GetClock().TimeScale();
        // The scale is read anew for each frame, since the game may pause mid-run. The run then
        // ends early, and gameSeconds shows how far it got.
        if (scale <= 0) break;
        // Divided by the scale because the clock multiplies it back: at scale 2 the host gets
        // 0.025 s.
        host.RunFrame(kSimFrame / scale);
        if (progress && Clock::now() >= nextProgress) {
            nextProgress += std::chrono::seconds(1);
            progress(scene.GetClock().Time() - game0);
        }
    }

    host.SetFlushInterval(0);
    // Flushed before the timers are read, so the last save counts as cost.
    host.Store().Flush();
    SimFigures out;
    out.wallSeconds = std::chrono::duration<double>(Clock::now() - wall0).count();
    out.cpuSeconds = CpuSeconds() - cpu0;
    out.gameSeconds = scene.GetClock().Time() - game0;
    out.peakRssMB = PeakRssMB();
    const Counters after = Counters::Now(*ai);
    out.counts = {
        {"callsAnswered", after.desk.callsAnswered - before.desk.callsAnswered},
        {"missionsOut", after.fleet.missionsOut - before.fleet.missionsOut},
        {"missionsBack", after.fleet.missionsBack - before.fleet.missionsBack},
        {"repairs", after.fleet.repairs - before.fleet.repairs},
        {"criminalsBooked", after.desk.criminalsBooked - before.desk.criminalsBooked},
        {"interrogated", after.desk.interrogated - before.desk.interrogated},
        {"takenAway", after.desk.takenAway - before.desk.takenAway},
        {"released", after.desk.released - before.desk.released},
        {"reportsOpened", after.opened - before.opened},
        {"reportsPriced", after.priced - before.priced},
    };
    return out;
}

}  // namespace siren
