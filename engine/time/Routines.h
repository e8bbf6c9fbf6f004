#pragma once
// The scheduler of running routines. Each routine has an owner id (usually a component; the
// scene stops its routines when it is destroyed or its object is deactivated) and an optional
// name to stop it by. A routine that throws is logged as an error and ends; nothing propagates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/time/Routine.h"

namespace engine {

class Clock;

struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routines {
  public:
    explicit Routines(const Clock& clock);
    ~Routines();
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;

    // Runs `routine` at once up to its first wait. Returns an invalid handle when the routine is
    // empty or already finished in that first run.
    RoutineHandle Start(ObjectId owner, Routine routine, std::string name = {});
    // Stopping destroys the coroutine (its locals unwind); a routine may stop itself, in which
    // case it is destroyed as soon as it suspends.
    void Stop(RoutineHandle handle);
    // Every routine of the owner started under that name.
    void Stop(ObjectId owner, std::string_view name);
    void StopAll(ObjectId owner);
    // Every routine whose owner is in the set.
    void StopAll(const std::unordered_set<ObjectId>& owners);
    // Every routine with an owner (a scene closing: all its owners go at once).
    void StopAllBound();
    void StopEverything();

    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;
    std::size_t CountOf(ObjectId owner) const;

    // Resumes every routine whose wait is over. Called once per frame, after the updates.
    void Resume();

  private:
    struct Entry;
    // Runs the entry until it waits, ends or fails.
    void Run(Entry& entry);
    bool Ready(Entry& entry);
    void Kill(Entry& entry);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int resumeDepth_ = 0;
};

}  // namespace engine
