#pragma once
// A room of the station (table "Building", keys of BuildingID).
#include <string>
#include <vector>

#include "engine/time/Timers.h"
#include "game/core/ConfigEnums.h"
#include "game/economy/BaseData.h"

namespace game {

class ActionPass;

struct BuildingData : BaseData {
    std::string Name;    // loc key
    std::string Des;     // loc key
    std::string Icon;    // sprite
    bool Built = false;  // unlocked from the start
    float UnlockPrice = 0;
    int CostType = 0;
    float DefaultTime = 0;                // seconds of one interaction, before reductions
    std::vector<std::string> Equipments;  // equipment keys, in listing and hiring order
    std::string EmployeeName;             // loc key of the worker's title
    std::string EmployeeIcon;             // sprite
    float RecruitPrice = 0;               // money per hire
    bool NeedEmployee = false;
    float Salary = 0;  // per worker per income minute

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("Name", Name);
        v("Des", Des);
        v("Icon", Icon);
        v("Built", Built);
        v("UnlockPrice", UnlockPrice);
        v("CostType", CostType);
        v("DefaultTime", DefaultTime);
        v("Equipments", Equipments);
        v("EmployeeName", EmployeeName);
        v("EmployeeIcon", EmployeeIcon);
        v("RecruitPrice", RecruitPrice);
        v("NeedEmployee", NeedEmployee);
        v("Salary", Salary);
    }
    // The stored state (save keys ID + "CurLevel", ID + "IsUnlock", "EmployeeCount" + ID).
    // Every get reads the save and every set writes it. CurLevel is the room rank, 1 to 3.
    int CurLevel() const;
    void SetCurLevel(int level) const;
    bool IsUnlock() const;
    void SetIsUnlock(bool unlocked) const;
    int EmployeeCount() const;
    void SetEmployeeCount(int count) const;

    // The enumeration value of the row's key; None (with an error line) for a key naming none.
    game::BuildingID GetBuildingID() const;
    // The fire and police garages, whose workers are crews counted per spot.
    bool IsGarage() const;

    // The room's equipment rows are every Equipment row whose BuidingID is this ID, in table
    // order; its list is the keys of Equipments, in their order.

    // Progress towards the next rank: the levels of the unlocked rows of rank <= CurLevel
    // priced in money, over the MaxLevel of all of them (32-bit). 0 when no row counts.
    float GetRate() const;
    // Every counted equipment is at its maximum (GetRate exactly 1): the next rank is allowed.
    bool CanUnlock() const;
    // The rank research ("Rank2" at rank 1, "Rank3" above) is done.
    bool CanUpgrade() const;
    bool IsMaxLevel() const;

    // Workers: the capacity is the Number of the unlocked equipment of the list.
    int GetMaxEmployeeCount() const;
    bool IsFullEmployee() const;
    // Below capacity and the money covers RecruitPrice.
    bool CanHire() const;
    // More than one worker: the last one stays.
    bool CanFire() const;

    // Vehicles of a garage: unlocked rows whose Messages hold 4.
    int GetSelfCount() const;
    // Garages: unlocked list entries whose key has a "_", at least 1; other rooms 1.
    int GetUnlockCarCount() const;
    // Vehicle income per minute: the unlocked rows' GetCarMoney, doubled during the income
    // boost, times 2 × (1 + the rank's IncreaseRevenue).
    float GetCarMoney() const;

    // The operations, for the actions only (actions::HireWorker, DismissWorker, RankUpRoom,
    // BuildRoom).
    // Hires one worker, charging RecruitPrice, and sends RefreshEmployee [the workplace or the
    // garage spot, true]. Refused: the tip "当前不能招聘". A garage hire starts the 2.5 s
    // cooldown (game time) during which nobody can be dismissed there.
    void Hire(const ActionPass&);
    // Dismisses one worker (no refund) and sends RefreshEmployee [the workplace or spot, false].
    // Refused with the tips "剩余最后一位员工，不能解雇" and, in a garage during the hire
    // cooldown, "还在招聘中，不能立马解雇".
    void Fire(const ActionPass&);
    // The next rank; the action has tested CanUnlock, CanUpgrade and !IsMaxLevel. Sends
    // RefreshDataUI, then RefreshTaskUI.
    void DoUpgrade(const ActionPass&);
    // Builds the room; the action has charged UnlockPrice in money. Sends RefreshResearchItemUI
    // (no arguments), then RefreshTaskUI.
    void DoUnlock(const ActionPass&);

    // Run-time state of a garage hire (not saved): the cooldown timer and its flag.
    mutable engine::TimerHandle hireTimer;
    mutable bool isHireCD = false;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "BuildingData";
};

}  // namespace game
