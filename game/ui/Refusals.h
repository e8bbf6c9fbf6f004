#pragma once
// What a player sees when an action is refused: its tip, then its alternative — the
// lack-of-money handler (the subsidy), the diamond bonus panel, or the room's research page
// with a finger on its item after UIBuilding::kFingerDelay. The panels' grey buttons and the
// console show refusals through this one function, so both show the same.
namespace game::actions {
struct Check;
}

namespace game {

// Nothing for a check that passed or is invalid.
void ShowRefusal(const actions::Check& check);

}  // namespace game
