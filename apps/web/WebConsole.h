#pragma once
// The console protocol on the page, for tests and tools: `Module.sirenConsole(line)` answers one
// JSON line exactly as `siren console` would, over the running game.
namespace game {
class GameHost;
}

namespace siren::web {

// Installs `Module.sirenConsole` over `host`. Until the game has booted every line answers
// {"ok":false,"error":"the game is still booting"}; call `BootFailed` when it never will.
void InstallConsole(game::GameHost& host);
void BootFailed(const char* why);

}  // namespace siren::web
