#pragma once
// One prestige level of the map (table "Map", keys of MapID; row n - 1 belongs to prestige level
// n, and the row count is the maximum prestige level).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

struct MapData : BaseData {
    std::string Name;      // picture asset shown when the level is reached
    std::string AreaName;  // not read
    int Prestige = 0;      // not read
    int Criminal = 0;      // highest criminal unlock level available

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Name", Name);
        v("AreaName", AreaName);
        v("Prestige", Prestige);
        v("Criminal", Criminal);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "MapData";
};

}  // namespace game
