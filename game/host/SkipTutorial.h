#pragma once
namespace game {
// The start of a game as if every tutorial chapter had been finished, for a save whose first
// tutorial is not done yet (otherwise nothing happens): the tutorial flags and counters that
// finishing the chapters leaves, and every chapter's completion key. Runs before the save
// repairs, once the built-in services exist. The flags of the rank-2 and rank-3 chapters'
// beginnings stay unset; those chapters begin with their ranks.
//
// Then the developers' starter station, unless the save already stores the first
// interrogation room as unlocked: 2000 money and the starter equipment flagged unlocked (no
// charge, no events), and, once the population manager exists, the two first garage stalls
// bought, two crews per garage, three operators and an interrogator hired, 10 fragments of
// "staff_9", and, once the main screen is up (the map has loaded), the first repair point
// bought. Every step goes through the operations the player's buttons use.
void ApplySkipTutorialStart();
}  // namespace game
