#pragma once
// The crews' walks in one table per crew (the firefighters, the officers): for each destination
// their behaviour trees set (a tree task's destinationIndex) the walk's name, the step label it
// logs and the waypoints it passes, in order. The agents walk by it (FireNPC and PoliceNpc's
// WalkInRoom) and the station lint checks that the diorama holds every name it can compose.
#include <string>
#include <vector>

#include "game/core/ConfigEnums.h"

namespace game {

enum class CrewWalk {
    ToLounge,          // into the lounge, to its check point
    LeaveLounge,       // out of the lounge (indoors when the walk starts inside it)
    ToDressing,        // to the equipment room's check point, then the slot
    ToUndressing,      // back to the equipment room's slot after a mission (officers)
    ToPole,            // to the top of a sliding pole (firefighters)
    ToTruck,           // from a stall's appear point to one of its boarding points
    ToWaitForCar,      // through the hall to the place officers wait for their car
    ToStall,           // to a stall, to its third get-off point (officers)
    ToLift,            // to the lift's stand point the mission left them at
    HandIn,            // back into the equipment room's slot to hand the kit in
    BackFromCar,       // from the car through the hall to the unloading queue
    BackWithCriminal,  // the same with a criminal, round the interrogation corner
};

// A waypoint of a walk: a name, or a pattern whose {0} runs from `first` to `last` (a stall, a
// pole) and whose {1} runs from `first1` to `last1` (a boarding point); `graph` is the one the
// walk looks it up on.
struct CrewNode {
    const char* pattern = "";
    PathRange graph = PathRange::Outdoor;
    int first = 0;
    int last = 0;
    int first1 = 0;
    int last1 = 0;
};

struct CrewWalkRow {
    CrewWalk walk;
    BuildingID room;
    // The tree's destinationIndex; 0: any destination in that room.
    int destination;
    const char* step;
    // The named waypoints in walking order (a slot node or a point kept from earlier, which the
    // agent knows only at run time, is not listed).
    std::vector<CrewNode> nodes;
};

const std::vector<CrewWalkRow>& FireWalks();
const std::vector<CrewWalkRow>& PoliceWalks();

// The walk of that room and destination (the first row that matches), or nullptr.
const CrewWalkRow* FindWalk(const std::vector<CrewWalkRow>& table, BuildingID room,
                            int destination);
// The row of that walk; every crew table holds each of its walks once.
const CrewWalkRow& WalkRow(const std::vector<CrewWalkRow>& table, CrewWalk walk);
// Node `index` of the row with its numbers filled in.
std::string CrewNodeName(const CrewWalkRow& row, std::size_t index, int a = 0, int b = 0);
// Every name a node can compose over its ranges.
std::vector<std::string> CrewNodeNames(const CrewNode& node);

}  // namespace game
