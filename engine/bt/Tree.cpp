#include "engine/bt/Tree.h"

#include <algorithm>

#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"

namespace engine::bt {

namespace {

bool WatchesSelf(AbortType t) {
    return t == AbortType::Self || t == AbortType::Both;
}
bool WatchesLower(AbortType t) {
    return t == AbortType::LowerPriority || t == AbortType::Both;
}

// Sequence and Selector are the composites that run one child at a time.
Composite* SerialComposite(Node* n) {
    return n->IsSerialComposite() ? n->AsComposite() : nullptr;
}

}  // namespace

Tree::Tree(std::unique_ptr<Node> root, SceneObject* owner) : root_(std::move(root)), owner_(owner) {
    if (!root_) return;
    // Number the nodes in pre-order; a subtree is then a range of numbers.
    auto number = [&](auto&& self, Node& n) -> void {
        n.tree_ = this;
        n.order_ = static_cast<int>(nodes_.size());
        nodes_.push_back(&n);
        for (auto& c : n.children_) self(self, *c);
        n.subtreeEnd_ = static_cast<int>(nodes_.size()) - 1;
    };
    number(number, *root_);
}

Tree::~Tree() {
    inTick_ = false;
    StopNow();
}

Node* Tree::FindNode(std::string_view typeName) const {
    for (Node* n : nodes_)
        if (n->TypeName() == typeName) return n;
    return nullptr;
}

void Tree::Start() {
    if (inTick_) {
        // Stopped from inside this tick: Start undoes nothing yet, it asks for the restart.
        if (stopRequested_) restartRequested_ = true;
        return;
    }
    if (state_ == State::Running || !root_) return;
    if (!awoken_) {
        awoken_ = true;
        for (Node* n : nodes_) n->OnAwake();
    }
    state_ = State::Running;
}

void Tree::Stop() {
    if (inTick_) {
        stopRequested_ = true;
        restartRequested_ = false;
        return;
    }
    StopNow();
}

void Tree::Restart() {
    if (inTick_) {
        stopRequested_ = true;
        restartRequested_ = true;
        return;
    }
    StopNow();
    Start();
}

void Tree::StopNow() {
    if (root_ && root_->active_) Abort(*root_);
    watchers_.clear();
    state_ = State::Stopped;
}

Status Tree::Tick(float dt) {
    if (!root_ || state_ == State::Stopped) return lastStatus_;
    if (state_ == State::Completed) {
        if (!restartWhenComplete_) return lastStatus_;
        state_ = State::Running;
    }
    ++ticks_;
    dt_ = dt;
    inTick_ = true;
    CheckAborts();
    const Status s = Run(*root_);
    inTick_ = false;
    if (stopRequested_) {
        const bool restart = restartRequested_;
        stopRequested_ = restartRequested_ = false;
        StopNow();
        if (restart) Start();
        return lastStatus_;
    }
    lastStatus_ = s;
    if (s != Status::Running) {
        state_ = State::Completed;
        ++completedRuns_;
        watchers_.clear();
    }
    return s;
}

Status Tree::Run(Node& node) {
    if (stopRequested_) return Status::Running;  // unwind quickly; the stop follows the tick
    if (!node.active_) StartNode(node);
    const Status s = node.OnUpdate();
    node.status_ = s;
    if (s != Status::Running) EndNode(node, s);
    return s;
}

void Tree::StartNode(Node& node) {
    Composite* c = SerialComposite(&node);
    if (c && c->resumeAt_ > 0) {
        // Re-entered part-way by an abort: what lies before the resume point stays watched.
        DropWatchersOf(*c, c->resumeAt_);
        for (std::size_t k = static_cast<std::size_t>(c->resumeAt_); k < node.children_.size(); ++k)
            DropWatchers(*node.children_[k]);
    } else {
        DropWatchers(node);
    }
    node.active_ = true;
    node.status_ = Status::Running;
    node.OnStart();
}

void Tree::EndNode(Node& node, Status status) {
    node.active_ = false;
    node.status_ = status;
    if (Composite* c = node.AsComposite(); c && !WatchesLower(c->Abort())) DropWatchersOf(*c, 0);
    node.OnEnd();
}

void Tree::Abort(Node& node) {
    if (!node.active_) return;
    for (auto& child : node.children_)
        if (child->active_) Abort(*child);
    node.OnAbort();
    node.active_ = false;
    node.status_ = Status::Failure;
    DropWatchers(node);
    node.OnEnd();
}

void Tree::NoteGuard(Composite& composite, int child, Status status) {
    auto before = [](const Watcher& w, std::pair<int, int> key) {
        return std::pair{w.composite->order_, w.child} < key;
    };
    const std::pair key{composite.order_, child};
    auto it = std::lower_bound(watchers_.begin(), watchers_.end(), key, before);
    if (it != watchers_.end() && it->composite == &composite && it->child == child) {
        it->last = status;
        return;
    }
    watchers_.insert(it, Watcher{&composite, child, status});
}

void Tree::DropWatchers(const Node& subtree, bool includeSelf) {
    const int from = includeSelf ? subtree.order_ : subtree.order_ + 1;
    std::erase_if(watchers_, [&](const Watcher& w) {
        return w.composite->order_ >= from && w.composite->order_ <= subtree.subtreeEnd_;
    });
}

void Tree::DropWatchersOf(const Composite& composite, int fromChild) {
    std::erase_if(watchers_, [&](const Watcher& w) {
        return w.composite == &composite && w.child >= fromChild;
    });
}

Tree::Watch Tree::Check(const Watcher& w, Composite*& ancestor, int& pathChild) const {
    const Composite& c = *w.composite;
    ancestor = nullptr;
    if (c.active_) {
        // Self: only while a later child runs. Otherwise the guard is being (or yet to be) run.
        return WatchesSelf(c.Abort()) && c.current_ > w.child ? Watch::Live : Watch::Dormant;
    }
    if (!WatchesLower(c.Abort())) return Watch::Dead;
    // Lower priority: the nearest running ancestor must be running a child to the right of
    // the one this composite lies in. Execution only gets left of it again by passing through
    // it, which renews its watchers, so anything else is dead.
    const Node* below = &c;
    for (Node* up = c.parent_; up; below = up, up = up->parent_) {
        if (!up->active_) continue;
        Composite* serial = SerialComposite(up);
        if (!serial || serial->current_ <= below->indexInParent_) return Watch::Dead;
        ancestor = serial;
        pathChild = below->indexInParent_;
        return Watch::Live;
    }
    return Watch::Dead;
}

bool Tree::CheckAborts() {
    for (std::size_t k = 0; k < watchers_.size();) {
        const Watcher w = watchers_[k];
        Composite* ancestor = nullptr;
        int pathChild = 0;
        const Watch state = Check(w, ancestor, pathChild);
        if (state == Watch::Dead) {
            watchers_.erase(watchers_.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        if (state == Watch::Dormant) {
            ++k;
            continue;
        }
        Composite& c = *w.composite;
        const Status now = c.children_[w.child]->Reevaluate();
        if (now == w.last) {
            ++k;
            continue;
        }
        if (!ancestor) {
            // Self: cut the running child and resume at the guard.
            if (c.current_ < static_cast<int>(c.children_.size())) Abort(*c.children_[c.current_]);
            DropWatchersOf(c, w.child + 1);
            c.current_ = w.child;
        } else {
            // Lower priority: cut what runs under the ancestor and re-enter down to the guard.
            Abort(*ancestor->children_[ancestor->current_]);
            ancestor->current_ = pathChild;
            const Node* below = &c;
            for (Node* up = c.parent_; up != ancestor; below = up, up = up->parent_)
                if (Composite* serial = SerialComposite(up))
                    serial->resumeAt_ = below->indexInParent_;
            c.resumeAt_ = w.child;
        }
        return true;  // one abort per tick; the tick then runs from the new place
    }
    return false;
}

}  // namespace engine::bt
