// reports / sim: the incident reports as the report panel lists them, and a fast-forward of the
// station with the figures of the run. The fast-forward steps frames of 0.05 s of game time (the
// fixed steps inside stay 0.02 s), so a run takes a fortieth of the frames a 1/60 s run would.
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>

#include "apps/siren/console/Command.h"
#include "engine/time/LocalClock.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/boot/GameHost.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/RecordReport.h"
#include "engine/core/Scene.h"

namespace siren::console {
namespace {

constexpr double kSimFrame = 0.05;
// A day of game time per request keeps one answer within a sensible wait.
constexpr double kMaxSimMinutes = 24 * 60;

Json Entry(const game::RecordReport_S& r, int year) {
    Json row;
    row["key"] = r.key;
    row["policeType"] = r.policeType;
    row["price"] = r.price;
    row["isComplete"] = r.isComplete;
    row["order"] = r.GetOrder();
    row["number"] = game::RecordReport::CaseNumber(r, year);
    return row;
}

Json Reports(const Json& request, Context&) {
    if (!game::GameEntry::GameData()) throw CommandError("the save is not open");
    int only = -1;
    if (request.contains("policeType")) {
        const Json& v = request["policeType"];
        if (!v.is_number_integer() || (v.get<int>() != 0 && v.get<int>() != 1))
            throw CommandError("policeType must be 0 (fire) or 1 (police)");
        only = v.get<int>();
    }
    const int year = engine::LocalClock::ToCivil(engine::DeviceClock().Now()).year;
    Json out;
    for (int kind : {0, 1}) {
        if (only != -1 && kind != only) continue;
        Json list = Json::array();
        for (const game::RecordReport_S& r : game::RecordReport::Sorted(kind)) list.push_back(Entry(r, year));
        out[kind == 1 ? "police" : "fire"] = std::move(list);
    }
    game::GameDataManager* save = game::GameEntry::GameData();
    out["EventCount"] = save->GetInt("EventCount", 0);
    out["ReportPolice"] = save->GetInt("ReportPolice", 1);
    out["ReportFire"] = save->GetInt("ReportFire", 1);
    return out;
}

// Peak resident set of this process (Linux), in MB; null where it cannot be read.
Json PeakRssMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return Json(std::stod(line.substr(6)) / 1024.0);
    return Json(nullptr);
}

Json Sim(const Json& request, Context& context) {
    if (!request.contains("minutes") || !request["minutes"].is_number())
        throw CommandError("minutes (a number of game minutes) is required");
    const double minutes = request["minutes"].get<double>();
    if (!std::isfinite(minutes) || minutes <= 0 || minutes > kMaxSimMinutes)
        throw CommandError("minutes must be above 0 and at most 1440");
    game::AIManager* ai = game::GameEntry::AI();
    if (!ai) throw CommandError("the station's population is not running");
    engine::Scene& scene = context.host.Scene();
    if (scene.GetClock().TimeScale() <= 0) throw CommandError("the game is paused (time scale 0)");

    const game::DeskStats desk0 = game::DeskStats::Get();
    const game::AIManager::RunFigures fleet0 = ai->figures;
    const int opened0 = game::RecordReport::OpenedCount();
    const int priced0 = game::RecordReport::PricedCount();
    const double game0 = scene.GetClock().Time();
    const auto wall0 = std::chrono::steady_clock::now();
    const double target = game0 + minutes * 60.0;
    while (scene.GetClock().Time() < target - 1e-9) {
        const double scale = scene.GetClock().TimeScale();
        if (scale <= 0) break;
        context.host.RunFrame(kSimFrame / scale);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const game::DeskStats& desk = game::DeskStats::Get();
    const game::AIManager::RunFigures& fleet = ai->figures;
    Json out;
    out["gameSeconds"] = scene.GetClock().Time() - game0;
    out["wallSeconds"] = wall;
    out["peakRssMB"] = PeakRssMB();
    out["callsAnswered"] = desk.callsAnswered - desk0.callsAnswered;
    out["missionsOut"] = fleet.missionsOut - fleet0.missionsOut;
    out["missionsBack"] = fleet.missionsBack - fleet0.missionsBack;
    out["repairs"] = fleet.repairs - fleet0.repairs;
    out["criminalsBooked"] = desk.criminalsBooked - desk0.criminalsBooked;
    out["interrogated"] = desk.interrogated - desk0.interrogated;
    out["takenAway"] = desk.takenAway - desk0.takenAway;
    out["released"] = desk.released - desk0.released;
    out["reportsOpened"] = game::RecordReport::OpenedCount() - opened0;
    out["reportsPriced"] = game::RecordReport::PricedCount() - priced0;
    return out;
}

}  // namespace

void RegisterReportCommands(CommandTable& table) {
    table["reports"] = Reports;
    table["sim"] = Sim;
}

}  // namespace siren::console
