/*
 * Wraps a single child and changes its result or runs it again. Inverter, ReturnSuccess and
 * ReturnFailure also pass on the child's guard role, applying the same mapping in Reevaluate as in
 * OnUpdate.
 */
#include "engine/bt/Decorators.h"

#include "engine/bt/Settings.h"

namespace engine::bt {

namespace {
Status Invert(Status s) {
    if (s == Status::Success) return Status::Failure;
    if (s == Status::Failure) return Status::Success;
    // Running has no opposite and passes through.
    return s;
}
}  // namespace

Status Inverter::OnUpdate() {
    Node* c = Child();
    return c ? Invert(RunChild(*c)) : Status::Failure;
}
bool Inverter::IsGuard() const {
    // Asks down the chain, so nested decorators over a guard count as guards themselves.
    return Child() && Child()->IsGuard();
}
Status Inverter::Reevaluate() {
    // Needs a child: call it only where IsGuard() is true, which implies one.
    return Invert(ReevaluateNode(*Child()));
}

Status ReturnSuccess::OnUpdate() {
    Node* c = Child();
    if (!c) return Status::Failure;
    return RunChild(*c) == Status::Running ? Status::Running : Status::Success;
}
bool ReturnSuccess::IsGuard() const {
    return Child() && Child()->IsGuard();
}
Status ReturnSuccess::Reevaluate() {
    return ReevaluateNode(*Child()) == Status::Running ? Status::Running : Status::Success;
}

Status ReturnFailure::OnUpdate() {
    Node* c = Child();
    if (!c) return Status::Failure;
    return RunChild(*c) == Status::Running ? Status::Running : Status::Failure;
}
bool ReturnFailure::IsGuard() const {
    return Child() && Child()->IsGuard();
}
Status ReturnFailure::Reevaluate() {
    return ReevaluateNode(*Child()) == Status::Running ? Status::Running : Status::Failure;
}

void Repeater::Settings(SettingVisitor& visitor) {
    visitor("count", count_);
    visitor("repeatForever", forever_);
    visitor("endOnFailure", endOnFailure_);
}

Status Repeater::OnUpdate() {
    Node* c = Child();
    if (!c) return Status::Failure;
    // A count of 0 or less succeeds without running the child at all.
    if (!forever_ && done_ >= count_) return Status::Success;
    const Status s = RunChild(*c);
    if (s == Status::Running) return s;
    ++done_;
    // Tested before the count, so a failure on the last run still gives Failure. With count 3 and
    // no such failure, the first two finished runs answer Running and the third Success.
    if (endOnFailure_ && s == Status::Failure) return Status::Failure;
    if (!forever_ && done_ >= count_) return Status::Success;
    return Status::Running;  // the child starts again on the next tick
}

Status UntilSuccess::OnUpdate() {
    Node* c = Child();
    if (!c) return Status::Failure;
    // A failed child also answers Running, which keeps this node going so that the child is
    // retried on the next tick.
    return RunChild(*c) == Status::Success ? Status::Success : Status::Running;
}

Status UntilFailure::OnUpdate() {
    Node* c = Child();
    if (!c) return Status::Failure;
    return RunChild(*c) == Status::Failure ? Status::Failure : Status::Running;
}

}  // namespace engine::bt
