#include "apps/web/WebConsole.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "apps/siren/console/ConsoleSession.h"
#include "game/boot/GameHost.h"

namespace {

game::GameHost* gHost = nullptr;
std::unique_ptr<siren::ConsoleSession> gSession;
bool gBootFailed = false;
std::string gAnswer;

}  // namespace

// The answer stays valid until the next call; ccall copies it into a JS string at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* siren_console(const char* line) {
    if (!gSession) {
        gAnswer = R"({"ok":false,"error":"the console is not running"})";
    } else if (!gBootFailed && !gHost->Booted()) {
        gAnswer = R"({"ok":false,"error":"the game is still booting"})";
    } else {
        gAnswer = gSession->Handle(line ? line : "");
        // There is no process to end on a page: quit only makes sure the save is written.
        if (gSession->QuitRequested()) gHost->Quit();
    }
    return gAnswer.c_str();
}

namespace siren::web {

void InstallConsole(game::GameHost& host) {
    gHost = &host;
    // Created before the boot so that its log memory holds the boot's lines too.
    gSession = std::make_unique<ConsoleSession>(host);
    EM_ASM({
        Module.sirenConsole = function(line) {
            return Module.ccall("siren_console", "string", ["string"], [String(line)]);
        };
    });
}

void BootFailed(const char* why) {
    gBootFailed = true;
    if (gSession) gSession->SetBootError(why);
}

}  // namespace siren::web
