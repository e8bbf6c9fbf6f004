#pragma once
// A staff card (table "Staff", keys of StaffID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

class ActionPass;

struct StaffData : BaseData {
    std::string Name;        // loc key
    std::string IconName;    // sprite
    std::string PrefabName;  // walker template
    int StaffType = 0;    // 1 lowers equipment prices, 2 shortens interaction time, 3 raises income
    std::string JobIcon;  // sprite
    std::string JobDes;   // loc key
    std::vector<float> DefaValue;  // percentage per card level
    int Rarity = 0;
    std::vector<int> Patches;              // fragments needed per level
    std::vector<int> Prices;               // price per level
    std::vector<std::string> BuildingIds;  // room keys the card may be assigned to
    // Combat values per level.
    std::vector<float> Strength;
    std::vector<float> Damage;
    std::vector<float> AttackRate;
    std::vector<float> CritDamage;
    std::vector<float> CritChance;

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Name", Name);
        v("IconName", IconName);
        v("PrefabName", PrefabName);
        v("StaffType", StaffType);
        v("JobIcon", JobIcon);
        v("JobDes", JobDes);
        v("DefaValue", DefaValue);
        v("Rarity", Rarity);
        v("Patches", Patches);
        v("Prices", Prices);
        v("BuildingIds", BuildingIds);
        v("Strength", Strength);
        v("Damage", Damage);
        v("AttackRate", AttackRate);
        v("CritDamage", CritDamage);
        v("CritChance", CritChance);
    }
    // The stored card state, keys prefix + ID; every get reads the save, every set writes it.
    // "StaffLevel": 0 until the card is owned.
    int CurLevel() const;
    void SetCurLevel(int level) const;
    // "StaffPatch": fragments held towards the next step.
    int CurPatch() const;
    void SetCurPatch(int count) const;
    // "Cumulative": fragments ever received.
    int CumulativePatch() const;
    void SetCumulativePatch(int count) const;
    // "WorkBuildingId": the room key the card works in; empty when unassigned. A card not owned
    // works nowhere, whatever the save says (the manager warns about it at boot).
    std::string WorkBuildingId() const;
    // The stored key as it is.
    std::string StoredWorkBuildingId() const;
    void SetWorkBuildingId(std::string_view roomKey) const;

    // Derived values. TotalPatch sums Patches; the card is full once it has received them all.
    int TotalPatch() const;
    bool IsFullPatch() const;
    // The length of Patches is the maximum level.
    bool IsMaxLevel() const;
    // Fragments for the next step (Patches[CurLevel]); 0 at the maximum level.
    int CurNeedPatch() const;
    // The level-indexed values (entry CurLevel - 1) exist for owned cards only: a card not
    // owned answers 0, a stored level past a list is clamped with a warning.
    // Diamonds for the next level-up.
    int CurPrice() const;
    // The card's bonus in percent (prices, interaction time or income by StaffType).
    float CurBuffValue() const;
    float CurStrength() const;
    float CurDamage() const;
    float CurAttackRate() const;
    float CurCritDamage() const;
    float CurCritChance() const;

    // Adds fragments; a card not owned becomes level 1 once it holds Patches[0] (spending
    // them). Never raises an owned card. Sends RefreshStaffUI.
    void AddPatch(int count) const;
    // For the action only (actions::LevelUpStaff): spends CurPrice diamonds and CurNeedPatch
    // fragments for one level; the action has checked both. Sends RefreshStaffUI.
    void DoLevelUp(const ActionPass&) const;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "StaffData";
};

}  // namespace game
