#pragma once
// `siren console`: the console protocol (apps/siren/console) on standard input and output.
namespace siren {

struct Options;

// Boots the game headless, then answers standard input until quit or EOF; the exit code.
int RunConsole(const Options& options);

}  // namespace siren
