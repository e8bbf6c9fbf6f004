#pragma once
// The panels' side of a task's "go" (UIManager implements it): the panel where the task is worked
// on, and a finger on its button a moment later. TaskManager finds it on the registry's panels.
namespace game {

class TaskManager;
struct TaskData;

class TaskGo {
  public:
    // `tasks` keeps the pending finger (timerFinger) and owns its timer.
    virtual void GoToTask(TaskManager& tasks, const TaskData& task) = 0;

  protected:
    TaskGo() = default;
    TaskGo(const TaskGo&) = default;
    TaskGo& operator=(const TaskGo&) = default;
    ~TaskGo() = default;
};

}  // namespace game
