/*
 * Runs coroutines over many frames. Start stores an entry and lets Run resume its innermost
 * coroutine up to a wait; from then on Resume, once per frame, asks Ready whether that wait is
 * over and calls Run again. An awaited routine is pushed on the entry's stack and popped when it
 * ends. Stopping marks an entry and destroys its coroutine, at once or after it suspends. While
 * resumeDepth_ is above zero Compact is held back, so entries keep their places during a pass.
 */
#include "engine/time/Routines.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
// Frame deltas summed in floating point can fall just short: ten times 0.1 adds up to
// 0.9999999999999999, which must still end a 1 s wait.
constexpr double kRoutineSlack = 1e-9;
}  // namespace

struct Routines::Entry {
    std::uint64_t id = 0;
    ObjectId owner;
    std::string name;
    // Owns the outermost coroutine; the stack holds plain handles. An awaited temporary lives in
    // its parent's frame, so destroying top takes such nested steps with it.
    Routine top;
    std::vector<Routine::Handle> stack;  // top first, the innermost running step last
    std::uint64_t waitFrame = 0;
    double waited = 0.0;
    bool running = false;
    bool stopped = false;
};

Routines::Routines(const Clock& clock) : clock_(clock) {}

Routines::~Routines() {
    for (auto& e : entries_) e->top = Routine{};
}

RoutineHandle Routines::Start(ObjectId owner, Routine routine, std::string name) {
    if (!routine.Valid() || routine.Done()) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->name = std::move(name);
    entry->stack.push_back(routine.handle_);
    entry->top = std::move(routine);
    Entry& e = *entry;
    // Listed before its first run, so that the routine can already be found and stopped from
    // inside it. The entry is heap-allocated, so e survives growth of the vector.
    entries_.push_back(std::move(entry));
    Run(e);
    if (e.stopped) {
        if (resumeDepth_ == 0) Compact();
        return {};
    }
    return RoutineHandle{e.id};
}

void Routines::Run(Entry& e) {
    ++resumeDepth_;
    while (!e.stopped) {
        Routine::Handle h = e.stack.back();
        e.running = true;
        h.resume();
        e.running = false;
        if (e.stopped) break;
        auto& promise = h.promise();
        // A failure in a nested step ends the whole stack; it is not rethrown into the awaiting
        // routine, whose catch blocks do not see it.
        if (promise.error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            log::Error(fmt::format("Routine \"{}\" failed: {}", e.name, what));
            e.stopped = true;
            break;
        }
        if (h.done()) {
            e.stack.pop_back();
            if (e.stack.empty()) {
                e.stopped = true;
                break;
            }
            continue;  // the awaiting routine goes on at once
        }
        if (promise.wait.kind == Routine::WaitKind::Child) {
            Routine::Handle child = promise.wait.child;
            promise.wait = {};
            e.stack.push_back(child);
            continue;  // a step starts at once, like any routine
        }
        // Ready compares this with the current frame, so even a zero-second wait lasts until a
        // later frame.
        e.waitFrame = clock_.FrameCount();
        e.waited = 0.0;
        break;
    }
    --resumeDepth_;
    if (e.stopped) Kill(e);
}

// Call it once per entry and frame, because it adds the frame's delta to waited. With 0.2 s frames
// Seconds(0.5) sees 0.2, 0.4, 0.6 and resumes on the third; the extra 0.1 is dropped.
bool Routines::Ready(Entry& e) {
    if (e.waitFrame >= clock_.FrameCount()) return false;
    auto& wait = e.stack.back().promise().wait;
    switch (wait.kind) {
        case Routine::WaitKind::None:
        case Routine::WaitKind::NextFrame:
        case Routine::WaitKind::Child:
            return true;
        case Routine::WaitKind::GameSeconds:
            e.waited += clock_.DeltaTime();
            return e.waited + kRoutineSlack >= wait.seconds;
        case Routine::WaitKind::RealSeconds:
            e.waited += clock_.UnscaledDeltaTime();
            return e.waited + kRoutineSlack >= wait.seconds;
        case Routine::WaitKind::Until:
            try {
                return !wait.predicate || wait.predicate();
            } catch (const std::exception& ex) {
                log::Error(fmt::format("Routine \"{}\" failed: {}", e.name, ex.what()));
            } catch (...) {
                log::Error(fmt::format("Routine \"{}\" failed: unknown exception", e.name));
            }
            e.stopped = true;
            Kill(e);
            return false;
    }
    return false;
}

void Routines::Kill(Entry& e) {
    e.stopped = true;
    if (e.running) return;  // destroyed once it suspends (Run)
    // The handles go first, since they would dangle once top is destroyed.
    e.stack.clear();
    e.top = Routine{};
}

void Routines::Stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e->id == handle.id && !e->stopped) Kill(*e);
    if (resumeDepth_ == 0) Compact();
}

// An empty name matches the owner's routines that were started without one.
void Routines::Stop(ObjectId owner, std::string_view name) {
    for (auto& e : entries_)
        if (!e->stopped && e->owner == owner && e->name == name) Kill(*e);
    if (resumeDepth_ == 0) Compact();
}

void Routines::StopAll(ObjectId owner) {
    for (auto& e : entries_)
        if (!e->stopped && e->owner == owner) Kill(*e);
    if (resumeDepth_ == 0) Compact();
}

void Routines::StopAll(const std::unordered_set<ObjectId>& owners) {
    if (owners.empty()) return;
    for (auto& e : entries_)
        if (!e->stopped && owners.count(e->owner)) Kill(*e);
    if (resumeDepth_ == 0) Compact();
}

void Routines::StopAllBound() {
    for (auto& e : entries_)
        if (!e->stopped && e->owner.Valid()) Kill(*e);
    if (resumeDepth_ == 0) Compact();
}

void Routines::StopEverything() {
    for (auto& e : entries_)
        if (!e->stopped) Kill(*e);
    if (resumeDepth_ == 0) Compact();
}

bool Routines::IsRunning(RoutineHandle handle) const {
    if (!handle.Valid()) return false;
    for (const auto& e : entries_)
        if (e->id == handle.id) return !e->stopped;
    return false;
}

std::size_t Routines::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

std::size_t Routines::CountOf(ObjectId owner) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [owner](const auto& e) { return !e->stopped && e->owner == owner; }));
}

void Routines::Resume() {
    ++resumeDepth_;
    // Routines started while resuming have run already and wait for a later frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // Catches entries that an earlier routine stopped during this same pass; they stay listed
        // until Compact.
        if (e.stopped || e.stack.empty()) continue;
        if (Ready(e)) {
            e.stack.back().promise().wait = {};
            Run(e);
        }
    }
    --resumeDepth_;
    if (resumeDepth_ == 0) Compact();
}

void Routines::Compact() {
    // A running entry stays, as Run still reads it after resume() returns.
    std::erase_if(entries_,
                  [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

}  // namespace engine
