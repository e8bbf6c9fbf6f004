#pragma once
// One reward of a daily or online reward row (a nested record without an ID).
#include <string>

#include "engine/json/FieldVisitor.h"

namespace game {

struct RewardData {
    std::string IconName;  // sprite
    int RewardType = 0;    // 1 money, counted in minutes of income; 2 diamonds
    int RewardNum = 0;

    void Fields(engine::json::FieldVisitor& v) {
        v("IconName", IconName);
        v("RewardType", RewardType);
        v("RewardNum", RewardNum);
    }
};

}  // namespace game
