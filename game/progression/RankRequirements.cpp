/*
 * Compares a headquarters rank's table row with the player's current counts. Of builds the lines
 * to display and Met gives the plain yes or no; both find the row through RowOfRank, limit it with
 * Pairs and read counts through Measure, so a change to one of these helpers reaches both. Nothing
 * is cached or written here: each call measures afresh.
 */
#include "game/progression/RankRequirements.h"

#include <algorithm>

#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/economy/RankRequirmentData.h"

namespace game {
namespace {

// Ranks start at 1 and rows at 0, so rank 1 is rows[0], and with 10 rows rank 11 gives null. The
// pointer refers into the table itself, not to a copy.
const RankRequirmentData* RowOfRank(int level) {
    const DataManager* data = GameEntry::Data();
    if (!data || level < 1) return nullptr;
    const auto& rows = data->GetAllRankRequirmentData();
    return level <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(level - 1)]
                                                  : nullptr;
}

// Counts kept in the save, cheap to read.
bool IsStoredCount(RankRequirmentType type) {
    // Decides only the order in which Met checks; a type left out is still measured, just in the
    // second pass.
    return type == RankRequirmentType::OrderCountReq || type == RankRequirmentType::DrillLevel ||
           type == RankRequirmentType::EventCountReq;
}

bool RestartsAtPromotion(RankRequirmentType type) {
    // Drill medals are a stored count too but are absent here, so a passed rank shows their live
    // number.
    return type == RankRequirmentType::OrderCountReq || type == RankRequirmentType::EventCountReq;
}

}  // namespace

float RankRequirement::Fill() const {
    // Answers before the division, which a target of 0 would break. Otherwise 5 of 20 gives 0.25,
    // and 30 of 20 is held at 1.
    if (target <= 0) return 1.0f;
    return std::clamp(static_cast<float>(current) / static_cast<float>(target), 0.0f, 1.0f);
}

int RankRequirements::Measure(RankRequirmentType type) {
    const DataManager& data = *GameEntry::Data();
    switch (type) {
        case RankRequirmentType::FacilityScore:
            return data.GetEquipmentCount();
        case RankRequirmentType::StaffScore:
            return data.GetEmployeeCount();
        case RankRequirmentType::OrderCountReq:
            return data.OrderCount();
        case RankRequirmentType::DrillLevel:
            return data.MedalCount();
        case RankRequirmentType::TaskCountReq:
            return data.TaskCount();
        case RankRequirmentType::EventCountReq:
            return data.EventCount();
        case RankRequirmentType::None:
            break;
    }
    // None and unknown types count 0, so a positive target on such a type is never met.
    return 0;
}

std::size_t RankRequirements::Pairs(const RankRequirmentData& row) {
    // With 3 types and 2 counts the answer is 2, which keeps an index below it valid in both
    // lists.
    return std::min(row.RankRequirmentTypes.size(), row.RequirmentCounts.size());
}

std::string RankRequirements::UnevenRow(int level, const RankRequirmentData& row) {
    if (row.RankRequirmentTypes.size() == row.RequirmentCounts.size()) return {};
    return "Rank " + std::to_string(level) + " lists " +
           std::to_string(row.RankRequirmentTypes.size()) + " requirement types but " +
           std::to_string(row.RequirmentCounts.size()) + " counts; only the first " +
           std::to_string(Pairs(row)) + " are used";
}

std::vector<RankRequirement> RankRequirements::Of(int level, bool passed) {
    std::vector<RankRequirement> out;
    const RankRequirmentData* row = RowOfRank(level);
    if (!row) return out;
    for (std::size_t i = 0, n = Pairs(*row); i < n; ++i) {
        RankRequirement r;
        r.type = static_cast<RankRequirmentType>(row->RankRequirmentTypes[i]);
        r.target = row->RequirmentCounts[i];
        // After a promotion the live order count may be 3 while the passed rank asked for 20; the
        // line then reads 20 of 20 instead of 3 of 20.
        r.current = passed && RestartsAtPromotion(r.type) ? r.target : Measure(r.type);
        r.complete = r.target <= 0 || r.current >= r.target;
        out.push_back(r);
    }
    return out;
}

bool RankRequirements::Met(int level) {
    const RankRequirmentData* row = RowOfRank(level);
    // A missing row is never met, whereas an existing row without pairs is met, as no requirement
    // can fail.
    if (!row) return false;
    const std::size_t n = Pairs(*row);
    // The first pass takes the stored counts, the second the rest; each pair is tested in exactly
    // one of them.
    for (bool stored : {true, false})
        for (std::size_t i = 0; i < n; ++i) {
            const auto type = static_cast<RankRequirmentType>(row->RankRequirmentTypes[i]);
            const int target = row->RequirmentCounts[i];
            // The order of the tests matters: Measure runs last, so a pair of the other pass or
            // with a target of 0 or less costs no count.
            if (IsStoredCount(type) == stored && target > 0 && Measure(type) < target) return false;
        }
    return true;
}

}  // namespace game
