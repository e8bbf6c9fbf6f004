#include "engine/time/Timers.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"

namespace engine {
namespace {
// Deadlines met to within this much count as met (sums of frame deltas drift by ulps).
constexpr double kTimerSlack = 1e-9;
}  // namespace

struct Timers::Entry {
    std::uint64_t id = 0;
    ObjectId owner;
    double duration = 0.0;
    double elapsed = 0.0;
    std::function<void()> onComplete;
    std::function<void(double)> onUpdate;
    bool looped = false;
    bool realTime = false;
    bool paused = false;
    bool dead = false;
    std::uint64_t bornFrame = 0;
};

Timers::Timers(const Clock& clock) : clock_(clock) {}
Timers::~Timers() = default;

TimerHandle Timers::Start(ObjectId owner, double duration, std::function<void()> onComplete,
                          std::function<void(double)> onUpdate, bool looped, bool realTime) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->duration = std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
    e->onComplete = std::move(onComplete);
    e->onUpdate = std::move(onUpdate);
    e->looped = looped;
    e->realTime = realTime;
    e->bornFrame = clock_.FrameCount();
    TimerHandle h{e->id};
    entries_.push_back(std::move(e));
    return h;
}

Timers::Entry* Timers::FindLive(TimerHandle handle) const {
    if (!handle.Valid()) return nullptr;
    // Ids grow with the position, so a binary search finds the entry.
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), handle.id,
        [](const std::unique_ptr<Entry>& e, std::uint64_t id) { return e->id < id; });
    if (it == entries_.end() || (*it)->id != handle.id || (*it)->dead) return nullptr;
    return it->get();
}

void Timers::Cancel(TimerHandle handle) {
    if (Entry* e = FindLive(handle)) {
        e->dead = true;
        dirty_ = true;
    }
}

void Timers::CancelAll(ObjectId owner) {
    if (!owner.Valid()) return;
    for (auto& e : entries_)
        if (!e->dead && e->owner == owner) {
            e->dead = true;
            dirty_ = true;
        }
    if (!advancing_) Compact();
}

void Timers::CancelAll(const std::unordered_set<ObjectId>& owners) {
    if (owners.empty()) return;
    for (auto& e : entries_)
        if (!e->dead && owners.count(e->owner)) {
            e->dead = true;
            dirty_ = true;
        }
    if (!advancing_) Compact();
}

void Timers::CancelAllBound() {
    for (auto& e : entries_)
        if (!e->dead && e->owner.Valid()) {
            e->dead = true;
            dirty_ = true;
        }
    if (!advancing_) Compact();
}

void Timers::Pause(TimerHandle handle) {
    if (Entry* e = FindLive(handle)) e->paused = true;
}

void Timers::Resume(TimerHandle handle) {
    if (Entry* e = FindLive(handle)) e->paused = false;
}

bool Timers::IsRunning(TimerHandle handle) const {
    return FindLive(handle) != nullptr;
}

double Timers::Elapsed(TimerHandle handle) const {
    const Entry* e = FindLive(handle);
    return e ? e->elapsed : 0.0;
}

double Timers::Remaining(TimerHandle handle) const {
    const Entry* e = FindLive(handle);
    return e ? std::max(0.0, e->duration - e->elapsed) : 0.0;
}

std::size_t Timers::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void Timers::Advance() {
    advancing_ = true;
    const std::uint64_t frame = clock_.FrameCount();
    // Timers started by callbacks join the list behind this bound and wait for the next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->paused || e->bornFrame >= frame) continue;
        e->elapsed += e->realTime ? clock_.UnscaledDeltaTime() : clock_.DeltaTime();
        if (e->onUpdate) {
            e->onUpdate(e->elapsed);
            e = entries_[i].get();  // the vector may have grown; the entry itself has not moved
            if (e->dead) continue;
        }
        if (e->elapsed + kTimerSlack < e->duration) continue;
        if (e->looped) {
            // Keep the phase; a zero-length loop fires once per frame rather than for ever.
            e->elapsed = e->duration > 0.0 ? std::fmod(e->elapsed, e->duration) : 0.0;
            if (e->duration - e->elapsed <= kTimerSlack) e->elapsed = 0.0;
        } else {
            e->dead = true;
            dirty_ = true;
        }
        // Entries are only released after the loop, so a callback may cancel its own timer.
        if (e->onComplete) e->onComplete();
    }
    advancing_ = false;
    Compact();
}

void Timers::Compact() {
    if (!dirty_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    dirty_ = false;
}

}  // namespace engine
