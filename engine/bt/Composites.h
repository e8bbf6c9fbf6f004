#pragma once
// Composites run several children:
//   Sequence — children in order; fails at the first failure, succeeds when all succeed;
//   Selector — children in order; succeeds at the first success, fails when all fail;
//   Parallel — every child each tick; fails as soon as one fails (the others are aborted),
//              succeeds when all have succeeded. Takes no abort type, and a lower-priority
//              abort below it does not reach past it.
// Sequence and Selector carry an AbortType for the conditionals among their direct children
// (a conditional, or an Inverter/ReturnSuccess/ReturnFailure chain over one).
#include "engine/bt/Node.h"

namespace engine::bt {

class Composite : public Node {
  public:
    int MaxChildren() const final { return -1; }
    AbortType Abort() const { return abort_; }
    // Index of the child being run (or to run next).
    int CurrentChild() const { return current_; }

  protected:
    explicit Composite(AbortType abort) : abort_(abort) { asComposite_ = this; }
    void OnStart() override;
    void OnAbort() override;

    int current_ = 0;

  private:
    friend class Tree;
    AbortType abort_;
    int resumeAt_ = -1;  // set by an abort that re-enters this composite at a given child
};

class Sequence : public Composite {
  public:
    explicit Sequence(AbortType abort = AbortType::None) : Composite(abort) {
        serialComposite_ = true;
    }

  protected:
    Status OnUpdate() override;
};

class Selector : public Composite {
  public:
    explicit Selector(AbortType abort = AbortType::None) : Composite(abort) {
        serialComposite_ = true;
    }

  protected:
    Status OnUpdate() override;
};

class Parallel : public Composite {
  public:
    Parallel() : Composite(AbortType::None) {}

  protected:
    void OnStart() override;
    Status OnUpdate() override;

  private:
    std::vector<Status> results_;
    std::vector<bool> done_;
};

}  // namespace engine::bt
