#pragma once
// `siren play`'s log: every line of the game's log goes to siren.log beside the save (with
// --memory, to $XDG_STATE_HOME/siren/, else ~/.local/state/siren/), one "[level] text" a line,
// colour tags dropped; the terminal keeps the errors (and the play command's own status lines,
// which it prints itself). --log-level info|warning|error sets what the terminal shows.
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/log/Log.h"

namespace siren {

struct Options;

// Where the log of a play session with these options goes.
std::string PlayLogPath(const Options& options);

class PlayLog : public engine::log::Sink {
  public:
    // Opens (appends to) the file, creating its folder, and sets the terminal's level; nullptr
    // and the reason when the file cannot be opened.
    static std::unique_ptr<PlayLog> Open(const std::string& path, engine::log::Level terminal,
                                         std::string* error);
    ~PlayLog() override;
    PlayLog(const PlayLog&) = delete;
    PlayLog& operator=(const PlayLog&) = delete;

    void OnLine(std::uint64_t n, engine::log::Level level, std::string_view text) override;
    const std::string& Path() const { return path_; }

  private:
    PlayLog() = default;
    std::string path_;
    std::ofstream out_;
};

}  // namespace siren
