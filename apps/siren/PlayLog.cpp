/*
 * Chooses where a play session's log file goes and copies the game's log lines into it. Open
 * registers the object as a log sink only once its file is writable, and the destructor takes it
 * out again, so the object must live as long as the session should be logged.
 */
#include "apps/siren/PlayLog.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "apps/siren/Options.h"
#include "engine/prefs/SqliteStore.h"

namespace siren {

namespace fs = std::filesystem;

std::string PlayLogPath(const Options& options) {
    if (!options.memory) {
        const std::string save = options.save ? *options.save : engine::prefs::DefaultSavePath();
        const fs::path dir = fs::path(save).parent_path();
        // A bare save name such as "my.db" has no parent folder, so the log goes to the current
        // directory.
        return (dir.empty() ? fs::path("siren.log") : dir / "siren.log").string();
    }
    const char* xdg = std::getenv("XDG_STATE_HOME");
    fs::path state;
    // A relative XDG_STATE_HOME is ignored, as the XDG specification asks.
    if (xdg && xdg[0] == '/') {
        state = xdg;
    } else {
        const char* home = std::getenv("HOME");
        state = fs::path(home && home[0] ? home : ".") / ".local" / "state";
    }
    return (state / "siren" / "siren.log").string();
}

std::unique_ptr<PlayLog> PlayLog::Open(const std::string& path, engine::log::Level terminal,
                                       std::string* error) {
    std::unique_ptr<PlayLog> log(new PlayLog());
    log->path_ = path;
    std::error_code ec;
    const fs::path dir = fs::path(path).parent_path();
    // A failure here is not final: opening the file decides, and ec is kept to explain why that
    // failed.
    if (!dir.empty()) fs::create_directories(dir, ec);
    log->out_.open(path, std::ios::app);
    if (!log->out_) {
        if (error) *error = "cannot write the log " + path + (ec ? " (" + ec.message() + ")" : "");
        return nullptr;
    }
    // The logger is changed only after the file has opened, so a failed Open leaves the terminal's
    // output as it was.
    engine::log::SetStderrMinLevel(terminal);
    engine::log::AddSink(log.get());
    return log;
}

PlayLog::~PlayLog() {
    // Unregistered first, while out_ still exists, so that no line reaches a closed stream.
    engine::log::RemoveSink(this);
    engine::log::SetStderrMinLevel(engine::log::Level::Info);
}

void PlayLog::OnLine(std::uint64_t, engine::log::Level level, std::string_view text) {
    out_ << '[' << engine::log::LevelName(level) << "] " << engine::log::StripColorTags(text)
         << '\n';
    // An error is on disk at once, whatever happens next.
    if (level == engine::log::Level::Error) out_.flush();
}

}  // namespace siren
