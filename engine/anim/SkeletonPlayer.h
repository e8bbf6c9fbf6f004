#pragma once
// Plays clips of one skeleton: one clip at a time, once or looping, with a queue of clips that
// follow when a play-once clip ends, a speed, and game or real time (a tutorial's hand keeps
// moving while the game is paused). Completion callbacks run once, when a play-once clip ends.
// The pose is PoseAt of the clip and the time reached, so stepping by hand gives the same pose
// as any other sequence of steps reaching the same time.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Pose.h"
#include "engine/anim/Skeleton.h"

namespace engine {
class Clock;
}

namespace engine::anim {

class SkeletonPlayer {
  public:
    using Done = std::function<void(const std::string& clip)>;

    explicit SkeletonPlayer(std::shared_ptr<const Skeleton> skeleton);

    // Starts `clip` at once from its beginning, dropping the queue. False (and nothing changes)
    // for a name the skeleton lacks. `onDone` runs when a play-once clip ends.
    bool Play(std::string_view clip, bool loop, Done onDone = {});
    // Queues `clip` to start when the clips before it end; plays it at once when nothing plays.
    // A looping clip never ends, so anything queued behind it waits for the next Play.
    bool Queue(std::string_view clip, bool loop, Done onDone = {});
    void Stop();

    // Moves on by `seconds` times the speed (negative counts as 0); a clip that ends mid-step
    // hands the rest of the step to the next queued clip.
    void Advance(double seconds);
    // Advance by this frame's game or real step of the clock, as UseUnscaledTime says.
    void Tick(const Clock& clock);

    void SetSpeed(double speed) { speed_ = speed > 0.0 ? speed : 0.0; }
    double Speed() const { return speed_; }
    void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
    bool UnscaledTime() const { return unscaled_; }

    // The clip playing ("" when none) and the time into it.
    const std::string& Current() const;
    double Time() const { return time_; }
    bool Looping() const { return loop_; }
    // A play-once clip that reached its end with nothing queued: it holds its last pose.
    bool Ended() const { return ended_; }
    std::size_t QueuedCount() const { return queue_.size(); }
    Pose CurrentPose() const;
    const Skeleton& Data() const { return *skeleton_; }

  private:
    struct Entry {
        const Clip* clip = nullptr;
        bool loop = false;
        Done onDone;
    };
    void Begin(Entry entry);

    std::shared_ptr<const Skeleton> skeleton_;
    const Clip* clip_ = nullptr;
    bool loop_ = false;
    Done onDone_;
    double time_ = 0.0;
    bool ended_ = false;
    double speed_ = 1.0;
    bool unscaled_ = false;
    std::deque<Entry> queue_;
};

}  // namespace engine::anim
