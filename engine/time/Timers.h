#pragma once
// One-shot and looping timers on game or real time, bound to an owner id so that destroying the
// owner cancels them (the scene calls CancelAll). A timer started in a frame first counts in the
// next frame's advance, so a 1 s timer fires on the first frame at least 1 s later.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {

class Clock;

struct TimerHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(TimerHandle, TimerHandle) = default;
};

class Timers {
  public:
    explicit Timers(const Clock& clock);
    ~Timers();
    Timers(const Timers&) = delete;
    Timers& operator=(const Timers&) = delete;

    // Every advance calls onUpdate(elapsed) with the time elapsed in the current cycle, then, once
    // elapsed reaches `duration`, onComplete. A looping timer then starts its next cycle, keeping
    // the overshoot; a one-shot timer ends. `owner` may be invalid for an unbound timer.
    TimerHandle Start(ObjectId owner, double duration, std::function<void()> onComplete,
                      std::function<void(double)> onUpdate = {}, bool looped = false,
                      bool realTime = false);
    // Safe on ended or unknown handles and from inside the timer's own callbacks.
    void Cancel(TimerHandle handle);
    void CancelAll(ObjectId owner);
    // Every timer whose owner is in the set (one pass, for destroying whole subtrees).
    void CancelAll(const std::unordered_set<ObjectId>& owners);
    // Every bound timer (a scene closing: all its owners go at once); unbound ones stay.
    void CancelAllBound();
    // A paused timer keeps its elapsed time and gets no callbacks.
    void Pause(TimerHandle handle);
    void Resume(TimerHandle handle);

    // Started, not yet ended nor cancelled.
    bool IsRunning(TimerHandle handle) const;
    // Of the current cycle; 0 for a handle that is not running.
    double Elapsed(TimerHandle handle) const;
    double Remaining(TimerHandle handle) const;
    std::size_t Count() const;

    // Moves every timer on by this frame's delta of its clock. Called once per frame.
    void Advance();

  private:
    struct Entry;
    Entry* FindLive(TimerHandle handle) const;
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
    bool dirty_ = false;
};

}  // namespace engine
