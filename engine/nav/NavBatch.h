#pragma once
// The per-fixed-step registry of path-following agents. Each step (Step, or every fixed step of
// the scene it is attached to): first the path requests queued before the step are answered in
// order; then every registered agent moves, in registration order; then the agents that arrived
// or failed in this step get their callbacks, and last the batch handler sees every registered
// agent at once (the one place where arrival is checked for all of them).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/nav/NavPath.h"

namespace engine {
class Scene;
}

namespace engine::nav {

class NavAgent;
class NavWorld;
class Seeker;

class NavBatch {
  public:
    using Handler = std::function<void(std::span<NavAgent* const> agents)>;

    // Plans over `world` (which may be set later; until then every plan fails with NoGraph).
    explicit NavBatch(const NavWorld* world = nullptr);
    // Detaches from the scene; agents and seekers still alive are left unregistered and their
    // pending requests dropped, so they may outlive the batch (they then never move).
    ~NavBatch();
    NavBatch(const NavBatch&) = delete;
    NavBatch& operator=(const NavBatch&) = delete;

    const NavWorld* World() const { return world_; }
    // The world must outlive the batch or be replaced first. Queued requests stay queued.
    void SetWorld(const NavWorld* world) { world_ = world; }

    // Registers for movement and for the handler. A second Add is ignored. Safe from inside
    // a step: the agent first moves in the next one.
    void Add(NavAgent& agent);
    // Safe from anywhere, callbacks included; the agent gets no further call this step.
    void Remove(NavAgent& agent);
    bool Contains(const NavAgent& agent) const;
    std::size_t Count() const { return count_; }

    // Called once per step after the movement and the agents' own callbacks, with every
    // registered agent in registration order. An agent removed while the handler runs reads
    // nullptr from then on. May be empty.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }

    // One fixed step of `dt` seconds.
    void Step(double dt);
    // Runs Step on every fixed step of the scene (a fixed-step hook) until Detach. The scene
    // must outlive the attachment.
    void AttachTo(Scene& scene);
    void Detach();

    // Requests queued and not yet answered.
    std::size_t PendingRequests() const;
    std::uint64_t StepCount() const { return steps_; }

  private:
    friend class Seeker;
    friend class NavAgent;
    struct Request {
        std::uint64_t id;
        Seeker* seeker;
        Vec3 from, to;
        NavMask mask;
    };
    std::uint64_t Enqueue(Seeker& seeker, Vec3 from, Vec3 to, NavMask mask);
    void ForgetSeeker(Seeker& seeker);
    void Compact();

    const NavWorld* world_;
    std::vector<NavAgent*>
        agents_;                    // registration order; removed slots are nullptr until compacted
    std::vector<NavAgent*> added_;  // added during a step, joined after it
    std::vector<std::size_t> events_;
    std::size_t count_ = 0;
    bool holes_ = false;
    bool inStep_ = false;
    std::deque<Request> requests_;
    std::vector<Seeker*> seekers_;  // every live seeker, so the destructor can release them
    std::uint64_t nextRequest_ = 1;
    Handler handler_;
    Scene* scene_ = nullptr;
    std::uint64_t hook_ = 0;
    std::uint64_t steps_ = 0;
};

}  // namespace engine::nav
