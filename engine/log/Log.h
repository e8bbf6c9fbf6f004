#pragma once
// The log kit: information, warning and error lines, texts kept verbatim.
// Colour tags such as <color=red>…</color> stay in the text; only the terminal sink turns
// them into ANSI colours. Sinks are notified synchronously on the calling thread.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level : std::uint8_t { Info = 0, Warning = 1, Error = 2 };

// "info", "warning", "error".
const char* LevelName(Level level);
// Parses the names above; false for anything else.
bool ParseLevel(std::string_view name, Level& out);

class Sink {
  public:
    virtual ~Sink() = default;
    // n is the line's number, counted from 0 over all levels since the process started.
    virtual void OnLine(std::uint64_t n, Level level, std::string_view text) = 0;
};

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) {
    Write(Level::Info, text);
}
inline void Warning(std::string_view text) {
    Write(Level::Warning, text);
}
inline void Error(std::string_view text) {
    Write(Level::Error, text);
}

void AddSink(Sink* sink);
void RemoveSink(Sink* sink);
// Number the next line will get.
std::uint64_t NextLineNumber();

// The terminal sink writes to standard error. On by default; tests and tools may turn it off.
void SetStderrEnabled(bool enabled);
void SetStderrMinLevel(Level level);
// Lines that begin with one of these texts stay off standard error (the sinks still get them):
// for hosts that run thousands of frames a second and would otherwise write megabytes of
// routine lines. Empty by default; a new list replaces the old.
void SetStderrQuietPrefixes(std::vector<std::string> prefixes);

// "<color=green>x</color>" -> "x".
std::string StripColorTags(std::string_view text);
// "<color=green>x</color>" -> ANSI green x reset. Unknown colours become bold.
std::string ColorTagsToAnsi(std::string_view text);

struct Entry {
    std::uint64_t n = 0;
    Level level = Level::Info;
    std::string text;
};

// Collects every line written while it lives. For tests.
class Capture : public Sink {
  public:
    Capture();
    ~Capture() override;
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    void OnLine(std::uint64_t n, Level level, std::string_view text) override;
    const std::vector<Entry>& Lines() const { return lines_; }
    // Whether a line at this level contains the fragment.
    bool Contains(Level level, std::string_view fragment) const;
    // Whether a line at this level is exactly the text.
    bool Has(Level level, std::string_view text) const;
    std::size_t Count(Level level) const;
    void Clear() { lines_.clear(); }

  private:
    std::vector<Entry> lines_;
};

// The console's bounded memory of the log: the last `capacity` information lines and, apart,
// the last `capacity` warning and error lines, so that a chatty run cannot push warnings out.
class Ring : public Sink {
  public:
    explicit Ring(std::size_t capacity = 10000);
    ~Ring() override;
    Ring(const Ring&) = delete;
    Ring& operator=(const Ring&) = delete;

    void OnLine(std::uint64_t n, Level level, std::string_view text) override;

    struct Slice {
        std::vector<Entry> lines;  // in line-number order
        std::uint64_t next = 0;    // the number to ask from next time
        std::uint64_t dropped =
            0;  // lines numbered `since` or later, at the level or above, no longer held
    };
    Slice Since(std::uint64_t since, Level minLevel) const;

  private:
    std::size_t capacity_;
    std::deque<Entry> info_;
    std::deque<Entry> problems_;
    // Numbers of evicted warning/error lines; only grows past the capacity in runs that
    // already have a flood of warnings.
    std::vector<std::uint64_t> evictedWarnings_;
    std::vector<std::uint64_t> evictedErrors_;
    std::uint64_t firstSeen_ = 0;
    bool sawAny_ = false;
};

}  // namespace engine::log
