/*
 * Checks the tables that tie each config enum value to two texts: its key, as data files and
 * lookups spell it, and its identifier. The first test goes from value to text; the second goes
 * back, where `string2Enum` logs an error on a miss while `FindEnumByKey` and `EnumFromName` stay
 * quiet. The others check rules that calling code leans on: equipment values without gaps, keys
 * built from a prefix and a number, research items computed from a page and a step, and the room
 * an item belongs to.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "game/core/ConfigEnums.h"

namespace {

using namespace game;
using engine::log::Level;

// Holds the result without its enum type, so that values of many different enums can share one
// table of cases.
struct Named {
    std::string key;
    std::string name;
    std::int32_t value;
};

template <class E>
Named Of(E e) {
    return Named{EnumKey(e), EnumName(e), static_cast<std::int32_t>(e)};
}
// For values given by number. `E` cannot be deduced from an integer, so the caller has to name it,
// as in `Of<TaskID>(205)`.
template <class E>
Named Of(std::int32_t n) {
    return Of(static_cast<E>(n));
}

TEST(ConfigEnums, KeysAndIdentifiersOfSampleValues) {
    struct Case {
        Named got;
        const char* key;
        const char* name;
        std::int32_t value;
    };
    // Numbered families show how the counting turns over. Combat levels go ten to a chapter: 10 is
    // level1_10, 11 is level2_1 and 110 is level11_10, while 111 is past the end and gives its
    // digits. Police reports change prefix after 100, so 101 is Police_1.
    const Case cases[] = {
        {Of(BuildingID::FireGarage), "火警车库", "FireGarage", 7},
        {Of(BuildingID::InterrogationRoom), "警察审讯室", "InterrogationRoom", 12},
        {Of(BuildingID::Hall), "大厅", "Hall", 14},
        {Of(EquipmentID::DispatchDesk_1), "接线区域接线桌_1", "DispatchDesk_1", 1},
        {Of(EquipmentID::DispatchDesk_9), "接线区域接线桌_9", "DispatchDesk_9", 9},
        {Of(EquipmentID::FireGarageSpot_3), "火警车库_3", "FireGarageSpot_3", 71},
        {Of(EquipmentID::Repair2_Point_2), "修车位2_修车点_2", "Repair2_Point_2", 84},
        {Of(EquipmentID::PolicePlant2), "警察盆栽2", "PolicePlant2", 132},
        {Of(EquipmentID::Interrogation5), "审讯室5", "Interrogation5", 138},
        {Of(EquipmentID::PoliceGarageSpot_1), "警察车库_1", "PoliceGarageSpot_1", 140},
        {Of(EquipmentID::HallFileCabinet), "大厅档案柜", "HallFileCabinet", 154},
        {Of(NPCType::Interrogator), "Interrogator", "Interrogator", 4},
        {Of(CarType::EscortVehicle), "EscortVehicle", "EscortVehicle", 3},
        {Of(CarArea::RepairPoint), "修车点", "RepairPoint", 3},
        {Of(CarArea::PickupPoint), "搭载点", "PickupPoint", 4},
        {Of(RankRequirmentType::EventCountReq), "事件数量", "EventCountReq", 6},
        {Of<CriminalID>(7), "犯人7", "Criminal7", 7},
        {Of<StaffID>(12), "staff_12", "staff_12", 12},
        {Of<TaskID>(205), "task_205", "task_205", 205},
        {Of<MapID>(50), "板块50", "Sector50", 50},
        {Of<HeadquartersRankID>(3), "Rank3", "Rank3", 3},
        {Of<RankRequirmentID>(3), "Rank_3", "Rank_3", 3},
        {Of<DailyRewardID>(7), "daily_7", "daily_7", 7},
        {Of<OnlineRewardID>(4), "online_4", "online_4", 4},
        {Of<CombatID>(1), "level1_1", "level1_1", 1},
        {Of<CombatID>(10), "level1_10", "level1_10", 10},
        {Of<CombatID>(11), "level2_1", "level2_1", 11},
        {Of<CombatID>(110), "level11_10", "level11_10", 110},
        {Of<PoliceReportID>(100), "Firefight_100", "Firefight_100", 100},
        {Of<PoliceReportID>(101), "Police_1", "Police_1", 101},
        {Of<PoliceReportID>(200), "Police_100", "Police_100", 200},
        {Of(ResearchUIID::FireGarage), "火警车库", "FireGarage", 5},
        {Of(ResearchUIID::Hall), "大厅", "Hall", 14},
        {Of<ResearchItemID>(1), "接线区域Rank2", "DispatchAreaRank2", 1},
        {Of<ResearchItemID>(27), "火警车库收益1", "FireGarageIncome1", 27},
        {Of<ResearchItemID>(84), "大厅效率2", "HallEfficiency2", 84},
        {Of(GuideID::BeginnerGuide), "新手引导", "BeginnerGuide", 0},
        {Of(GuideID::RepairGuide), "修车引导", "RepairGuide", 2},
        {Of(GuideID::CharacterGuide), "小人引导", "CharacterGuide", 6},
        {Of(PathRange::All), "All", "All", -1},
        {Of(PathRange::Outdoor), "外围", "Outdoor", 0},
        {Of(PathRange::Staff), "员工", "Staff", 3},
        // None everywhere it exists; values without a name become their digits.
        {Of(BuildingID::None), "None", "None", 0},
        {Of<TaskID>(0), "None", "None", 0},
        {Of<EquipmentID>(155), "155", "155", 155},
        {Of<CombatID>(111), "111", "111", 111},
        {Of<BuildingID>(-4), "-4", "-4", -4},
    };
    for (const auto& c : cases) {
        // Each check prints the other text as its hint, so a wrong key can still be traced to its
        // row.
        EXPECT_EQ(c.got.key, c.key) << c.name;
        EXPECT_EQ(c.got.name, c.name) << c.key;
        EXPECT_EQ(c.got.value, c.value) << c.key;
    }
}

TEST(ConfigEnums, KeyToValueIsExactAndReportsFailure) {
    // Opened before any lookup, so the counts below cover all of them: none after the hits, then
    // one for each miss.
    engine::log::Capture cap;
    EXPECT_EQ(string2Enum<EquipmentID>("火警车库_3"), EquipmentID::FireGarageSpot_3);
    EXPECT_EQ(string2Enum<ResearchItemID>("火警车库收益1"), static_cast<ResearchItemID>(27));
    EXPECT_EQ(string2Enum<CarArea>("起点"), CarArea::StartPoint);
    EXPECT_EQ(string2Enum<BuildingID>("None"), BuildingID::None);
    EXPECT_EQ(string2Enum<GuideID>("新手引导"), GuideID::BeginnerGuide);
    EXPECT_EQ(cap.Count(Level::Error), 0u);

    // All are tried as task keys. A trailing space, other case or an empty text is not forgiven.
    // Nor are digits, although a value without a name is turned into digits: that direction cannot
    // be reversed by key.
    const char* bad[] = {"火警车库_9", "task_1 ", "TASK_1", "", "7", "FireGarage"};
    for (const char* key : bad) EXPECT_FALSE(string2Enum<TaskID>(key).has_value()) << key;
    EXPECT_EQ(cap.Count(Level::Error), std::size(bad));
    EXPECT_TRUE(cap.Has(Level::Error, "string2Enum<TaskID>: 没有名为\"TASK_1\"的枚举值"));

    // The quiet and identifier directions.
    EXPECT_FALSE(FindEnumByKey<BuildingID>("FireGarage").has_value());
    EXPECT_EQ(EnumFromName<BuildingID>("FireGarage"), BuildingID::FireGarage);
    EXPECT_EQ(EnumFromName<CarArea>("RepairPoint"), CarArea::RepairPoint);
    EXPECT_FALSE(EnumFromName<CarArea>("修车点").has_value());
    // Still the earlier count, which shows that the two failed lookups just above logged nothing.
    EXPECT_EQ(cap.Count(Level::Error), std::size(bad));
    EXPECT_STREQ(EnumTypeName<EquipmentID>(), "EquipmentID");
}

TEST(ConfigEnums, EquipmentRunsAreContiguousAndKeysUnique) {
    const auto& entries = EnumTableOf(EquipmentID{}).Entries();
    // Stops here on a mismatch, as the sizes compared below would mean little with entries
    // missing.
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(kEquipmentCount) + 1);  // with None
    std::set<std::string> keys;
    std::set<std::string> names;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // A value equal to its position means there are no gaps and no reordering, from None at 0
        // to the last piece of equipment.
        EXPECT_EQ(entries[i].value, static_cast<std::int32_t>(i));
        keys.insert(entries[i].key);
        names.insert(entries[i].name);
    }
    // The sets drop duplicates, so equal sizes mean that no key or identifier occurs twice and a
    // lookup by text has one answer.
    EXPECT_EQ(keys.size(), entries.size());
    EXPECT_EQ(names.size(), entries.size());
    // The garage spot key pattern every stall lookup builds.
    for (int n = 1; n <= 8; ++n) {
        // Fire garage spots run from 69 to 76 and police garage spots from 140 to 147; spot 3 of
        // the first is 68 + 3 = 71.
        EXPECT_EQ(FindEnumByKey<EquipmentID>("火警车库_" + std::to_string(n)),
                  static_cast<EquipmentID>(68 + n));
        EXPECT_EQ(FindEnumByKey<EquipmentID>("警察车库_" + std::to_string(n)),
                  static_cast<EquipmentID>(139 + n));
    }
}

TEST(ConfigEnums, RoomsResearchItemsAndGuideKeys) {
    EXPECT_EQ(EquipmentRoom(EquipmentID::DispatchDecor), BuildingID::DispatchArea);
    EXPECT_EQ(EquipmentRoom(EquipmentID::FireGarageSpot_8), BuildingID::FireGarage);
    EXPECT_EQ(EquipmentRoom(EquipmentID::RepairDecor), BuildingID::RepairBay);
    EXPECT_EQ(EquipmentRoom(EquipmentID::FrontDesk1), BuildingID::Hall);
    // None and a value past the table both give the None room, so a caller gets an answer without
    // checking the range first.
    EXPECT_EQ(EquipmentRoom(EquipmentID::None), BuildingID::None);
    EXPECT_EQ(EquipmentRoom(static_cast<EquipmentID>(155)), BuildingID::None);

    // The numbers agree with six items to a page: page 5 follows 4 × 6 = 24 earlier items and 27
    // is its third, while Hall is page 14 and 14 × 6 = 84 is its last.
    EXPECT_EQ(MakeResearchItemID(ResearchUIID::FireGarage, ResearchStep::Income1),
              static_cast<ResearchItemID>(27));
    EXPECT_EQ(MakeResearchItemID(ResearchUIID::Hall, ResearchStep::Efficiency2),
              static_cast<ResearchItemID>(84));
    // Without a page there is no item, whatever the step.
    EXPECT_EQ(MakeResearchItemID(ResearchUIID::None, ResearchStep::Rank2), ResearchItemID::None);
    // Every research key is the room key followed by the step's suffix.
    for (const auto& page : EnumTableOf(ResearchUIID{}).Entries()) {
        // The None row is a page without items, so it has no keys to compare.
        if (page.value == 0) continue;
        for (int s = 1; s <= 6; ++s) {
            auto step = static_cast<ResearchStep>(s);
            EXPECT_EQ(EnumKey(MakeResearchItemID(static_cast<ResearchUIID>(page.value), step)),
                      page.key + std::string(ResearchSuffix(step)));
        }
    }
    EXPECT_EQ(ResearchSuffix(ResearchStep::Efficiency1), "效率1");
    EXPECT_TRUE(ResearchSuffix(ResearchStep::None).empty());

    // The completion key is a fixed prefix plus the guide's key, not its identifier.
    EXPECT_EQ(GuideCompletionKey(GuideID::RepairGuide), "GuideID修车引导");
    EXPECT_EQ(GuideCompletionKey(GuideID::BeginnerGuide), "GuideID新手引导");
}

}  // namespace
