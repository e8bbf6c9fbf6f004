#pragma once
// The effects of one prestige level (table "HeadquartersRank", keys of HeadquartersRankID; row
// n - 1 belongs to prestige level n).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

struct HeadquartersRankData : BaseData {
    int AddOffline = 0;  // seconds added to the offline-earnings cap
    float Increase = 0;  // fraction added to the income multiplier
    int Call = 0;        // calls per minute

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("AddOffline", AddOffline);
        v("Increase", Increase);
        v("Call", Call);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "HeadquartersRankData";
};

}  // namespace game
