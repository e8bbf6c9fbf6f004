/*
 * Loads the game's configuration tables from fixture files and checks what the lookups return: by
 * text ID, by enum value, by room and type, and by level. A lookup that finds nothing returns null
 * and warns with the key, while a level or index outside its list is clamped to the nearest entry
 * with a warning. The fixture loads the tables before each test and keeps the log of that load, so
 * tests can check loading problems apart from lookups. The last two tests need no files loaded:
 * they use assigned rows and plain lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"
#include "game/economy/DataManager.h"

namespace {

using namespace game;
using engine::log::Level;

// SIREN_TEST_FIXTURES has to be defined by the build as the text of a folder path.
const std::string kConfigAssets = std::string(SIREN_TEST_FIXTURES) + "/config/assets";

// The fixture tables hold a duplicated ID, lower-case member names and wrong-typed values;
// Combat.json is broken and Task.json is missing.
class DataManagerTest : public testing::Test {
  protected:
    // The capture covers the load alone and ends with this function, so its lines are copied for
    // the tests, whose own captures then start empty.
    void SetUp() override {
        engine::log::Capture cap;
        data_.OnInstanceInit();
        loadLog_ = cap.Lines();
    }

    // Looks for a fragment rather than the whole text, so a test need not repeat the changing end
    // of a message, such as a parser's reason.
    bool Logged(Level level, const std::string& fragment) const {
        for (const auto& e : loadLog_)
            if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    // Declared before the manager, which takes it in its constructor and so has to be built later
    // and destroyed earlier.
    engine::assets::AssetStore assets_{kConfigAssets};
    DataManager data_{assets_};
    std::vector<engine::log::Entry> loadLog_;
};

TEST_F(DataManagerTest, LoadsEveryTableInFileOrder) {
    EXPECT_EQ(data_.GetAllBuildingData().size(), 2u);
    EXPECT_EQ(data_.GetAllEquipmentData().size(), 5u);
    EXPECT_EQ(data_.GetAllCriminalData().size(), 2u);
    EXPECT_EQ(data_.GetAllMapData().size(), 3u);
    EXPECT_EQ(data_.GetAllPoliceReportData().size(), 5u);
    EXPECT_EQ(data_.GetAllResearchItemData().size(), 5u);
    EXPECT_EQ(data_.GetAllMapData()[1].ID, "板块2");

    const BuildingData* garage = data_.GetBuildingData(BuildingID::FireGarage);
    ASSERT_NE(garage, nullptr);
    EXPECT_EQ(garage->Equipments,
              (std::vector<std::string>{"火警车库_1", "火警车库_2", "火警车库_3"}));
    EXPECT_FLOAT_EQ(garage->UnlockPrice, 2500);
    EXPECT_EQ(garage->TypeName(), "BuildingData");

    const DailyRewardData* day = data_.GetDailyRewardData(static_cast<DailyRewardID>(1));
    ASSERT_NE(day, nullptr);
    // An assertion, because the next lines index the second reward and would read past a shorter
    // list.
    ASSERT_EQ(day->RewardDatas.size(), 2u);
    EXPECT_EQ(day->RewardDatas[1].IconName, "icon_diamond");  // nested lower-case members
    EXPECT_EQ(day->RewardDatas[1].RewardNum, 5);

    const StaffData* staff = data_.GetStaffData("staff_1");
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->BuildingIds, (std::vector<std::string>{"火警车库", "警察车库"}));
    EXPECT_EQ(staff->CritChance.size(), 3u);

    const ResearchItemData* income = data_.GetResearchItemData(static_cast<ResearchItemID>(3));
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->ID, "接线区域收益1");
    ASSERT_EQ(income->Condition.size(), 1u);
    // The condition does not know the levels itself: it asks the function passed in for the level
    // of an ID. Level 1 of "接线区域Rank2" satisfies it, and 0 does not.
    EXPECT_TRUE(income->Condition[0].IsAchive(
        [](std::string_view id) { return id == "接线区域Rank2" ? 1 : 0; }));
    EXPECT_FALSE(income->Condition[0].IsAchive([](std::string_view) { return 0; }));
}

TEST_F(DataManagerTest, AMissingOrBrokenTableIsEmptyWithAnError) {
    EXPECT_TRUE(data_.GetAllCombatData().empty());
    EXPECT_TRUE(data_.GetAllTaskData().empty());
    EXPECT_TRUE(Logged(Level::Error, "配置表JsonData/Combat.json加载失败:"));
    EXPECT_TRUE(Logged(Level::Error, "配置表JsonData/Task.json加载失败:"));
    // Exactly two errors also shows that the other tables loaded without one. The comparison adds
    // 1 or 0 for each line.
    std::size_t errors = 0;
    for (const auto& e : loadLog_) errors += e.level == Level::Error;
    EXPECT_EQ(errors, 2u);

    engine::log::Capture cap;
    // An unloaded table behaves like an empty one: the lookup gives null and a warning, which
    // names the enum value 1 by its text, task_1.
    EXPECT_EQ(data_.GetTaskData(static_cast<TaskID>(1)), nullptr);
    EXPECT_TRUE(cap.Has(Level::Warning, "找不到ID为<color=red>task_1</color>的TaskData数据"));
}

TEST_F(DataManagerTest, TheFirstRowOfADuplicatedIdWins) {
    const EquipmentData* byKey = data_.GetEquipmentData("火警车库_1");
    const EquipmentData* byValue = data_.GetEquipmentData(EquipmentID::FireGarageSpot_1);
    // The text key, the enum value and the shared search over the list must end at the same row,
    // so the pointers are compared, not the contents.
    const EquipmentData* shared = GetData("火警车库_1", data_.GetAllEquipmentData());
    ASSERT_NE(byKey, nullptr);
    EXPECT_EQ(byKey->Name, "first");
    EXPECT_EQ(byValue, byKey);
    EXPECT_EQ(shared, byKey);
    // Together with the name these values show that the later row with the same ID neither
    // replaced the first nor merged into it.
    EXPECT_EQ(byKey->UpgradePrice, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(byKey->Messages, (std::vector<int>{2, 4}));
    EXPECT_TRUE(byKey->DefaultUnlock);
    EXPECT_EQ(DataManager::GetData("火警车库_1", data_.GetAllEquipmentData()), byKey);
}

TEST_F(DataManagerTest, ARowWritesItsDeclaredFieldsThroughItsBase) {
    // Held as the base type on purpose: the text must still contain the fields of the room, such
    // as Equipments and Salary. Numbers keep their kind, so UnlockPrice is written 0.0 and
    // CostType 0.
    const BaseData& row = *data_.GetBuildingData(BuildingID::DispatchArea);
    EXPECT_EQ(engine::json::ToText(row),
              R"({"ID":"接线区域","Name":"dispatch_name","Des":"","Icon":"","Built":true,)"
              R"("UnlockPrice":0.0,"CostType":0,"DefaultTime":12.5,)"
              R"("Equipments":["接线区域接线桌_1","接线区域接线桌_2"],"EmployeeName":"",)"
              R"("EmployeeIcon":"","RecruitPrice":100.0,"NeedEmployee":true,"Salary":1.5})");
}

TEST_F(DataManagerTest, MembersMatchWithoutCaseAndWrongTypesKeepDefaults) {
    const EquipmentData* lower = data_.GetEquipmentData(EquipmentID::FireGarageSpot_2);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->Name, "lower case members");
    EXPECT_FLOAT_EQ(lower->UnlockPrice, 250);
    EXPECT_EQ(lower->BuidingID, "火警车库");

    const EquipmentData* wrong = data_.GetEquipmentData(EquipmentID::FireGarageSpot_3);
    ASSERT_NE(wrong, nullptr);
    // A value of the wrong type costs only its field, which keeps 0 or an empty list; the row
    // itself is still loaded and found by its ID.
    EXPECT_FLOAT_EQ(wrong->UnlockPrice, 0);
    EXPECT_TRUE(wrong->UpgradePrice.empty());
    EXPECT_EQ(wrong->DefaultIncome, 7);
    EXPECT_EQ(wrong->Interactive, 2);
    // Two rows have a text UnlockPrice: one warning for the field.
    std::size_t unlockWarnings = 0;
    for (const auto& e : loadLog_)
        unlockWarnings += e.level == Level::Warning &&
                          e.text.find("Equipment.json: field \"UnlockPrice\"") != std::string::npos;
    EXPECT_EQ(unlockWarnings, 1u);
    EXPECT_TRUE(Logged(Level::Warning, "Equipment.json: field \"UpgradePrice\""));
}

TEST_F(DataManagerTest, LookupsThatFindNothingWarnWithTheKey) {
    struct Case {
        // An untyped pointer lets rows of different tables share one list of cases; they are only
        // compared with null.
        const void* row;
        const char* warning;
    };
    // Has to exist before the list below, because the lookups run, and warn, while the list is
    // being built.
    engine::log::Capture cap;
    // The warning uses the enum's text when the value has one, as for HallShelf, and the bare
    // number when it has none, as for 999. The text key with a trailing space shows that keys are
    // not trimmed.
    const Case cases[] = {
        {data_.GetBuildingData(BuildingID::None),
         "找不到ID为<color=red>None</color>的BuildingData数据"},
        {data_.GetEquipmentData(EquipmentID::HallShelf),
         "找不到ID为<color=red>大厅架子</color>的EquipmentData数据"},
        {data_.GetEquipmentData(static_cast<EquipmentID>(999)),
         "找不到ID为<color=red>999</color>的EquipmentData数据"},
        {data_.GetEquipmentData("火警车库_1 "),
         "找不到ID为<color=red>火警车库_1 </color>的EquipmentData数据"},
        {data_.GetMapData("None"), "找不到ID为<color=red>None</color>的MapData数据"},
        {GetData("x", data_.GetAllCriminalData()),
         "找不到ID为<color=red>x</color>的CriminalData数据"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.row, nullptr) << c.warning;
        EXPECT_TRUE(cap.Has(Level::Warning, c.warning)) << c.warning;
    }
    // One warning for each lookup: a second message for the same miss would break the count.
    EXPECT_EQ(cap.Count(Level::Warning), std::size(cases));
}

TEST_F(DataManagerTest, PoliceReportListIsSharedAndRefilledPerCall) {
    const auto& fire = data_.GetPoliceReportDatasByPoliceType(0);
    ASSERT_EQ(fire.size(), 2u);
    EXPECT_EQ(fire[1]->ID, "Firefight_2");
    const auto& police = data_.GetPoliceReportDatasByPoliceType(1);
    // Both calls return the same list, so a caller who needs an earlier result has to copy it
    // before asking again.
    EXPECT_EQ(&fire, &police);
    ASSERT_EQ(fire.size(), 3u);  // the first result now holds the second
    EXPECT_EQ(fire[0]->ID, "Police_1");
    EXPECT_EQ(fire[2]->ID, "Police_3");
    // A type without reports gives an empty list, not null, and by the same sharing also empties
    // the two references above.
    EXPECT_TRUE(data_.GetPoliceReportDatasByPoliceType(7).empty());
}

TEST_F(DataManagerTest, ResearchLookups) {
    // The number selects a group of rows, not one row: 5 gives the fire garage's three steps in
    // table order.
    auto group = data_.GetResearchItemDatasByID(5);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(group[0]->ID, "火警车库Rank2");
    EXPECT_EQ(group[2]->ID, "火警车库效率2");
    EXPECT_TRUE(data_.GetResearchItemDatasByID(9).empty());

    const ResearchItemData* income = data_.GetResearchItemDataByType("火警车库", 3);
    ASSERT_NE(income, nullptr);
    EXPECT_EQ(income->ID, "火警车库收益1");  // its BuildingID member was lower-case "id"
    // Another room's type-6 step does not answer for the dispatch area.
    EXPECT_NE(data_.GetResearchItemDataByType("火警车库", 6), nullptr);
    // Room and type have to match in the same row; type 6 exists, but for another room.
    EXPECT_EQ(data_.GetResearchItemDataByType("接线区域", 6), nullptr);
    EXPECT_EQ(data_.GetResearchItemDataByType("警察车库", 1), nullptr);

    EXPECT_TRUE(data_.CheckHasIndex(1, 3));
    EXPECT_FALSE(data_.CheckHasIndex(1, 6));
    EXPECT_TRUE(data_.CheckHasIndex(5, 6));
}

TEST_F(DataManagerTest, PrestigeLevelRowsAreClampedToTheTable) {
    struct Case {
        int level;
        const char* id;
        bool warns;
    };
    // Levels start at 1, so level 1 is the first row and level 3 the last of three. Below the
    // range the first row answers, above it the last, and the largest int must not overflow on the
    // way.
    const Case cases[] = {{1, "板块1", false}, {3, "板块3", false}, {0, "板块1", true},
                          {-5, "板块1", true}, {4, "板块3", true},  {2147483647, "板块3", true}};
    for (const auto& c : cases) {
        // A new capture for each case keeps its warning count separate from the one before.
        engine::log::Capture cap;
        const MapData* row = data_.GetMapDataAtLevel(c.level);
        ASSERT_NE(row, nullptr) << c.level;
        EXPECT_EQ(row->ID, c.id) << c.level;
        EXPECT_EQ(cap.Count(Level::Warning), c.warns ? 1u : 0u) << c.level;
    }
    // Other tables read by level clamp in the same way: 9 lands on the last rank.
    ASSERT_NE(data_.GetHeadquartersRankDataAtLevel(9), nullptr);
    EXPECT_EQ(data_.GetHeadquartersRankDataAtLevel(9)->Call, 3);
    EXPECT_EQ(data_.GetRankRequirmentDataAtLevel(1)->RequirmentCounts, (std::vector<int>{10, 3}));
}

TEST(DataManagerTables, AssignedRowsAreIndexedAndAnEmptyTableFindsNothing) {
    engine::assets::AssetStore assets(kConfigAssets);
    DataManager data(assets);  // nothing loaded
    engine::log::Capture cap;
    // Clamping needs at least one row to land on, so an empty table gives null even for a level
    // that would otherwise be valid.
    EXPECT_EQ(data.GetMapDataAtLevel(1), nullptr);
    EXPECT_TRUE(cap.Contains(Level::Warning, "MapData: the list is empty"));

    std::vector<CombatData> rows(2);
    rows[0].ID = "level2_1";
    rows[0].Strength = 5;
    rows[1].ID = "level1_1";
    // The enum's table supplies the texts for the values, and the rows are found by those texts.
    // Value 11 stands for "level2_1", the first row here, and 1 for "level1_1", the second, so
    // values are not positions.
    data.CombatTable().Assign(std::move(rows), &EnumTableOf(CombatID{}));
    ASSERT_NE(data.GetCombatData(static_cast<CombatID>(11)), nullptr);
    EXPECT_EQ(data.GetCombatData(static_cast<CombatID>(11))->Strength, 5);
    EXPECT_EQ(data.GetCombatData(static_cast<CombatID>(1))->ID, "level1_1");
}

TEST(ClampedAt, ReadsStoredIndexesInsideTheList) {
    const std::vector<float> prices{10, 20, 30};
    struct Case {
        long long index;
        float value;
        bool warns;
    };
    const Case cases[] = {
        {0, 10, false}, {2, 30, false}, {3, 30, true}, {-1, 10, true}, {1LL << 40, 30, true}};
    for (const auto& c : cases) {
        engine::log::Capture cap;
        EXPECT_EQ(ClampedAt(prices, c.index, "UpgradePrice"), c.value) << c.index;
        EXPECT_EQ(cap.Count(Level::Warning), c.warns ? 1u : 0u) << c.index;
    }
    engine::log::Capture cap;
    // With no entry to clamp to, the value form returns the caller's fallback, -1 here, and the
    // pointer form returns null.
    EXPECT_EQ(ClampedAt(std::vector<float>{}, 0, "UpgradePrice", -1.0f), -1.0f);
    EXPECT_EQ(ClampedPtr(std::vector<int>{}, 0, "x"), nullptr);
    EXPECT_TRUE(cap.Has(Level::Warning, "UpgradePrice: the list is empty, index 0 has no entry"));
    engine::log::Capture cap2;
    ClampedAt(prices, 5, "UpgradePrice");
    // The message gives the index asked for, the valid range and the index used, which leads back
    // to the bad stored number.
    EXPECT_TRUE(cap2.Has(Level::Warning, "UpgradePrice: index 5 is outside 0..2, clamped to 2"));
}

}  // namespace
