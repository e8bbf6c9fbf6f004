#include <cstdio>
#include <iostream>
#include <string>

#include "apps/siren/HostSetup.h"
#include "apps/siren/Options.h"
#include "apps/siren/console/ConsoleSession.h"

namespace siren {

int RunConsole(const Options& options) {
    std::string error;
    auto host = MakeHost(options, error);
    if (!host) {
        std::fprintf(stderr, "siren: %s\n", error.c_str());
        return 1;
    }
    // The session's log memory must see the boot's lines too.
    ConsoleSession session(*host);
    host->Start();
    if (!host->RunUntilBooted(60.0))
        session.SetBootError("the game did not finish booting within 60 s of game time");
    std::ios::sync_with_stdio(false);
    std::string line;
    // getline also hands over a last line that has no newline.
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string answer = session.Handle(line);
        std::fwrite(answer.data(), 1, answer.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        if (session.QuitRequested()) break;
    }
    host->Quit();
    return 0;
}

}  // namespace siren
