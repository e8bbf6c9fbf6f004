// {"cmd":"row","table":T,"id":ID}: one config row with the fields its type declares.
#include "apps/siren/console/Command.h"
#include "engine/json/JsonBridge.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"

namespace siren::console {
namespace {

// Looks up one config row by table name and id and returns it as JSON. GetRow picks the table's
// typed getter, and RowJson, instantiated for that row type, turns a null result into an error and
// serialises the rest through a record reference.
template <class Row>
Json RowJson(const Row* row) {
    // The lookup has already logged its not-found warning.
    if (!row) throw CommandError("no row with that id");
    // The lookup gives a const row. The record reference is made over this local copy, so the
    // table's own row is not exposed, and it must be converted before the copy goes out of scope.
    Row copy = *row;
    return {{"row", engine::json::ToJsonValue(engine::json::MakeRecordRef(copy))}};
}

Json GetRow(const Json& request, Context&) {
    const std::string& table = RequireString(request, "table");
    const std::string& id = RequireString(request, "id");
    game::DataManager& d = *game::GameEntry::Data();
    if (table == "Building") return RowJson(d.GetBuildingData(id));
    if (table == "Combat") return RowJson(d.GetCombatData(id));
    if (table == "Criminal") return RowJson(d.GetCriminalData(id));
    if (table == "DailyReward") return RowJson(d.GetDailyRewardData(id));
    if (table == "Equipment") return RowJson(d.GetEquipmentData(id));
    if (table == "HeadquartersRank") return RowJson(d.GetHeadquartersRankData(id));
    if (table == "Map") return RowJson(d.GetMapData(id));
    if (table == "OnlineReward") return RowJson(d.GetOnlineRewardData(id));
    if (table == "PoliceReport") return RowJson(d.GetPoliceReportData(id));
    if (table == "RankRequirment") return RowJson(d.GetRankRequirmentData(id));
    if (table == "ResearchItem") return RowJson(d.GetResearchItemData(id));
    if (table == "ResearchUI") return RowJson(d.GetResearchUIData(id));
    if (table == "Staff") return RowJson(d.GetStaffData(id));
    if (table == "Task") return RowJson(d.GetTaskData(id));
    // Table names are matched exactly, case and spelling included.
    throw CommandError("unknown table \"" + table + "\"");
}

}  // namespace

void RegisterTableCommands(CommandTable& table) {
    table["row"] = GetRow;
}

}  // namespace siren::console
