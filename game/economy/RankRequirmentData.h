#pragma once
// The requirements for leaving one prestige level (table "RankRequirment", keys of
// RankRequirmentID; row n - 1 belongs to prestige level n).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

struct RankRequirmentData : BaseData {
    std::vector<int> RankRequirmentTypes;  // each a RankRequirmentType
    std::vector<int> RequirmentCounts;     // target count of the requirement at the same index

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("RankRequirmentTypes", RankRequirmentTypes);
        v("RequirmentCounts", RequirmentCounts);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "RankRequirmentData";
};

}  // namespace game
