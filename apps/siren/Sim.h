#pragma once
// `siren sim`: the game headless, fast-forwarded.

namespace siren {

struct Options;

// Boots the game, builds the whole station first with --station full, runs --minutes of game
// time as fast as the machine allows (progress on stderr about once a second) and prints the
// run's figures as one JSON object on stdout. The save flushes once a second of wall time
// during the run and at its end.
int RunSim(const Options& options);

}  // namespace siren
