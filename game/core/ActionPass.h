#pragma once
// The token every mutating player operation asks for (`DoUnlock`, `DoUpgrade`, `Hire`, `Fire`,
// `AssignStaff`, `DoUpgrade_Prestige`, …). Only the actions of game/actions/ can make one, so a
// panel, the console or a builder cannot call an operation without the action's `Query` having
// passed: a direct call does not compile. Two written exceptions hold one too: the boot repairs
// and the `--skip-tutorial` start, which set up a save rather than act for the player.
// A new action adds itself to the friends below.
namespace game {

namespace actions {
class UnlockEquipment;
class UpgradeEquipment;
class RankUpRoom;
class BuildRoom;
class HireWorker;
class DismissWorker;
class AssignStaff;
class UnassignStaff;
class RankUpHeadquarters;
class PromoteHeadquarters;
class ClaimTask;
class AcceptOrder;
class ClaimOrder;
class RejectOrder;
class FinishOrderWait;
class LevelUpStaff;
class StartResearch;
class FinishResearch;
class ClaimDailyReward;
class ClaimOnlineReward;
class SelectCombatStaff;
class StartCombat;
class ClaimCriminalReward;
class ChestAction;
}  // namespace actions
struct SkipTutorialStart;

class ActionPass {
    ActionPass() = default;

  public:
    ActionPass(const ActionPass&) = delete;
    ActionPass& operator=(const ActionPass&) = delete;

  private:
    friend class actions::UnlockEquipment;
    friend class actions::UpgradeEquipment;
    friend class actions::RankUpRoom;
    friend class actions::BuildRoom;
    friend class actions::HireWorker;
    friend class actions::DismissWorker;
    friend class actions::AssignStaff;
    friend class actions::UnassignStaff;
    friend class actions::RankUpHeadquarters;
    friend class actions::PromoteHeadquarters;
    friend class actions::ClaimTask;
    friend class actions::AcceptOrder;
    friend class actions::ClaimOrder;
    friend class actions::RejectOrder;
    friend class actions::FinishOrderWait;
    friend class actions::LevelUpStaff;
    friend class actions::StartResearch;
    friend class actions::FinishResearch;
    friend class actions::ClaimDailyReward;
    friend class actions::ClaimOnlineReward;
    friend class actions::SelectCombatStaff;
    friend class actions::StartCombat;
    friend class actions::ClaimCriminalReward;
    friend class actions::ChestAction;  // the free, stock and bought chests
    friend struct SkipTutorialStart;
};

}  // namespace game
