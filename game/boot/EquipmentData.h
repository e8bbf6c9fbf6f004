#pragma once
// One piece of equipment or one slot of a room (table "Equipment", keys of EquipmentID).
#include <string>
#include <vector>

#include "game/boot/BaseData.h"

namespace game {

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
    // Every get reads the save and every set writes it.
    int CurLevel() const;
    void SetCurLevel(int level) const;
    bool IsUnlock() const;
    void SetIsUnlock(bool unlocked) const;
    bool IsEmployed() const;
    void SetIsEmployed(bool employed) const;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "EquipmentData";
};

}  // namespace game
