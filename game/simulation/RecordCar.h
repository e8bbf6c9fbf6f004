#pragma once
// Where every vehicle is: the saved set under the key "RecordCar". Users change it by read,
// change, write of the whole set; every operation logs its outcome as a warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/FieldVisitor.h"
#include "game/core/ConfigEnums.h"

namespace game {

// One vehicle's place; equal when all fields are equal.
struct S_RecordCar {
    CarType type = CarType::None;
    CarArea area = CarArea::None;
    EquipmentID e_ID = EquipmentID::None;  // its garage stall; None for the escort vehicle

    void Fields(engine::json::FieldVisitor& v) {
        v("type", type);
        v("area", area);
        v("e_ID", e_ID);
    }
    friend bool operator==(const S_RecordCar&, const S_RecordCar&) = default;
};

struct RecordCar {
    std::vector<S_RecordCar> records;

    void Fields(engine::json::FieldVisitor& v) { v("records", records); }
    friend bool operator==(const RecordCar&, const RecordCar&) = default;

    // Appends the record unless an equal one exists (then only the duplicate warning); warns
    // when more than three records are at the repair point (the record stays).
    void AddRecord(CarType type, CarArea area, EquipmentID e_ID);
    // Removes the first equal record, or warns that there is none.
    void RemoveRecord(CarType type, CarArea area, EquipmentID e_ID);
    // Removes every patrol wagon.
    void RemovePoliceCar();

    // The stored text: {"records":[{"type":1,"area":1,"e_ID":140}]}.
    std::string ToText() const;
    // The set the text holds. False (set untouched) when the text is not one JSON object;
    // the caller treats a missing or empty key as an empty set.
    bool FromText(std::string_view text);
};

}  // namespace game
