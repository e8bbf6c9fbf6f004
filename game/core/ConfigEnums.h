#pragma once
// The keyed enumerations. A table row's ID is the config key of one of these values, and code
// builds keys from them (garage spots, research suffixes, map sectors), so every key here is
// spelled exactly as the tables spell it. Keys and identifiers: see EnumTable.h.
//
// Every enumeration has None = 0 with the key "None" (which matches no row), except GuideID
// (0 is the beginner chapter) and PathRange (0 is the outdoor graph, -1 all graphs).
//
// The long enumerations are declared once as macro lists that both the enumerators below and
// the key tables in ConfigEnums.cpp expand.
#include <cstdint>
#include <string_view>

#include "game/core/EnumTable.h"

// X(identifier, value, key)
#define SIREN_BUILDING_IDS(X)                \
    X(DispatchArea, 1, "接线区域")           \
    X(TeaRoom, 2, "茶水间")                  \
    X(Canteen, 3, "餐厅")                    \
    X(FireEquipmentRoom, 4, "火警装备室")    \
    X(FireWashroom, 5, "火警厕所")           \
    X(FireLounge, 6, "火警休息室")           \
    X(FireGarage, 7, "火警车库")             \
    X(RepairBay, 8, "修车位")                \
    X(PoliceLounge, 9, "警察休息室")         \
    X(PoliceWashroom, 10, "警察厕所")        \
    X(PoliceEquipmentRoom, 11, "警察装备室") \
    X(InterrogationRoom, 12, "警察审讯室")   \
    X(PoliceGarage, 13, "警察车库")          \
    X(Hall, 14, "大厅")

// ONE(identifier, value, key, room) — a single item;
// RUN(identifier prefix, key prefix, first value, count, room) — items numbered 1..count, whose
// identifier and key end in the number and whose value grows by one with it.
#define SIREN_EQUIPMENT_IDS(ONE, RUN)                                     \
    RUN(DispatchDesk_, "接线区域接线桌_", 1, 9, DispatchArea)             \
    ONE(DispatchScreen, 10, "接线区域屏幕", DispatchArea)                 \
    RUN(DispatchPlant_, "接线区域盆栽_", 11, 2, DispatchArea)             \
    ONE(DispatchDecor, 13, "接线区域装饰", DispatchArea)                  \
    ONE(TeaBar, 14, "茶水间吧台", TeaRoom)                                \
    ONE(TeaTables, 15, "茶水间桌椅", TeaRoom)                             \
    ONE(TeaPlant, 16, "茶水间盆栽", TeaRoom)                              \
    RUN(CanteenTables_, "餐厅桌椅_", 17, 6, Canteen)                      \
    RUN(CanteenFridge_, "餐厅冰箱_", 23, 2, Canteen)                      \
    ONE(CanteenKitchen, 25, "餐厅厨房", Canteen)                          \
    ONE(CanteenCabinet, 26, "餐厅储藏柜", Canteen)                        \
    ONE(CanteenDecor, 27, "餐厅装饰", Canteen)                            \
    ONE(CanteenBuffet, 28, "餐厅自助餐台", Canteen)                       \
    RUN(FireLocker_, "火警储物柜_", 29, 4, FireEquipmentRoom)             \
    ONE(FireBench, 33, "火警长凳", FireEquipmentRoom)                     \
    ONE(FireLift, 34, "火警电梯", FireEquipmentRoom)                      \
    ONE(FireRadioTable, 35, "火警收音机桌子", FireEquipmentRoom)          \
    ONE(FireEquipmentDecor, 36, "火警装备室装饰", FireEquipmentRoom)      \
    RUN(FireToilet_, "火警厕所单间_", 37, 8, FireWashroom)                \
    RUN(FireShower_, "火警洗澡间_", 45, 4, FireWashroom)                  \
    RUN(FireSink_, "火警洗手池_", 49, 2, FireWashroom)                    \
    ONE(FireWashroomDecor, 51, "火警厕所装饰", FireWashroom)              \
    ONE(FireSoapShelf, 52, "火警肥皂格子", FireWashroom)                  \
    RUN(FireBed_, "火警床_", 53, 4, FireLounge)                           \
    RUN(FireSeat_, "火警座椅_", 57, 8, FireLounge)                        \
    ONE(FireTV, 65, "火警电视", FireLounge)                               \
    ONE(FireTrophyStand, 66, "火警奖杯台", FireLounge)                    \
    ONE(FireLoungeDecor, 67, "火警休息室装饰", FireLounge)                \
    ONE(FireTableFootball, 68, "火警桌面足球", FireLounge)                \
    RUN(FireGarageSpot_, "火警车库_", 69, 8, FireGarage)                  \
    ONE(FireGarageDecor, 77, "火警车库装饰", FireGarage)                  \
    ONE(Repair1_Tyre, 78, "修车位1_轮胎", RepairBay)                      \
    ONE(Repair1_Wash, 79, "修车位1_洗车", RepairBay)                      \
    ONE(Repair1_Point_1, 80, "修车位1_修车点_1", RepairBay)               \
    ONE(Repair1_Fix, 81, "修车位1_修车", RepairBay)                       \
    ONE(Repair2_Tyre, 82, "修车位2_轮胎", RepairBay)                      \
    ONE(Repair2_Wash, 83, "修车位2_洗车", RepairBay)                      \
    ONE(Repair2_Point_2, 84, "修车位2_修车点_2", RepairBay)               \
    ONE(Repair2_Fix, 85, "修车位2_修车", RepairBay)                       \
    ONE(Repair3_Tyre, 86, "修车位3_轮胎", RepairBay)                      \
    ONE(Repair3_Wash, 87, "修车位3_洗车", RepairBay)                      \
    ONE(Repair3_Point_3, 88, "修车位3_修车点_3", RepairBay)               \
    ONE(Repair3_Fix, 89, "修车位3_修车", RepairBay)                       \
    ONE(RepairDecor, 90, "修车位装饰", RepairBay)                         \
    RUN(PoliceBed_, "警察床_", 91, 4, PoliceLounge)                       \
    RUN(PoliceSeat_, "警察座椅_", 95, 8, PoliceLounge)                    \
    ONE(PoliceTV, 103, "警察电视", PoliceLounge)                          \
    ONE(PoliceTrophyStand, 104, "警察奖杯台", PoliceLounge)               \
    ONE(PoliceLoungeDecor, 105, "警察休息室装饰", PoliceLounge)           \
    ONE(PoliceBasketballMachine, 106, "警察投篮机", PoliceLounge)         \
    RUN(PoliceToilet_, "警察厕所单间_", 107, 8, PoliceWashroom)           \
    RUN(PoliceShower_, "警察洗澡间_", 115, 4, PoliceWashroom)             \
    RUN(PoliceSink_, "警察洗手池_", 119, 2, PoliceWashroom)               \
    ONE(PoliceWashroomDecor, 121, "警察厕所装饰", PoliceWashroom)         \
    ONE(PoliceSoapShelf, 122, "警察肥皂格子", PoliceWashroom)             \
    RUN(PoliceLocker_, "警察储物柜_", 123, 4, PoliceEquipmentRoom)        \
    ONE(PoliceSubmachineGun, 127, "警察冲锋枪", PoliceEquipmentRoom)      \
    ONE(PoliceBaton, 128, "警察刀棍", PoliceEquipmentRoom)                \
    ONE(PolicePistol, 129, "警察手枪", PoliceEquipmentRoom)               \
    ONE(PoliceGear, 130, "警察装备", PoliceEquipmentRoom)                 \
    RUN(PolicePlant, "警察盆栽", 131, 2, PoliceEquipmentRoom)             \
    ONE(PoliceEquipmentDecor, 133, "警察装备室装饰", PoliceEquipmentRoom) \
    RUN(Interrogation, "审讯室", 134, 5, InterrogationRoom)               \
    ONE(InterrogationProps, 139, "审讯室环境物", InterrogationRoom)       \
    RUN(PoliceGarageSpot_, "警察车库_", 140, 8, PoliceGarage)             \
    RUN(FrontDesk, "前台", 148, 3, Hall)                                  \
    ONE(HallCabinet, 151, "大厅柜子", Hall)                               \
    ONE(HallPrinter, 152, "大厅打印机", Hall)                             \
    ONE(HallShelf, 153, "大厅架子", Hall)                                 \
    ONE(HallFileCabinet, 154, "大厅档案柜", Hall)

// Expands M(identifier, key, value, room) for items 1..n of a run.
#define SIREN_RUN_1(M, ip, kp, f, r) M(ip##1, kp "1", (f), r)
#define SIREN_RUN_2(M, ip, kp, f, r) SIREN_RUN_1(M, ip, kp, f, r) M(ip##2, kp "2", (f) + 1, r)
#define SIREN_RUN_3(M, ip, kp, f, r) SIREN_RUN_2(M, ip, kp, f, r) M(ip##3, kp "3", (f) + 2, r)
#define SIREN_RUN_4(M, ip, kp, f, r) SIREN_RUN_3(M, ip, kp, f, r) M(ip##4, kp "4", (f) + 3, r)
#define SIREN_RUN_5(M, ip, kp, f, r) SIREN_RUN_4(M, ip, kp, f, r) M(ip##5, kp "5", (f) + 4, r)
#define SIREN_RUN_6(M, ip, kp, f, r) SIREN_RUN_5(M, ip, kp, f, r) M(ip##6, kp "6", (f) + 5, r)
#define SIREN_RUN_7(M, ip, kp, f, r) SIREN_RUN_6(M, ip, kp, f, r) M(ip##7, kp "7", (f) + 6, r)
#define SIREN_RUN_8(M, ip, kp, f, r) SIREN_RUN_7(M, ip, kp, f, r) M(ip##8, kp "8", (f) + 7, r)
#define SIREN_RUN_9(M, ip, kp, f, r) SIREN_RUN_8(M, ip, kp, f, r) M(ip##9, kp "9", (f) + 8, r)

// X(identifier, value, key) for the research pages: one per room, keyed by the room key.
#define SIREN_RESEARCH_UI_IDS(X)            \
    X(DispatchArea, 1, "接线区域")          \
    X(FireEquipmentRoom, 2, "火警装备室")   \
    X(FireLounge, 3, "火警休息室")          \
    X(FireWashroom, 4, "火警厕所")          \
    X(FireGarage, 5, "火警车库")            \
    X(RepairBay, 6, "修车位")               \
    X(TeaRoom, 7, "茶水间")                 \
    X(Canteen, 8, "餐厅")                   \
    X(PoliceEquipmentRoom, 9, "警察装备室") \
    X(PoliceLounge, 10, "警察休息室")       \
    X(PoliceWashroom, 11, "警察厕所")       \
    X(PoliceGarage, 12, "警察车库")         \
    X(InterrogationRoom, 13, "警察审讯室")  \
    X(Hall, 14, "大厅")

#define SIREN_ENUMERATOR(id, value, key) id = value,
#define SIREN_EQUIPMENT_ONE(id, value, key, room) id = value,
#define SIREN_EQUIPMENT_RUN_ITEM(id, key, value, room) id = value,
#define SIREN_EQUIPMENT_RUN(ip, kp, first, count, room) \
    SIREN_RUN_##count(SIREN_EQUIPMENT_RUN_ITEM, ip, kp, first, room)

namespace game {

// The fourteen rooms of the station.
enum class BuildingID : std::int32_t { None = 0, SIREN_BUILDING_IDS(SIREN_ENUMERATOR) };

// Every piece of equipment and every slot of a room, numbered room by room.
enum class EquipmentID : std::int32_t {
    None = 0,
    SIREN_EQUIPMENT_IDS(SIREN_EQUIPMENT_ONE, SIREN_EQUIPMENT_RUN)
};
inline constexpr std::int32_t kEquipmentCount = 154;

// Walking agents. Keys are the identifiers.
enum class NPCType : std::int32_t {
    None = 0,
    Police = 1,
    Fire = 2,
    Operator = 3,
    Interrogator = 4,
    Criminal = 5
};

// Vehicles. Keys are the identifiers.
enum class CarType : std::int32_t { None = 0, PatrolWagon = 1, FireTruck = 2, EscortVehicle = 3 };

// Stops of a vehicle: "起点", "终点", "修车点", "搭载点".
enum class CarArea : std::int32_t {
    None = 0,
    StartPoint = 1,
    EndPoint = 2,
    RepairPoint = 3,
    PickupPoint = 4
};

// Kinds of prestige requirement: "设施评分", "员工评分", "订单数量", "演习等级", "任务数量",
// "事件数量".
enum class RankRequirmentType : std::int32_t {
    None = 0,
    FacilityScore = 1,
    StaffScore = 2,
    OrderCountReq = 3,
    DrillLevel = 4,
    TaskCountReq = 5,
    EventCountReq = 6
};

// The rule-built IDs: values 1..count, keys composed from the number (see the key functions
// below). Code makes values with static_cast from the number.
// "犯人" + n, identifiers Criminal1..Criminal20.
enum class CriminalID : std::int32_t { None = 0 };
inline constexpr std::int32_t kCriminalCount = 20;
// "staff_" + n.
enum class StaffID : std::int32_t { None = 0 };
inline constexpr std::int32_t kStaffCount = 12;
// "task_" + n.
enum class TaskID : std::int32_t { None = 0 };
inline constexpr std::int32_t kTaskCount = 205;
// "板块" + n, identifiers Sector1..Sector50; row n - 1 belongs to prestige level n.
enum class MapID : std::int32_t { None = 0 };
inline constexpr std::int32_t kMapCount = 50;
// "Rank" + n.
enum class HeadquartersRankID : std::int32_t { None = 0 };
inline constexpr std::int32_t kHeadquartersRankCount = 50;
// "Rank_" + n.
enum class RankRequirmentID : std::int32_t { None = 0 };
inline constexpr std::int32_t kRankRequirmentCount = 50;
// "daily_" + n.
enum class DailyRewardID : std::int32_t { None = 0 };
inline constexpr std::int32_t kDailyRewardCount = 7;
// "online_" + n.
enum class OnlineRewardID : std::int32_t { None = 0 };
inline constexpr std::int32_t kOnlineRewardCount = 4;
// "level" + s + "_" + k with s = (n - 1) / 10 + 1, k = (n - 1) % 10 + 1: eleven stages of ten.
enum class CombatID : std::int32_t { None = 0 };
inline constexpr std::int32_t kCombatCount = 110;
// "Firefight_" + n for 1..100, "Police_" + (n - 100) for 101..200.
enum class PoliceReportID : std::int32_t { None = 0 };
inline constexpr std::int32_t kPoliceReportCount = 200;

// One research page per room, keyed by the room key; identifiers are the room identifiers.
enum class ResearchUIID : std::int32_t { None = 0, SIREN_RESEARCH_UI_IDS(SIREN_ENUMERATOR) };

// The six research steps of every page; the key of a research item is the room key followed
// by the step's suffix ("Rank2", "Rank3", "收益1", "收益2", "效率1", "效率2").
enum class ResearchStep : std::int32_t {
    None = 0,
    Rank2 = 1,
    Rank3 = 2,
    Income1 = 3,
    Income2 = 4,
    Efficiency1 = 5,
    Efficiency2 = 6
};

// 84 research items: 6 × (page − 1) + step, e.g. "火警车库收益1" is 27. Identifiers join the
// room and step identifiers: "FireGarageIncome1".
enum class ResearchItemID : std::int32_t { None = 0 };
inline constexpr std::int32_t kResearchItemCount = 84;

// The seven tutorial chapters. The key is also the chapter's tree asset name; the completion
// save key is "GuideID" + key.
enum class GuideID : std::int32_t {
    BeginnerGuide = 0,
    PoliceGuideId = 1,
    RepairGuide = 2,
    EmployeeGuideId = 3,
    CollectionGuide = 4,
    OrderGuideId = 5,
    CharacterGuide = 6
};
inline constexpr std::int32_t kGuideCount = 7;

// Which navigation graph a move may use; the value is the graph's index, -1 every graph.
enum class PathRange : std::int32_t { All = -1, Outdoor = 0, Indoor = 1, Vehicle = 2, Staff = 3 };

#undef SIREN_ENUMERATOR
#undef SIREN_EQUIPMENT_ONE
#undef SIREN_EQUIPMENT_RUN_ITEM
#undef SIREN_EQUIPMENT_RUN

// The key tables (found by EnumKey, string2Enum and the rest through argument-dependent lookup).
const EnumTable& EnumTableOf(BuildingID);
const EnumTable& EnumTableOf(EquipmentID);
const EnumTable& EnumTableOf(NPCType);
const EnumTable& EnumTableOf(CarType);
const EnumTable& EnumTableOf(CarArea);
const EnumTable& EnumTableOf(RankRequirmentType);
const EnumTable& EnumTableOf(CriminalID);
const EnumTable& EnumTableOf(StaffID);
const EnumTable& EnumTableOf(TaskID);
const EnumTable& EnumTableOf(MapID);
const EnumTable& EnumTableOf(HeadquartersRankID);
const EnumTable& EnumTableOf(RankRequirmentID);
const EnumTable& EnumTableOf(DailyRewardID);
const EnumTable& EnumTableOf(OnlineRewardID);
const EnumTable& EnumTableOf(CombatID);
const EnumTable& EnumTableOf(PoliceReportID);
const EnumTable& EnumTableOf(ResearchUIID);
const EnumTable& EnumTableOf(ResearchStep);
const EnumTable& EnumTableOf(ResearchItemID);
const EnumTable& EnumTableOf(GuideID);
const EnumTable& EnumTableOf(PathRange);

// The room an equipment belongs to; None for a value without a name.
BuildingID EquipmentRoom(EquipmentID id);

// The research item of a page and step; None when either is out of range.
ResearchItemID MakeResearchItemID(ResearchUIID page, ResearchStep step);
// The key suffix of a step ("收益1"); empty for None or an unknown step.
std::string_view ResearchSuffix(ResearchStep step);

// The save key that records a finished chapter: "GuideID" + the chapter's key.
std::string GuideCompletionKey(GuideID id);

}  // namespace game
