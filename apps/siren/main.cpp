// siren: the one binary of the game.
//   siren play    [options]   the game in a window (the headless dashboard without a display)
//   siren console [options]   the automation console: JSON lines on stdin, answers on stdout
//   siren sim     [options]   the game headless, fast-forwarded; the run's figures on stdout
//   siren save export|import FILE [--save TARGET]   the save as one JSON document
#include <cstdio>
#include <string>

#include "apps/siren/Options.h"
#include "apps/siren/Play.h"
#include "apps/siren/RunConsole.h"
#include "apps/siren/SaveCommand.h"
#include "apps/siren/Sim.h"

namespace {
const char* kUsage =
    "usage: siren <command> [options]\n"
    "commands:\n"
    "  play      start the game\n"
    "  console   automation console (one JSON command per line on stdin)\n"
    "  sim       fast-forward the game headless and print the run's figures as JSON\n"
    "  save export FILE   write the whole save (--save, or the default one) to FILE as JSON\n"
    "  save import FILE   replace the save with FILE's, after checking all of it; refused while\n"
    "                     a game has the save open\n"
    "options:\n"
    "  --save FILE        the save file (default: $XDG_DATA_HOME/siren/prefs.sqlite3)\n"
    "  --memory           keep the save in memory only\n"
    "  --assets DIR       the streaming-assets folder\n"
    "  --seed N           seed of the game's random numbers\n"
    "  --now YYYY-MM-DDTHH:MM:SS   start the device clock there; it then moves with the frames\n"
    "  --lang en|zh       the device's language\n"
    "  --skip-tutorial    start a new game as if the tutorial were finished\n"
    "play only:\n"
    "  --size WxH         the window's size in pixels (default 540x960)\n"
    "  --script FILE      console commands (JSON lines) applied once booted, one per frame\n"
    "  --screenshot FILE  draw offscreen, write the last frame as PNG and exit\n"
    "  --frames N         frames drawn before the screenshot (default 60)\n"
    "  --log-level L      info, warning or error: the least the terminal shows (default error;\n"
    "                     siren.log beside the save always has everything)\n"
    "sim only:\n"
    "  --minutes M        game minutes to run (default 60, at most 1440)\n"
    "  --station start|full  run the save as it is (default) or build the whole station first\n";
}

int main(int argc, char** argv) {
    if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::string error;
    auto options = siren::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "siren: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->command == "save") return siren::RunSave(*options);
    // No other command takes anything but the options above.
    if (!options->rest.empty()) {
        std::fprintf(stderr, "siren: unknown option '%s'\n%s", options->rest.front().c_str(),
                     kUsage);
        return 2;
    }
    if (options->command == "console") return siren::RunConsole(*options);
    if (options->command == "play") return siren::RunPlay(*options);
    if (options->command == "sim") return siren::RunSim(*options);
    std::fprintf(stderr, "siren: unknown command '%s'\n%s", options->command.c_str(), kUsage);
    return 2;
}
