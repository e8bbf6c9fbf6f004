#pragma once
// The station as a long-time player has it: every room built and at its highest rank, every
// stall, desk and piece of equipment unlocked at its highest level, every workplace staffed and
// every garage stall with its crews. Built through the player actions the building panel uses
// (unlock, upgrade, rank-up, hire; building a room), so the population, vehicles and records come
// about as they do in play. The developer's shortcut for `siren sim --station full`, benchmarks and
// the long-run scenario tests.
namespace game {

class GameHost;

struct FullStationFigures {
    int unlocked = 0;        // equipment unlocked now
    int upgrades = 0;        // equipment levels bought
    int rankUps = 0;         // room ranks raised
    int hires = 0;           // hires made (a garage hire brings four figures)
    double gameSeconds = 0;  // game time run while the hires arrived
};

// Needs a booted host. Pays for everything out of a wallet filled for the purpose and leaves
// the wallet as it found it; runs frames while garage hires cool down and the hired figures
// walk in.
FullStationFigures BuildFullStation(GameHost& host);

}  // namespace game
