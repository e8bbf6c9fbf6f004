#pragma once
// The config tables (registry member Data). Every table is read once, by OnInstanceInit, from
// "JsonData/<Name>.json" of the asset store the manager is built with, and never reloaded.
// Lookups return the first row of an ID or nullptr after the not-found warning
// "找不到ID为<color=red>ID</color>的<RowType>数据". The row pointers and list references stay
// valid for the manager's lifetime.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/core/ClampedAt.h"
#include "game/core/ConfigEnums.h"
#include "game/core/ConfigTable.h"
#include "game/economy/BuildingData.h"
#include "game/economy/CombatData.h"
#include "game/economy/CriminalData.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/EquipmentData.h"
#include "game/economy/HeadquartersRankData.h"
#include "game/economy/MapData.h"
#include "game/economy/OnlineRewardData.h"
#include "game/economy/PoliceReportData.h"
#include "game/economy/RankRequirmentData.h"
#include "game/economy/ResearchItemData.h"
#include "game/economy/ResearchUIData.h"
#include "game/economy/StaffData.h"
#include "game/economy/TaskData.h"

namespace engine::assets {
class AssetStore;
}

namespace game {

class ActionPass;

// The table names, in loading order.
inline constexpr std::string_view kTableNames[] = {
    "Building",         "Combat",     "Criminal",     "DailyReward",  "Equipment",
    "HeadquartersRank", "Map",        "OnlineReward", "PoliceReport", "RankRequirment",
    "ResearchItem",     "ResearchUI", "Staff",        "Task"};

// One lookup pair and one list accessor per table.
#define SIREN_DATA_TABLE_ACCESSORS(Row, Key)                      \
    const Row##Data* Get##Row##Data(Key id) const {               \
        return Row##_.FindByValue(static_cast<std::int32_t>(id)); \
    }                                                             \
    const Row##Data* Get##Row##Data(std::string_view ID) const {  \
        return Row##_.Find(ID);                                   \
    }                                                             \
    const std::vector<Row##Data>& GetAll##Row##Data() const {     \
        return Row##_.Rows();                                     \
    }                                                             \
    ConfigTable<Row##Data>& Row##Table() {                        \
        return Row##_;                                            \
    }

class DataManager {
  public:
    // The store must outlive the manager; nothing is read before OnInstanceInit.
    explicit DataManager(const engine::assets::AssetStore& assets);
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    // Loads the fourteen tables in kTableNames order.
    void OnInstanceInit();

    // The headquarters rank ("PrestigeLevel", 1-based), read from the save on every get.
    int PrestigeLevel() const;
    void SetPrestigeLevel(int level) const;

    // The wallet and the scoreboard: every get reads the save and every set writes it.
    // "Money" (500) and "Diamond" (0); a balance goes negative only if a caller skips its test.
    double Money() const;
    void SetMoney(double value) const;
    double Diamond() const;
    void SetDiamond(double value) const;
    // "MoneyLimit" (5000): the cap of capped additions; nothing in the game raises it.
    double MoneyLimit() const;
    void SetMoneyLimit(double value) const;
    bool IsFullMoney() const;
    // Unopened chests ("MediumChestCount", "HugeChestCount", "MegaChestCount").
    int MediumChestCount() const;
    void SetMediumChestCount(int count) const;
    int HugeChestCount() const;
    void SetHugeChestCount(int count) const;
    int MegaChestCount() const;
    void SetMegaChestCount(int count) const;
    // The rank is the last one the Map table has.
    bool IsPrestigeMaxLevel() const;
    // Orders and incident reports claimed since the last rank-up; drill medals (read-only).
    int OrderCount() const;
    void SetOrderCount(int count) const;
    int EventCount() const;
    void SetEventCount(int count) const;
    int MedalCount() const;
    // The facility score: CurLevel summed over unlocked equipment.
    int GetEquipmentCount() const;
    // The staff score: CurLevel summed over every staff card (0 for cards not owned).
    int GetEmployeeCount() const;
    // Completed tasks (flag "TaskID" + task ID).
    int TaskCount() const;
    // The current rank's HeadquartersRank row: income bonus fraction, calls per minute, extra
    // offline seconds. 0 when the table is empty.
    float IncreaseRevenue() const;
    int CallEfficiency() const;
    int AddOffline() const;
    // The station's gross income per minute (InComeManager::GetAllIncome; 0 before it exists).
    double MinuteGains() const;

    // Adds money and sends RefreshDataUI when needRefreshUI. A capped addition (canBreak
    // false) never lifts Money past MoneyLimit and does nothing at all once Money has reached
    // it (no change, no event).
    void AddMoney(double value, bool needRefreshUI = true, bool canBreak = true) const;
    // Spend without a test (callers test first); each sends RefreshDataUI.
    void UseMoney(double value) const;
    void AddDiamond(double value) const;
    void UseDiamond(double value) const;
    // One rank up, for the action only (actions::RankUpHeadquarters); the caller has tested
    // the requirements and that the rank is not the last.
    // Asks for the new-area panel "UINewArea", sets the tutorial flag the new rank opens
    // ("BeginCriminalGuide" at 2, "BeginOrderGuide" at 3) and sends RefreshDataUI.
    void DoUpgrade_Prestige(const ActionPass&);
    // The MapID of the area a rank opens ("板块" + level); None when it names no area.
    static MapID NewAreaOf(int prestigeLevel);

    // GetXData(key enumeration value), GetXData(ID), GetAllXData(); XTable() gives tests and
    // tools the table itself (to Assign rows).
    SIREN_DATA_TABLE_ACCESSORS(Building, BuildingID)
    SIREN_DATA_TABLE_ACCESSORS(Combat, CombatID)
    SIREN_DATA_TABLE_ACCESSORS(Criminal, CriminalID)
    SIREN_DATA_TABLE_ACCESSORS(DailyReward, DailyRewardID)
    SIREN_DATA_TABLE_ACCESSORS(Equipment, EquipmentID)
    SIREN_DATA_TABLE_ACCESSORS(HeadquartersRank, HeadquartersRankID)
    SIREN_DATA_TABLE_ACCESSORS(Map, MapID)
    SIREN_DATA_TABLE_ACCESSORS(OnlineReward, OnlineRewardID)
    SIREN_DATA_TABLE_ACCESSORS(PoliceReport, PoliceReportID)
    SIREN_DATA_TABLE_ACCESSORS(RankRequirment, RankRequirmentID)
    SIREN_DATA_TABLE_ACCESSORS(ResearchItem, ResearchItemID)
    SIREN_DATA_TABLE_ACCESSORS(ResearchUI, ResearchUIID)
    SIREN_DATA_TABLE_ACCESSORS(Staff, StaffID)
    SIREN_DATA_TABLE_ACCESSORS(Task, TaskID)

    // The shared first-match lookup behind the tables (see ConfigTable.h).
    template <class T>
    static const T* GetData(std::string_view ID, const std::vector<T>& rows) {
        return game::GetData(ID, rows);
    }

    // The rows of a prestige level (row level - 1). A level outside the table is clamped to
    // the first or last row with a warning, since the save may hold anything; nullptr only
    // when the table is empty.
    const MapData* GetMapDataAtLevel(int prestigeLevel) const;
    const HeadquartersRankData* GetHeadquartersRankDataAtLevel(int prestigeLevel) const;
    const RankRequirmentData* GetRankRequirmentDataAtLevel(int prestigeLevel) const;

    // A new list of the research rows whose StudyID equals id, in table order.
    std::vector<const ResearchItemData*> GetResearchItemDatasByID(int id) const;
    // The first research row of the room (BuildingID.ID) with that StudyType, or nullptr.
    const ResearchItemData* GetResearchItemDataByType(std::string_view buildingId, int type) const;
    // Whether a research row of group id has that Index.
    bool CheckHasIndex(int id, int index) const;
    // The report rows of a service, in table order, in one list owned by the manager that is
    // cleared and refilled by every call: use it before the next call, never keep it.
    const std::vector<const PoliceReportData*>& GetPoliceReportDatasByPoliceType(int policeType);

  private:
    const engine::assets::AssetStore& assets_;
    ConfigTable<BuildingData> Building_;
    ConfigTable<CombatData> Combat_;
    ConfigTable<CriminalData> Criminal_;
    ConfigTable<DailyRewardData> DailyReward_;
    ConfigTable<EquipmentData> Equipment_;
    ConfigTable<HeadquartersRankData> HeadquartersRank_;
    ConfigTable<MapData> Map_;
    ConfigTable<OnlineRewardData> OnlineReward_;
    ConfigTable<PoliceReportData> PoliceReport_;
    ConfigTable<RankRequirmentData> RankRequirment_;
    ConfigTable<ResearchItemData> ResearchItem_;
    ConfigTable<ResearchUIData> ResearchUI_;
    ConfigTable<StaffData> Staff_;
    ConfigTable<TaskData> Task_;
    std::vector<const PoliceReportData*> policeReports_;
};

#undef SIREN_DATA_TABLE_ACCESSORS

}  // namespace game
