#pragma once
// Builds a running game from the command-line options: the save store, the device clock and
// language, the asset folder, the seed.
#include <memory>
#include <string>

#include "game/host/GameHost.h"

namespace siren {

struct Options;

// Null, with the reason in `error`, when the save cannot be opened.
std::unique_ptr<game::GameHost> MakeHost(const Options& options, std::string& error);

// The device language from the environment (LANG/LC_ALL): "zh" for Chinese, else "en".
std::string MachineLanguage();

}  // namespace siren
