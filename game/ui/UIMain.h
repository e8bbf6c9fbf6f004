#pragma once
// The main screen, open on the Common level from the end of loading for the whole game: money,
// diamonds, income per minute and prestige, the task strip, the row of buttons that open every
// other panel, the half-minute income payout with its two tips, the credit of rewards with the
// fly-in, the bonus countdowns and the timed bonus buttons.
//
// A reward (AddReward) is credited to the wallet the moment it arrives, so a game that stops
// while the pieces fly loses nothing; the shown figure keeps the old amount until the first
// piece lands.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/time/Routine.h"
#include "engine/time/Routines.h"
#include "engine/time/Timers.h"
#include "game/core/ConfigEnums.h"
#include "game/ui/UIBase.h"

namespace game {

class UITaskItem;

// The HUD's timed bonus kinds.
enum class AdType {
    Govt = 0,
    PoliceReward = 1,
    Diamond = 2,
    Income = 3,
    SpeedUp = 4,
};

class UIMainData : public engine::ui::PanelData {};

class UIMain : public UIPanel<UIMainData> {
  public:
    static constexpr const char* Name = "UIMain";

    // Seconds: the cap and the step of the income boost, and how long a bonus button stays in
    // view.
    int maxIncomeTime = 2400;
    int addIncomeTime = 600;
    int adShowTime = 30;
    // The routine running for a kind: its show window or countdown, and its cool-down.
    std::map<AdType, engine::RoutineHandle> adShowMap;
    std::map<AdType, engine::RoutineHandle> adCDMap;
    int clickTimer = 0;
    engine::TimerHandle copperManShowTimer;
    engine::TimerHandle copperManHideTimer;
    engine::TimerHandle tipTimer;
    // The three rows of the task strip, made by the first RefreshTaskUI.
    std::vector<UITaskItem*> taskItmes;
    bool doScaleMoney = true;
    bool doScaleDiamond = true;

    // Stored countdowns and flags ("GetIncomeAds", "GetIncomeRemainTime", "SpeedUpRemainTime",
    // "CopperManGuide", "IsFirstCopperMan"), read and written on every access.
    static int IncomeAdsCount();
    static void SetIncomeAdsCount(int count);
    static int IncomeRemainTime();
    static void SetIncomeRemainTime(int seconds);
    static bool IsIncome() { return IncomeRemainTime() > 0; }
    static int SpeedUpRemainTime();
    static void SetSpeedUpRemainTime(int seconds);
    static bool PassGuide();
    static bool IsFirstCopperMan();
    static void SetIsFirstCopperMan(bool first);

    // Wallet, income and prestige texts.
    void RefreshUI();
    // The task strip: its counter, its bar and the first three open tasks of the stage.
    void RefreshTaskUI();
    // The row to look at next: none when the stage has no tasks, else the first row showing a
    // task that is not ready, else the first row.
    UITaskItem* GetUnClickComplete();
    // The combat strip instead of the HUD while a drill runs.
    void RefreshCombatUI(bool isOpen);
    // Every requirement of the current rank is met (RankRequirements::Met); false (and the
    // badge hidden) at the last.
    bool CanUpgradePrestige();
    // The buttons by the tutorial flags, after start-up or a chapter.
    void CheckShowUI(bool showCopperMan);
    // Hides the buttons while chapter `running` (the guide manager's curGuidID) runs.
    void CloseShowUI(GuideID running);

    // Starts the bonus cycles (once, at init): the first cool-downs, or the speed-up left.
    void ShowAD();
    // The bonus panels' answer: the income boost, the speed-up bonus (watchAd), or a claim or
    // decline that restarts the kind's cool-down.
    void ClickAds(AdType type, bool watchAd = false);
    static int GetCDTime(AdType type);
    // What a bonus kind is doing, for tools: "cooling" (out of view), "showing" (in view, its
    // 30 s countdown) or "running" (the speed-up under way); empty for Income, which has no
    // cycle. `left` is the seconds left of that state; `text` the countdown text shown.
    struct BonusView {
        std::string state;
        bool inView = false;
        double left = 0;
        std::string text;
    };
    BonusView ViewOf(AdType type);
    // Seconds left of the bonus character's current cool-down or window; 0 when idle.
    double CopperManLeft();
    void ClickSpeedUp();
    // Opens a bonus offer on the Popup level (TapBonusButton's operation).
    void OpenOffer(const char* panel) { OpenPopup(panel); }
    void OnOrderClick();
    void OnStaffClick();
    void OnShop();

    // The bonus character: hidden for its 90 s cool-down (game time), then shown for 20 s
    // (hidden while a drill runs, its timer running on), wandering every 4 s once its chapter
    // is done. Each tap pays a minute of earnings 1 s later, four taps at most; the first tap
    // of every appearance but the very first needs a rewarded advert.
    static constexpr double kCopperManCoolDown = 90.0;
    static constexpr double kCopperManShown = 20.0;
    void EnterCopperManCD();
    void ShowCopperMan();
    // The character's tap (its button); the tutorial calls it too.
    void CopperManClick();
    void ClearCopperManTimer();
    // The pay label of tap i: "+" and the amount, rising and fading over 1 s of real time.
    void ShowCopperManPay(int i, double amount);
    // "idle" before its chapter, "cooling" while hidden, "visible" while it can be tapped.
    std::string CopperManState() const;
    // What the next tap would pay: a minute of earnings now.
    static double CopperManAmount();
    // The character's skeleton (nullptr without one).
    class SkeletonGraphic* CopperSkeleton() const;

    // The 30-second payout of half a minute of net income, with its tips and sound.
    void ShowReallyIncome();

    // What the wallet texts show: the balance less the rewards still flying in.
    double ShownMoney() const;
    double ShownDiamond() const;
    // The bonus button of a kind (nullptr for Income, which has no cycle).
    static const char* ButtonOf(AdType type);
    static const char* CountdownOf(AdType type);

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void WireButtons();
    void StartTimers();
    void OpenPopup(const char* panel);
    engine::Routine WaitForIncome();
    void Countdown();
    void RefreshBadges();
    void WanderCopperMan();
    void CopperManTap();

    void CheckADMap(AdType type);
    void OpenAD(AdType type);
    void SlideButton(AdType type, bool inView);
    engine::Routine ADEnterCD(AdType type);
    engine::Routine ADTiming(AdType type);
    engine::Routine ISpeedUpAds();
    void IncomeAds();
    void SpeedUpAds();

    void AddReward(int type, double amount);
    void Landed(bool money, double amount);
    void DoScaleMoney();
    void DoScaleDiamond();
    void Pulse(const char* frame, const char* burst, bool& armed);

    // The wander's own numbers: where a view walks must not shift the simulation's draws.
    engine::Random wanderRng_{0xC0FFEEULL};
    int unevenWarned_ = 0;
    // The state each kind's routine last entered and the game time it ends at.
    std::map<AdType, std::pair<const char*, double>>
        adPhase_;  // the rank whose requirement row was last looked at
    double flyingMoney_ = 0;
    double flyingDiamond_ = 0;
};

}  // namespace game
