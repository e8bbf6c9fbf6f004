#pragma once
// Decorators wrap one child. A decorator that runs its child again does so on the next tick,
// never twice in one tick, so a child that ends at once cannot spin a tick for ever.
//   Inverter      — Success and Failure swapped;
//   ReturnSuccess — Success whatever the child ended with; ReturnFailure likewise Failure;
//   Repeater      — runs the child `count` times (or for ever with `repeatForever`), then
//                   Success; with `endOnFailure` a failing child ends it with Failure;
//   UntilSuccess  — runs the child again until it succeeds, then Success;
//   UntilFailure  — runs the child again until it fails, then Failure.
// A decorator without a child answers Failure.
#include "engine/bt/Node.h"

namespace engine::bt {

class Decorator : public Node {
  public:
    int MaxChildren() const final { return 1; }

  protected:
    Node* Child() const { return Children().empty() ? nullptr : Children().front().get(); }
};

class Inverter : public Decorator {
  public:
    bool IsGuard() const override;

  protected:
    Status OnUpdate() override;
    Status Reevaluate() override;
};

class ReturnSuccess : public Decorator {
  public:
    bool IsGuard() const override;

  protected:
    Status OnUpdate() override;
    Status Reevaluate() override;
};

class ReturnFailure : public Decorator {
  public:
    bool IsGuard() const override;

  protected:
    Status OnUpdate() override;
    Status Reevaluate() override;
};

class Repeater : public Decorator {
  public:
    explicit Repeater(int count = 1, bool repeatForever = false, bool endOnFailure = false)
        : count_(count), forever_(repeatForever), endOnFailure_(endOnFailure) {}
    // "count" (int), "repeatForever" (bool), "endOnFailure" (bool).
    void Settings(SettingVisitor& visitor) override;
    int Done() const { return done_; }

  protected:
    void OnStart() override { done_ = 0; }
    Status OnUpdate() override;

  private:
    int count_;
    bool forever_;
    bool endOnFailure_;
    int done_ = 0;
};

class UntilSuccess : public Decorator {
  protected:
    Status OnUpdate() override;
};

class UntilFailure : public Decorator {
  protected:
    Status OnUpdate() override;
};

}  // namespace engine::bt
