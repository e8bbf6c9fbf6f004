#pragma once
// A path planner with a graph mask. A request is answered on the batch's next fixed step
// (NavBatch::Step): a request made before the step's path phase is answered in that step,
// one made later (say from an arrival callback) in the following step. The answer always comes
// through the callback, failures included, so a caller never waits for ever.
#include <cstdint>
#include <functional>

#include "engine/core/Vec3.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

class NavBatch;

class Seeker {
  public:
    using PathCallback = std::function<void(const NavPath& path)>;

    explicit Seeker(NavBatch& batch);
    // A pending request is dropped without a callback.
    ~Seeker();
    Seeker(const Seeker&) = delete;
    Seeker& operator=(const Seeker&) = delete;

    NavMask GraphMask() const { return mask_; }
    // Used by requests started afterwards.
    void SetGraphMask(NavMask mask) { mask_ = mask; }

    // Queues a plan from `from` to `to` over the graphs of the mask. A request still pending is
    // replaced: its callback never runs.
    void StartPath(Vec3 from, Vec3 to, PathCallback done);
    // Drops a pending request (no callback). Harmless when nothing is pending.
    void Cancel();
    bool IsPending() const { return pending_ != 0; }
    // The last path answered (empty, status NoGraph, before the first).
    const NavPath& LastPath() const { return last_; }
    NavBatch* Batch() const { return batch_; }

  private:
    friend class NavBatch;
    void Complete(NavPath path);

    NavBatch* batch_;
    NavMask mask_ = kAllGraphs;
    std::uint64_t pending_ = 0;  // id of the queued request, 0 when none
    PathCallback callback_;
    NavPath last_;
};

}  // namespace engine::nav
