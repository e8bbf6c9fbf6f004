#pragma once
// The lint of the station diorama: every name the code can compose exists (waypoints, camera
// points, level models, effects, props), equipment objects and rows agree one to one, every slot
// has its interaction node, and every leg of the agents' routes is walkable on its graph. Each
// problem is one line naming what is missing or unreachable.
#include <string>
#include <vector>

namespace engine {
struct TemplateNode;
namespace nav {
class NavWorld;
}
}  // namespace engine

namespace game {

struct BuildingData;
struct EquipmentData;

// One leg of a route: `to` must be reachable from `from` on graph `graph` (PathRange order).
struct RouteLeg {
    int graph = 0;
    std::string from;
    std::string to;
    unsigned mask = 0;  // the graphs the walk may use (bit per graph); 0: only `graph`
};

// A waypoint the code looks up on a graph.
struct Waypoint {
    int graph = 0;
    std::string name;
};

struct StationLintInput {
    const engine::TemplateNode* map = nullptr;   // the "Map" template's root
    const engine::nav::NavWorld* nav = nullptr;  // its graphs
    std::vector<const BuildingData*> rooms;      // the rows the diorama must hold
    std::vector<const EquipmentData*> equipment;
    std::vector<std::string> guidePoints;  // camera points the tutorial asks for
    std::vector<Waypoint> waypoints;       // names composed by the agents' code
    std::vector<RouteLeg> routes;
    int landTiles = 0;    // one per prestige level
    int combatSeats = 0;  // the widest line-up of the drill (CombatSetLint.h); 0 skips the range
};

// The problems found; empty when the diorama is sound.
std::vector<std::string> LintStation(const StationLintInput& input);

// What the station's code asks of the shipped diorama, from the tables.
std::vector<Waypoint> StationWaypoints(const std::vector<const BuildingData*>& rooms,
                                       const std::vector<const EquipmentData*>& equipment);
std::vector<RouteLeg> StationRoutes(const std::vector<const EquipmentData*>& equipment);
std::vector<std::string> StationGuidePoints();
// The slot interaction node of slot `index` of an equipment row, as the waypoint registry composes
// it; empty for rooms without slot nodes or keys without a final digit.
std::string SlotNodeName(const EquipmentData& row, int index);

}  // namespace game
