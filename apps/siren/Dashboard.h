#pragma once
namespace siren {
struct Options;
// Runs the game headless in real time and prints its state every few seconds, until
// interrupted (the save is flushed on the way out).
int RunDashboard(const Options& options);
}  // namespace siren
