#include "game/progression/OffLineManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelHost.h"
#include "game/core/SingleInstance.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/Util.h"
#include "game/progression/RewardManager.h"

namespace game {
namespace {

constexpr const char* kLastSeen = "GetOfflineTime";
constexpr int kBaseMaxTime = 36000;

// Seconds since the stored last-seen time, limited to [0, cap] before it becomes an int, so a
// clock set back or a damaged stored value can neither go negative nor overflow.
int SecondsAway(double cap) {
    double stored = UserData::GetOfflineTime.Get(*GameEntry::GameData());
    if (stored == 0) return 0;
    double away = std::trunc(TimeTool::Sub2DateTime(stored));
    if (!(away > 0)) return 0;
    return static_cast<int>(std::min(away, cap));
}

}  // namespace

OffLineManager* OffLineManager::Instance() {
    return GameEntry::OffLine();
}

int OffLineManager::maxTime() {
    return kBaseMaxTime + GameEntry::Data()->AddOffline();
}

int OffLineManager::OffLineTime() {
    return SecondsAway(static_cast<double>(maxTime()));
}

int OffLineManager::RealOffLineTime() {
    return SecondsAway(2147483647.0);
}

void OffLineManager::SetOffLineTime(double seconds) {
    GameDataManager& save = *GameEntry::GameData();
    if (UserData::BeginnerGuidance.Get(save)) UserData::GetOfflineTime.Set(save, seconds);
}

double OffLineManager::GetPrice(bool value) {
    int minutes = OffLineTime() / 60;
    float amount = static_cast<float>(minutes) * 0.15f;
    amount *= static_cast<float>(GameEntry::Data()->MinuteGains());
    // Truncated as a float: a large station's payout does not fit an int.
    double price = std::trunc(static_cast<double>(amount));
    return value ? price * 2 : price;
}

void OffLineManager::Init() {
    initialised_ = true;
    if (OffLineTime() < kPanelSeconds) {
        CreateRewardManager();
        StartRefresher();
        return;
    }
    Payout p;
    p.awaySeconds = RealOffLineTime();
    p.offlineTime = OffLineTime();
    p.maxTime = maxTime();
    p.price = GetPrice(false);
    p.adsPrice = GetPrice(true);
    pending_ = p;
    // The offline-income panel opens on the pop-up level; the reward manager and the refresher
    // follow when it closes (OnOffLineIncomeClosed). Refreshing meanwhile would overwrite the
    // time the waiting payout stands for.
    GameEntry::Ref(&Registry::Panels).OpenUI("UIOffLineIncome");
}

void OffLineManager::StartRefresher() {
    // Real time, so it also runs while the game is paused by the time scale.
    engine::Timers& timers = GetScene().GetTimers();
    timers.Cancel(refresher_);
    refresher_ = timers.Start(
        Id(), 1.0, [] { SetOffLineTime(std::trunc(TimeTool::NowTime2Double())); }, {},
        /*looped=*/true, /*realTime=*/true);
}

bool OffLineManager::Refreshing() const {
    return GetScene().GetTimers().IsRunning(refresher_);
}

void OffLineManager::OnOffLineIncomeClosed() {
    if (!pending_) return;
    pending_.reset();
    SetOffLineTime(std::trunc(TimeTool::NowTime2Double()));
    StartRefresher();
    CreateRewardManager();
}

void OffLineManager::CreateRewardManager() {
    Registry& r = GameEntry::Slots();
    if (!r.Reward) r.Reward = CreateManager<RewardManager>(*GameEntry::Scene());
}

void OffLineManager::OnDestroy() {
    if (GameEntry::OffLine() == this) GameEntry::Slots().OffLine = nullptr;
}

}  // namespace game
