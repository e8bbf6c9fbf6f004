#pragma once
// The task strip's two buttons: the claim of a ready task and its "go".
#include "game/actions/Action.h"

namespace game {
struct TaskData;
}

namespace game::actions {

// Invalid: a task that is not one of the strip's rows now, one already claimed, one not ready
// (the strip shows its claim button only on a ready, open task). Execute: the task's reward,
// at the stage's end 3 diamonds and the next stage; the figure is the number of claimed tasks,
// `paid` the rewards.
class ClaimTask {
  public:
    explicit ClaimTask(const TaskData& task) : task_(task) {}
    Check Query() const;
    Result Execute() const;

  private:
    const TaskData& task_;
};

// Invalid: a task that is not one of the strip's rows now, or of a type with no panel (or a
// target the tables do not have). Refused: a room task whose room cannot rank up yet because its
// equipment is not all at the top (`equipment`, tip "需要升级满设备才能升级建筑"). Execute: the
// panel where the task is worked on, its finger 0.75 s later.
class GoToTask {
  public:
    explicit GoToTask(const TaskData& task) : task_(task) {}
    Check Query() const;
    Result Execute() const;

  private:
    const TaskData& task_;
};

}  // namespace game::actions
