/*
 * Runs child nodes in order or side by side and combines their results. Sequence and Selector keep
 * their place in current_ between ticks, and may pass through several children in one tick until
 * one is Running or decides the outcome.
 */
#include "engine/bt/Composites.h"

#include "engine/bt/Tree.h"

namespace engine::bt {

void Composite::OnStart() {
    // A re-entry index is used once: with resumeAt_ at 2 this run skips children 0 and 1, and the
    // next one starts at 0 again.
    current_ = resumeAt_ >= 0 ? resumeAt_ : 0;
    resumeAt_ = -1;
}

void Composite::OnAbort() {
    resumeAt_ = -1;
}

Status Sequence::OnUpdate() {
    const auto& kids = Children();
    while (current_ < static_cast<int>(kids.size())) {
        Node& child = *kids[current_];
        const Status s = RunChild(child);
        if (s == Status::Running) return s;
        // Reported before the failure return and the increment, so a failing guard is noted too,
        // under its own index.
        if (Abort() != AbortType::None && child.IsGuard())
            OwnerTree()->NoteGuard(*this, current_, s);
        if (s == Status::Failure) return s;
        ++current_;
    }
    return Status::Success;
}

Status Selector::OnUpdate() {
    const auto& kids = Children();
    while (current_ < static_cast<int>(kids.size())) {
        Node& child = *kids[current_];
        const Status s = RunChild(child);
        if (s == Status::Running) return s;
        if (Abort() != AbortType::None && child.IsGuard())
            OwnerTree()->NoteGuard(*this, current_, s);
        if (s == Status::Success) return s;
        ++current_;
    }
    // Also the answer with no children, where Sequence gives Success.
    return Status::Failure;
}

void Parallel::OnStart() {
    Composite::OnStart();
    results_.assign(Children().size(), Status::Running);
    done_.assign(Children().size(), false);
}

Status Parallel::OnUpdate() {
    const auto& kids = Children();
    bool allDone = true;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // A child that has ended is not run again while its siblings are still going.
        if (done_[i]) continue;
        const Status s = RunChild(*kids[i]);
        if (s == Status::Running) {
            allDone = false;
            continue;
        }
        done_[i] = true;
        results_[i] = s;
        if (s == Status::Failure) {
            // Children after the failing one may still be active from earlier ticks, so the whole
            // list is checked.
            for (const auto& k : kids)
                if (k->IsActive()) AbortChild(*k);
            return Status::Failure;
        }
    }
    return allDone ? Status::Success : Status::Running;
}

}  // namespace engine::bt
