#pragma once
// The requirements of a headquarters rank, measured the one way the HUD's badge and the rank
// panel both use, so the two always agree.
//
// A rank's row pairs RankRequirmentTypes[i] with RequirmentCounts[i]. A row whose lists differ
// in length is a table fault: only the pairs both lists hold count (UnevenRow says so; the
// shipped tables are linted against it). A target of 0 or less is met at once.
#include <string>
#include <vector>

#include "game/core/ConfigEnums.h"

namespace game {

struct RankRequirmentData;

struct RankRequirement {
    RankRequirmentType type = RankRequirmentType::None;
    int current = 0;
    int target = 0;
    bool complete = false;
    // Filled share of the line's bar, 0 to 1 (full for a target of 0 or less).
    float Fill() const;
};

struct RankRequirements {
    // What counts towards one requirement now: the facility score, the staff score, orders
    // and incident reports claimed since the last promotion, drill medals, completed tasks.
    static int Measure(RankRequirmentType type);

    // The lines of rank `level` (1-based). For a rank already passed the order and event lines
    // read as reached, as those counts restart at each promotion. Empty for a rank the table
    // lacks.
    static std::vector<RankRequirement> Of(int level, bool passed = false);

    // Every requirement of rank `level` is met. Looks at the stored counts first and walks the
    // equipment and staff only when those are all met (the badge asks four times a second).
    static bool Met(int level);

    // The pairs a row really holds.
    static std::size_t Pairs(const RankRequirmentData& row);
    // For a row whose lists differ in length, the warning to log; empty for a sound row.
    static std::string UnevenRow(int level, const RankRequirmentData& row);
};

}  // namespace game
