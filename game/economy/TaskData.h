#pragma once
// A task of the task chain (table "Task", keys of TaskID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

struct TaskData : BaseData {
    std::string Des;       // loc key
    int Type = 0;          // 1 a room rank, 2 an equipment level, 3 the prestige level
    std::string TargetID;  // the room or equipment key
    int NeedCount = 0;     // target value
    int RewardType = 0;
    int Reward = 0;
    std::string BuildingID;  // room key the task points at
    int StateID = 0;         // the task stage it belongs to

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Des", Des);
        v("Type", Type);
        v("TargetID", TargetID);
        v("NeedCount", NeedCount);
        v("RewardType", RewardType);
        v("Reward", Reward);
        v("BuildingID", BuildingID);
        v("StateID", StateID);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "TaskData";
};

}  // namespace game
