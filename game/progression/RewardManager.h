#pragma once
// The daily and online rewards (registry member Reward). A seven-day streak of daily rewards
// that moves on a day after a claimed day (a missed day pauses it, never resets it), and four
// online rewards a day unlocked by seconds of game time played that day. Each reward row has a
// list of rewards: the first cycle pays element 0, later cycles elements 1 … n−1 in turn.
//
// The reward day is stored under "DateNow"; a later calendar date than it is a new day (a clock
// set back is not). Days compare as whole days of the device's local calendar, never as text.
//
// Once the first tutorial chapter is done and the loading screen has gone, the manager opens
// the reward panel when today's daily reward is not claimed, then counts the seconds played.
// The claims are player actions (game/actions/RewardActions.h) and take their pass.
#include "engine/time/Routine.h"
#include "game/core/ConfigEnums.h"
#include "game/economy/RewardData.h"
#include "game/framework/EventAwareBase.h"

namespace game {

class ActionPass;
struct DailyRewardData;
struct OnlineRewardData;

class RewardManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "RewardManager";
    // Game seconds the online claim stays locked after a claim.
    static constexpr double kOnlineClaimLock = 1.1;
    void OnInstanceInit() {}

    // The stored reward day (local seconds) and the seconds from now to its 23:59:59.
    double Today = 0;
    double LimitTimes = 0;
    bool HasGetDailyReward = false;
    int OnlineSecond = 0;
    // The next online reward is reachable; when not, NextOnlineRewardCd seconds are left to it.
    bool CanGetOnlineReward = false;
    int NextOnlineRewardCd = 0;
    bool IsGetAllOnlineReward = false;
    // TargetMinutes × 60 of the last online row.
    int MaxOnlineSecond = 0;

    // The streak's day, 1 … 7 ("CurDay").
    DailyRewardID CurDayID() const;
    // The next online reward to claim, 1 … 4 ("CurOnline"); 5 once all four are claimed.
    OnlineRewardID CurOnlineID() const;

    // Rolls the day over when the device's date is later than the stored one: the streak moves
    // on after a claimed day, the online rewards start again. Sends RefreshDailyItem and
    // RefreshOnlineItem when it rolled.
    void CheckIsNewDay();
    // The reward of the current cycle; an empty reward (pays nothing) for a row without any.
    RewardData GetDailyRewardData(const DailyRewardData& data) const;
    RewardData GetOnlineRewardData(const OnlineRewardData& data) const;
    bool CheckHasGetDailyReward(DailyRewardID id) const;
    bool CheckHasGetOnlineReward(OnlineRewardID id) const;
    // OnlineSecond has reached the row's TargetMinutes × 60.
    bool CheckCanGetOnlineReward(OnlineRewardID id) const;
    // The first online reward not claimed today: whether it is reachable, or how far it is.
    // False when it was claimed (the caller then asks about the next one).
    bool Check(OnlineRewardID id);
    // Check for 1 … 4, stopping at the first unclaimed one.
    void CheckOnline();

    // Today's daily reward, doubled for the advert: the day's key and "DateNowHasGet" are set,
    // the reward is sent (AddReward) and RefreshDailyItem. Answers the amount paid; one claim a
    // day (a second answers 0 and pays nothing).
    double GetDailyReward(const RewardData& data, bool isAds, const ActionPass&);
    // The current online reward: its key, "CurOnline" + 1, the check, AddReward and
    // RefreshOnlineItem; the claim lock starts. Answers the amount paid.
    double GetOnlineReward(const RewardData& data, const ActionPass&);
    // Game seconds left of the claim lock (0 when a claim may run).
    double OnlineClaimLockLeft() const;
    // What a reward pays now: diamonds as they are, money as that many minutes of income.
    static double Amount(const RewardData& data);

  protected:
    void Start() override;
    void Update(float dt) override;

  private:
    engine::Routine CountOnlineTime();
    void LoadDay();
    double lockUntil_ = -1.0;
};

// The whole local day of a time (days since 1970-01-01); a later day is a new day.
long long LocalDayOf(double localSeconds);

}  // namespace game
