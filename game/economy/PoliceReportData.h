#pragma once
// An incident report text template (table "PoliceReport", keys of PoliceReportID).
#include <string>
#include <vector>

#include "game/economy/BaseData.h"

namespace game {

struct PoliceReportData : BaseData {
    std::string CasesType;  // loc key
    std::string Origin;     // loc key
    std::string Result;     // loc key
    int PoliceType = 0;     // the service the template belongs to

    void Fields(engine::json::FieldVisitor& v) override {
        BaseData::Fields(v);
        v("CasesType", CasesType);
        v("Origin", Origin);
        v("Result", Result);
        v("PoliceType", PoliceType);
    }
    std::string_view TypeName() const override { return kTypeName; }
    static constexpr std::string_view kTypeName = "PoliceReportData";
};

}  // namespace game
