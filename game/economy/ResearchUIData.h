#pragma once
// One research page per room (table "ResearchUI", keys of ResearchUIID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"
#include "game/economy/ConditionData.h"

namespace game {

struct ResearchUIData : BaseData {
    int StudyID = 0;
    int UnlockID = 0;  // not read
    ConditionData Conditions;
    std::string Name;      // loc key
    std::string Des;       // loc key
    std::string IconName;  // sprite

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("StudyID", StudyID);
        v("UnlockID", UnlockID);
        v("Conditions", Conditions);
        v("Name", Name);
        v("Des", Des);
        v("IconName", IconName);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "ResearchUIData";
};

}  // namespace game
