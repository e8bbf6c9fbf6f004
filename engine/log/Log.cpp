/*
 * Gives each line a number under one mutex, optionally prints it to standard error, then hands the
 * original text to every registered sink on the calling thread. All the free functions share one
 * process-wide state, while each sink keeps its own entries. Capture and Ring register themselves
 * on construction and leave on destruction. A reader polls Ring by passing the next number from
 * one slice as the start of the following one.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine::log {
namespace {

// Every other field is read and written only with the mutex held.
struct State {
    std::mutex mutex;
    std::vector<Sink*> sinks;
    std::uint64_t next = 0;
    bool stderrEnabled = true;
    Level stderrMin = Level::Info;
    std::vector<std::string> quiet;
};

// The caller must hold the state's mutex. Prefixes are matched against the raw text, colour tags
// included, and an empty prefix matches every line.
bool Quiet(const State& s, std::string_view text) {
    for (const std::string& prefix : s.quiet)
        if (text.starts_with(prefix)) return true;
    return false;
}

State& GetState() {
    // Built on first use, so sinks may register during static initialisation. A static Capture or
    // Ring calls this in its constructor, so the state is complete before the sink is and is
    // destroyed after it.
    static State state;
    return state;
}

const char* AnsiFor(std::string_view colour) {
    if (colour == "red") return "\x1b[31m";
    if (colour == "green") return "\x1b[32m";
    if (colour == "yellow") return "\x1b[33m";
    if (colour == "blue") return "\x1b[34m";
    if (colour == "cyan") return "\x1b[36m";
    if (colour == "white") return "\x1b[37m";
    return "\x1b[1m";
}

// Walks the text and hands each colour tag to the callbacks.
template <typename Open, typename Close, typename Text>
void ScanTags(std::string_view text, Open open, Close close, Text plain) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 7, "<color=") == 0) {
            // An opening tag without a closing bracket falls through and is passed on as plain
            // characters, so no text is lost.
            std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view colour = text.substr(i + 7, end - i - 7);
                // For <color="red"> the slice is "red" with its quotes, five characters, and
                // becomes red. The size check leaves a lone quote character as it is.
                if (!colour.empty() && colour.front() == '"' && colour.back() == '"' &&
                    colour.size() >= 2)
                    colour = colour.substr(1, colour.size() - 2);
                open(colour);
                i = end + 1;
                continue;
            }
        }
        if (text.compare(i, 8, "</color>") == 0) {
            close();
            i += 8;
            continue;
        }
        plain(text[i]);
        ++i;
    }
}

}  // namespace

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

// On failure out keeps its earlier value.
bool ParseLevel(std::string_view name, Level& out) {
    if (name == "info")
        out = Level::Info;
    else if (name == "warning")
        out = Level::Warning;
    else if (name == "error")
        out = Level::Error;
    else
        return false;
    return true;
}

void Write(Level level, std::string_view text) {
    State& s = GetState();
    // The sinks are called from this copy after the lock is released. The mutex is not recursive,
    // so a sink that writes a line or asks for the next number inside OnLine would otherwise
    // deadlock.
    std::vector<Sink*> sinks;
    std::uint64_t n;
    bool toStderr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        n = s.next++;
        sinks = s.sinks;
        toStderr = s.stderrEnabled && level >= s.stderrMin && !Quiet(s, text);
    }
    if (toStderr) {
        // Indexed by the numeric value of Level, so the order must match the enum.
        static const char* prefix[] = {"[info] ", "\x1b[33m[warning]\x1b[0m ",
                                       "\x1b[31m[error]\x1b[0m "};
        // Joined into one string so that prefix, text and newline go out in a single write.
        std::string line = prefix[static_cast<int>(level)] + ColorTagsToAnsi(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    for (Sink* sink : sinks) sink->OnLine(n, level, text);
}

void AddSink(Sink* sink) {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.push_back(sink);
}

void RemoveSink(Sink* sink) {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Removes every occurrence, so a sink added twice is gone after one call.
    s.sinks.erase(std::remove(s.sinks.begin(), s.sinks.end(), sink), s.sinks.end());
}

std::uint64_t NextLineNumber() {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.next;
}

void SetStderrEnabled(bool enabled) {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stderrEnabled = enabled;
}

void SetStderrMinLevel(Level level) {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stderrMin = level;
}

void SetStderrQuietPrefixes(std::vector<std::string> prefixes) {
    State& s = GetState();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = std::move(prefixes);
}

std::string StripColorTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    ScanTags(
        text, [](std::string_view) {}, [] {}, [&](char c) { out.push_back(c); });
    return out;
}

std::string ColorTagsToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    ScanTags(
        text, [&](std::string_view colour) { out += AnsiFor(colour); }, [&] { out += "\x1b[0m"; },
        [&](char c) { out.push_back(c); });
    return out;
}

Capture::Capture() {
    AddSink(this);
}
Capture::~Capture() {
    RemoveSink(this);
}

void Capture::OnLine(std::uint64_t n, Level level, std::string_view text) {
    // The text is copied because the view is only borrowed from the caller of Write.
    lines_.push_back(Entry{n, level, std::string(text)});
}

bool Capture::Contains(Level level, std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

bool Capture::Has(Level level, std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Entry& e) { return e.level == level && e.text == text; });
}

std::size_t Capture::Count(Level level) const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Entry& e) { return e.level == level; }));
}

// A capacity of 0 becomes 1, so a queue always keeps its newest line.
Ring::Ring(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {
    AddSink(this);
}
Ring::~Ring() {
    RemoveSink(this);
}

void Ring::OnLine(std::uint64_t n, Level level, std::string_view text) {
    if (!sawAny_) {
        firstSeen_ = n;
        sawAny_ = true;
    }
    std::deque<Entry>& q = level == Level::Info ? info_ : problems_;
    q.push_back(Entry{n, level, std::string(text)});
    if (q.size() > capacity_) {
        // The number must be noted before the pop destroys the entry. Evicted information lines
        // are not noted, since Since derives their count from the line numbering.
        const Entry& old = q.front();
        if (old.level == Level::Warning)
            evictedWarnings_.push_back(old.n);
        else if (old.level == Level::Error)
            evictedErrors_.push_back(old.n);
        q.pop_front();
    }
}

Ring::Slice Ring::Since(std::uint64_t since, Level minLevel) const {
    Slice slice;
    slice.next = NextLineNumber();
    auto take = [&](const std::deque<Entry>& q) {
        // The binary search relies on each queue being in ascending line-number order.
        auto it = std::lower_bound(q.begin(), q.end(), since,
                                   [](const Entry& e, std::uint64_t v) { return e.n < v; });
        for (; it != q.end(); ++it)
            if (it->level >= minLevel) slice.lines.push_back(*it);
    };
    if (minLevel == Level::Info) take(info_);
    take(problems_);
    // Each queue is ordered by itself, but their numbers interleave.
    std::sort(slice.lines.begin(), slice.lines.end(),
              [](const Entry& a, const Entry& b) { return a.n < b.n; });

    auto evictedSince = [&](const std::vector<std::uint64_t>& v) {
        // With evicted numbers 3, 7 and 12 and since 7, this gives 2.
        return static_cast<std::uint64_t>(v.end() - std::lower_bound(v.begin(), v.end(), since));
    };
    if (minLevel == Level::Info) {
        // Every line from `since` on was seen by this ring (lines before it existed are not ours).
        std::uint64_t from = std::max(since, sawAny_ ? firstSeen_ : slice.next);
        // The comparison keeps the unsigned subtraction from wrapping when since lies beyond the
        // next number.
        std::uint64_t total = slice.next > from ? slice.next - from : 0;
        std::uint64_t held = 0;
        for (const Entry& e : slice.lines) held += e.n >= from ? 1 : 0;
        slice.dropped = total > held ? total - held : 0;
    } else {
        // Above Info the numbers have gaps where lower levels were written, so the recorded
        // evictions are counted instead.
        slice.dropped = evictedSince(evictedErrors_);
        if (minLevel == Level::Warning) slice.dropped += evictedSince(evictedWarnings_);
    }
    return slice;
}

}  // namespace engine::log
