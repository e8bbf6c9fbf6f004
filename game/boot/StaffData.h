#pragma once
// A staff card (table "Staff", keys of StaffID).
#include <string>
#include <vector>

#include "game/boot/BaseData.h"

namespace game {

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
    // The stored card state ("StaffLevel" + ID: 0 until the card is owned).
    int CurLevel() const;
    void SetCurLevel(int level) const;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "StaffData";
};

}  // namespace game
