#pragma once
// One research step (table "ResearchItem", keys of ResearchItemID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"
#include "game/economy/ConditionData.h"

namespace game {

struct ResearchItemData : BaseData {
    int StudyID = 0;       // research group
    std::string Name;      // loc key
    std::string Des;       // loc key
    std::string IconName;  // sprite
    int Price = 0;
    int Duration = 0;  // seconds
    std::vector<ConditionData> Condition;
    int StudyType = 0;
    ConditionData BuildingID;  // its ID is the key of the room the step belongs to
    float Value = 0;           // effect value
    int Index = 0;             // position inside its group

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("StudyID", StudyID);
        v("Name", Name);
        v("Des", Des);
        v("IconName", IconName);
        v("Price", Price);
        v("Duration", Duration);
        v("Condition", Condition);
        v("StudyType", StudyType);
        v("BuildingID", BuildingID);
        v("Value", Value);
        v("Index", Index);
    }
    // The stored research state, keys prefix + ID; every get reads the save.
    // "ResearchLv": completed research steps, 0 until researched.
    int Level() const;
    void SetLevel(int level) const;
    bool IsUnlocked() const;
    // "InBuilding": under research.
    bool InBuilding() const;
    void SetInBuilding(bool value) const;
    // "BuildDate": when the research started (local seconds, stored as an OLE date of the
    // local clock); now when never stored.
    double BuildDate() const;
    void SetBuildDate(double localSeconds) const;
    bool HasBuildDate() const;
    // Duration minus the whole seconds since BuildDate; negative once done. Never more than
    // Duration: a clock set back before the start does not make the research longer.
    int RemainingTime() const;
    int CurDuration() const { return Duration; }
    double CurPrice() const { return Price; }
    // The prerequisite: the first Condition; nullptr when the row has none.
    const ConditionData* CurCondition() const {
        return Condition.empty() ? nullptr : &Condition.front();
    }
    // Whether the prerequisite holds (true without one).
    bool IsConditionMet() const;
    // The effect in percent: Value once researched, else 0.
    float GetValue() const;
    // One more level, no longer under research; sends RefreshResearchItemUI [ID].
    void DoLevelUp() const;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "ResearchItemData";
};

}  // namespace game
