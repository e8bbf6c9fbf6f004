#pragma once
// The rank panel's player actions, shared by its buttons and the console: Query says whether
// the action can run now and, if not, why (the reason the player is told); Execute runs it
// only after its Query passes.
#include <optional>
#include <string>

#include "game/boot/ConfigEnums.h"

namespace game {

struct ActionRefusal {
    std::string reason;  // "maxRank", "requirements", "complete", "future"
    std::string tipKey;  // the tip shown, or empty
    std::string panel;   // the panel opened instead, or empty
};

// The promote button: one rank up once every requirement of the current rank is met.
struct PromoteRank {
    // Tested at the tap, never from what the panel drew.
    static std::optional<ActionRefusal> Query();
    // Raises the rank (the new-area panel opens), zeroes "EventCount" and "OrderCount" unless
    // the new rank is the last, sends RefreshTaskUI. Returns the new rank.
    static int Execute();
};

// A requirement line's go button: where to go to meet it.
struct RankRequirementGo {
    // Refused for a line that is met or that belongs to a rank not reached yet.
    static std::optional<ActionRefusal> Query(const struct RankRequirement& line, bool isSuper);
    // Facility score: a tip and the panel stays. Staff, orders, drill, incident reports: their
    // panel opens and the rank panel closes. Tasks: the rank panel closes. The task and report
    // goes point a weak finger 0.75 s later (the task strip's next row unless a chapter runs;
    // the report panel's claim-all while it is open). Returns whether the rank panel stays.
    static bool Execute(RankRequirmentType type);

    static constexpr double kFingerDelay = 0.75;
    static constexpr const char* kFacilityTip = "解锁或升级任意建筑的设施";
};

}  // namespace game
