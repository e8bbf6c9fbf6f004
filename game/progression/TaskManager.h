#pragma once
// The task chain (registry accessor Task, made on first use): the Task table's rows grouped in
// numbered stages, the current stage ("TaskStateID", 1 when absent), a row's progress and its
// stored completion flag ("TaskID" + ID). The HUD's task strip shows the stage's first three
// open tasks; claiming one pays its reward, claiming the stage's last pays 3 diamonds more and
// moves the chain on; a task's "go" opens the panel where it is worked on and points a finger
// at the button to press.
//
// Claims and "go" are player actions (game/actions/TaskActions.h); the operation that changes
// the chain takes their pass.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/time/Timers.h"
#include "game/framework/EventAwareBase.h"

namespace game {

struct TaskData;
class ActionPass;

class TaskManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "TaskManager";
    // Seconds between a "go" and its finger.
    static constexpr double kFingerDelay = 0.75;
    // The stages at which the rating request opens, until the player has rated.
    static constexpr int kRatingStates[] = {2, 5, 10};

    // The scene's task manager, made on its own object on first use (nullptr without a game).
    static TaskManager* Instance();
    // Reads the table and the stored stage; a stored stage without tasks is passed over.
    void OnInstanceInit();

    // "DealTaskCount": tasks handed in.
    static int DealTaskCount();
    static void SetDealTaskCount(int count);

    // Every task row, in table order.
    std::vector<const TaskData*> _allTaskDatas;
    // The current stage's rows, rebuilt in place by GetStateTaskDatas.
    std::vector<const TaskData*> _curTaskDatas;
    // The largest StateID of the table (0 for an empty table).
    int MaxState = 0;
    // The pending finger of a "go", if any.
    engine::TimerHandle timerFinger;

    // The stored stage.
    int CurStateID() const;
    // Some stage is still open.
    bool BoolHaveTask() const;
    // Rebuilds and returns the current stage's rows, in table order.
    const std::vector<const TaskData*>& GetStateTaskDatas();
    // The first open task of the stage, or nullptr.
    const TaskData* GetFirstTaskData();
    // Completed tasks of the stage (rebuilds the list first).
    int GetCurStateCompleteTaskNum();
    // Every task of the list as last rebuilt is completed (false for an empty list).
    bool IsReady2CompleteStateTask() const;
    // The task is one of the strip's rows now: among the stage's first three open tasks.
    bool IsShownInStrip(const TaskData& task);
    // The strip's rows: the first three open tasks of the stage, nullptr for an empty row.
    std::vector<const TaskData*> StripTasks();

    // A claim of a ready, open task of the stage (the action has tested that): its reward, its
    // flag, and at the stage's end the 3-diamond bonus, the next stage and the interstitial
    // advert from the second completed stage on. Sends RefreshTaskUI.
    void CompleteTask(const TaskData& data, const ActionPass&);
    // The next stage that has tasks (an empty stage would leave nothing to claim), the rating
    // request at stages 2, 5 and 10 until rated; stores the stage, sends RefreshTaskUI.
    void CompleteStateTask(const ActionPass&);

    // "go": the panel where the task is worked on, and a finger on its button 0.75 s of game
    // time later if that panel is still open. The action has tested the room of a type-1 task.
    void OnTaskGoAction(const TaskData& data);
    // Closes the building panel at once (so its close cannot take down the panel opened next)
    // and cancels a pending finger.
    void DoTaskAdvanceTreatment();

    // Type 1: the room's rank; 2: the equipment's level while unlocked, else 0; 3: the prestige
    // level; any other type 0.
    static int CurCount(const TaskData& task);
    static bool IsReady2Complete(const TaskData& task);
    static bool IsCompleted(const TaskData& task);
    // CurCount / NeedCount, 0 for a NeedCount below 1.
    static float Progress(const TaskData& task);

  protected:
    void OnDestroy() override;

  private:
    std::uint64_t generation_ = 0;
    void Fresh();
    bool StateHasTasks(int state) const;
    void SetCurStateID(int state) const;
};

}  // namespace game
