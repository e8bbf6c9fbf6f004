#include "game/actions/TaskActions.h"

#include "game/core/ActionPass.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/progression/TaskManager.h"

namespace game::actions {
namespace {

// The checks both buttons share: a chain, and the task on one of its rows.
Check OnTheStrip(const TaskData& task) {
    TaskManager* chain = TaskManager::Instance();
    if (!chain) return Check::Reject("the task chain is not running");
    if (!chain->IsShownInStrip(task))
        return Check::Reject("task " + Quoted(task.ID) + " is not in the strip");
    return Check::Allow();
}

}  // namespace

Check ClaimTask::Query() const {
    Check shown = OnTheStrip(task_);
    if (!shown.Ok()) return shown;
    // The model decides, not the row's look: a task pays once.
    if (TaskManager::IsCompleted(task_))
        return Check::Reject("task " + Quoted(task_.ID) + " is claimed already");
    if (!TaskManager::IsReady2Complete(task_))
        return Check::Reject("task " + Quoted(task_.ID) + " is not ready");
    return Check::Allow();
}

Result ClaimTask::Execute() const {
    Result r{Query()};
    DataManager& data = *GameEntry::Data();
    r.before = r.after = data.TaskCount();
    if (!r.check.Ok()) return r;
    TaskManager& chain = *TaskManager::Instance();
    const int state = chain.CurStateID();
    chain.CompleteTask(task_, ActionPass());
    r.paid.push_back(
        {task_.RewardType == 1 ? "money" : "diamond", static_cast<double>(task_.Reward)});
    if (chain.CurStateID() != state) r.paid.push_back({"diamond", 3.0});
    r.after = data.TaskCount();
    r.done = true;
    return r;
}

Check GoToTask::Query() const {
    Check shown = OnTheStrip(task_);
    if (!shown.Ok()) return shown;
    DataManager& data = *GameEntry::Data();
    switch (task_.Type) {
        case 1: {
            const BuildingData* room = data.BuildingTable().FindQuiet(task_.TargetID);
            if (!room) return Check::Reject("task " + Quoted(task_.ID) + " names no room");
            if (!room->CanUnlock())
                return Check::Refuse("equipment", Alternative::None, "需要升级满设备才能升级建筑");
            return Check::Allow();
        }
        case 2: {
            const EquipmentData* e = data.EquipmentTable().FindQuiet(task_.TargetID);
            if (!e || !data.BuildingTable().FindQuiet(e->BuidingID))
                return Check::Reject("task " + Quoted(task_.ID) + " names no equipment");
            return Check::Allow();
        }
        case 3:
            return Check::Allow();
        default:
            return Check::Reject("task " + Quoted(task_.ID) + " has no panel to go to");
    }
}

Result GoToTask::Execute() const {
    Result r{Query()};
    if (!r.check.Ok()) return r;
    TaskManager::Instance()->OnTaskGoAction(task_);
    r.done = true;
    return r;
}

}  // namespace game::actions
