#pragma once
// A room of the station (table "Building", keys of BuildingID).
#include <string>
#include <vector>

#include "game/boot/BaseData.h"

namespace game {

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
    // Every get reads the save and every set writes it.
    int CurLevel() const;
    void SetCurLevel(int level) const;
    bool IsUnlock() const;
    void SetIsUnlock(bool unlocked) const;
    int EmployeeCount() const;
    void SetEmployeeCount(int count) const;

    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "BuildingData";
};

}  // namespace game
