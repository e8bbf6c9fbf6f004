#pragma once
// The task chain as the HUD's task strip reads it, until the chain itself lands: the current
// stage ("TaskStateID", 1 when absent), its rows of the Task table in table order, a row's
// progress and its stored completion flag ("TaskID" + ID). Read only: claiming a task and its
// "go" action belong to the chain.
#include <vector>

namespace game {

struct TaskData;

struct TaskStrip {
    static int CurStateID();
    // The largest StateID of the table (0 for an empty table).
    static int MaxState();
    // Some stage is still open.
    static bool BoolHaveTask();
    // The current stage's rows, in table order.
    static std::vector<const TaskData*> GetStateTaskDatas();
    static int GetCurStateCompleteTaskNum();

    // Type 1: the room's rank; 2: the equipment's level while unlocked, else 0; 3: the
    // prestige level; any other type 0.
    static int CurCount(const TaskData& task);
    static bool IsReady2Complete(const TaskData& task);
    static bool IsCompleted(const TaskData& task);
};

}  // namespace game
