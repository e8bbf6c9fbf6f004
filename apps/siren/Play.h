#pragma once
namespace siren {
struct Options;
// `siren play`: the game in a window. Without a display (or in a build without the window
// client) it says so and runs the headless dashboard. With --screenshot it draws --frames
// frames offscreen (starting its own virtual display when there is none), writes the PNG and
// exits; --script applies console commands once the game has booted, one line per frame, each
// answered on standard output.
int RunPlay(const Options& options);
}  // namespace siren
