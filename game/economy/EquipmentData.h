#pragma once
// One piece of equipment or one slot of a room (table "Equipment", keys of EquipmentID).
#include <string>
#include <vector>

#include "game/core/ConfigEnums.h"
#include "game/economy/BaseData.h"

namespace game {

class ActionPass;

struct EquipmentData : BaseData {
    std::string Name;  // loc key
    std::string Des;   // loc key
    std::string Icon;  // sprite
    float UnlockPrice = 0;
    std::vector<float> UpgradePrice;  // one per upgrade; its length is the maximum level
    int CostType = 0;                 // 1 money, 2 diamonds
    int DefaultIncome = 0;            // per minute at level 1
    std::vector<float> AddInCome;     // entry i is added on reaching level i + 2
    std::vector<float> ReduceTime;    // entry i belongs to level i + 1
    int Number = 0;                   // workers added to the room's capacity once unlocked
    std::string BuidingID;            // key of the room (spelled so in the tables)
    std::vector<int> Messages;        // building panel lines; 4 marks a vehicle
    bool DefaultUnlock = false;
    int UnlockRank = 0;            // room rank (1 to 3) from which it is available
    int Sequence = 0;              // listing and selection order
    std::vector<float> CarIncome;  // vehicle income per level; empty for other equipment
    int Interactive = 0;           // kind of use by agents; 2 marks a bed

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Name", Name);
        v("Des", Des);
        v("Icon", Icon);
        v("UnlockPrice", UnlockPrice);
        v("UpgradePrice", UpgradePrice);
        v("CostType", CostType);
        v("DefaultIncome", DefaultIncome);
        v("AddInCome", AddInCome);
        v("ReduceTime", ReduceTime);
        v("Number", Number);
        v("BuidingID", BuidingID);
        v("Messages", Messages);
        v("DefaultUnlock", DefaultUnlock);
        v("UnlockRank", UnlockRank);
        v("Sequence", Sequence);
        v("CarIncome", CarIncome);
        v("Interactive", Interactive);
    }
    // The stored progression state (save keys ID + "CurLevel", "IsUnlock", "IsEmployed").
    // Every get reads the save and every set writes it. A locked equipment stays at level 1.
    int CurLevel() const;
    void SetCurLevel(int level) const;
    bool IsUnlock() const;
    void SetIsUnlock(bool unlocked) const;
    // A worker of the room is tied to it (ordinary rooms only; garages store a count).
    bool IsEmployed() const;
    void SetIsEmployed(bool employed) const;

    // The enumeration value of the row's key; None (with an error line) for a key naming none.
    game::EquipmentID GetEquipmentID() const;
    // Worked out on first use: the key of a row never changes.
    mutable game::EquipmentID resolvedId_ = game::EquipmentID::None;

    // Levels: MaxLevel is the number of UpgradePrice entries.
    int MaxLevel() const;
    bool IsMaxLevel() const;
    // The rank of the room named by BuidingID is at least UnlockRank (false for an unknown room).
    // The unlock action tests it; DoUnlock does not.
    bool IsUnlockRank() const;
    bool IsBed() const;

    // Prices, in money (CostType 1) or diamonds (any other value). A type-1 staff card in the
    // room takes its percentage off money prices, truncated to a whole number. The unlock price
    // shown, tested and charged is the same discounted GetUnlockPrice; GetUpgradePrice of a
    // locked equipment is that price too.
    float GetUpgradePrice() const;
    float GetUnlockPrice() const;
    // The balance of the equipment's currency covers GetUnlockPrice / GetUpgradePrice.
    bool CanUnlock() const;
    bool CanUpgrade() const;

    // Per-minute income before the room and station multipliers: DefaultIncome plus the
    // AddInCome steps reached; 0 while locked or without AddInCome.
    float GetIncome() const;
    // What the next step adds: 0 at MaxLevel, DefaultIncome while locked.
    float GetNextIncome() const;
    // Vehicle income per minute: the CarIncome entries of the levels reached; 0 while locked.
    float GetCarMoney() const;
    // The vehicle income the next step adds; 0 at MaxLevel.
    float GetCarNestMoney() const;
    // Seconds taken off the room's interaction time: the ReduceTime entries of the levels
    // reached; 0 while locked.
    float GetReduceTime() const;
    // The reduction the next step adds; 0 at MaxLevel.
    float GetNextReduceTime() const;
    // Levels read from the save that fall outside a list are clamped with a warning; a list
    // that is empty adds nothing.

    // The operations, for the actions only (actions::UnlockEquipment, UpgradeEquipment).
    // Charges GetUnlockPrice, stores the unlock and sends UnlockBuild [EquipmentID], then
    // RefreshTaskUI. Unaffordable: the error "不能解锁：" + ID and nothing changes.
    void DoUnlock(const ActionPass&);
    // Charges GetUpgradePrice, raises the level by one and sends UpgradeBuild [EquipmentID],
    // then RefreshTaskUI. Unaffordable: "不能升级：" + ID; at MaxLevel: "已经是满级：" + ID.
    void DoUpgrade(const ActionPass&);

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "EquipmentData";
};

}  // namespace game
