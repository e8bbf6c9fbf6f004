#pragma once
namespace game {
// The start of a game as if every tutorial chapter had been finished, for a save whose first
// tutorial is not done yet (otherwise nothing happens): the tutorial flags and counters that
// finishing the chapters leaves, and every chapter's completion key. Runs before the save
// repairs, once the built-in services exist. The flags of the rank-2 and rank-3 chapters'
// beginnings stay unset; those chapters begin with their ranks.
void ApplySkipTutorialStart();
}  // namespace game
