#include "apps/web/WebConsole.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

#include "apps/siren/console/ConsoleSession.h"
#include "game/host/GameHost.h"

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
    // A line goes to the module through the heap, never the stack (a long one would overflow
    // it), and one above the console's limit is refused here, before it is copied at all.
    static_assert(siren::kMaxLineBytes == 1048576, "the page's limit below is the console's");
    EM_ASM({
        var limit = 1048576;
        Module.sirenConsole = function(line) {
            line = String(line);
            function refuse(size) {
                return JSON.stringify({
                    ok : false,
                    error : "the line is " + size + " long; a line may hold at most " + limit +
                        " bytes"
                });
            }
            // More UTF-16 units than the limit is more bytes too: no need to count them.
            if (line.length > limit) return refuse("over " + limit + " characters");
            var bytes = lengthBytesUTF8(line);
            if (bytes > limit) return refuse(bytes + " bytes");
            var ptr = Module._malloc(bytes + 1);
            try {
                stringToUTF8(line, ptr, bytes + 1);
                return UTF8ToString(Module._siren_console(ptr));
            } finally {
                Module._free(ptr);
            }
        };
    });
}

void BootFailed(const char* why) {
    gBootFailed = true;
    if (gSession) gSession->SetBootError(why);
}

}  // namespace siren::web
