/*
 * Moves an agent along a planned path at a limited speed. SetDestination calls Plan, which asks
 * the seeker for a path; OnPath turns the answer into corners and segment lengths, and Advance
 * then walks them by time steps. Arrival and failure are only recorded as a pending event, and the
 * user's callback runs later, in Deliver. The position within the path is held as segment_ plus
 * along_, the distance covered in that segment.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>

#include "engine/core/Quat.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBatch.h"

namespace engine::nav {

namespace {
// Covering a segment to within this counts as reaching its end, so that n steps of exactly
// length/n arrive on step n despite rounding.
constexpr double kReachSlack = 1e-6;
}  // namespace

NavAgent::NavAgent(NavBatch& batch) : batch_(&batch), seeker_(batch) {}

NavAgent::~NavAgent() {
    if (batch_) batch_->Remove(*this);
}

void NavAgent::BindTransform(Transform* transform, bool writeYaw) {
    transform_ = transform;
    writeYaw_ = writeYaw;
    if (transform_) position_ = transform_->Position();
}

void NavAgent::SetPosition(Vec3 p) {
    position_ = p;
    WriteTransform();
    // The stored corners start from the old position, so an active move is planned again from the
    // new one.
    if (status_ == MoveStatus::Planning || status_ == MoveStatus::Moving) Plan();
}

void NavAgent::SetMaxSpeed(float speed) {
    // NaN needs its own test because it compares false with everything.
    maxSpeed_ = (std::isnan(speed) || speed < 0.0f) ? 0.0f : speed;
}

void NavAgent::SetDestination(Vec3 destination, MoveCallback onDone) {
    if (transform_) position_ = transform_->Position();
    destination_ = destination;
    onDone_ = std::move(onDone);
    Plan();
}

void NavAgent::Plan() {
    eventPending_ = false;
    corners_.clear();
    segLength_.clear();
    suffix_.clear();
    velocity_ = {};
    failure_ = PathStatus::Ok;
    // The state is reset before the request, so nothing OnPath sets can be overwritten here.
    // onDone_ is left alone, which lets a move replanned by SetPosition keep its callback.
    status_ = MoveStatus::Planning;
    seeker_.StartPath(position_, destination_, [this](const NavPath& path) { OnPath(path); });
}

void NavAgent::ClearDestination() {
    seeker_.Cancel();
    status_ = MoveStatus::Idle;
    // The callback is dropped without being called.
    onDone_ = {};
    eventPending_ = false;
    corners_.clear();
    segLength_.clear();
    suffix_.clear();
    velocity_ = {};
}

void NavAgent::OnPath(const NavPath& path) {
    if (!path.Ok()) {
        status_ = MoveStatus::Failed;
        failure_ = path.status;
        eventPending_ = true;
        pendingEvent_ = MoveEvent::Failed;
        return;
    }
    corners_.clear();
    // The walk begins where the agent stands now; points equal to the previous corner are skipped.
    // If none remain, the next effective Advance reports arrival.
    corners_.push_back(position_);
    for (Vec3 p : path.points)
        if (!(p == corners_.back())) corners_.push_back(p);
    segLength_.resize(corners_.size() - 1);
    for (std::size_t i = 0; i + 1 < corners_.size(); ++i)
        segLength_[i] = Vec3::Distance(corners_[i], corners_[i + 1]);
    suffix_.assign(segLength_.size() + 1, 0.0);
    // suffix_[i] is the distance from corner i to the end, summed from the back: segments 3 and 4
    // give 7, 4, 0. RemainingDistance then needs only one subtraction.
    for (std::size_t i = segLength_.size(); i-- > 0;) suffix_[i] = suffix_[i + 1] + segLength_[i];
    segment_ = 0;
    along_ = 0.0;
    status_ = MoveStatus::Moving;
}

float NavAgent::RemainingDistance() const {
    switch (status_) {
        case MoveStatus::Arrived:
            return 0.0f;
        case MoveStatus::Moving:
            return static_cast<float>(suffix_[segment_] - along_);
        default:
            return std::numeric_limits<float>::infinity();
    }
}

bool NavAgent::Advance(double dt) {
    velocity_ = {};
    // Written as !(dt > 0.0) so that NaN is refused too. An event not yet delivered is still
    // reported.
    if (status_ != MoveStatus::Moving || !canMove_ || stopped_ || !(dt > 0.0)) return eventPending_;
    const Vec3 before = position_;
    double budget = static_cast<double>(maxSpeed_) * dt;
    // Distance left over at a corner carries into the next segment: with segments 3 and 4 and a
    // budget of 5, the agent ends 2 into the second.
    while (segment_ < segLength_.size()) {
        const double left = segLength_[segment_] - along_;
        if (budget + kReachSlack < left) {
            along_ += budget;
            break;
        }
        budget -= left;
        ++segment_;
        along_ = 0.0;
    }
    if (segment_ >= segLength_.size()) {
        position_ = corners_.back();
        status_ = MoveStatus::Arrived;
        eventPending_ = true;
        pendingEvent_ = MoveEvent::Arrived;
    } else {
        // The loop breaks only with distance left in the segment, so the length divided by is not
        // zero.
        const float t = static_cast<float>(along_ / segLength_[segment_]);
        position_ = Vec3::Lerp(corners_[segment_], corners_[segment_ + 1], t);
    }
    const Vec3 moved = position_ - before;
    // A near-zero step has no usable direction, so the last heading is kept.
    if (moved.Length() > 1e-7f) {
        velocity_ = moved / static_cast<float>(dt);
        heading_ = moved.Normalized();
        if (status_ == MoveStatus::Arrived) velocity_ = {};
        WriteTransform();
    }
    return eventPending_;
}

void NavAgent::WriteTransform() {
    if (!transform_) return;
    transform_->SetPosition(position_);
    const float flat = std::hypot(heading_.x, heading_.z);
    if (writeYaw_ && flat > 1e-6f) {
        // The turn about the vertical axis from straight ahead (+z) to the heading: the half-way
        // quaternion (0, sin, 0, 1 + cos), normalised, which needs no trigonometry. Facing
        // almost straight back it is ill-conditioned, and the angle is taken instead.
        const float s = heading_.x / flat, c = heading_.z / flat;
        // For a heading along +x, s is 1 and c is 0, giving (0, 1, 0, 1) before normalising: a 90
        // degree turn.
        if (c > -0.999f) {
            transform_->SetRotation(Quat{0.0f, s, 0.0f, 1.0f + c}.Normalized());
        } else {
            const float yaw = std::atan2(heading_.x, heading_.z) * 57.29577951308232f;
            transform_->SetRotation(Quat::AngleAxis(yaw, Vec3::Up()));
        }
    }
}

bool NavAgent::Deliver() {
    if (!eventPending_) return false;
    // Cleared before the callback runs, so an event raised by a move started inside it is not
    // lost.
    eventPending_ = false;
    // Taken out first: the callback may start the next move with a callback of its own.
    MoveCallback cb = std::move(onDone_);
    onDone_ = {};
    if (cb) cb(*this, pendingEvent_);
    return true;
}

}  // namespace engine::nav
