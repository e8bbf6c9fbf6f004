/*
 * Answers questions about the current task stage from the Task table and the stored user data.
 * Nothing is cached here, so each call reads the data as it stands, and GameEntry's data managers
 * must exist by then. Readiness compares live progress with NeedCount, while completion is a
 * stored flag, so a task can be ready without being completed.
 */
#include "game/ui/TaskStrip.h"

#include <algorithm>
#include <string>

#include "game/boot/DataManager.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/boot/UserData.h"

namespace game {

int TaskStrip::CurStateID() {
    return UserData::TaskStateID.Get(*GameEntry::GameData());
}

int TaskStrip::MaxState() {
    int max = 0;
    for (const TaskData& t : GameEntry::Data()->GetAllTaskData()) max = std::max(max, t.StateID);
    return max;
}

bool TaskStrip::BoolHaveTask() {
    // If the largest StateID is 5, stage 5 still counts as open and stage 6 means that none is
    // left.
    return MaxState() >= CurStateID();
}

std::vector<const TaskData*> TaskStrip::GetStateTaskDatas() {
    std::vector<const TaskData*> out;
    const int state = CurStateID();
    for (const TaskData& t : GameEntry::Data()->GetAllTaskData())
        if (t.StateID == state) out.push_back(&t);
    return out;
}

int TaskStrip::GetCurStateCompleteTaskNum() {
    int n = 0;
    for (const TaskData* t : GetStateTaskDatas()) n += IsCompleted(*t) ? 1 : 0;
    return n;
}

int TaskStrip::CurCount(const TaskData& task) {
    DataManager& data = *GameEntry::Data();
    switch (task.Type) {
        case 1: {
            // A TargetID without a row in the table counts as 0 progress.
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

bool TaskStrip::IsReady2Complete(const TaskData& task) {
    return CurCount(task) >= task.NeedCount;
}

bool TaskStrip::IsCompleted(const TaskData& task) {
    return UserData::TaskID.Get(*GameEntry::GameData(), task.ID);
}

}  // namespace game
