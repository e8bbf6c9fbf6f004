/*
 * Turns parsed options into a game host: it picks a store in memory or on disk, sets the
 * process-wide device clock, and fills in the host's settings. The store is opened first, so a
 * failure returns before the clock is touched. The host comes back not yet started; that is left
 * to the caller.
 */
#include "apps/siren/HostSetup.h"

#include <cstdlib>

#include "apps/siren/Options.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "engine/time/LocalClock.h"

namespace siren {

std::string MachineLanguage() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is set and not empty decides: LC_ALL=en_US.UTF-8 with
        // LANG=zh_CN.UTF-8 gives "en".
        if (v && *v) return std::string(v).rfind("zh", 0) == 0 ? "zh" : "en";
    }
    return "en";
}

std::unique_ptr<game::GameHost> MakeHost(const Options& options, std::string& error) {
    std::unique_ptr<engine::prefs::Store> store;
    std::string savePath;  // stays empty for a save in memory: analytics then go to the log only
    if (options.memory) {
        store = std::make_unique<engine::prefs::MemoryStore>();
    } else {
        std::string path = options.save ? *options.save : engine::prefs::DefaultSavePath();
        std::string why;
        store = engine::prefs::SqliteStore::Open(path, &why);
        if (!store) {
            // The store's line already names the file and the cause.
            error = why.rfind("prefs: ", 0) == 0 ? why.substr(7) : why;
            if (error.empty()) error = "cannot open the save at " + path;
            return nullptr;
        }
        savePath = path;
    }
    if (options.now) {
        double t = 0;
        // The result is not checked because ParseOptions has already refused text that does not
        // parse.
        engine::LocalClock::ParseIso(*options.now, t);
        engine::DeviceClock().SetManual(t);
    }
    game::HostOptions host;
    if (options.assets) host.assetsDir = *options.assets;
    host.seed = options.seed;
    host.deviceLanguage = options.lang.empty() ? MachineLanguage() : options.lang;
    host.skipTutorial = options.skipTutorial;
    host.savePath = savePath;
    return std::make_unique<game::GameHost>(std::move(store), host);
}

}  // namespace siren
