#pragma once
// A path-following agent without a scene component of its own: the owner (an agent component)
// holds one, gives it a destination, and lets the batch move it every fixed step. It moves at
// MaxSpeed along the planned path (through the snapped start node, the graph nodes and the snapped
// end node, then straight to the exact destination), never overshooting a point. Bound to a
// Transform it starts each move from the transform's world position and writes position and yaw
// back as it moves.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/Seeker.h"

namespace engine {
class Transform;
}

namespace engine::nav {

class NavBatch;

enum class MoveStatus : std::uint8_t {
    Idle,      // no destination
    Planning,  // destination set, path not answered yet
    Moving,    // following a path (also while stopped or not allowed to move)
    Arrived,   // at the destination
    Failed,    // no path: the agent stays where it is; PathFailure() says why
};

enum class MoveEvent : std::uint8_t { Arrived, Failed };

class NavAgent {
  public:
    // Called from the batch step in which the agent arrived or its path failed, once per
    // destination, for agents registered with the batch.
    using MoveCallback = std::function<void(NavAgent& agent, MoveEvent event)>;

    // Plans through the batch's world; registering for movement is separate (NavBatch::Add).
    explicit NavAgent(NavBatch& batch);
    // Leaves the batch if registered.
    ~NavAgent();
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    // The transform moved by this agent (nullptr: the agent keeps its own position). The owner
    // must unbind or destroy the agent before the transform goes. Binding reads its position.
    void BindTransform(Transform* transform, bool writeYaw = true);
    Transform* BoundTransform() const { return transform_; }

    Vec3 Position() const { return position_; }
    // Teleports. A move in progress is planned again from the new position.
    void SetPosition(Vec3 p);

    float MaxSpeed() const { return maxSpeed_; }
    // World units per second; negative or NaN counts as 0. Takes effect on the next step.
    void SetMaxSpeed(float speed);

    NavMask GraphMask() const { return seeker_.GraphMask(); }
    // Used by the next SetDestination.
    void SetGraphMask(NavMask mask) { seeker_.SetGraphMask(mask); }

    // Starts a move: reached is cleared at once, the path is planned on the next batch step and
    // the agent moves from that step on. Replaces any move in progress (its callback is dropped
    // and never runs). onDone may be empty.
    void SetDestination(Vec3 destination, MoveCallback onDone = {});
    // Forgets the destination: no movement, no callback; status Idle.
    void ClearDestination();
    bool HasDestination() const { return status_ != MoveStatus::Idle; }
    Vec3 Destination() const { return destination_; }

    // Either flag holds the agent still without forgetting its path; clearing both resumes.
    // (Agents that mirror a "can move" switch and an "is stopped" switch keep both.)
    bool IsStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool CanMove() const { return canMove_; }
    void SetCanMove(bool canMove) { canMove_ = canMove; }

    MoveStatus Status() const { return status_; }
    // At the destination of the current move. False from SetDestination until arrival, and
    // after a failure.
    bool ReachedDestination() const { return status_ == MoveStatus::Arrived; }
    bool PathPending() const { return status_ == MoveStatus::Planning; }
    // Why the last plan failed (Ok when it did not).
    PathStatus PathFailure() const { return failure_; }
    // Along the path from here to the destination: 0 once arrived, infinity with no path
    // (idle, planning, failed).
    float RemainingDistance() const;
    // Units per second during the last step (zero when it did not move).
    Vec3 Velocity() const { return velocity_; }
    // Unit direction of the last movement (kept while standing; +z before the first move).
    Vec3 Heading() const { return heading_; }
    // The planned path of the current move (empty when none).
    const NavPath& CurrentPath() const { return seeker_.LastPath(); }

    // Slot in the batch (bookkeeping; -1 when not registered).
    int EntityIndex() const { return entityIndex_; }
    // Whatever the owner of the agent wants to find again from it (the batch's handler gets
    // agents); not used by the agent itself.
    void SetUser(void* user) { user_ = user; }
    void* User() const { return user_; }

    // One fixed step of movement; the batch calls it. True when an arrival or failure is
    // waiting to be delivered (TakeEvent).
    bool Advance(double dt);

  private:
    friend class NavBatch;
    void Plan();
    void OnPath(const NavPath& path);
    void WriteTransform();
    // Runs the callback of a waiting event; false when none was waiting.
    bool Deliver();

    NavBatch* batch_;
    Seeker seeker_;
    Transform* transform_ = nullptr;
    bool writeYaw_ = true;
    void* user_ = nullptr;
    Vec3 position_{};
    Vec3 destination_{};
    float maxSpeed_ = 0.0f;
    bool stopped_ = false;
    bool canMove_ = true;
    MoveStatus status_ = MoveStatus::Idle;
    PathStatus failure_ = PathStatus::Ok;
    MoveCallback onDone_;
    bool eventPending_ = false;
    MoveEvent pendingEvent_ = MoveEvent::Arrived;

    // Path being followed: corner points from the position at planning time, current segment
    // index, distance covered along it (double, so long runs of steps add up exactly enough).
    std::vector<Vec3> corners_;
    std::vector<double> segLength_;  // segment i runs from corner i to corner i+1
    std::vector<double> suffix_;     // length of segments i and after
    std::size_t segment_ = 0;
    double along_ = 0.0;
    Vec3 velocity_{};
    Vec3 heading_{0.0f, 0.0f, 1.0f};
    int entityIndex_ = -1;
};

}  // namespace engine::nav
