/*
 * Walks the player through numbered stages of tasks and pays for finished ones. Progress lives in
 * the save as a stage number and one flag per task; the manager itself holds only pointers into
 * the task table, one list for all rows and one for the current stage. Reads of the stage go
 * through GetStateTaskDatas, which first picks up a reloaded table and then rebuilds the stage
 * list. A claim enters at CompleteTask, which pays, sets the flag and rebuilds, and hands over to
 * CompleteStateTask once the whole stage is done. Rewards and redraws leave as events.
 */
#include "game/progression/TaskManager.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPath.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/core/SingleInstance.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/progression/TaskGo.h"
#include "game/sdk/SDKManager.h"

namespace game {
namespace {

GameDataManager& TaskSave() {
    return *GameEntry::GameData();
}

// Without an event manager the event is dropped, and with it the reward it may carry.
void SendTaskEvent(EventID id, const EventArgs& args = NoArgs()) {
    if (EventManager* bus = GameEntry::Event()) bus->Send(id, args);
}

}  // namespace

// While the scene or the data is missing this returns nullptr and stores nothing, so a later call
// tries again.
TaskManager* TaskManager::Instance() {
    Registry& r = GameEntry::Slots();
    if (!r.Task && GameEntry::Scene() && GameEntry::Data())
        r.Task = CreateManager<TaskManager>(*GameEntry::Scene());
    return r.Task;
}

void TaskManager::OnInstanceInit() {
    // Must be recorded before GetStateTaskDatas runs below: that calls Fresh, which would come
    // back here without end if the numbers still differed.
    generation_ = GameEntry::Data()->TaskTable().Generation();
    _allTaskDatas.clear();
    MaxState = 0;
    for (const TaskData& t : GameEntry::Data()->GetAllTaskData()) {
        _allTaskDatas.push_back(&t);
        MaxState = std::max(MaxState, t.StateID);
    }
    // A stage without tasks (a table gap, a tampered save) would stall the chain.
    int state = CurStateID();
    // With tasks in stages 1, 2 and 4, a stored 3 becomes 4. A stored stage above MaxState is left
    // alone, since it marks a finished chain.
    const int stored = state;
    while (state <= MaxState && !StateHasTasks(state)) ++state;
    if (state != stored) {
        engine::log::Warning("TaskStateID " + std::to_string(stored) + " has no tasks: stage " +
                             std::to_string(state) + " follows");
        SetCurStateID(state);
    }
    GetStateTaskDatas();
}

void TaskManager::OnDestroy() {
    EventAwareBase::OnDestroy();
    // Only its own entry is cleared, so a manager that has been replaced does not wipe out its
    // successor.
    if (GameEntry::Slots().Task == this) GameEntry::Slots().Task = nullptr;
}

int TaskManager::DealTaskCount() {
    return UserData::DealTaskCount.Get(*GameEntry::GameData());
}

void TaskManager::SetDealTaskCount(int count) {
    UserData::DealTaskCount.Set(*GameEntry::GameData(), count);
}

int TaskManager::CurStateID() const {
    return UserData::TaskStateID.Get(TaskSave());
}

void TaskManager::SetCurStateID(int state) const {
    UserData::TaskStateID.Set(TaskSave(), state);
}

bool TaskManager::BoolHaveTask() const {
    // Finishing the last stage stores MaxState + 1: with 12 stages the save then holds 13 and this
    // turns false.
    return MaxState >= CurStateID();
}

bool TaskManager::StateHasTasks(int state) const {
    return std::any_of(_allTaskDatas.begin(), _allTaskDatas.end(),
                       [state](const TaskData* t) { return t->StateID == state; });
}

void TaskManager::Fresh() {
    // Rows replaced (a reloaded table) take the old pointers with them.
    if (GameEntry::Data()->TaskTable().Generation() != generation_) OnInstanceInit();
}

// The result refers to the member list, which the next call clears and refills. Don't call
// anything that rebuilds it while looping over it.
const std::vector<const TaskData*>& TaskManager::GetStateTaskDatas() {
    Fresh();
    _curTaskDatas.clear();
    const int state = CurStateID();
    for (const TaskData* t : _allTaskDatas)
        if (t->StateID == state) _curTaskDatas.push_back(t);
    return _curTaskDatas;
}

const TaskData* TaskManager::GetFirstTaskData() {
    for (const TaskData* t : GetStateTaskDatas())
        if (!IsCompleted(*t)) return t;
    return nullptr;
}

int TaskManager::GetCurStateCompleteTaskNum() {
    int n = 0;
    for (const TaskData* t : GetStateTaskDatas()) n += IsCompleted(*t) ? 1 : 0;
    return n;
}

bool TaskManager::IsReady2CompleteStateTask() const {
    // all_of is true for an empty list, which would let a stage without rows pass as finished.
    if (_curTaskDatas.empty()) return false;
    return std::all_of(_curTaskDatas.begin(), _curTaskDatas.end(),
                       [](const TaskData* t) { return IsCompleted(*t); });
}

// With five tasks of which the first and third are completed, the rows are the second, fourth and
// fifth. With one task open, it is followed by two nullptr.
std::vector<const TaskData*> TaskManager::StripTasks() {
    std::vector<const TaskData*> rows;
    for (const TaskData* t : GetStateTaskDatas()) {
        if (rows.size() == 3) break;
        if (!IsCompleted(*t)) rows.push_back(t);
    }
    rows.resize(3, nullptr);
    return rows;
}

bool TaskManager::IsShownInStrip(const TaskData& task) {
    if (!BoolHaveTask()) return false;
    const std::vector<const TaskData*> rows = StripTasks();
    // Compares addresses, so the task must be the table's own row; a copy with the same ID is not
    // found.
    return std::find(rows.begin(), rows.end(), &task) != rows.end();
}

void TaskManager::CompleteTask(const TaskData& data, const ActionPass& pass) {
    SendTaskEvent(EventID::AddReward, {EventArg(data.RewardType == 1 ? 1 : 2),
                                       EventArg(static_cast<double>(data.Reward))});
    // The flag has to be stored before the stage test below, which would otherwise still count
    // this task as open.
    UserData::TaskID.Set(TaskSave(), data.ID, true);
    SendTaskEvent(EventID::RefreshTaskUI);
    // IsReady2CompleteStateTask reads the list as it stands, so it is rebuilt first.
    GetStateTaskDatas();
    if (!IsReady2CompleteStateTask()) return;
    SendTaskEvent(EventID::AddReward, {EventArg(2), EventArg(3.0)});
    CompleteStateTask(pass);
    SendTaskEvent(EventID::RefreshTaskUI);
    if (UserData::FirstComplete.Get(TaskSave())) {
        if (SDKManager* sdk = GameEntry::SDK()) sdk->ShowFullAds();
    } else {
        UserData::FirstComplete.Set(TaskSave(), true);
    }
}

void TaskManager::CompleteStateTask(const ActionPass&) {
    int state = CurStateID() + 1;
    // Empty stages are passed over; a rating stage passed over still counts as reached.
    bool rating = false;
    // After stage 4 with an empty stage 5, the walk visits 5 and then 6: 5 sets the rating flag
    // although 6 is the stage stored.
    auto reached = [&rating](int s) {
        rating = rating || std::find(std::begin(kRatingStates), std::end(kRatingStates), s) !=
                               std::end(kRatingStates);
    };
    reached(state);
    while (state <= MaxState && !StateHasTasks(state)) reached(++state);
    if (rating && !UserData::HasEvaluate.Get(TaskSave()))
        if (GameEntry::Has(&Registry::Panels))
            GameEntry::Panels()->OpenUI(std::string_view("UIFiveStar"), PanelLevel::Popup);
    // The stage is stored before the list is rebuilt from it, and the event comes last, so that
    // listeners find the new stage.
    SetCurStateID(state);
    GetStateTaskDatas();
    SendTaskEvent(EventID::RefreshTaskUI);
}

void TaskManager::DoTaskAdvanceTreatment() {
    if (PanelHost* ui = GameEntry::Panels())
        if (ui->GetUI("UIBuilding")) ui->CloseUI("UIBuilding");
    GetScene().GetTimers().Cancel(timerFinger);
    timerFinger = {};
}

// The cast yields nullptr both without panels and for a panel host that does not implement TaskGo;
// the "go" then does nothing.
void TaskManager::OnTaskGoAction(const TaskData& data) {
    // The panels know where a task is worked on (UIManager's TaskGo, game/ui/UITaskGo.cpp).
    if (auto* go = dynamic_cast<TaskGo*>(GameEntry::Panels())) go->GoToTask(*this, data);
}

int TaskManager::CurCount(const TaskData& task) {
    DataManager& data = *GameEntry::Data();
    switch (task.Type) {
        case 1: {
            const BuildingData* room = data.BuildingTable().FindQuiet(task.TargetID);
            return room ? room->CurLevel() : 0;
        }
        case 2: {
            const EquipmentData* e = data.EquipmentTable().FindQuiet(task.TargetID);
            return e && e->IsUnlock() ? e->CurLevel() : 0;
        }
        case 3:
            return data.PrestigeLevel();
        default:
            return 0;
    }
}

// Without the type test, an unknown type with NeedCount 0 would be ready at once, as 0 >= 0.
bool TaskManager::IsReady2Complete(const TaskData& task) {
    // A type the chain does not know never progresses, whatever its NeedCount.
    if (task.Type < 1 || task.Type > 3) return false;
    return CurCount(task) >= task.NeedCount;
}

bool TaskManager::IsCompleted(const TaskData& task) {
    return UserData::TaskID.Get(TaskSave(), task.ID);
}

// Capped at 1: a count of 3 out of 4 gives 0.75, and 6 out of 4 gives 1.
float TaskManager::Progress(const TaskData& task) {
    if (task.NeedCount < 1) return 0.0f;
    return std::min(1.0f, static_cast<float>(CurCount(task)) / static_cast<float>(task.NeedCount));
}

}  // namespace game
