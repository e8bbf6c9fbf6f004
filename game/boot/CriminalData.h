#pragma once
// A catchable criminal of the collection (table "Criminal", keys of CriminalID).
#include <string>
#include <vector>

#include "game/boot/BaseData.h"

namespace game {

struct CriminalData : BaseData {
    std::string Name;  // loc key
    std::string Des;   // loc key
    std::string Icon;  // sprite
    int RewardType = 0;
    int Reward = 0;

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Name", Name);
        v("Des", Des);
        v("Icon", Icon);
        v("RewardType", RewardType);
        v("Reward", Reward);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "CriminalData";
};

}  // namespace game
