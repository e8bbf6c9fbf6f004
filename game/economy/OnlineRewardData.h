#pragma once
// One online reward (table "OnlineReward", keys of OnlineRewardID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"
#include "game/economy/RewardData.h"

namespace game {

struct OnlineRewardData : BaseData {
    int TargetMinutes = 0;  // minutes of play needed
    std::vector<RewardData> RewardDatas;

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("TargetMinutes", TargetMinutes);
        v("RewardDatas", RewardDatas);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "OnlineRewardData";
};

}  // namespace game
