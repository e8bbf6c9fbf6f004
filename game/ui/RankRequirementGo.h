#pragma once
// A rank requirement line's go button: where the player goes to meet the requirement. Shaped as
// a player action (game/actions/Action.h): Query refuses a line that is met ("complete") or that
// belongs to a rank not reached yet ("future"); the rank panel shows the button only when Query
// passes and tests it again at the tap.
#include "game/actions/Action.h"
#include "game/core/ConfigEnums.h"
#include "game/progression/RankRequirements.h"

namespace game {

struct RankRequirementGo {
    static actions::Check Query(const RankRequirement& line, bool isSuper);
    // Facility score: a tip and the panel stays. Staff, orders, drill, incident reports: their
    // panel opens and the rank panel closes. Tasks: the rank panel closes. The task and report
    // goes point a weak finger 0.75 s later (the task strip's next row unless a chapter runs;
    // the report panel's claim-all while it is open). Returns whether the rank panel stays.
    static bool Execute(RankRequirmentType type);

    static constexpr double kFingerDelay = 0.75;
    static constexpr const char* kFacilityTip = "解锁或升级任意建筑的设施";
};

}  // namespace game
