#pragma once
// Tweens: values moved from where they are to a target over a duration, on game time (default)
// or real time, with an ease (OutQuad unless set), a start delay, loops and callbacks; sequences
// chain them on one timeline. Each tween is bound to a target id: KillByTarget stops everything
// on that target without touching it again, which the scene does when the target is destroyed.
// A tween captures its start value when it starts (after its delay) and first counts in the
// frame after it was made. Handles are small values; using one after its tween ended is a no-op.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/time/Ease.h"

namespace engine {

class Clock;
class Tweens;

enum class LoopType {
    Restart,  // every loop runs from the start value again
    Yoyo,     // odd loops run backwards
};

using FloatGroup = std::array<float, 4>;

class TweenHandle {
  public:
    TweenHandle() = default;

    // Refers to a tween that has not ended or been killed.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    std::uint64_t Id() const { return id_; }

    // Settings; each returns the same handle so they chain.
    TweenHandle SetEase(Ease ease) const;
    // Seconds before the tween starts. Replaces an earlier delay (on a Sequence it adds).
    TweenHandle SetDelay(double seconds) const;
    // Plays `loops` times in all (-1: for ever; 0 or 1: once).
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: runs on real time, so it moves while the game is paused or sped up.
    TweenHandle SetUpdate(bool unscaled) const;
    // After the last loop (never for an infinite tween unless completed by hand).
    TweenHandle OnComplete(std::function<void()> fn) const;
    // After every change of the value.
    TweenHandle OnUpdate(std::function<void()> fn) const;
    // After every loop, the last one included.
    TweenHandle OnStepComplete(std::function<void()> fn) const;

    // Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false) const;
    // Jumps to the end, runs OnComplete and ends.
    void Complete() const;
    void Pause() const;
    void Play() const;

    // One loop, delay excluded.
    double Duration() const;
    // Time since it was started, delay included.
    double Elapsed() const;

    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.id_ == b.id_; }

  protected:
    friend class Tweens;
    TweenHandle(Tweens* tweens, std::uint64_t id) : tweens_(tweens), id_(id) {}

    Tweens* tweens_ = nullptr;
    std::uint64_t id_ = 0;
};

// A timeline of tweens, intervals and callbacks. A tween put in a sequence is played by it and
// no longer on its own.
class Sequence : public TweenHandle {
  public:
    Sequence() = default;

    // At the end of the timeline so far.
    Sequence Append(TweenHandle tween) const;
    // At the start time of the item appended or inserted last.
    Sequence Join(TweenHandle tween) const;
    Sequence Insert(double at, TweenHandle tween) const;
    Sequence AppendInterval(double seconds) const;
    // Shifts everything already on the timeline later.
    Sequence PrependInterval(double seconds) const;
    Sequence AppendCallback(std::function<void()> fn) const;
    Sequence InsertCallback(double at, std::function<void()> fn) const;
    // Adds to the start delay: three calls of 0.01 delay the start by 0.03 s.
    Sequence SetDelay(double seconds) const;

  private:
    friend class Tweens;
    Sequence(Tweens* tweens, std::uint64_t id) : TweenHandle(tweens, id) {}
};

class Tweens {
  public:
    explicit Tweens(const Clock& clock);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // A float read and written through functions.
    TweenHandle To(ObjectId target, std::function<float()> get, std::function<void(float)> set,
                   float to, double duration);
    // A float in memory owned by `target`; never written after the target is killed.
    TweenHandle To(ObjectId target, float* value, float to, double duration);
    // Groups of N floats moving together (vectors, colours).
    template <std::size_t N>
    TweenHandle To(ObjectId target, std::function<std::array<float, N>()> get,
                   std::function<void(const std::array<float, N>&)> set,
                   const std::array<float, N>& to, double duration);
    // A number from `from` to `to`, reported to onValue at every step (counters, typing, fills).
    TweenHandle Number(float from, float to, double duration, std::function<void(float)> onValue,
                       ObjectId target = {});
    // Does nothing for `duration` but complete (a delayed call).
    TweenHandle Wait(double duration, ObjectId target = {});
    Sequence NewSequence(ObjectId target = {});

    // Number of running tweens (or sequences) killed.
    int KillByTarget(ObjectId target, bool complete = false);
    // Every running tween that moves something of a target in the set; no callbacks run.
    int KillByTargets(const std::unordered_set<ObjectId>& targets);
    // Every running tween that moves something of any target (a scene closing: all targets go
    // at once); no callbacks run.
    int KillAllBound();
    void KillAll();
    // Whether a running tween or sequence moves something of the target.
    bool IsTweening(ObjectId target) const;
    // Running top-level tweens and sequences.
    std::size_t Count() const;

    // Moves every tween on by this frame's delta of its clock. Called once per frame.
    void Advance();

  private:
    friend class TweenHandle;
    friend class Sequence;
    struct Node;
    struct Item;

    TweenHandle Make(ObjectId target, int count, std::function<FloatGroup()> get,
                     std::function<void(const FloatGroup&)> set, const FloatGroup& to,
                     double duration);
    Node* Find(std::uint64_t id) const;
    Node* FindLive(std::uint64_t id) const;
    Node* Root(Node* node) const;
    bool Touches(const Node& node, ObjectId target) const;
    bool TouchesAny(const Node& node, const std::unordered_set<ObjectId>& targets) const;
    bool TouchesAnyTarget(const Node& node) const;
    double Span(const Node& node) const;
    double TimelineLength(const Node& seq) const;
    void AddToSequence(Node& seq, std::uint64_t child, double at);
    // Brings the node to `t` seconds since its start (delay included).
    void StepTo(Node& node, double t, Node& root);
    void StepTween(Node& node, double t);
    void StepSequence(Node& seq, double t, Node& root);
    void Sweep(Node& seq, double from, double to, bool forward, Node& root);
    void Fire(const std::function<void()>& fn);
    void Rewind(Node& node);
    void Finish(Node& node, bool fireComplete);
    void KillNode(Node& node, bool complete);
    void Release(Node& node);
    void Compact();

    const Clock& clock_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Node>> nodes_;
    std::vector<std::uint64_t> order_;  // top-level tweens in start order
    std::uint64_t nextId_ = 1;
    bool advancing_ = false;
    int quiet_ = 0;  // replays (a nested sequence stepped backwards) run no callbacks
};

template <std::size_t N>
TweenHandle Tweens::To(ObjectId target, std::function<std::array<float, N>()> get,
                       std::function<void(const std::array<float, N>&)> set,
                       const std::array<float, N>& to, double duration) {
    static_assert(N >= 1 && N <= 4, "tween groups hold 1 to 4 floats");
    FloatGroup to4{};
    for (std::size_t i = 0; i < N; ++i) to4[i] = to[i];
    auto get4 = [get = std::move(get)]() {
        FloatGroup g{};
        std::array<float, N> v = get();
        for (std::size_t i = 0; i < N; ++i) g[i] = v[i];
        return g;
    };
    auto set4 = [set = std::move(set)](const FloatGroup& g) {
        std::array<float, N> v{};
        for (std::size_t i = 0; i < N; ++i) v[i] = g[i];
        set(v);
    };
    return Make(target, static_cast<int>(N), std::move(get4), std::move(set4), to4, duration);
}

}  // namespace engine
