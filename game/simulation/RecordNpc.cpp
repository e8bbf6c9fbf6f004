/*
 * Edits the in-memory list of figure places, checks its head counts and converts it to and from
 * JSON. Records have no identity beyond their five field values, so equal crew members are
 * interchangeable and a removal has to repeat the values used when adding. The caller loads the
 * set before these calls and stores it afterwards.
 */
#include "game/simulation/RecordNpc.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"

namespace game {
namespace {

// Booleans in these lines read as the game has always written them.
const char* BoolText(bool b) {
    return b ? "True" : "False";
}

}  // namespace

S_RecordNpc RecordNpc::AddRecord(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack,
                                 int stallIndex) {
    const S_RecordNpc record{type, b_ID, e_ID, goBack, stallIndex};
    // Operators and interrogators hold one desk or room each; a crew may repeat.
    bool unique = type == NPCType::Operator || type == NPCType::Interrogator;
    if (unique && std::find(records.begin(), records.end(), record) != records.end()) {
        // The stray brace and semicolon are part of the line.
        engine::log::Warning(fmt::format(
            "RecordNpc：AddRecord <color=red>发生错误</color>，重复添加数据type:{0},BuildingID:{1},"
            "EquipmentID:{2},goBack{3}}},stallIndex;{4}",
            EnumKey(type), EnumKey(b_ID), EnumKey(e_ID), BoolText(goBack), stallIndex));
        // The type None tells the caller of the refusal, since a record that reaches this check is
        // an operator or interrogator.
        return S_RecordNpc{};
    }
    records.push_back(record);
    engine::log::Warning(fmt::format(
        "RecordNpc成功添加了type:{0},BuildingID:{1},EquipmentID:{2},goBack:{3},,stallIndex:{4} "
        "当前记录数量为:{5}",
        EnumKey(type), EnumKey(b_ID), EnumKey(e_ID), BoolText(goBack), stallIndex, records.size()));
    return record;
}

void RecordNpc::RemoveRecord(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack,
                             int stallIndex) {
    const S_RecordNpc record{type, b_ID, e_ID, goBack, stallIndex};
    auto it = std::find(records.begin(), records.end(), record);
    if (it == records.end()) {
        engine::log::Warning(fmt::format(
            "RecordNpc：RemoveRecord <color=red>发生错误</color>，删除不存在的数据type:{0},"
            "BuildingID:{1},EquipmentID:{2},goBack{3},stallIndex{4}",
            EnumKey(type), EnumKey(b_ID), EnumKey(e_ID), BoolText(goBack), stallIndex));
        return;
    }
    // Drops a single record even when equal ones remain, so four crew members stored with the same
    // place need four calls.
    records.erase(it);
    engine::log::Warning(fmt::format(
        "RecordNpc成功删除了type:{0},BuildingID:{1},EquipmentID:{2},goBack:{3},stallIndex:{4} "
        "当前记录数量为:{5}",
        EnumKey(type), EnumKey(b_ID), EnumKey(e_ID), BoolText(goBack), stallIndex, records.size()));
}

// Place and direction are ignored, so figures in rooms and figures on board a vehicle count alike.
int RecordNpc::Count(NPCType type) const {
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [type](const S_RecordNpc& r) { return r.type == type; }));
}

// Two fire garage employees, for example, require exactly 8 firefighter records; both 7 and 9 give
// the warning.
void RecordNpc::CheckRecord(int fireGarageEmployeeCount, int policeGarageEmployeeCount) const {
    // Every garage employee is one crew of four.
    if (Count(NPCType::Fire) != 4 * fireGarageEmployeeCount) {
        engine::log::Warning(
            "RecordNpc:CheckRecord <color=red>发生错误</color>，火警NPC人数对不上");
        // One warning per call: the officers are not compared until the firefighters match.
        return;
    }
    if (Count(NPCType::Police) != 4 * policeGarageEmployeeCount)
        engine::log::Warning(
            "RecordNpc:CheckRecord <color=red>发生错误</color>，警察NPC人数对不上");
}

void RecordNpc::RemovePolice() {
    std::erase_if(records, [](const S_RecordNpc& r) { return r.type == NPCType::Police; });
}

std::string RecordNpc::ToText() const {
    return engine::json::ToText(*this);
}

bool RecordNpc::FromText(std::string_view text) {
    // The list is replaced only once the whole text has been read.
    RecordNpc read;
    if (!engine::json::FromText(text, read)) return false;
    *this = std::move(read);
    return true;
}

}  // namespace game
