#pragma once
// Running the station as fast as the machine allows: frames of 0.05 s of game time (the fixed
// steps inside stay 0.02 s), so a run takes a fortieth of the frames a 1/60 s run would; the
// save flushes once a second of wall time during the run and at its end. Used by the console's
// `sim` and by `siren sim`.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {
class GameHost;
}

namespace siren {

constexpr double kSimFrame = 0.05;
// A day of game time per run keeps one answer within a sensible wait.
constexpr double kMaxSimMinutes = 24 * 60;

struct SimFigures {
    double gameSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;            // processor time this process spent on the run (one thread)
    std::optional<double> peakRssMB;  // the process's peak resident set; none where unknown
    // What happened during the run, by the names the console answers with.
    std::vector<std::pair<const char*, long long>> counts;
};

// Refuses (nullopt, with the reason in `error`) a run of minutes outside (0, kMaxSimMinutes],
// a station without its population, or a paused game. `progress` is called about once a
// second of wall time with the game seconds run so far.
std::optional<SimFigures> FastForward(game::GameHost& host, double minutes, std::string& error,
                                      const std::function<void(double)>& progress = {});

// Peak resident set of this process (Linux), in MB.
std::optional<double> PeakRssMB();

}  // namespace siren
