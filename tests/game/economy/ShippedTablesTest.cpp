// Lint of the shipped tables: the row counts, every key the code builds, the room/equipment
// agreement and the localisation of every text key the tables name.
#include <gtest/gtest.h>

#include <map>

#include <set>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/json/TableReader.h"
#include "engine/log/Log.h"
#include "game/core/ConfigEnums.h"
#include "game/economy/DataManager.h"
#include "game/framework/LocalizationData.h"

using namespace game;

namespace {

// The tables are loaded once and shared by all the tests here, which only read them. A test that
// changed a row would affect those that run after it.
class ShippedTables : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        assets_ = new engine::assets::AssetStore();
        data_ = new DataManager(*assets_);
        // The capture has to exist before the tables are loaded. Its warnings and errors are
        // summed into loadProblems_, because the capture itself is gone by the time the first test
        // runs.
        engine::log::Capture log;
        data_->OnInstanceInit();
        loadProblems_ =
            log.Count(engine::log::Level::Warning) + log.Count(engine::log::Level::Error);
    }
    static void TearDownTestSuite() {
        // The tables were built on the asset store, so they are deleted before it.
        delete data_;
        delete assets_;
    }
    static engine::assets::AssetStore* assets_;
    static DataManager* data_;
    static std::size_t loadProblems_;
};
engine::assets::AssetStore* ShippedTables::assets_ = nullptr;
DataManager* ShippedTables::data_ = nullptr;
std::size_t ShippedTables::loadProblems_ = 0;

// Every value 1..count of a rule-built enumeration has a row, found without a warning.
template <class E, class Lookup>
void ExpectEveryKey(int count, Lookup lookup) {
    // The enumerators are taken to run from 1 without gaps, so the cast reaches each one up to
    // count. E cannot be deduced from the arguments and has to be named at each call.
    for (int n = 1; n <= count; ++n) {
        std::string key = EnumKey(static_cast<E>(n));
        EXPECT_NE(lookup(key), nullptr) << EnumTypeName<E>() << " " << key;
    }
}

}  // namespace

TEST_F(ShippedTables, LoadCleanlyWithTheirRowCounts) {
    EXPECT_EQ(loadProblems_, 0u);
    const DataManager& d = *data_;
    // The counts are exact, so adding or removing a row means changing the number here and, for
    // enumerated tables, the count passed in the next test as well.
    EXPECT_EQ(d.GetAllBuildingData().size(), 14u);
    EXPECT_EQ(d.GetAllEquipmentData().size(), 154u);
    EXPECT_EQ(d.GetAllCombatData().size(), 110u);
    EXPECT_EQ(d.GetAllCriminalData().size(), 20u);
    EXPECT_EQ(d.GetAllDailyRewardData().size(), 7u);
    EXPECT_EQ(d.GetAllHeadquartersRankData().size(), 50u);
    EXPECT_EQ(d.GetAllMapData().size(), 50u);
    EXPECT_EQ(d.GetAllOnlineRewardData().size(), 4u);
    EXPECT_EQ(d.GetAllPoliceReportData().size(), 200u);
    EXPECT_EQ(d.GetAllRankRequirmentData().size(), 50u);
    // 84 is 14 rooms with 6 research steps each, the same grid that the key test walks through.
    EXPECT_EQ(d.GetAllResearchItemData().size(), 84u);
    EXPECT_EQ(d.GetAllResearchUIData().size(), 14u);
    EXPECT_EQ(d.GetAllStaffData().size(), 12u);
    EXPECT_EQ(d.GetAllTaskData().size(), 205u);
}

TEST_F(ShippedTables, EveryKeyTheCodeBuildsExists) {
    // Opened before the first lookup so that the check at the end covers every lookup in this
    // test.
    engine::log::Capture log;
    const DataManager& d = *data_;
    ExpectEveryKey<BuildingID>(14, [&](const std::string& k) { return d.GetBuildingData(k); });
    ExpectEveryKey<EquipmentID>(154, [&](const std::string& k) { return d.GetEquipmentData(k); });
    ExpectEveryKey<CriminalID>(20, [&](const std::string& k) { return d.GetCriminalData(k); });
    ExpectEveryKey<StaffID>(12, [&](const std::string& k) { return d.GetStaffData(k); });
    ExpectEveryKey<TaskID>(205, [&](const std::string& k) { return d.GetTaskData(k); });
    ExpectEveryKey<MapID>(50, [&](const std::string& k) { return d.GetMapData(k); });
    ExpectEveryKey<HeadquartersRankID>(
        50, [&](const std::string& k) { return d.GetHeadquartersRankData(k); });
    ExpectEveryKey<RankRequirmentID>(
        50, [&](const std::string& k) { return d.GetRankRequirmentData(k); });
    ExpectEveryKey<DailyRewardID>(7, [&](const std::string& k) { return d.GetDailyRewardData(k); });
    ExpectEveryKey<OnlineRewardID>(4,
                                   [&](const std::string& k) { return d.GetOnlineRewardData(k); });
    ExpectEveryKey<CombatID>(110, [&](const std::string& k) { return d.GetCombatData(k); });
    ExpectEveryKey<PoliceReportID>(200,
                                   [&](const std::string& k) { return d.GetPoliceReportData(k); });
    ExpectEveryKey<ResearchUIID>(14, [&](const std::string& k) { return d.GetResearchUIData(k); });
    // Research rows for every room key + step suffix, found both by key and by room and type.
    for (int page = 1; page <= 14; ++page) {
        // The research page's key is also the room's key: it is the prefix of the six row keys,
        // the room named inside each row, and the key of a building row.
        std::string room = EnumKey(static_cast<ResearchUIID>(page));
        for (int step = 1; step <= 6; ++step) {
            std::string key = room + std::string(ResearchSuffix(static_cast<ResearchStep>(step)));
            const ResearchItemData* row = d.GetResearchItemData(key);
            // This one is fatal because the next line reads through the pointer.
            ASSERT_NE(row, nullptr) << key;
            EXPECT_EQ(row->BuildingID.ID, room) << key;
        }
        EXPECT_NE(d.GetBuildingData(room), nullptr) << room;
    }
    // The garage spot keys, by prefix and number.
    for (const char* garage : {"火警车库_", "警察车库_"})
        for (int n = 1; n <= 8; ++n)
            EXPECT_NE(d.GetEquipmentData(garage + std::to_string(n)), nullptr);
    // Rows that name other rows.
    for (const EquipmentData& e : d.GetAllEquipmentData())
        EXPECT_NE(d.GetBuildingData(e.BuidingID), nullptr) << e.ID;
    for (const StaffData& s : d.GetAllStaffData())
        for (const std::string& room : s.BuildingIds)
            EXPECT_NE(d.GetBuildingData(room), nullptr) << s.ID;
    // The task type says which table TargetID points into: 1 is a building and 2 is a piece of
    // equipment. Other types are not looked up here.
    for (const TaskData& t : d.GetAllTaskData()) {
        if (t.Type == 1) {
            EXPECT_NE(d.GetBuildingData(t.TargetID), nullptr) << t.ID;
        }
        if (t.Type == 2) {
            EXPECT_NE(d.GetEquipmentData(t.TargetID), nullptr) << t.ID;
        }
    }
    // A research condition names another research row, so an ID with no row would be a condition
    // on something that does not exist.
    for (const ResearchItemData& r : d.GetAllResearchItemData())
        for (const ConditionData& c : r.Condition)
            EXPECT_NE(d.GetResearchItemData(c.ID), nullptr) << r.ID;
    // A lookup can return a row and still have logged something, so the count of warnings is
    // checked apart from the pointers.
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 0u);
}

TEST_F(ShippedTables, EachRoomListsExactlyItsEquipment) {
    const DataManager& d = *data_;
    for (const BuildingData& b : d.GetAllBuildingData()) {
        // The set drops repeats, so a difference in size from the original list means that an item
        // is listed twice.
        std::set<std::string> listed(b.Equipments.begin(), b.Equipments.end());
        EXPECT_EQ(listed.size(), b.Equipments.size()) << b.ID << " lists an item twice";
        // Ownership is worked out from the equipment side and then compared with the room's own
        // list. This catches both an item listed by a room it does not belong to and an item that
        // its room forgot.
        std::set<std::string> owned;
        for (const EquipmentData& e : d.GetAllEquipmentData())
            if (e.BuidingID == b.ID) owned.insert(e.ID);
        EXPECT_EQ(listed, owned) << b.ID;
    }
}

TEST_F(ShippedTables, ListsReachEveryLevelARowCanHave) {
    const DataManager& d = *data_;
    for (const EquipmentData& e : d.GetAllEquipmentData()) {
        // The number of upgrade prices is taken as the highest level, and the other lists of the
        // row are measured against it.
        std::size_t maxLevel = e.UpgradePrice.size();
        ASSERT_GE(maxLevel, 1u) << e.ID;
        // The income list may be one shorter than the level count: a row with 20 prices needs at
        // least 19 additions, while ReduceTime on the next line needs all 20.
        EXPECT_GE(e.AddInCome.size() + 1, maxLevel) << e.ID;
        EXPECT_GE(e.ReduceTime.size(), maxLevel) << e.ID;
        // The value 4 among the messages marks a vehicle row, and only such rows must have a car
        // income for each level.
        bool vehicle = std::find(e.Messages.begin(), e.Messages.end(), 4) != e.Messages.end();
        if (vehicle) {
            EXPECT_GE(e.CarIncome.size(), maxLevel) << e.ID;
        }
    }
    for (const StaffData& s : d.GetAllStaffData()) {
        // The length of DefaValue is the measure for all the other lists of a staff row, so an
        // empty one would let the checks below pass without testing anything.
        ASSERT_FALSE(s.DefaValue.empty()) << s.ID;
        for (const auto* list :
             {&s.Strength, &s.Damage, &s.AttackRate, &s.CritDamage, &s.CritChance})
            EXPECT_GE(list->size(), s.DefaValue.size()) << s.ID;
        // Patches may be one shorter, because it holds steps between levels: 10 default values
        // need at least 9 entries.
        EXPECT_GE(s.Patches.size() + 1, s.DefaValue.size()) << s.ID;
    }
    // A requirement type without a count, or a count without a type, shows up as a difference in
    // length.
    for (const RankRequirmentData& r : d.GetAllRankRequirmentData())
        EXPECT_EQ(r.RankRequirmentTypes.size(), r.RequirmentCounts.size()) << r.ID;
}

TEST_F(ShippedTables, GaragesDesksAndRepairPointsFitTheStation) {
    const DataManager& d = *data_;
    for (const char* garage : {"火警车库_", "警察车库_"}) {
        for (int n = 1; n <= 8; ++n) {
            const EquipmentData* spot = d.GetEquipmentData(garage + std::to_string(n));
            ASSERT_NE(spot, nullptr);
            // With the price count read as the top level, this fixes each garage spot at 20
            // levels.
            EXPECT_EQ(spot->UpgradePrice.size(), 20u) << spot->ID;
            EXPECT_EQ(spot->CostType, 1) << spot->ID;
            EXPECT_EQ(spot->Number, 2) << spot->ID;
            // The test of list lengths asks for car incomes only where message 4 is present, so a
            // spot without it would slip past that check.
            EXPECT_NE(std::find(spot->Messages.begin(), spot->Messages.end(), 4),
                      spot->Messages.end())
                << spot->ID;
            // The first two spots of both garages must be open at rank 1; the rank of spots 3 to 8
            // is not fixed here.
            if (n <= 2) {
                EXPECT_EQ(spot->UnlockRank, 1) << spot->ID;
            }
        }
    }
    for (int n = 1; n <= 9; ++n) {
        const EquipmentData* desk = d.GetEquipmentData("接线区域接线桌_" + std::to_string(n));
        ASSERT_NE(desk, nullptr);
        EXPECT_GE(desk->UpgradePrice.size(), 14u) << desk->ID;
    }
    // The comparison is strict, so a row with exactly 10 prices fails and 11 is the least that
    // passes.
    for (int n = 1; n <= 5; ++n)
        EXPECT_GT(d.GetEquipmentData("审讯室" + std::to_string(n))->UpgradePrice.size(), 10u);
    for (const EquipmentData& e : d.GetAllEquipmentData()) {
        if (e.BuidingID != "修车位") continue;
        // Rows of this room come in two sorts, told apart by their ID: the repair points must be
        // interactive and everything else in the room must not be.
        bool point = e.ID.find("修车点") != std::string::npos;
        EXPECT_EQ(e.Interactive, point ? 1 : 0) << e.ID;
    }
}

TEST_F(ShippedTables, EveryTextKeyHasEnglishAndChinese) {
    std::string text;
    // The localisation table is read straight from its JSON, so the test needs the asset store as
    // well as the loaded tables. Both steps are fatal, since without rows every key would be
    // reported as missing.
    ASSERT_TRUE(assets_->ReadText("JsonData/Localization.json", text));
    std::vector<LocalizationData> rows;
    ASSERT_TRUE(engine::json::ReadTable(text, "Localization", rows));
    // A key counts as done only when both texts are filled, so a row with just one language is
    // treated like a missing row.
    std::set<std::string> done;
    for (const LocalizationData& r : rows)
        if (!r.English.empty() && !r.Chinese.empty()) done.insert(r.Key);
    const DataManager& d = *data_;
    // Keys are gathered with repeats, so a missing text used by several rows is reported once for
    // each use.
    std::vector<std::string> keys;
    for (const auto& b : d.GetAllBuildingData())
        keys.insert(keys.end(), {b.Name, b.Des, b.EmployeeName});
    for (const auto& e : d.GetAllEquipmentData()) keys.insert(keys.end(), {e.Name, e.Des});
    for (const auto& c : d.GetAllCriminalData()) keys.insert(keys.end(), {c.Name, c.Des});
    for (const auto& p : d.GetAllPoliceReportData())
        keys.insert(keys.end(), {p.CasesType, p.Origin, p.Result});
    for (const auto& r : d.GetAllResearchItemData()) keys.insert(keys.end(), {r.Name, r.Des});
    for (const auto& r : d.GetAllResearchUIData()) keys.insert(keys.end(), {r.Name, r.Des});
    for (const auto& s : d.GetAllStaffData()) keys.insert(keys.end(), {s.Name, s.JobDes});
    for (const auto& t : d.GetAllTaskData()) keys.push_back(t.Des);
    for (const std::string& key : keys) {
        // An empty key means that the row names no text there, which is allowed.
        if (key.empty()) continue;
        EXPECT_TRUE(done.count(key)) << "no English and Chinese text for \"" << key << "\"";
    }
}

namespace {

// The task chain's table as the chain reads it: stages 1 … the last without a gap, five tasks
// each (the strip counts "/5"), goals it can measure and pay.
TEST_F(ShippedTables, TheTaskStagesHoldFiveMeasurableTasksEach) {
    // The map is sorted by stage, which is what lets the first and last entries below stand for
    // the lowest and highest stage.
    std::map<int, int> perStage;
    for (const TaskData& t : data_->GetAllTaskData()) {
        SCOPED_TRACE(t.ID);
        ++perStage[t.StateID];
        EXPECT_GE(t.NeedCount, 1);
        EXPECT_TRUE(t.Type >= 1 && t.Type <= 3);
        EXPECT_TRUE(t.RewardType == 1 || t.RewardType == 2);
        EXPECT_GT(t.Reward, 0);
        // Types 1 and 2 need a row in their table, while type 3 passes whatever its target is.
        const bool target = t.Type == 1   ? data_->BuildingTable().FindQuiet(t.TargetID) != nullptr
                            : t.Type == 2 ? data_->EquipmentTable().FindQuiet(t.TargetID) != nullptr
                                          : true;
        EXPECT_TRUE(target) << t.TargetID;
    }
    // Fatal because begin and rbegin must not be read on an empty map.
    ASSERT_FALSE(perStage.empty());
    EXPECT_EQ(perStage.begin()->first, 1);
    // Starting at 1 and ending at the number of distinct stages leaves no room for a gap: stages
    // 1, 2 and 4 would give a size of 3 against a last stage of 4.
    EXPECT_EQ(perStage.rbegin()->first, static_cast<int>(perStage.size()));
    // Together with the 205 task rows counted above, five per stage means 41 stages.
    for (const auto& [stage, n] : perStage) EXPECT_EQ(n, 5) << "stage " << stage;
}

}  // namespace

// A reward row's first cycle pays element 0 and later cycles go round elements 1 … n−1, so a
// row needs two or more; each pays money or diamonds.
TEST_F(ShippedTables, EveryRewardRowHasAFirstCycleAndALaterOne) {
    const DataManager& d = *data_;
    // Daily and online rows are different types with the same kind of reward list, so the check
    // takes only the ID and the list.
    auto check = [](const std::string& id, const std::vector<RewardData>& list) {
        SCOPED_TRACE(id);
        EXPECT_GE(list.size(), 2u);
        for (const RewardData& r : list) {
            EXPECT_TRUE(r.RewardType == 1 || r.RewardType == 2) << r.RewardType;
            EXPECT_GT(r.RewardNum, 0);
        }
    };
    for (const DailyRewardData& r : d.GetAllDailyRewardData()) check(r.ID, r.RewardDatas);
    for (const OnlineRewardData& r : d.GetAllOnlineRewardData()) check(r.ID, r.RewardDatas);
}
