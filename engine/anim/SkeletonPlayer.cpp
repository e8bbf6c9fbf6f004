/*
 * Steps a clip's time forward and turns it into a pose on request. Play and Queue look clips up by
 * name and hand them to Begin, which resets the time; Advance then spends each step across the
 * current clip and the queue. Clip pointers point into the skeleton, which the shared pointer
 * keeps alive.
 */
#include "engine/anim/SkeletonPlayer.h"

#include <cmath>
#include <utility>

#include "engine/time/Clock.h"

namespace engine::anim {

SkeletonPlayer::SkeletonPlayer(std::shared_ptr<const Skeleton> skeleton)
    : skeleton_(std::move(skeleton)) {}

const std::string& SkeletonPlayer::Current() const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    return clip_ ? clip_->name : kNone;
}

bool SkeletonPlayer::Play(std::string_view clip, bool loop, Done onDone) {
    const Clip* found = skeleton_->FindClip(clip);
    if (!found) return false;
    queue_.clear();
    Begin({found, loop, std::move(onDone)});
    return true;
}

bool SkeletonPlayer::Queue(std::string_view clip, bool loop, Done onDone) {
    const Clip* found = skeleton_->FindClip(clip);
    if (!found) return false;
    // An ended clip stays in clip_ to hold its pose, so it has to count as idle here.
    if (!clip_ || ended_) {
        Begin({found, loop, std::move(onDone)});
    } else {
        queue_.push_back({found, loop, std::move(onDone)});
    }
    return true;
}

void SkeletonPlayer::Stop() {
    clip_ = nullptr;
    ended_ = false;
    onDone_ = nullptr;
    queue_.clear();
    time_ = 0.0;
}

void SkeletonPlayer::Begin(Entry entry) {
    clip_ = entry.clip;
    loop_ = entry.loop;
    onDone_ = std::move(entry.onDone);
    time_ = 0.0;
    ended_ = false;
}

void SkeletonPlayer::Advance(double seconds) {
    // Written as a negated test so that NaN is refused too.
    if (!clip_ || ended_ || !(seconds > 0.0)) return;
    double left = seconds * speed_;
    // A queue of zero-length clips ends them all in one step; the bound keeps it from spinning.
    for (int guard = 0; clip_ && !ended_ && guard < 64; ++guard) {
        const double duration = clip_->duration;
        if (loop_) {
            // Wraps past the end: 1.5 s into a 2 s clip, a step of 1 s lands on 0.5.
            time_ = duration > 0.0 ? std::fmod(time_ + left, duration) : 0.0;
            return;
        }
        if (time_ + left < duration) {
            time_ += left;
            return;
        }
        // With 0.8 s of a 1 s clip played, a step of 0.5 leaves 0.3 for the next clip.
        left -= duration - time_;
        time_ = duration;
        // Taken out, with the name, before Begin overwrites onDone_ and clip_.
        Done done = std::move(onDone_);
        onDone_ = nullptr;
        const std::string name = clip_->name;
        if (!queue_.empty()) {
            Entry next = std::move(queue_.front());
            queue_.pop_front();
            Begin(std::move(next));
        } else {
            ended_ = true;  // holds its last pose until the next Play
        }
        // Last, so that a callback starting another clip is not undone.
        if (done) done(name);
    }
}

void SkeletonPlayer::Tick(const Clock& clock) {
    Advance(unscaled_ ? clock.UnscaledDeltaTime() : clock.DeltaTime());
}

Pose SkeletonPlayer::CurrentPose() const {
    return PoseAt(*skeleton_, clip_, static_cast<float>(time_));
}

}  // namespace engine::anim
