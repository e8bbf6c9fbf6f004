/*
 * Keeps the list of vehicle places in memory and converts it to and from JSON. Records are matched
 * on all three fields, so a change of place takes the exact old values for the removal and a
 * second call for the new place. Nothing here reads or writes the save: the caller loads the set,
 * edits it and stores it.
 */
#include "game/simulation/RecordCar.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"

namespace game {

void RecordCar::AddRecord(CarType type, CarArea area, EquipmentID e_ID) {
    const S_RecordCar record{type, area, e_ID};
    if (std::find(records.begin(), records.end(), record) != records.end()) {
        engine::log::Warning(fmt::format(
            "RecordCar：AddRecord <color=red>发生错误</color>，重复添加数据type:{0},CarArea:{1},"
            "EquipmentID:{2}",
            EnumKey(type), EnumKey(area), EnumKey(e_ID)));
        return;
    }
    records.push_back(record);
    // Runs after the push and whatever the new area is. With three records already at the repair
    // point, a fourth gives 4 > 3 and warns.
    auto atRepair = std::count_if(records.begin(), records.end(), [](const S_RecordCar& r) {
        return r.area == CarArea::RepairPoint;
    });
    if (atRepair > 3) {
        engine::log::Warning(
            "RecordCar：AddRecord <color=red>发生错误</color>，超过三辆车要去修车点");
        // Skips just the success line; the record is already in the list.
        return;
    }
    engine::log::Warning(fmt::format(
        "RecordCar成功添加了type:{0},type:{0},CarArea:{1},EquipmentID:{2},记录数量为:{3}",
        EnumKey(type), EnumKey(area), EnumKey(e_ID), records.size()));
}

void RecordCar::RemoveRecord(CarType type, CarArea area, EquipmentID e_ID) {
    const S_RecordCar record{type, area, e_ID};
    auto it = std::find(records.begin(), records.end(), record);
    if (it == records.end()) {
        engine::log::Warning(fmt::format(
            "RecordCar：RemoveRecord <color=red>发生错误</color>，删除不存在的数据type:{0},"
            "CarArea:{1},EquipmentID:{2}",
            EnumKey(type), EnumKey(area), EnumKey(e_ID)));
        return;
    }
    records.erase(it);
    engine::log::Warning(fmt::format(
        "RecordCar成功删除了type:{0},type:{0},CarArea:{1},EquipmentID:{2},记录数量为:{3}",
        EnumKey(type), EnumKey(area), EnumKey(e_ID), records.size()));
}

void RecordCar::RemovePoliceCar() {
    // Type alone decides; area and stall are ignored.
    std::erase_if(records, [](const S_RecordCar& r) { return r.type == CarType::PatrolWagon; });
}

std::string RecordCar::ToText() const {
    return engine::json::ToText(*this);
}

bool RecordCar::FromText(std::string_view text) {
    // Parsed into a temporary, so a failed parse leaves the current records alone.
    RecordCar read;
    if (!engine::json::FromText(text, read)) return false;
    *this = std::move(read);
    return true;
}

}  // namespace game
