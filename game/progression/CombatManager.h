#pragma once
// The combat drill (registry member Combat): each day up to ten levels of the current tier,
// fought in order by a line-up of owned staff cards against three criminals, as a 30 s
// shoot-out of one damage tick a second. Winning a level pays its reward; winning the tenth of
// the day earns a medal, and every medal moves the drill one tier harder (eleven tiers).
//
// Stored: "MedalCount", "CombatLevel" (levels won today, 0 to 10) and "CombatDataNow" (the day
// that counter belongs to, an OLE date of the local clock). From 23:59:59 of that day the day
// check runs every frame, so the counter drops to 0 as soon as the date has changed, also while
// the game runs. A fight in progress is never saved.
//
// The player's operations — a card in or out of the line-up, the start of a fight — are player
// actions (game/actions/CombatActions.h) and take their pass.
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Routines.h"
#include "game/framework/EventAwareBase.h"

namespace game {

class ActionPass;
struct CombatData;
struct StaffData;

// The fight as the player sees it — the figures on the firing range, its smoke, the cameras —
// acted by the scene's side (game/simulation/CombatStage.h), which the host hands the drill at
// start-up. Without one a fight runs unseen.
class CombatView {
  public:
    virtual ~CombatView() = default;
    // Figures of an earlier fight still stand.
    virtual bool HasFigures() const = 0;
    // A fight of `fighters` cards begins: leftovers put away, the interface camera off, the
    // smoke on, a fighter per card and the three enemies on their points.
    virtual void Begin(std::size_t fighters) = 0;
    // The result: the smoke stops and the losing side falls.
    virtual void Result(bool won) = 0;
    // The fight is over: the figures put away, the combat camera off, the interface camera on.
    virtual void End() = 0;
};

class CombatManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "CombatManager";
    static constexpr int kCombatTime = 30;  // seconds a fight lasts
    static constexpr int kLevelsPerTier = 10;
    static constexpr int kLastTier = 11;
    // The day check, as at every creation.
    void OnInstanceInit();

    // --- The stored state -------------------------------------------------------------------
    int MedalCount() const;
    int CurLevel() const;
    // The day the level counter belongs to, in local seconds.
    double Today() const;
    // Seconds left until 23:59:59 of Today (refreshed every frame).
    double LimitTimes = 0;

    // --- Derived ----------------------------------------------------------------------------
    // min(10, MedalCount), min(9, CurLevel).
    int LimitMedalCount() const;
    int LimitLevel() const;
    // "level{tier}_{level}" of the level to fight now, e.g. "level1_1".
    std::string GetLevelID() const;
    // The row of GetLevelID; nullptr when the table lacks it.
    const CombatData* CurData() const;
    // The ten rows of the current tier in table order (fewer when the table lacks some).
    std::vector<const CombatData*> TierRows() const;
    int EnemyStrength() const;
    int EnemyLive() const { return EnemyStrength() * 20; }
    // The enemies' health left while a fight runs, else EnemyLive.
    int EnemyCurLive() const { return IsCombating() ? enemyCurLive : EnemyLive(); }
    // The line-up's strength: the sum of CurStrength, truncated.
    int SelfStrength() const;
    // Cards that may fight the current level.
    int StaffLimit() const;
    // All ten levels of the day are won.
    bool IsCompeteCombat() const { return CurLevel() > 9; }

    // --- The line-up ------------------------------------------------------------------------
    std::vector<const StaffData*> curStaffDatas;
    bool IsChosen(const StaffData& card) const;
    // Each sends RefreshCombat(true).
    void JoinStaff(const StaffData& card, const ActionPass&);
    void ExitStaff(const StaffData& card, const ActionPass&);
    // Empties the line-up.
    void ExitChoose();

    // --- The fight --------------------------------------------------------------------------
    int combatTime = kCombatTime;
    int remainCombatTime = kCombatTime;
    // The player asked for a retry after a defeat.
    bool retry = false;
    int enemyCurLive = 0;
    bool IsWin = false;
    bool IsCombating() const { return combating_; }
    // The start was tapped and the transition into the fight runs (IsCombating follows).
    bool IsStarting() const { return starting_; }
    // The start tap of the picker (the action's): the transition may begin.
    void BeginStart(const ActionPass&);
    // Begins the fight of the line-up against the level of GetLevelID. Does nothing while a
    // fight runs or the day's ten levels are won, nor without a card (a warning each). The view
    // begins (figures of an earlier fight still standing log "CombatManager StartFire
    // 开战之前没有清除掉战斗人员" first).
    void StartFire();
    // Ends the fight: the view ends, line-up emptied, no fight, RefreshCombat(false).
    void EndFire();
    // What acts the fight on screen (owned; null: none).
    void SetView(std::unique_ptr<CombatView> view) { view_ = std::move(view); }
    CombatView* View() const { return view_.get(); }
    // One second of fighting: the enemies lose GetHurtValue; at 0 the fight is won.
    void UpdateCombat();
    // The line-up's damage of one second: for each card a draw r of 0 to 99, its crit damage
    // when CurCritChance > r, else its damage, over its attack rate, in single precision as the
    // table's values are; the sum truncated. A card whose rate is 0 or less deals nothing.
    int GetHurtValue() const;

    // --- Rewards ----------------------------------------------------------------------------
    // The level won last, held from the victory until its reward is granted; empty otherwise.
    const std::string& WonLevelId() const { return wonLevelId_; }
    // Grants the held level's reward once (the victory panel's opening); false when none is
    // held.
    bool GrantVictoryReward();
    // What a row pays: kinds 1, 2, 3 the medium, mega and huge chests, 4 money (the income
    // of a minute × multiple), 5 diamonds; any other kind nothing. Answers the amount.
    static double GrantReward(const CombatData& row);
    // The amount a row's reward shows: money for kind 4, `multiple` otherwise.
    static double RewardAmount(const CombatData& row);
    // The icon of a reward kind, the chest it grants: "Bt_ty_box1" (medium), "Bt_ty_box3" (the
    // epic chest, for kind 2's mega chests), "Bt_ty_box2" (the rare chest, for kind 3's huge
    // ones), "Img_ty_cash5", "Img_ty_zuan6".
    static const char* RewardIcon(int kind);

    // The day change: stores now when no day is stored; when the stored day's date is not
    // today's, stores now and sets the counter to 0.
    void CheckIsNewDay();

  protected:
    void Update(float dt) override;

  private:
    engine::Routine FightRoutine();
    engine::Routine ResultRoutine();
    void RefreshLimitTimes();
    void SetCurLevel(int level) const;
    void SetMedalCount(int count) const;
    void SendRefresh(bool on) const;

    bool combating_ = false;
    bool starting_ = false;
    std::string wonLevelId_;
    engine::RoutineHandle fight_;
    std::unique_ptr<CombatView> view_;
};

}  // namespace game
