/*
 * Moves groups of floats towards target values over time and plays such tweens, gaps and callbacks
 * on sequence timelines. Handles hold an id and look the node up on each call, so a handle to an
 * ended tween does nothing. Advance, once per frame, adds the clock's delta to the unpaused
 * top-level nodes and passes the total time to StepTo; StepSequence turns it into a timeline
 * position and Sweep steps the children with their own local times. Killing or finishing marks
 * nodes dead, and Compact frees them at the end of Advance, so node pointers stay valid through
 * callbacks.
 */
#include "engine/time/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/time/Clock.h"

namespace engine {
namespace {
constexpr double kSlack = 1e-9;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Bounds the callbacks of a tween whose loops are far shorter than a frame.
constexpr int kMaxLoopsPerStep = 10000;
}  // namespace

// One entry on a sequence timeline, either a child tween held by id or a callback; `at` counts
// from the start of a loop, after the sequence's own delay.
struct Tweens::Item {
    double at = 0.0;
    std::uint64_t tween = 0;  // 0: a callback
    std::function<void()> callback;
    bool done = false;  // this loop: the tween reached its end, or the callback ran
};

struct Tweens::Node {
    std::uint64_t id = 0;
    ObjectId target;
    bool isSequence = false;

    // A single tween: `count` floats from `from` to `to`.
    int count = 0;
    // Read at the first step past the delay rather than at creation, so a tween starts from
    // wherever the value is by then.
    std::function<FloatGroup()> get;
    std::function<void(const FloatGroup&)> set;
    FloatGroup from{}, to{};
    bool captured = false;
    double duration = 0.0;
    Ease ease = Ease::OutQuad;

    // A sequence.
    std::vector<Item> items;
    double cursor = 0.0;     // end of the timeline including appended intervals
    double lastStart = 0.0;  // where Join puts the next item
    double seqPos = 0.0;     // timeline position reached in the current loop

    // Applied once, ahead of the first loop, and counted in elapsed and Span.
    double delay = 0.0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // Read on top-level nodes; a child follows the clock of its outermost sequence.
    bool unscaled = false;
    std::function<void()> onComplete, onUpdate, onStepComplete;

    std::uint64_t parent = 0;
    std::uint64_t bornFrame = 0;
    double elapsed = 0.0;  // top level: time since made, delay included
    double lastT = 0.0;    // the time last stepped to
    int loop = 0;          // sequence: loop being played
    int stepsDone = 0;     // loops completed (step callbacks fired)
    bool paused = false;
    bool dead = false;
};

// ---- handles ----

bool TweenHandle::IsActive() const {
    // A child stays active after reaching its own end, because it is released together with its
    // sequence.
    return tweens_ && tweens_->FindLive(id_);
}

bool TweenHandle::IsPlaying() const {
    if (!tweens_) return false;
    Tweens::Node* n = tweens_->FindLive(id_);
    return n && !tweens_->Root(n)->paused;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) n->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(double seconds) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) {
        double d = std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
        // Delays on a sequence add up (1 then 0.5 gives 1.5), while a tween's delay is replaced.
        n->delay = n->isSequence ? n->delay + d : d;
    }
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) {
        n->loops = loops < 0 ? -1 : std::max(loops, 1);
        n->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) n->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) n->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) n->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> fn) const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) n->onStepComplete = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr;
    if (!n) return;
    if (n->parent) {
        log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    tweens_->KillNode(*n, complete);
}

void TweenHandle::Complete() const {
    Kill(true);
}

void TweenHandle::Pause() const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) tweens_->Root(n)->paused = true;
}

void TweenHandle::Play() const {
    if (auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr) tweens_->Root(n)->paused = false;
}

double TweenHandle::Duration() const {
    auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr;
    if (!n) return 0.0;
    // One loop without the node's own delay; for a sequence the length does include the delays and
    // loops of its children.
    return n->isSequence ? tweens_->TimelineLength(*n) : n->duration;
}

double TweenHandle::Elapsed() const {
    auto* n = tweens_ ? tweens_->FindLive(id_) : nullptr;
    if (!n) return 0.0;
    return n->parent ? n->lastT : n->elapsed;
}

// Starts the tween where the timeline now ends. Append a 2 s tween, then a 1 s one: they start at
// 0 and 2. Joining another 1 s tween puts it at 2 as well, and AppendInterval(0.5) then moves the
// end to 3.5.
Sequence Sequence::Append(TweenHandle tween) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr)
        tweens_->AddToSequence(*s, tween.Id(), tweens_->TimelineLength(*s));
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr)
        tweens_->AddToSequence(*s, tween.Id(), s->lastStart);
    return *this;
}

// A negative time becomes 0. The insertion also moves lastStart, so a following Join starts
// together with this tween.
Sequence Sequence::Insert(double at, TweenHandle tween) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr)
        tweens_->AddToSequence(*s, tween.Id(), std::max(0.0, at));
    return *this;
}

Sequence Sequence::AppendInterval(double seconds) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr)
        if (seconds > 0.0) s->cursor = tweens_->TimelineLength(*s) + seconds;
    return *this;
}

Sequence Sequence::PrependInterval(double seconds) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr) {
        if (!(seconds > 0.0)) return *this;
        for (auto& item : s->items) item.at += seconds;
        s->cursor += seconds;
        s->lastStart += seconds;
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr)
        return InsertCallback(tweens_->TimelineLength(*s), std::move(fn));
    return *this;
}

Sequence Sequence::InsertCallback(double at, std::function<void()> fn) const {
    if (auto* s = tweens_ ? tweens_->FindLive(id_) : nullptr) {
        Tweens::Item item;
        item.at = std::max(0.0, at);
        item.callback = std::move(fn);
        s->items.push_back(std::move(item));
        // Extends the timeline to the callback, or the sequence would end before reaching it: a
        // callback at 3 s on a 2 s timeline makes it 3 s long.
        s->cursor = std::max(s->cursor, std::max(0.0, at));
    }
    return *this;
}

Sequence Sequence::SetDelay(double seconds) const {
    TweenHandle::SetDelay(seconds);
    return *this;
}

// ---- the system ----

Tweens::Tweens(const Clock& clock) : clock_(clock) {}
Tweens::~Tweens() = default;

TweenHandle Tweens::Make(ObjectId target, int count, std::function<FloatGroup()> get,
                         std::function<void(const FloatGroup&)> set, const FloatGroup& to,
                         double duration) {
    auto n = std::make_unique<Node>();
    n->id = nextId_++;
    n->target = target;
    n->count = count;
    n->get = std::move(get);
    n->set = std::move(set);
    n->to = to;
    n->duration = std::isfinite(duration) && duration > 0.0 ? duration : 0.0;
    n->bornFrame = clock_.FrameCount();
    std::uint64_t id = n->id;
    nodes_.emplace(id, std::move(n));
    order_.push_back(id);
    return TweenHandle(this, id);
}

TweenHandle Tweens::To(ObjectId target, std::function<float()> get, std::function<void(float)> set,
                       float to, double duration) {
    return Make(
        target, 1, [get = std::move(get)] { return FloatGroup{get ? get() : 0.0f}; },
        [set = std::move(set)](const FloatGroup& g) {
            if (set) set(g[0]);
        },
        FloatGroup{to}, duration);
}

TweenHandle Tweens::To(ObjectId target, float* value, float to, double duration) {
    // Without a value to write, the tween becomes a plain wait of the same length, which keeps the
    // timing of a sequence that holds it.
    if (!value) return Wait(duration, target);
    // The raw pointer is kept until the tween ends, so the float must outlive the tween.
    return Make(
        target, 1, [value] { return FloatGroup{*value}; },
        [value](const FloatGroup& g) { *value = g[0]; }, FloatGroup{to}, duration);
}

TweenHandle Tweens::Number(float from, float to, double duration,
                           std::function<void(float)> onValue, ObjectId target) {
    TweenHandle h = Make(
        target, 1, {},
        [fn = std::move(onValue)](const FloatGroup& g) {
            if (fn) fn(g[0]);
        },
        FloatGroup{to}, duration);
    Node* n = Find(h.id_);
    n->from = FloatGroup{from};
    // The start is known from the outset, so Rewind can write it back even before the first step.
    n->captured = true;
    return h;
}

TweenHandle Tweens::Wait(double duration, ObjectId target) {
    TweenHandle h = Make(target, 0, {}, {}, FloatGroup{}, duration);
    Find(h.id_)->captured = true;
    return h;
}

Sequence Tweens::NewSequence(ObjectId target) {
    auto n = std::make_unique<Node>();
    n->id = nextId_++;
    n->target = target;
    n->isSequence = true;
    n->ease = Ease::Linear;
    n->bornFrame = clock_.FrameCount();
    std::uint64_t id = n->id;
    nodes_.emplace(id, std::move(n));
    order_.push_back(id);
    return Sequence(this, id);
}

Tweens::Node* Tweens::Find(std::uint64_t id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second.get();
}

Tweens::Node* Tweens::FindLive(std::uint64_t id) const {
    Node* n = Find(id);
    return n && !n->dead ? n : nullptr;
}

Tweens::Node* Tweens::Root(Node* node) const {
    while (node && node->parent) {
        Node* up = Find(node->parent);
        if (!up) break;
        node = up;
    }
    return node;
}

bool Tweens::Touches(const Node& node, ObjectId target) const {
    if (node.target == target) return true;
    for (const auto& item : node.items)
        if (item.tween)
            if (const Node* child = Find(item.tween); child && Touches(*child, target)) return true;
    return false;
}

namespace {
// Loops played in all; nested tweens cannot loop for ever and play once.
int LoopsOf(int loops, bool nested) {
    // An endless child would give its sequence an infinite length, so it counts as one loop.
    if (loops < 0) return nested ? 1 : -1;
    return std::max(loops, 1);
}
}  // namespace

double Tweens::Span(const Node& node) const {
    int loops = LoopsOf(node.loops, node.parent != 0);
    double length = node.isSequence ? TimelineLength(node) : node.duration;
    if (loops < 0) return kInfinity;
    // A delay of 0.5 s and three loops of 2 s span 6.5 s. An endless node has returned infinity
    // above, so the end test in Advance does not finish it.
    return node.delay + length * loops;
}

double Tweens::TimelineLength(const Node& seq) const {
    // Recomputed from the children on each call, since their delays and loops can still change
    // through handles after they are added; cursor supplies trailing gaps and late callbacks.
    double end = seq.cursor;
    for (const auto& item : seq.items)
        if (item.tween)
            if (const Node* child = Find(item.tween)) end = std::max(end, item.at + Span(*child));
    return end;
}

void Tweens::AddToSequence(Node& seq, std::uint64_t childId, double at) {
    Node* child = FindLive(childId);
    // The last test turns away a tween that is the outermost sequence around seq: adding it would
    // close a ring of parents, and the recursion in Span and the walk in Root would not end.
    if (!child || child == &seq || child->parent || Root(&seq) == child) {
        log::Warning("Tween: only a running tween that is in no sequence can be added to one");
        return;
    }
    child->parent = seq.id;
    // The child may have played on its own already, so its progress restarts at zero; a start
    // value it has captured is kept.
    child->elapsed = child->lastT = 0.0;
    child->stepsDone = child->loop = 0;
    child->seqPos = 0.0;
    Item item;
    item.at = at;
    item.tween = childId;
    seq.items.push_back(std::move(item));
    seq.lastStart = at;
    seq.cursor = std::max(seq.cursor, at + Span(*child));
    // It now plays only as part of the sequence; Compact drops it from the top level.
}

void Tweens::Fire(const std::function<void()>& fn) {
    // quiet_ counts nested silent replays; callbacks return when the outermost one has ended.
    if (fn && quiet_ == 0) fn();
}

void Tweens::StepTo(Node& node, double t, Node& root) {
    if (node.isSequence) {
        StepSequence(node, t, root);
    } else {
        StepTween(node, t);
    }
    node.lastT = t;
}

// Derives the value from the absolute time t instead of adding increments, so a yoyo parent can
// pass a smaller t than before.
void Tweens::StepTween(Node& n, double t) {
    if (t + kSlack < n.delay) return;
    if (!n.captured) {
        if (n.get) n.from = n.get();
        n.captured = true;
    }
    const double local = std::max(0.0, t - n.delay);
    const int loops = LoopsOf(n.loops, n.parent != 0);
    int index;      // loop being played
    int completed;  // loops finished
    double progress;
    if (n.duration <= 0.0) {
        // Lands on the end of the last loop; with Yoyo and an even loop count that is the start
        // value again.
        index = loops > 0 ? loops - 1 : 0;
        completed = loops > 0 ? loops : 1;
        progress = 1.0;
    } else {
        double q = local / n.duration;
        // The cap keeps the conversion to int in range, as converting a larger double is
        // undefined. The slack counts a loop as finished when t is an ulp short of its end.
        completed = static_cast<int>(std::min(std::floor(q + kSlack), 2.0e9));
        index = static_cast<int>(std::min(std::floor(q), 2.0e9));
        double pos = local - index * n.duration;
        // With duration 2 and 3 loops, local 4 gives index 2 and pos 0, which becomes index 1 at
        // pos 2, so the end value is shown for that frame; local 6 or more is held at the end of
        // loop index 2.
        if ((loops > 0 && index >= loops) || (index > 0 && pos <= kSlack)) {
            // A boundary reached exactly ends the loop before it; the next starts past it.
            index = loops > 0 && index >= loops ? loops - 1 : index - 1;
            pos = n.duration;
        }
        if (loops > 0) completed = std::min(completed, loops);
        progress = std::clamp(pos / n.duration, 0.0, 1.0);
    }
    // Flipping before easing makes the way back retrace the same curve.
    if (n.loopType == LoopType::Yoyo && index % 2 == 1) progress = 1.0 - progress;
    if (n.set) {
        const float e = EaseValue(n.ease, static_cast<float>(progress));
        FloatGroup v = n.to;
        for (int i = 0; i < n.count; ++i) v[i] = n.from[i] + (n.to[i] - n.from[i]) * e;
        n.set(v);
    }
    Fire(n.onUpdate);
    // A step that crosses several loops fires once for each: 0.1 s loops stepped from 0 to 0.35 s
    // give three calls. Beyond the guard the rest are counted without a call.
    for (int guard = 0; n.stepsDone < completed && guard < kMaxLoopsPerStep; ++guard) {
        ++n.stepsDone;
        Fire(n.onStepComplete);
    }
    if (n.stepsDone < completed) n.stepsDone = completed;
}

void Tweens::StepSequence(Node& s, double t, Node& root) {
    if (t + kSlack < s.delay) return;
    if (t + kSlack < s.lastT && s.parent) {
        // Stepped backwards by a yoyo parent: replay from the start without callbacks.
        Rewind(s);
        ++quiet_;
        // Rewind has put lastT back to 0, so the inner call does not come through this branch
        // again.
        StepSequence(s, t, root);
        --quiet_;
        return;
    }
    const double length = TimelineLength(s);
    const int loops = LoopsOf(s.loops, s.parent != 0);
    const double local = std::max(0.0, t - s.delay);
    if (length <= 0.0) {
        Sweep(s, 0.0, 0.0, true, root);
        // A callback may have killed the root. Its memory lasts until Compact, but the step must
        // not write further values or run more callbacks.
        if (root.dead) return;
        if (s.stepsDone == 0) {
            s.stepsDone = 1;
            Fire(s.onStepComplete);
        }
        Fire(s.onUpdate);
        return;
    }
    double q = local / length;
    int index = static_cast<int>(std::min(std::floor(q), 2.0e9));
    double pos = local - index * length;
    if ((loops > 0 && index >= loops) || (index > 0 && pos <= kSlack)) {
        index = loops > 0 && index >= loops ? loops - 1 : index - 1;
        pos = length;
    }
    const bool yoyo = s.loopType == LoopType::Yoyo;
    // Plays passed loops to their end before going on. With length 1 and Restart, a step from 0.8
    // to 2.3 sweeps 0.8 to 1, then 0 to 1, and the sweep after this loop covers 0 to 0.3.
    for (int guard = 0; s.loop < index && guard < kMaxLoopsPerStep; ++guard) {
        const bool forward = !(yoyo && s.loop % 2 == 1);
        Sweep(s, s.seqPos, forward ? length : 0.0, forward, root);
        if (root.dead) return;
        ++s.loop;
        ++s.stepsDone;
        Fire(s.onStepComplete);
        if (root.dead) return;
        for (auto& item : s.items) item.done = false;
        if (yoyo) {
            // A yoyo loop begins where the last one stopped, so the children keep their values and
            // no rewind is needed.
            s.seqPos = s.loop % 2 == 1 ? length : 0.0;
        } else {
            // Back to the start values, latest item first so the earliest start value wins.
            for (auto it = s.items.rbegin(); it != s.items.rend(); ++it)
                if (Node* child = it->tween ? FindLive(it->tween) : nullptr) Rewind(*child);
            s.seqPos = 0.0;
        }
    }
    if (s.loop < index) s.loop = index;  // skipped loops beyond the guard
    const bool forward = !(yoyo && index % 2 == 1);
    const double target = forward ? pos : length - pos;
    Sweep(s, s.seqPos, target, forward, root);
    if (root.dead) return;
    s.seqPos = target;
    Fire(s.onUpdate);
    const bool atEnd = forward ? target + kSlack >= length : target <= kSlack;
    // The loop above fires the step callback of passed loops; the last loop has no successor, so
    // its callback fires here, once, guarded by stepsDone.
    if (loops > 0 && index == loops - 1 && atEnd && s.stepsDone < loops) {
        s.stepsDone = loops;
        Fire(s.onStepComplete);
    }
}

// Moves the timeline from `from` to `to`, stepping the children it crosses in list order, or in
// reverse when going back. The item count is fixed at the start, so items added by a callback wait
// for a later sweep.
void Tweens::Sweep(Node& s, double from, double to, bool forward, Node& root) {
    const std::size_t n = s.items.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = forward ? k : n - 1 - k;
        Item& item = s.items[i];
        if (!item.tween) {
            // Callbacks run going forward only.
            if (!forward || item.done || item.at > to + kSlack) continue;
            // Marked before the call, because the callback may add items and leave this reference
            // dangling.
            item.done = true;
            auto fn = item.callback;  // it may change the timeline it sits on
            Fire(fn);
            if (root.dead) return;
            continue;
        }
        Node* child = FindLive(item.tween);
        if (!child) continue;
        const double span = Span(*child);
        const double lo = forward ? from : to, hi = forward ? to : from;
        if (item.at > hi + kSlack || item.at + span + kSlack < lo) continue;
        // A finished tween is not set again, or it would overwrite a later item that animates the
        // same value.
        if (forward && item.done && item.at + span <= lo) continue;
        // Clamping lands an item on its exact end when the frame overshoots: at 1 with span 2, a
        // sweep to 5 gives local 2; going back past its start gives 0.
        const double local = std::clamp(to - item.at, 0.0, span);
        StepTo(*child, local, root);
        if (root.dead) return;
        Item& again = s.items[i];  // a callback may have added items
        if (forward && !again.done && local + kSlack >= span) {
            again.done = true;
            Fire(child->onComplete);
            if (root.dead) return;
        }
    }
}

// Puts start values back but leaves `captured` set, so a replay uses the same start. A tween that
// has not captured yet has written nothing and is left alone.
void Tweens::Rewind(Node& node) {
    if (node.isSequence) {
        for (auto it = node.items.rbegin(); it != node.items.rend(); ++it) {
            it->done = false;
            if (Node* child = it->tween ? FindLive(it->tween) : nullptr) Rewind(*child);
        }
        node.loop = 0;
        node.seqPos = 0.0;
    } else if (node.captured && node.set) {
        node.set(node.from);
    }
    node.stepsDone = 0;
    node.lastT = 0.0;
}

void Tweens::Finish(Node& node, bool fireComplete) {
    // Released first, so inside onComplete the handle is already inactive and a Kill on it does
    // nothing.
    Release(node);
    if (fireComplete && node.onComplete) node.onComplete();
}

void Tweens::KillNode(Node& node, bool complete) {
    if (node.dead) return;
    if (complete) {
        // To the end of the last loop (the current one for an endless tween).
        double end;
        if (node.loops < 0) {
            double length = node.isSequence ? TimelineLength(node) : node.duration;
            double local = std::max(0.0, node.elapsed - node.delay);
            double loopsDone = length > 0.0 ? std::floor(local / length) : 0.0;
            // With length 2, no delay and elapsed 5, two loops are done and the end is 6.
            end = node.delay + (loopsDone + 1.0) * length;
        } else {
            end = Span(node);
        }
        node.elapsed = std::max(node.elapsed, end);
        StepTo(node, node.elapsed, node);
        // A callback during the last step may have killed the node; its onComplete is then skipped
        // here.
        if (node.dead) return;
        Finish(node, true);
        return;
    }
    Release(node);
}

void Tweens::Release(Node& node) {
    node.dead = true;
    for (const auto& item : node.items)
        if (Node* child = item.tween ? Find(item.tween) : nullptr) Release(*child);
}

int Tweens::KillByTarget(ObjectId target, bool complete) {
    if (!target.Valid()) return 0;
    int killed = 0;
    // Completing runs callbacks that may append to order_, so the loop goes by index up to the old
    // size and leaves new tweens alone.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* n = FindLive(order_[i]);
        if (!n || n->parent || !Touches(*n, target)) continue;
        KillNode(*n, complete);
        ++killed;
    }
    return killed;
}

bool Tweens::TouchesAny(const Node& node, const std::unordered_set<ObjectId>& targets) const {
    if (node.target.Valid() && targets.count(node.target)) return true;
    for (const auto& item : node.items)
        if (item.tween)
            if (const Node* child = Find(item.tween); child && TouchesAny(*child, targets))
                return true;
    return false;
}

int Tweens::KillByTargets(const std::unordered_set<ObjectId>& targets) {
    if (targets.empty()) return 0;
    int killed = 0;
    for (std::uint64_t id : order_) {
        Node* n = FindLive(id);
        if (!n || n->parent || !TouchesAny(*n, targets)) continue;
        // Release runs no callbacks, so order_ does not change under this loop.
        Release(*n);
        ++killed;
    }
    return killed;
}

bool Tweens::TouchesAnyTarget(const Node& node) const {
    if (node.target.Valid()) return true;
    for (const auto& item : node.items)
        if (item.tween)
            if (const Node* child = Find(item.tween); child && TouchesAnyTarget(*child))
                return true;
    return false;
}

int Tweens::KillAllBound() {
    int killed = 0;
    for (std::uint64_t id : order_) {
        Node* n = FindLive(id);
        if (!n || n->parent || !TouchesAnyTarget(*n)) continue;
        Release(*n);
        ++killed;
    }
    return killed;
}

void Tweens::KillAll() {
    for (std::uint64_t id : order_)
        if (Node* n = FindLive(id)) Release(*n);
}

bool Tweens::IsTweening(ObjectId target) const {
    if (!target.Valid()) return false;
    for (std::uint64_t id : order_)
        if (Node* n = FindLive(id); n && !n->parent && Touches(*n, target)) return true;
    return false;
}

std::size_t Tweens::Count() const {
    std::size_t live = 0;
    for (std::uint64_t id : order_)
        if (Node* n = FindLive(id); n && !n->parent) ++live;
    return live;
}

void Tweens::Advance() {
    advancing_ = true;
    const std::uint64_t frame = clock_.FrameCount();
    // Tweens made by callbacks are appended behind this bound and start next frame.
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* n = FindLive(order_[i]);
        // Children are driven by their sequence, and a tween made in this frame waits for the
        // next, so it is not charged for time before it existed.
        if (!n || n->parent || n->paused || n->bornFrame >= frame) continue;
        n->elapsed += n->unscaled ? clock_.UnscaledDeltaTime() : clock_.DeltaTime();
        StepTo(*n, n->elapsed, *n);
        if (n->dead) continue;
        // The end test follows the step, so the final value is set before onComplete runs.
        if (n->elapsed + kSlack >= Span(*n)) Finish(*n, true);
    }
    advancing_ = false;
    Compact();
}

void Tweens::Compact() {
    std::erase_if(order_, [this](std::uint64_t id) {
        // Children leave the order but stay in nodes_, where their sequence finds them by id.
        Node* n = Find(id);
        return !n || n->dead || n->parent;
    });
    std::erase_if(nodes_, [](const auto& kv) { return kv.second->dead; });
}

}  // namespace engine
