#pragma once
// A running behaviour tree: owns its nodes and its shared variables, and is ticked by its
// owner (a TreeRunner component, or any code that calls Tick). Each tick first re-evaluates
// the conditionals that conditional aborts watch — the first, in tree order, whose answer
// changed aborts what runs and moves execution back to it — and then runs the active branch
// from the root: composites resume at their current child, a task that answered Running is
// updated again, finished nodes are started afresh when reached again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/Blackboard.h"
#include "engine/bt/Node.h"

namespace engine {
class SceneObject;
}

namespace engine::bt {

class Composite;

class Tree {
  public:
    enum class State : std::uint8_t { Stopped, Running, Completed };

    // Takes the root and everything below it. owner may be nullptr.
    explicit Tree(std::unique_ptr<Node> root, SceneObject* owner = nullptr);
    // Stops first: running tasks get OnAbort and OnEnd.
    ~Tree();
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    Node* Root() const { return root_.get(); }
    SceneObject* Owner() const { return owner_; }
    Blackboard& Variables() { return variables_; }
    const Blackboard& Variables() const { return variables_; }
    // The asset name, for messages ("" for a tree made by hand).
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // When set, a tree whose root has finished starts over on the next tick (agents' routines).
    bool RestartWhenComplete() const { return restartWhenComplete_; }
    void SetRestartWhenComplete(bool restart) { restartWhenComplete_ = restart; }

    // Makes it tick. The first Start wakes every node (OnAwake, in tree order); the first tick
    // after a Start runs the root from its beginning. Starting a running tree does nothing.
    void Start();
    // Aborts whatever runs and forgets the watched conditionals; ticks do nothing until Start.
    // Variables keep their values. Called from inside a tick, it takes effect when the tick
    // returns.
    void Stop();
    // Stop and Start: the next tick runs from the root again.
    void Restart();

    State GetState() const { return state_; }
    bool IsRunning() const { return state_ == State::Running; }

    // One tick of `dt` seconds (what tasks read as their delta time). Answers the root's status:
    // Running while it runs, then its final status (also on later ticks of a completed tree
    // that does not restart). A stopped tree answers its last status and does nothing.
    Status Tick(float dt);
    float DeltaTime() const { return dt_; }
    std::uint64_t TickCount() const { return ticks_; }
    // Times the root has finished since the tree was made.
    std::uint32_t CompletedRuns() const { return completedRuns_; }
    Status LastStatus() const { return lastStatus_; }

    // Conditionals watched for aborts right now (for tests and the debugger).
    std::size_t WatchedCount() const { return watchers_.size(); }

    // Nodes in tree order (pre-order).
    const std::vector<Node*>& Nodes() const { return nodes_; }
    // The first node in tree order with that type name, or nullptr.
    Node* FindNode(std::string_view typeName) const;
    // The first node in tree order of type T, or nullptr.
    template <class T>
    T* FindNode() const {
        for (Node* n : nodes_)
            if (auto* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }

  private:
    friend class Node;
    friend class Composite;
    friend class Sequence;
    friend class Selector;

    struct Watcher {
        Composite* composite;
        int child;  // index of the guard child
        Status last;
    };

    Status Run(Node& node);
    void StartNode(Node& node);
    void EndNode(Node& node, Status status);
    void Abort(Node& node);
    // A guard child of a composite with an abort type has answered.
    void NoteGuard(Composite& composite, int child, Status status);
    void DropWatchers(const Node& subtree, bool includeSelf = true);
    void DropWatchersOf(const Composite& composite, int fromChild);
    enum class Watch : std::uint8_t { Live, Dormant, Dead };
    // Whether a watcher applies now; for a lower-priority abort also where it re-enters.
    Watch Check(const Watcher& w, Composite*& ancestor, int& pathChild) const;
    bool CheckAborts();
    void StopNow();

    std::unique_ptr<Node> root_;
    SceneObject* owner_;
    Blackboard variables_;
    std::string name_;
    std::vector<Node*> nodes_;
    std::vector<Watcher> watchers_;  // in tree order of (composite, child)
    State state_ = State::Stopped;
    bool awoken_ = false;
    bool restartWhenComplete_ = false;
    bool inTick_ = false;
    bool stopRequested_ = false;
    bool restartRequested_ = false;
    float dt_ = 0.0f;
    std::uint64_t ticks_ = 0;
    std::uint32_t completedRuns_ = 0;
    Status lastStatus_ = Status::Running;
};

}  // namespace engine::bt
