/*
 * Loads the config tables from JSON and answers lookups by string key, enumeration value, rank or
 * a row field. OnInstanceInit sends each table through Load, Assign and Reindex, and before that
 * the lookups have no rows to find. Lookups return pointers into a table's own row storage, so
 * loading that table again invalidates them. Rank lookups take the row at rank minus one, while
 * the research and police report queries scan their table in row order.
 */
#include "game/economy/DataManager.h"

#include <string>
#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/json/TableReader.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/economy/SaveLimits.h"

namespace game {

namespace detail {

void LogRowNotFound(std::string_view id, std::string_view typeName) {
    engine::log::Warning("找不到ID为<color=red>" + std::string(id) + "</color>的" +
                         std::string(typeName) + "数据");
}

// One counter serves the tables of all row types, so no two index builds share a number. The first
// is 1, so 0 is never handed out.
std::uint64_t NextTableGeneration() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace detail

template <class T>
void ConfigTable<T>::Load(const engine::assets::AssetStore& assets, std::string_view name,
                          const EnumTable* keys) {
    std::string path = engine::assets::AssetPath("JsonData", name);
    std::string text;
    std::string error;
    std::vector<T> rows;
    // A failed read skips the parsing, and either failure is logged with its error text.
    if (!assets.ReadText(path, text, &error) ||
        !engine::json::ReadTable(text, path, rows, &error)) {
        engine::log::Error("配置表" + path + "加载失败:" + error);
        // A parse that fails midway may have left some rows behind. The table ends up empty rather
        // than partly filled, and Assign still runs so that the old rows and indexes go too.
        rows.clear();
    }
    Assign(std::move(rows), keys);
}

template <class T>
void ConfigTable<T>::Assign(std::vector<T> rows, const EnumTable* keys) {
    // The rows must be in place before Reindex, because both indexes store positions in rows_.
    rows_ = std::move(rows);
    Reindex(keys);
}

template <class T>
void ConfigTable<T>::Reindex(const EnumTable* keys) {
    generation_ = detail::NextTableGeneration();
    keys_ = keys;
    byId_.clear();
    byValue_.clear();
    minValue_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) byId_.emplace(rows_[i].ID, i);  // first wins
    // Without an enumeration byValue_ stays empty, so FindByValue misses for every value while
    // lookups by key still work.
    if (!keys || keys->Entries().empty()) return;
    const auto& entries = keys->Entries();
    minValue_ = entries.front().value;
    // Relies on the entries being sorted by value, smallest first. Values 3 to 7 give minValue_ 3
    // and five slots, with value 5 in slot 2. Gaps in the enumeration and keys without a row keep
    // -1.
    byValue_.assign(static_cast<std::size_t>(entries.back().value - minValue_) + 1, -1);
    for (const auto& e : entries) {
        auto it = byId_.find(std::string_view(e.key));
        if (it != byId_.end())
            byValue_[static_cast<std::size_t>(e.value - minValue_)] =
                static_cast<std::int32_t>(it->second);
    }
}

// A miss gives null without a log line, for callers that expect the row may be absent.
template <class T>
const T* ConfigTable<T>::FindQuiet(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &rows_[it->second];
}

template <class T>
const T* ConfigTable<T>::Find(std::string_view id) const {
    const T* row = FindQuiet(id);
    if (!row) detail::LogRowNotFound(id, T::kTypeName);
    return row;
}

template <class T>
const T* ConfigTable<T>::FindByValue(std::int32_t value) const {
    // Checked before subtracting, since a negative difference would wrap to a huge unsigned
    // offset. The subtraction is done in 64 bits: value 2147483647 with a minimum of -1 gives
    // 2147483648, which does not fit in 32.
    if (value >= minValue_) {
        auto offset = static_cast<std::size_t>(static_cast<std::int64_t>(value) - minValue_);
        if (offset < byValue_.size() && byValue_[offset] >= 0)
            return &rows_[static_cast<std::size_t>(byValue_[offset])];
    }
    // Only the log needs this: it shows the key when the enumeration knows the value, and the bare
    // number otherwise.
    const EnumTable::Entry* e = keys_ ? keys_->ByValue(value) : nullptr;
    detail::LogRowNotFound(e ? e->key : std::to_string(value), T::kTypeName);
    return nullptr;
}

// The member templates are defined in this source file, so each row type needs its line here; a
// new table without one fails to link.
template class ConfigTable<BuildingData>;
template class ConfigTable<CombatData>;
template class ConfigTable<CriminalData>;
template class ConfigTable<DailyRewardData>;
template class ConfigTable<EquipmentData>;
template class ConfigTable<HeadquartersRankData>;
template class ConfigTable<MapData>;
template class ConfigTable<OnlineRewardData>;
template class ConfigTable<PoliceReportData>;
template class ConfigTable<RankRequirmentData>;
template class ConfigTable<ResearchItemData>;
template class ConfigTable<ResearchUIData>;
template class ConfigTable<StaffData>;
template class ConfigTable<TaskData>;

DataManager::DataManager(const engine::assets::AssetStore& assets) : assets_(assets) {
    // The save reads a count above the tables' maximum as the maximum, through the tables.
    GameDataManager::InstallCountCeiling(&CountCeilingOf);
}

// The braced ID argument only selects the enumeration by its type; its value does not matter. A
// table that fails to load stays empty and does not stop the ones after it.
void DataManager::OnInstanceInit() {
    Building_.Load(assets_, "Building", &EnumTableOf(BuildingID{}));
    Combat_.Load(assets_, "Combat", &EnumTableOf(CombatID{}));
    Criminal_.Load(assets_, "Criminal", &EnumTableOf(CriminalID{}));
    DailyReward_.Load(assets_, "DailyReward", &EnumTableOf(DailyRewardID{}));
    Equipment_.Load(assets_, "Equipment", &EnumTableOf(EquipmentID{}));
    HeadquartersRank_.Load(assets_, "HeadquartersRank", &EnumTableOf(HeadquartersRankID{}));
    Map_.Load(assets_, "Map", &EnumTableOf(MapID{}));
    OnlineReward_.Load(assets_, "OnlineReward", &EnumTableOf(OnlineRewardID{}));
    PoliceReport_.Load(assets_, "PoliceReport", &EnumTableOf(PoliceReportID{}));
    RankRequirment_.Load(assets_, "RankRequirment", &EnumTableOf(RankRequirmentID{}));
    ResearchItem_.Load(assets_, "ResearchItem", &EnumTableOf(ResearchItemID{}));
    ResearchUI_.Load(assets_, "ResearchUI", &EnumTableOf(ResearchUIID{}));
    Staff_.Load(assets_, "Staff", &EnumTableOf(StaffID{}));
    Task_.Load(assets_, "Task", &EnumTableOf(TaskID{}));
}

// Rank 1 is the first row. Widening before the subtraction keeps the lowest int from overflowing.
const MapData* DataManager::GetMapDataAtLevel(int prestigeLevel) const {
    return ClampedPtr(Map_.Rows(), static_cast<long long>(prestigeLevel) - 1, "MapData");
}

const HeadquartersRankData* DataManager::GetHeadquartersRankDataAtLevel(int prestigeLevel) const {
    return ClampedPtr(HeadquartersRank_.Rows(), static_cast<long long>(prestigeLevel) - 1,
                      "HeadquartersRankData");
}

const RankRequirmentData* DataManager::GetRankRequirmentDataAtLevel(int prestigeLevel) const {
    return ClampedPtr(RankRequirment_.Rows(), static_cast<long long>(prestigeLevel) - 1,
                      "RankRequirmentData");
}

// The matches come in table order, and the vector is empty when no row has this StudyID.
std::vector<const ResearchItemData*> DataManager::GetResearchItemDatasByID(int id) const {
    std::vector<const ResearchItemData*> out;
    for (const auto& row : ResearchItem_.Rows())
        if (row.StudyID == id) out.push_back(&row);
    return out;
}

// The first match in table order wins; no match gives null and logs nothing.
const ResearchItemData* DataManager::GetResearchItemDataByType(std::string_view buildingId,
                                                               int type) const {
    for (const auto& row : ResearchItem_.Rows())
        if (row.BuildingID.ID == buildingId && row.StudyType == type) return &row;
    return nullptr;
}

bool DataManager::CheckHasIndex(int id, int index) const {
    for (const auto& row : ResearchItem_.Rows())
        if (row.StudyID == id && row.Index == index) return true;
    return false;
}

const std::vector<const PoliceReportData*>& DataManager::GetPoliceReportDatasByPoliceType(
    int policeType) {
    // The result lives in a member that every call refills, so a caller must copy the list to keep
    // it past the next call, even one for another type.
    policeReports_.clear();
    for (const auto& row : PoliceReport_.Rows())
        if (row.PoliceType == policeType) policeReports_.push_back(&row);
    return policeReports_;
}

}  // namespace game
