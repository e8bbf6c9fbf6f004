/*
 * Runs the fixed step for its registered agents. Enqueue puts a path request in requests_, Step
 * plans it with NavWorld::FindPath and hands the result to the seeker, and the agents then move
 * and deliver their events. Callbacks may add or remove agents while a step runs, so inStep_ keeps
 * agents_ at a fixed size during a phase: removals leave null slots, additions wait in added_, and
 * Compact settles both between phases.
 */
#include "engine/nav/NavBatch.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Seeker.h"

namespace engine::nav {

namespace {
constexpr int kAddedSlot = -2;  // entity index of an agent added during a step
}

NavBatch::NavBatch(const NavWorld* world) : world_(world) {}

NavBatch::~NavBatch() {
    Detach();
    for (NavAgent* a : agents_)
        if (a) {
            a->entityIndex_ = -1;
            a->batch_ = nullptr;
        }
    // No null check here: Remove erases from added_ instead of leaving a hole.
    for (NavAgent* a : added_) {
        a->entityIndex_ = -1;
        a->batch_ = nullptr;
    }
    for (Seeker* s : seekers_) {
        s->batch_ = nullptr;
        s->Cancel();
    }
}

void NavBatch::Add(NavAgent& agent) {
    // An agent waiting in added_ holds kAddedSlot, which is not -1 either, so a second Add in the
    // same step is ignored too.
    if (agent.batch_ != this || agent.entityIndex_ != -1) return;
    ++count_;
    if (inStep_) {
        agent.entityIndex_ = kAddedSlot;
        added_.push_back(&agent);
        return;
    }
    agent.entityIndex_ = static_cast<int>(agents_.size());
    agents_.push_back(&agent);
}

void NavBatch::Remove(NavAgent& agent) {
    if (agent.entityIndex_ == kAddedSlot) {
        std::erase(added_, &agent);
    } else if (agent.entityIndex_ >= 0 &&
               static_cast<std::size_t>(agent.entityIndex_) < agents_.size() &&
               agents_[agent.entityIndex_] == &agent) {
        agents_[agent.entityIndex_] = nullptr;
        holes_ = true;
    } else {
        return;
    }
    agent.entityIndex_ = -1;
    --count_;
    if (!inStep_) Compact();
}

bool NavBatch::Contains(const NavAgent& agent) const {
    return agent.batch_ == this && agent.entityIndex_ != -1;
}

void NavBatch::Compact() {
    // Nothing removed or added: every index is still right.
    if (!holes_ && added_.empty()) return;
    if (holes_) {
        std::erase(agents_, nullptr);
        holes_ = false;
    }
    for (NavAgent* a : added_) agents_.push_back(a);
    added_.clear();
    // Erasing shifts later agents down: with A, B, C at 0, 1, 2 and B removed, C must now read 1
    // or Remove would miss it.
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->entityIndex_ = static_cast<int>(i);
}

std::uint64_t NavBatch::Enqueue(Seeker& seeker, Vec3 from, Vec3 to, NavMask mask) {
    // Ids start at 1, which leaves 0 free to mean that a seeker waits for nothing.
    const std::uint64_t id = nextRequest_++;
    requests_.push_back({id, &seeker, from, to, mask});
    return id;
}

void NavBatch::ForgetSeeker(Seeker& seeker) {
    if (seeker.pending_ != 0)
        for (Request& r : requests_)
            if (r.seeker == &seeker) r.seeker = nullptr;
    seeker.Cancel();
    std::erase(seekers_, &seeker);
}

std::size_t NavBatch::PendingRequests() const {
    std::size_t n = 0;
    for (const Request& r : requests_)
        if (r.seeker && r.seeker->pending_ == r.id) ++n;
    return n;
}

void NavBatch::Step(double dt) {
    if (inStep_) return;  // a step from inside a step would reorder everything
    inStep_ = true;
    ++steps_;

    // Paths first, only for the requests already queued: callbacks that ask again wait a step.
    for (std::size_t n = requests_.size(); n > 0 && !requests_.empty(); --n) {
        // Copied and popped before Complete, whose callbacks may queue further requests.
        Request r = requests_.front();
        requests_.pop_front();
        // A seeker that was cancelled or replaced no longer holds this id; a destroyed one
        // cleared its entries.
        if (!r.seeker || r.seeker->pending_ != r.id) continue;
        NavPath path;
        if (world_) path = world_->FindPath(r.from, r.to, r.mask);
        r.seeker->Complete(std::move(path));
    }

    events_.clear();
    // Slots keep their index until Compact, so the indices in events_ stay right when a callback
    // removes an agent; its slot reads null and is skipped.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (NavAgent* a = agents_[i]; a && a->Advance(dt)) events_.push_back(i);
    for (std::size_t i : events_)
        if (NavAgent* a = agents_[i]) a->Deliver();

    // Gives the handler a list without holes that includes agents added during this step.
    Compact();
    if (handler_) {
        Handler handler = handler_;  // the handler may replace itself
        handler(std::span<NavAgent* const>(agents_.data(), agents_.size()));
    }
    Compact();
    inStep_ = false;
}

void NavBatch::AttachTo(Scene& scene) {
    Detach();
    scene_ = &scene;
    hook_ = scene.AddFixedStepHook([this](double dt) { Step(dt); });
}

void NavBatch::Detach() {
    if (scene_) scene_->RemoveHook(hook_);
    scene_ = nullptr;
    hook_ = 0;
}

}  // namespace engine::nav
