/*
 * Builds the lookup tables that join each enumeration value to its config key and identifier, and
 * derives rooms, research items and save keys from the same data. Short enumerations are written
 * out by hand, long ones expand the header's macro lists, and numbered ones compose their strings
 * from the value. Each EnumTableOf overload constructs its table on the first call and returns the
 * same object afterwards; its argument only selects the overload. Room and research item lookups
 * are arithmetic on the values, so that numbering must stay contiguous.
 */
#include "game/core/ConfigEnums.h"

#include <array>
#include <string>
#include <utility>

namespace game {
namespace {

using Entry = EnumTable::Entry;

// For tables whose value 0 means nothing chosen. The None entry goes in front, so the list passed
// in must not hold a value 0 of its own.
std::vector<Entry> WithNone(std::vector<Entry> entries) {
    entries.insert(entries.begin(), Entry{0, "None", "None"});
    return entries;
}

// Values 1..count whose key (and identifier) follow from the number.
template <class KeyOf, class NameOf>
std::vector<Entry> ByRule(std::int32_t count, KeyOf keyOf, NameOf nameOf) {
    // The loop includes count itself, so a count of 12 gives thirteen entries, None and 1 to 12.
    // Raising a count constant in the header is enough to extend such a table.
    std::vector<Entry> entries{Entry{0, "None", "None"}};
    for (std::int32_t n = 1; n <= count; ++n) entries.push_back(Entry{n, keyOf(n), nameOf(n)});
    return entries;
}

template <class KeyOf>
std::vector<Entry> ByRule(std::int32_t count, KeyOf keyOf) {
    return ByRule(count, keyOf, keyOf);
}

std::string Num(std::int32_t n) {
    return std::to_string(n);
}

// Entry takes value, key, identifier, and #id turns the enumerator's own name into that last
// string, so renaming an enumerator changes its identifier here too.
#define SIREN_ENTRY(id, value, key) Entry{value, key, #id},
#define SIREN_EQUIPMENT_ENTRY_ONE(id, value, key, room) Entry{value, key, #id},
// The run macros hand over the key before the value, the reverse of a single item, hence the
// separate macro. DispatchPlant_ with first value 11 and count 2 yields DispatchPlant_1 as 11 and
// DispatchPlant_2 as 12.
#define SIREN_EQUIPMENT_ENTRY_ITEM(id, key, value, room) Entry{value, key, #id},
#define SIREN_EQUIPMENT_ENTRY_RUN(ip, kp, first, count, room) \
    SIREN_RUN_##count(SIREN_EQUIPMENT_ENTRY_ITEM, ip, kp, first, room)

#define SIREN_ROOM_ONE(id, value, key, room) {value, BuildingID::room},
#define SIREN_ROOM_ITEM(id, key, value, room) {value, BuildingID::room},
#define SIREN_ROOM_RUN(ip, kp, first, count, room) \
    SIREN_RUN_##count(SIREN_ROOM_ITEM, ip, kp, first, room)

struct RoomOf {
    std::int32_t equipment;
    BuildingID room;
};
constexpr RoomOf kEquipmentRooms[] = {SIREN_EQUIPMENT_IDS(SIREN_ROOM_ONE, SIREN_ROOM_RUN)};
// EquipmentRoom indexes this array with value - 1. The size check catches an entry missing at the
// end, and the numbering check below catches a gap, a repeat or a swapped pair in between.
static_assert(std::size(kEquipmentRooms) == kEquipmentCount);
constexpr bool NumberedFromOne() {
    for (std::size_t i = 0; i < std::size(kEquipmentRooms); ++i)
        if (kEquipmentRooms[i].equipment != static_cast<std::int32_t>(i) + 1) return false;
    return true;
}
static_assert(NumberedFromOne(), "equipment values run 1..154 in list order");

// suffix ends the config key and name ends the identifier of a research item; they differ for the
// income and efficiency steps.
struct StepName {
    const char* suffix;
    const char* name;
};
// The order is that of ResearchStep, since a step s is read at s - 1: Income1 is 3 and sits at
// index 2.
constexpr StepName kSteps[] = {{"Rank2", "Rank2"},       {"Rank3", "Rank3"},
                               {"收益1", "Income1"},     {"收益2", "Income2"},
                               {"效率1", "Efficiency1"}, {"效率2", "Efficiency2"}};
constexpr std::int32_t kStepCount = static_cast<std::int32_t>(std::size(kSteps));

}  // namespace

const EnumTable& EnumTableOf(BuildingID) {
    static const EnumTable t("BuildingID", WithNone({SIREN_BUILDING_IDS(SIREN_ENTRY)}));
    return t;
}

const EnumTable& EnumTableOf(EquipmentID) {
    static const EnumTable t(
        "EquipmentID",
        WithNone({SIREN_EQUIPMENT_IDS(SIREN_EQUIPMENT_ENTRY_ONE, SIREN_EQUIPMENT_ENTRY_RUN)}));
    return t;
}

const EnumTable& EnumTableOf(NPCType) {
    static const EnumTable t("NPCType", WithNone({{1, "Police", "Police"},
                                                  {2, "Fire", "Fire"},
                                                  {3, "Operator", "Operator"},
                                                  {4, "Interrogator", "Interrogator"},
                                                  {5, "Criminal", "Criminal"}}));
    return t;
}

const EnumTable& EnumTableOf(CarType) {
    static const EnumTable t("CarType", WithNone({{1, "PatrolWagon", "PatrolWagon"},
                                                  {2, "FireTruck", "FireTruck"},
                                                  {3, "EscortVehicle", "EscortVehicle"}}));
    return t;
}

const EnumTable& EnumTableOf(CarArea) {
    static const EnumTable t("CarArea", WithNone({{1, "起点", "StartPoint"},
                                                  {2, "终点", "EndPoint"},
                                                  {3, "修车点", "RepairPoint"},
                                                  {4, "搭载点", "PickupPoint"}}));
    return t;
}

const EnumTable& EnumTableOf(RankRequirmentType) {
    static const EnumTable t("RankRequirmentType", WithNone({{1, "设施评分", "FacilityScore"},
                                                             {2, "员工评分", "StaffScore"},
                                                             {3, "订单数量", "OrderCountReq"},
                                                             {4, "演习等级", "DrillLevel"},
                                                             {5, "任务数量", "TaskCountReq"},
                                                             {6, "事件数量", "EventCountReq"}}));
    return t;
}

const EnumTable& EnumTableOf(CriminalID) {
    static const EnumTable t("CriminalID",
                             ByRule(
                                 kCriminalCount, [](std::int32_t n) { return "犯人" + Num(n); },
                                 [](std::int32_t n) { return "Criminal" + Num(n); }));
    return t;
}

const EnumTable& EnumTableOf(StaffID) {
    static const EnumTable t("StaffID",
                             ByRule(kStaffCount, [](std::int32_t n) { return "staff_" + Num(n); }));
    return t;
}

const EnumTable& EnumTableOf(TaskID) {
    static const EnumTable t("TaskID",
                             ByRule(kTaskCount, [](std::int32_t n) { return "task_" + Num(n); }));
    return t;
}

const EnumTable& EnumTableOf(MapID) {
    static const EnumTable t("MapID", ByRule(
                                          kMapCount, [](std::int32_t n) { return "板块" + Num(n); },
                                          [](std::int32_t n) { return "Sector" + Num(n); }));
    return t;
}

const EnumTable& EnumTableOf(HeadquartersRankID) {
    static const EnumTable t(
        "HeadquartersRankID",
        ByRule(kHeadquartersRankCount, [](std::int32_t n) { return "Rank" + Num(n); }));
    return t;
}

// These keys have an underscore that the HeadquartersRankID keys lack: Rank_7 here, Rank7 there.
const EnumTable& EnumTableOf(RankRequirmentID) {
    static const EnumTable t("RankRequirmentID", ByRule(kRankRequirmentCount, [](std::int32_t n) {
                                 return "Rank_" + Num(n);
                             }));
    return t;
}

const EnumTable& EnumTableOf(DailyRewardID) {
    static const EnumTable t("DailyRewardID", ByRule(kDailyRewardCount, [](std::int32_t n) {
                                 return "daily_" + Num(n);
                             }));
    return t;
}

const EnumTable& EnumTableOf(OnlineRewardID) {
    static const EnumTable t("OnlineRewardID", ByRule(kOnlineRewardCount, [](std::int32_t n) {
                                 return "online_" + Num(n);
                             }));
    return t;
}

const EnumTable& EnumTableOf(CombatID) {
    // Eleven stages of ten: 1 -> "level1_1", 10 -> "level1_10", 11 -> "level2_1".
    static const EnumTable t("CombatID", ByRule(kCombatCount, [](std::int32_t n) {
                                 // Subtracting 1 first keeps the tenth level in its own stage: 110
                                 // gives 109 / 10 + 1 = 11 and 109 % 10 + 1 = 10, so level11_10.
                                 return "level" + Num((n - 1) / 10 + 1) + "_" +
                                        Num((n - 1) % 10 + 1);
                             }));
    return t;
}

const EnumTable& EnumTableOf(PoliceReportID) {
    static const EnumTable t("PoliceReportID", ByRule(kPoliceReportCount, [](std::int32_t n) {
                                 // Two series share one numbering: 100 is Firefight_100, 101
                                 // starts over as Police_1 and 200 is Police_100.
                                 return n <= 100 ? "Firefight_" + Num(n) : "Police_" + Num(n - 100);
                             }));
    return t;
}

const EnumTable& EnumTableOf(ResearchUIID) {
    static const EnumTable t("ResearchUIID", WithNone({SIREN_RESEARCH_UI_IDS(SIREN_ENTRY)}));
    return t;
}

const EnumTable& EnumTableOf(ResearchStep) {
    static const EnumTable t("ResearchStep", [] {
        std::vector<Entry> entries{Entry{0, "None", "None"}};
        for (std::int32_t s = 1; s <= kStepCount; ++s)
            entries.push_back(Entry{s, kSteps[s - 1].suffix, kSteps[s - 1].name});
        return entries;
    }());
    return t;
}

const EnumTable& EnumTableOf(ResearchItemID) {
    static const EnumTable t("ResearchItemID", [] {
        const EnumTable& pages = EnumTableOf(ResearchUIID{});
        std::vector<Entry> entries{Entry{0, "None", "None"}};
        for (const Entry& page : pages.Entries()) {
            // None is already in the list; taken as a page it would produce the values -5 to 0.
            if (page.value == 0) continue;
            // Page 2 with step 1 gives 6 * 1 + 1 = 7, keyed 火警装备室Rank2. MakeResearchItemID uses
            // the same formula, so the two must change together.
            for (std::int32_t s = 1; s <= kStepCount; ++s)
                entries.push_back(Entry{kStepCount * (page.value - 1) + s,
                                        page.key + kSteps[s - 1].suffix,
                                        page.name + kSteps[s - 1].name});
        }
        return entries;
    }());
    return t;
}

const EnumTable& EnumTableOf(GuideID) {
    // No WithNone here, because 0 is the beginner chapter and a None entry would claim the same
    // value.
    static const EnumTable t("GuideID", {{0, "新手引导", "BeginnerGuide"},
                                         {1, "警察引导", "PoliceGuideId"},
                                         {2, "修车引导", "RepairGuide"},
                                         {3, "员工引导", "EmployeeGuideId"},
                                         {4, "图鉴引导", "CollectionGuide"},
                                         {5, "订单引导", "OrderGuideId"},
                                         {6, "小人引导", "CharacterGuide"}});
    return t;
}

const EnumTable& EnumTableOf(PathRange) {
    static const EnumTable t("PathRange", {{-1, "All", "All"},
                                           {0, "外围", "Outdoor"},
                                           {1, "室内", "Indoor"},
                                           {2, "车子", "Vehicle"},
                                           {3, "员工", "Staff"}});
    return t;
}

BuildingID EquipmentRoom(EquipmentID id) {
    auto v = static_cast<std::int32_t>(id);
    // The list is in value order starting at 1.
    if (v < 1 || v > kEquipmentCount) return BuildingID::None;
    return kEquipmentRooms[v - 1].room;
}

ResearchItemID MakeResearchItemID(ResearchUIID page, ResearchStep step) {
    auto p = static_cast<std::int32_t>(page);
    auto s = static_cast<std::int32_t>(step);
    // 14 is the number of research pages. Without this test a bad pair could land on another
    // page's item: page 1 with step 7 would give 7, which is page 2, step 1.
    if (p < 1 || p > 14 || s < 1 || s > kStepCount) return ResearchItemID::None;
    return static_cast<ResearchItemID>(kStepCount * (p - 1) + s);
}

std::string_view ResearchSuffix(ResearchStep step) {
    auto s = static_cast<std::int32_t>(step);
    if (s < 1 || s > kStepCount) return {};
    // The view points at a string literal, so it stays valid for the whole run.
    return kSteps[s - 1].suffix;
}

std::string GuideCompletionKey(GuideID id) {
    // The key text becomes part of the save key, so respelling a GuideID entry above also changes
    // the key under which a finished chapter is recorded. BeginnerGuide gives GuideID新手引导.
    return "GuideID" + EnumKey(id);
}

}  // namespace game
