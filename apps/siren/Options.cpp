/*
 * Walks the argument list once from left to right and fills an Options, stopping at the first bad
 * value with a message in the caller's string. Each value is checked while it is read, so the
 * commands can rely on its range, but some are stored as text and parsed again where they are
 * used. A repeated option overwrites its earlier value. Words that match no option are collected
 * in order for the command itself to interpret.
 */
#include "apps/siren/Options.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"

namespace siren {

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    if (argc < 2) {
        error = "missing command";
        return std::nullopt;
    }
    o.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option. It does not look at the text: "--save --memory" names a save file called
        // "--memory". At the end of the list it sets the error and returns null, and the caller
        // must then stop.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--save") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.save = v;
        } else if (a == "--memory") {
            o.memory = true;
        } else if (a == "--assets") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.assets = v;
        } else if (a == "--seed") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), seed);
            // Both tests are needed: ec catches text with no leading digits, such as "-1" or "",
            // and numbers beyond 64 bits, while *end catches trailing characters, as in "12x".
            if (ec != std::errc() || *end != '\0') {
                error = std::string("--seed needs a non-negative integer, got '") + v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--now") {
            const char* v = value("YYYY-MM-DDTHH:MM:SS");
            if (!v) return std::nullopt;
            double t = 0;
            // Parsed only to check it; the text is what gets stored, and MakeHost parses it again
            // to set the clock.
            if (!engine::LocalClock::ParseIso(v, t)) {
                error = std::string("--now needs YYYY-MM-DDTHH:MM:SS, got '") + v + "'";
                return std::nullopt;
            }
            o.now = v;
        } else if (a == "--lang") {
            const char* v = value("en or zh");
            if (!v) return std::nullopt;
            if (std::strcmp(v, "en") != 0 && std::strcmp(v, "zh") != 0) {
                error = std::string("--lang must be en or zh, got '") + v + "'";
                return std::nullopt;
            }
            o.lang = v;
        } else if (a == "--skip-tutorial") {
            o.skipTutorial = true;
        } else if (a == "--size") {
            const char* v = value("WxH");
            if (!v) return std::nullopt;
            int w = 0, h = 0;
            char x = 0, extra = 0;
            // Exactly three conversions must succeed: "540x960" gives 3, "540x" gives 2, and
            // "540x960p" gives 4 because the last %c picks up the extra character.
            if (std::sscanf(v, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = std::string("--size needs WxH with sides from 64 to 8192, got '") + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--script") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.script = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--frames") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            int n = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), n);
            if (ec != std::errc() || *end != '\0' || n < 1 || n > 100000) {
                error = std::string("--frames needs a count from 1 to 100000, got '") + v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--log-level") {
            const char* v = value("info, warning or error");
            if (!v) return std::nullopt;
            engine::log::Level level;
            // The level is thrown away after the check, since Options keeps the name and RunPlay
            // parses it again.
            if (!engine::log::ParseLevel(v, level)) {
                error = std::string("--log-level must be info, warning or error, got '") + v + "'";
                return std::nullopt;
            }
            o.logLevel = v;
        } else if (a == "--minutes") {
            const char* v = value("a number of game minutes");
            if (!v) return std::nullopt;
            double m = 0;
            auto [end, ec] = std::from_chars(v, v + std::strlen(v), m);
            // Written as !(m > 0) so that "nan", which from_chars accepts for a double, is refused
            // too; "inf" fails the upper limit.
            if (ec != std::errc() || *end != '\0' || !(m > 0) || m > 1440) {
                error =
                    std::string("--minutes needs game minutes above 0 and at most 1440, got '") +
                    v + "'";
                return std::nullopt;
            }
            o.minutes = m;
        } else if (a == "--station") {
            const char* v = value("start or full");
            if (!v) return std::nullopt;
            if (std::string(v) != "start" && std::string(v) != "full") {
                error = std::string("--station must be start or full, got '") + v + "'";
                return std::nullopt;
            }
            o.fullStation = std::string(v) == "full";
        } else {
            // For "siren save export a.json" this leaves "export" and "a.json" here. A misspelt
            // option also lands here rather than being an error at this point.
            o.rest.push_back(a);
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (o.memory && o.save) {
        error = "--save and --memory exclude each other";
        return std::nullopt;
    }
    return o;
}

}  // namespace siren
