#pragma once
// A catchable criminal of the collection (table "Criminal", keys of CriminalID), with its state
// in the album: unlocked by the headquarters rank, caught once one of its kind is taken away,
// its diamond reward claimed once.
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

class ActionPass;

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
    // The kind's place in the unlock order: the numeric value of its CriminalID (1 to 20).
    int UnlockLevel() const;
    // The current rank's map row allows it (its Criminal >= UnlockLevel); worked out afresh.
    bool IsUnlock() const;
    // Stored under ID + "IsCatchCriminal"; setting it sends RefreshDataUI. The escort vehicle
    // sets it for the criminal it takes away, whatever the rank.
    bool IsCatchCriminal() const;
    void SetIsCatchCriminal(bool caught) const;
    // Stored under ID + "IsReceiveAward"; set by the claim (actions::ClaimCriminalReward).
    bool IsReceiveAward() const;
    void SetIsReceiveAward(bool claimed, const ActionPass&) const;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "CriminalData";
};

}  // namespace game
