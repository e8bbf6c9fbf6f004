#pragma once
// Where every figure is: the saved set under the key "RecordNpc". Users change it by read,
// change, write of the whole set; every operation logs its outcome as a warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldVisitor.h"
#include "game/core/ConfigEnums.h"

namespace game {

// One figure's place; equal when all five fields are equal.
struct S_RecordNpc {
    NPCType type = NPCType::None;
    BuildingID b_ID = BuildingID::None;    // its room (the garage for a crew member on board)
    EquipmentID e_ID = EquipmentID::None;  // desk or interrogation room of staff figures
    bool goBack = false;                   // on the way back from a mission
    int stallIndex = 0;                    // 1..8 while on board that stall's vehicle

    void Fields(engine::json::FieldVisitor& v) {
        v("type", type);
        v("b_ID", b_ID);
        v("e_ID", e_ID);
        v("goBack", goBack);
        v("stallIndex", stallIndex);
    }
    friend bool operator==(const S_RecordNpc&, const S_RecordNpc&) = default;
};

struct RecordNpc {
    // Equal records may repeat for officers and firefighters (a crew in one place).
    std::vector<S_RecordNpc> records;

    void Fields(engine::json::FieldVisitor& v) { v("records", records); }
    friend bool operator==(const RecordNpc&, const RecordNpc&) = default;

    // Appends and returns the record. An operator or interrogator whose equal record exists is
    // not added: duplicate warning and an all-zero record.
    S_RecordNpc AddRecord(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack,
                          int stallIndex);
    // Removes the first equal record, or warns that there is none.
    void RemoveRecord(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack, int stallIndex);
    // Warns when the firefighters are not 4 × the fire garage's employees, else when the
    // officers are not 4 × the police garage's employees. Changes nothing.
    void CheckRecord(int fireGarageEmployeeCount, int policeGarageEmployeeCount) const;
    // Removes every officer.
    void RemovePolice();
    // Records of that kind.
    int Count(NPCType type) const;

    // The stored text: {"records":[{"type":1,"b_ID":9,"e_ID":0,"goBack":false,"stallIndex":0}]}.
    std::string ToText() const;
    // As RecordCar::FromText.
    bool FromText(std::string_view text);
};

}  // namespace game
