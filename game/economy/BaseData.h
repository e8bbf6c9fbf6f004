#pragma once
// Base of every config table row: a row is identified by its string ID, the config key of an
// enumeration value (ConfigEnums.h).
#include <string>
#include <string_view>

#include "engine/json/FieldVisitor.h"

namespace game {

struct BaseData {
    std::string ID;

    virtual ~BaseData();
    // The row's fields in declaration order, ID first; derived rows call this, then add theirs.
    virtual void Fields(engine::json::FieldVisitor& v) { v("ID", ID); }
    // The row class name, e.g. "EquipmentData".
    virtual std::string_view TypeName() const { return kTypeName; }

    static constexpr std::string_view kTypeName = "BaseData";
};

}  // namespace game
