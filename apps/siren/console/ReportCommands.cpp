// reports / sim: the incident reports as the report panel lists them, and a fast-forward of the
// station with the figures of the run.
#include <optional>
#include <string>

#include "apps/siren/console/Command.h"
#include "apps/siren/console/FastForward.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/simulation/RecordReport.h"

namespace siren::console {
namespace {

// The caller supplies the year for the case number, so that the rows of one reply are all numbered
// with the same one.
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
    // -1 stands for no filter, so both kinds are listed.
    int only = -1;
    if (request.contains("policeType")) {
        const Json& v = request["policeType"];
        // 4294967296 must not wrap round to 0.
        if (!v.is_number_integer() || (v != 0 && v != 1))
            throw CommandError("policeType must be 0 (fire) or 1 (police)");
        // v is known to be 0 or 1 here; 1 leaves only the police list and 0 only the fire list.
        only = v == 1 ? 1 : 0;
    }
    // Read once ahead of the loop, so a change of year in the middle of the listing cannot split
    // the numbering.
    const int year = engine::LocalClock::ToCivil(engine::DeviceClock().Now()).year;
    Json out;
    for (int kind : {0, 1}) {
        // A kind that is filtered out has no key in the reply, while a kind that is listed but has
        // no reports answers an empty array.
        if (only != -1 && kind != only) continue;
        Json list = Json::array();
        for (const game::RecordReport_S& r : game::RecordReport::Sorted(kind))
            list.push_back(Entry(r, year));
        out[kind == 1 ? "police" : "fire"] = std::move(list);
    }
    game::GameDataManager* save = game::GameEntry::GameData();
    // These three counters are sent whatever the filter is.
    out["EventCount"] = game::UserData::EventCount.Get(*save);
    out["ReportPolice"] = game::UserData::ReportPolice.Get(*save);
    out["ReportFire"] = game::UserData::ReportFire.Get(*save);
    return out;
}

// Only the presence and the number type of minutes are checked here. FastForward signals failure
// with an empty optional, and its error text becomes the CommandError.
Json Sim(const Json& request, Context& context) {
    if (!request.contains("minutes") || !request["minutes"].is_number())
        throw CommandError("minutes (a number of game minutes) is required");
    std::string error;
    std::optional<SimFigures> run =
        FastForward(context.host, request["minutes"].get<double>(), error);
    if (!run) throw CommandError(error);
    Json out;
    out["gameSeconds"] = run->gameSeconds;
    out["wallSeconds"] = run->wallSeconds;
    out["cpuSeconds"] = run->cpuSeconds;
    // An unmeasured peak is sent as null, so the key is present either way.
    out["peakRssMB"] = run->peakRssMB ? Json(*run->peakRssMB) : Json(nullptr);
    // The counts share one object with the fixed figures and are written last, so a count named
    // like one of them would replace it.
    for (const auto& [name, count] : run->counts) out[name] = count;
    return out;
}

}  // namespace

void RegisterReportCommands(CommandTable& table) {
    table["reports"] = Reports;
    table["sim"] = Sim;
}

}  // namespace siren::console
