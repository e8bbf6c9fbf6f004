#pragma once
// One stage of the combat drill (table "Combat", keys of CombatID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

struct CombatData : BaseData {
    int Strength = 0;  // enemy strength
    int Danger = 0;    // danger shown
    int Reward = 0;
    int multiple = 0;    // reward multiplier
    int StaffLimit = 0;  // staff cards allowed

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Strength", Strength);
        v("Danger", Danger);
        v("Reward", Reward);
        v("multiple", multiple);
        v("StaffLimit", StaffLimit);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "CombatData";
};

}  // namespace game
