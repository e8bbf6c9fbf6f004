#pragma once
// One day of the daily reward (table "DailyReward", keys of DailyRewardID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"
#include "game/economy/RewardData.h"

namespace game {

struct DailyRewardData : BaseData {
    std::string Des;
    std::vector<RewardData> RewardDatas;

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Des", Des);
        v("RewardDatas", RewardDatas);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "DailyRewardData";
};

}  // namespace game
