/*
 * Holds the walk tables of the two crews and the lookups on them. An agent gets its row either
 * from a room and destination through FindWalk or directly by walk through WalkRow, then has
 * CrewNodeName fill in the numbers of one waypoint. CrewNodeNames expands a waypoint over its
 * whole range instead, so names can be checked in advance. The tables are built on first use and
 * stay in place, so pointers and references to rows remain valid.
 */
#include "game/station/CrewWalks.h"

#include <fmt/format.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace game {
namespace {

constexpr PathRange kOut = PathRange::Outdoor;
constexpr PathRange kIn = PathRange::Indoor;
// The stalls of a garage, the poles and lift places of the fire equipment room, the boarding
// points of a fire truck's stall.
constexpr int kStalls = 8;
constexpr int kPoles = 4;
constexpr int kBoardingPoints = 2;

}  // namespace

// The equipment room's destinations 1 to 6 are distinct here, so row order does not affect
// FindWalk. ToLift and HandIn list no nodes, so there is no valid index to pass to CrewNodeName
// for them.
const std::vector<CrewWalkRow>& FireWalks() {
    static const std::vector<CrewWalkRow> table{
        {CrewWalk::ToLounge, BuildingID::FireLounge, 1, "2", {{"火警休息室检测点", kOut}}},
        {CrewWalk::LeaveLounge,
         BuildingID::FireEquipmentRoom,
         1,
         "5",
         {{"火警休息室检测点", kOut}}},
        {CrewWalk::ToDressing, BuildingID::FireEquipmentRoom, 2, "7", {{"火警更衣室检测点", kOut}}},
        {CrewWalk::ToPole,
         BuildingID::FireEquipmentRoom,
         3,
         "9",
         {{"火警更衣室滑杆交互点上{0}", kIn, 1, kPoles}}},
        {CrewWalk::ToTruck,
         BuildingID::FireEquipmentRoom,
         4,
         "10",
         {{"火警车位{0}火警出现点", kOut, 1, kStalls},
          {"火警车位{0}火警上车点{1}", kOut, 1, kStalls, 1, kBoardingPoints}}},
        {CrewWalk::ToLift, BuildingID::FireEquipmentRoom, 5, "12", {}},
        {CrewWalk::HandIn, BuildingID::FireEquipmentRoom, 6, "14", {}},
    };
    return table;
}

// BackFromCar and BackWithCriminal share room and destination 6. FindWalk returns the earlier row,
// BackFromCar; the walk with a criminal is reached only by asking WalkRow for it. Swapping the two
// rows would change what destination 6 means.
const std::vector<CrewWalkRow>& PoliceWalks() {
    static const std::vector<CrewWalkRow> table{
        {CrewWalk::ToLounge, BuildingID::PoliceLounge, 0, "2", {{"警察休息室检测点", kOut}}},
        {CrewWalk::LeaveLounge,
         BuildingID::PoliceEquipmentRoom,
         1,
         "5",
         {{"警察休息室检测点", kOut}}},
        {CrewWalk::ToDressing,
         BuildingID::PoliceEquipmentRoom,
         2,
         "7",
         {{"警察更衣室检测点", kOut}}},
        {CrewWalk::ToWaitForCar,
         BuildingID::PoliceEquipmentRoom,
         3,
         "9",
         {{"警察更衣室检测点", kIn}, {"警察大厅拐弯点", kOut}, {"警察等车点", kOut}}},
        {CrewWalk::ToStall,
         BuildingID::PoliceEquipmentRoom,
         4,
         "9",
         {{"警察车位{0}下车点", kOut, 1, kStalls}, {"警察车位{0}警察下车点3", kOut, 1, kStalls}}},
        {CrewWalk::ToUndressing,
         BuildingID::PoliceEquipmentRoom,
         5,
         "13",
         {{"警察更衣室检测点", kOut}}},
        {CrewWalk::BackFromCar,
         BuildingID::PoliceEquipmentRoom,
         6,
         "11",
         {{"警察大厅拐弯点", kOut}, {"警察更衣室卸装排队点5", kOut}}},
        {CrewWalk::BackWithCriminal,
         BuildingID::PoliceEquipmentRoom,
         6,
         "11",
         {{"警察回去拐点1", kOut},
          {"警察拐角点1", kOut},
          {"警察拐角点4", kOut},
          {"警察更衣室卸装排队点5", kOut}}},
    };
    return table;
}

// The first match wins, and a row with destination 0 takes any number: PoliceLounge with
// destination 3 still yields ToLounge. A row for a specific destination in such a room would have
// to stand before the 0 row.
const CrewWalkRow* FindWalk(const std::vector<CrewWalkRow>& table, BuildingID room,
                            int destination) {
    for (const CrewWalkRow& row : table)
        if (row.room == room && (row.destination == 0 || row.destination == destination))
            return &row;
    return nullptr;
}

const CrewWalkRow& WalkRow(const std::vector<CrewWalkRow>& table, CrewWalk walk) {
    for (const CrewWalkRow& row : table)
        if (row.walk == walk) return row;
    // A walk asked of a crew whose table lacks it is a fault in the table, not the game's state.
    engine::log::Error(
        fmt::format("CrewWalks: walk {} is not in the crew's table", static_cast<int>(walk)));
    // The function returns a reference, so there is no empty result to give back.
    std::abort();
}

// An index past the row's nodes throws std::out_of_range. The numbers are not checked against the
// node's ranges, and a pattern without {0} or {1} ignores them.
std::string CrewNodeName(const CrewWalkRow& row, std::size_t index, int a, int b) {
    return fmt::format(fmt::runtime(row.nodes.at(index).pattern), a, b);
}

// Both ranges include their ends. The default 0 to 0 gives a plain name once; the boarding pattern
// gives 8 × 2 = 16 names, from stall 1 point 1 to stall 8 point 2.
std::vector<std::string> CrewNodeNames(const CrewNode& node) {
    std::vector<std::string> out;
    for (int a = node.first; a <= node.last; ++a)
        for (int b = node.first1; b <= node.last1; ++b)
            out.push_back(fmt::format(fmt::runtime(node.pattern), a, b));
    return out;
}

}  // namespace game
