#pragma once
// The lint of the combat drill's firing range in the station diorama: every name the fight and
// the line-up picker look up exists. Each problem is one line naming what is missing.
#include <string>
#include <vector>

namespace engine {
struct TemplateNode;
}

namespace game {

struct CombatData;

// `seats`: places of the widest line-up (the largest StaffLimit of the drill's rows). Needs
// "警察战斗点_1" … "_{seats}", "敌人战斗点_1" … "_3", "ComBatCamera" with a Camera,
// "TX_Pr_waiwei" with at least one effect (ParticleFx) below it, and the picker's row
// "CombatSeats" holding "Seat_i" (with geometry) and a staff walker "SeatNpc_i" (StaffNPC) for
// every seat.
std::vector<std::string> LintCombatSet(const engine::TemplateNode& map, int seats);

// The largest StaffLimit of the rows (0 without rows).
int CombatSeats(const std::vector<const CombatData*>& rows);

}  // namespace game
