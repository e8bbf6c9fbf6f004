/*
 * Works out the largest value an integer save key may hold from the form of its name and the rows
 * of the loaded tables. CountCeilingOf filters by name with MayBeCountKey first, so the table
 * lookups in SaveCeilingOf run only for possible count keys. Nothing is cached here: each call
 * goes back to the tables.
 */
#include "game/economy/SaveLimits.h"

#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"

namespace game {
namespace {

constexpr std::string_view kEmployeeCount = "EmployeeCount";
constexpr std::string_view kCurLevel = "CurLevel";
// "AlarmCount", "PoliceTaskCount" and "FireTaskCount": writes are capped at 99.
constexpr int kJobCap = 99;
constexpr int kBuildingRanks = 3;

bool IsJobCounter(std::string_view key) {
    return key == "AlarmCount" || key == "PoliceTaskCount" || key == "FireTaskCount";
}

}  // namespace

bool MayBeCountKey(std::string_view key) {
    return key.starts_with(kEmployeeCount) || IsJobCounter(key);
}

std::optional<int> CountCeilingOf(std::string_view key) {
    if (!MayBeCountKey(key)) return std::nullopt;
    const std::optional<SaveCeiling> ceiling = SaveCeilingOf(key, GameEntry::Data());
    if (!ceiling || !ceiling->count) return std::nullopt;
    return ceiling->max;
}

std::optional<SaveCeiling> SaveCeilingOf(std::string_view key, const DataManager* data) {
    // Answered before the null test, so these counters keep their cap of 99 even without tables.
    if (IsJobCounter(key)) return SaveCeiling{kJobCap, true};
    if (!data) return std::nullopt;
    auto& tables = const_cast<DataManager&>(*data);
    // The size test turns away the bare prefix, which names no building.
    if (key.starts_with(kEmployeeCount) && key.size() > kEmployeeCount.size()) {
        const BuildingData* b = tables.BuildingTable().FindQuiet(key.substr(kEmployeeCount.size()));
        if (!b) return std::nullopt;
        // Equipment rows with Number 2 and 3 give 5 places; an ID with no equipment row adds
        // nothing.
        int places = 0;
        for (const std::string& e : b->Equipments)
            if (const EquipmentData* row = tables.EquipmentTable().FindQuiet(e))
                places += row->Number;
        return SaveCeiling{places, true};
    }
    if (key.ends_with(kCurLevel) && key.size() > kCurLevel.size()) {
        const std::string_view id = key.substr(0, key.size() - kCurLevel.size());
        if (const EquipmentData* e = tables.EquipmentTable().FindQuiet(id))
            return SaveCeiling{e->MaxLevel(), false};
        if (tables.BuildingTable().FindQuiet(id)) return SaveCeiling{kBuildingRanks, false};
    }
    return std::nullopt;
}

}  // namespace game
