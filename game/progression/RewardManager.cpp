/*
 * Keeps the daily streak and the day's online rewards, and pays both. The save holds the lasting
 * state and the public fields mirror it: LoadDay copies it in, while the claims and the day change
 * write both sides. Start loads the day and launches CountOnlineTime, which adds played seconds
 * and calls CheckOnline; Update watches for the end of the day and calls CheckIsNewDay. A claim
 * marks its key first and sends the reward afterwards.
 */
#include "game/progression/RewardManager.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/GuideState.h"
#include "game/core/PanelHost.h"
#include "game/core/UserData.h"
#include "game/economy/DailyRewardData.h"
#include "game/economy/DataManager.h"
#include "game/economy/OnlineRewardData.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

GameDataManager& RewardSave() {
    return *GameEntry::GameData();
}

void SendRewardEvent(EventID id, const EventArgs& args = NoArgs()) {
    // With no event bus the event is lost, but what was saved before it stays.
    if (EventManager* bus = GameEntry::Event()) bus->Send(id, args);
}

std::string RewardIndexText(int n) {
    return std::to_string(n);
}

// The element of a row's reward list for cycle counter `loop`. Past the end the cycle starts
// again at element 1 and the counter is stored as 1; a one-element list always pays element 0.
template <class Loop>
RewardData CycleReward(const std::vector<RewardData>& list, const Loop& key) {
    // An empty list gives a default reward and leaves the counter alone.
    if (list.empty()) return {};
    const int i = key.Get(RewardSave());
    if (i <= 0 || list.size() == 1) return list[0];
    // With 3 elements, counters 0, 1 and 2 pick their own element; 3 is saved back as 1 and pays
    // element 1. Reading can therefore write to the save, but a second read finds 1 and gives the
    // same element.
    if (i >= static_cast<int>(list.size())) {
        key.Set(RewardSave(), 1);
        return list[1];
    }
    return list[static_cast<std::size_t>(i)];
}

}  // namespace

long long LocalDayOf(double localSeconds) {
    // Floor rather than a cast, so times below zero also fall on the right day: 86399 is day 0,
    // 86400 is day 1 and -1 is day -1.
    return static_cast<long long>(std::floor(localSeconds / 86400.0));
}

DailyRewardID RewardManager::CurDayID() const {
    return static_cast<DailyRewardID>(UserData::CurDay.Get(RewardSave()));
}

OnlineRewardID RewardManager::CurOnlineID() const {
    return static_cast<OnlineRewardID>(UserData::CurOnline.Get(RewardSave()));
}

void RewardManager::Start() {
    if (const DataManager* data = GameEntry::Data()) {
        const auto& rows = data->GetAllOnlineRewardData();
        if (!rows.empty()) MaxOnlineSecond = rows.back().TargetMinutes * 60;
    }
    // This must come first, as it loads the fields CheckOnline reads. CheckOnline is called again
    // because CheckIsNewDay returns early when the day is unchanged.
    CheckIsNewDay();
    CheckOnline();
    StartRoutine(CountOnlineTime(), "CountOnlineTime");
}

void RewardManager::LoadDay() {
    GameDataManager& save = RewardSave();
    IsGetAllOnlineReward = UserData::HasGetAllOnlineReward.Get(save);
    HasGetDailyReward = UserData::DateNowHasGet.Get(save);
    OnlineSecond = UserData::OnlineTimes.Get(save);
    // The first run takes the present moment as its reward day, so no day change follows on that
    // start.
    if (!UserData::DateNow.Has(save)) UserData::DateNow.Set(save, engine::DeviceClock().Now());
    Today = UserData::DateNow.Get(save);
}

void RewardManager::CheckIsNewDay() {
    // The fields are read again from the save, so a change made only in a field is lost here.
    LoadDay();
    const double now = engine::DeviceClock().Now();
    // Only a later date is a new day: a clock set back pays nothing again.
    if (LocalDayOf(now) <= LocalDayOf(Today)) return;
    GameDataManager& save = RewardSave();
    // Tested before the flag is cleared below. Claimed on day 3, the streak goes to 4; unclaimed,
    // it stays at 3. After an absence of several days it still moves by one step, as Today jumps
    // straight to now.
    if (HasGetDailyReward) {
        if (UserData::CurDay.Get(save) >= kDailyRewardCount) {
            // After the last day the claim marks go, the next cycle's rewards begin and the streak
            // returns to day 1.
            for (int d = 1; d <= kDailyRewardCount; ++d)
                save.DeleteKey(UserData::Daily.Key(RewardIndexText(d)));
            UserData::DayLoop.Set(save, UserData::DayLoop.Get(save) + 1);
            UserData::CurDay.Set(save, 1);
        } else {
            UserData::CurDay.Set(save, UserData::CurDay.Get(save) + 1);
        }
    }
    OnlineSecond = 0;
    UserData::OnlineTimes.Set(save, 0);
    for (int k = 1; k <= kOnlineRewardCount; ++k)
        save.DeleteKey(UserData::Online.Key(RewardIndexText(k)));
    // Moves on with each new day, whether or not the online rewards were claimed, unlike DayLoop,
    // which needs a finished streak.
    UserData::OnlineLoop.Set(save, UserData::OnlineLoop.Get(save) + 1);
    UserData::CurOnline.Set(save, 1);
    IsGetAllOnlineReward = false;
    HasGetDailyReward = false;
    UserData::HasGetAllOnlineReward.Delete(save);
    UserData::DateNowHasGet.Delete(save);
    UserData::DateNow.Set(save, now);
    Today = UserData::DateNow.Get(save);
    // Runs after the seconds and claim marks are reset, so it points at the first reward again
    // before the panels are told to refresh.
    CheckOnline();
    SendRewardEvent(EventID::RefreshDailyItem);
    SendRewardEvent(EventID::RefreshOnlineItem);
}

void RewardManager::Update(float) {
    // The end is taken from the stored reward day, not from the present date; after midnight the
    // difference is therefore negative and the day change is noticed.
    engine::LocalDateTime end = engine::LocalClock::ToCivil(Today);
    end.hour = 23;
    end.minute = 59;
    end.second = 59;
    end.fraction = 0;
    LimitTimes = engine::LocalClock::FromCivil(end) - engine::DeviceClock().Now();
    // Already true at 23:59:59, but CheckIsNewDay compares whole days and changes nothing until
    // midnight.
    if (LimitTimes <= 0) CheckIsNewDay();
}

RewardData RewardManager::GetDailyRewardData(const DailyRewardData& data) const {
    return CycleReward(data.RewardDatas, UserData::DayLoop);
}

RewardData RewardManager::GetOnlineRewardData(const OnlineRewardData& data) const {
    return CycleReward(data.RewardDatas, UserData::OnlineLoop);
}

bool RewardManager::CheckHasGetDailyReward(DailyRewardID id) const {
    const int n = static_cast<int>(id);
    // An id outside the streak answers false without touching the save.
    if (n < 1 || n > kDailyRewardCount) return false;
    return UserData::Daily.Get(RewardSave(), RewardIndexText(n)) == 1;
}

bool RewardManager::CheckHasGetOnlineReward(OnlineRewardID id) const {
    const int n = static_cast<int>(id);
    if (n < 1 || n > kOnlineRewardCount) return false;
    return UserData::Online.Get(RewardSave(), RewardIndexText(n)) == 1;
}

bool RewardManager::CheckCanGetOnlineReward(OnlineRewardID id) const {
    const OnlineRewardData* row = GameEntry::Data()->GetOnlineRewardData(id);
    // Looks only at the time played; whether the reward was already claimed is
    // CheckHasGetOnlineReward's question.
    return row && OnlineSecond >= row->TargetMinutes * 60;
}

bool RewardManager::Check(OnlineRewardID id) {
    CanGetOnlineReward = false;
    if (CheckHasGetOnlineReward(id)) return false;
    const OnlineRewardData* row = GameEntry::Data()->GetOnlineRewardData(id);
    // A missing row answers false like a claimed one, so CheckOnline passes over it.
    if (!row) return false;
    CanGetOnlineReward = OnlineSecond >= row->TargetMinutes * 60;
    // With a target of 5 minutes and 200 s played, 300 - 200 = 100 s are left. Once the reward is
    // reachable the old number stays, so read it only while CanGetOnlineReward is false.
    if (!CanGetOnlineReward) NextOnlineRewardCd = row->TargetMinutes * 60 - OnlineSecond;
    return true;
}

void RewardManager::CheckOnline() {
    for (int k = 1; k <= kOnlineRewardCount; ++k)
        if (Check(static_cast<OnlineRewardID>(k))) return;
    // Reached when no reward is left for today.
    CanGetOnlineReward = false;
    NextOnlineRewardCd = 0;
}

double RewardManager::Amount(const RewardData& data) {
    // Type 2 is diamonds and type 1 money: a RewardNum of 10 at 300 a minute pays 3000. Other
    // types pay 0.
    if (data.RewardType == 2) return data.RewardNum;
    if (data.RewardType == 1) return GameEntry::Data()->MinuteGains() * data.RewardNum;
    return 0;
}

double RewardManager::GetDailyReward(const RewardData& data, bool isAds, const ActionPass&) {
    // One daily reward a day, whichever button asked.
    if (HasGetDailyReward) return 0;
    GameDataManager& save = RewardSave();
    const int day = static_cast<int>(CurDayID());
    // The claim is marked before anything is sent, so a listener that asks during AddReward
    // already sees it as taken.
    if (day >= 1 && day <= kDailyRewardCount) UserData::Daily.Set(save, RewardIndexText(day), 1);
    HasGetDailyReward = true;
    UserData::DateNowHasGet.Set(save, true);
    const double amount = (isAds ? 2 : 1) * Amount(data);
    // Other types send no AddReward, yet the day still counts as claimed.
    if (data.RewardType == 1 || data.RewardType == 2)
        SendRewardEvent(EventID::AddReward, {EventArg(data.RewardType), EventArg(amount)});
    SendRewardEvent(EventID::RefreshDailyItem);
    return amount;
}

double RewardManager::GetOnlineReward(const RewardData& data, const ActionPass&) {
    GameDataManager& save = RewardSave();
    const int k = static_cast<int>(CurOnlineID());
    if (k >= 1 && k <= kOnlineRewardCount) UserData::Online.Set(save, RewardIndexText(k), 1);
    // Claiming the last reward sets the all-claimed flag, and CurOnline then moves one past the
    // end.
    if (k >= kOnlineRewardCount) {
        IsGetAllOnlineReward = true;
        UserData::HasGetAllOnlineReward.Set(save, true);
    }
    UserData::CurOnline.Set(save, k + 1);
    // Must follow the writing of the claim key, or it would stop at the reward just claimed.
    CheckOnline();
    // Measured on the scene clock: a claim at 50.0 locks until 51.1.
    lockUntil_ = GetScene().GetClock().Time() + kOnlineClaimLock;
    const double amount = Amount(data);
    if (data.RewardType == 1 || data.RewardType == 2)
        SendRewardEvent(EventID::AddReward, {EventArg(data.RewardType), EventArg(amount)});
    SendRewardEvent(EventID::RefreshOnlineItem);
    return amount;
}

double RewardManager::OnlineClaimLockLeft() const {
    // lockUntil_ starts at -1, so no lock is reported before the first claim.
    const double left = lockUntil_ - GetScene().GetClock().Time();
    return left > 0 ? left : 0;
}

engine::Routine RewardManager::CountOnlineTime() {
    co_await engine::NextFrame();
    // Time spent in the tutorial and on the loading screen is not counted, as the starting point
    // is taken after both waits.
    co_await engine::Until([] { return GuideState::IsGuideClear(GuideID::BeginnerGuide); });
    co_await engine::Until([] {
        PanelHost* ui = GameEntry::Panels();
        return ui && !ui->GetUI("UILoading");
    });
    // Asked once per start, before the counting loop; a day that changes during play does not open
    // the panel from here.
    if (!HasGetDailyReward)
        if (PanelHost* ui = GameEntry::Panels()) ui->OpenUI("UIRewardPanel");
    // Whole seconds of game time, also when one frame spans several of them.
    double counted = GetScene().GetClock().Time();
    for (;;) {
        // `counted` is captured by reference so the condition sees each update; it lives in the
        // routine's frame, which outlasts the wait.
        co_await engine::Until(
            [this, &counted] { return GetScene().GetClock().Time() - counted >= 1.0; });
        const double now = GetScene().GetClock().Time();
        // From 10.0 to 12.4 two seconds count and `counted` becomes 12.0, so the 0.4 s carries
        // over to the next round instead of being lost.
        const int whole = static_cast<int>(std::floor(now - counted));
        counted += whole;
        OnlineSecond += whole;
        UserData::OnlineTimes.Set(RewardSave(), OnlineSecond);
        CheckOnline();
    }
}

}  // namespace game
