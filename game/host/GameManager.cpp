/*
 * Loads the station map, brings up the gameplay managers on it, and keeps the last-seen date in
 * the save. Launcher starts the load and OnMapLoaded finishes it, with finishLoad as the signal
 * others wait for. Separately, pause and resume stop and restart a named routine that rewrites the
 * date each minute.
 */
#include "game/host/GameManager.h"

#include <cmath>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/InComeManager.h"
#include "game/framework/EventID.h"
#include "game/host/GameplayManagers.h"

namespace game {
namespace {
constexpr const char* kRefresher = "ResetOfflineTime";
}  // namespace

// Gives null while the registry has no launch, so early callers must check.
GameManager* GameManager::Instance() {
    // The registry's launch is this class's one instance.
    return static_cast<GameManager*>(GameEntry::GM());
}

void GameManager::OnInstanceInit() {
    EventLength = static_cast<int>(kAllEventIDs.size());
}

// Hands the value over once; a second call gets an empty optional unless a new size was set.
std::optional<float> GameManager::TakePendingCameraMaxSize() {
    auto v = pendingCameraMaxSize_;
    pendingCameraMaxSize_.reset();
    return v;
}

void GameManager::Launcher() {
    finishLoad = false;
    GameEntry::Assets()->LoadAsync(
        engine::assets::AssetPath("Scenes", "Map"),
        [this](bool ok, const std::string& text) { OnMapLoaded(ok, text); });
    engine::log::Info("游戏开始");
}

void GameManager::OnMapLoaded(bool ok, const std::string& text) {
    // A failed load leaves finishLoad false: the loading screen waits, nothing retries.
    if (!ok) {
        engine::log::Error("Map 加载失败: " + text);
        return;
    }
    std::string error;
    auto tmpl = engine::SceneTemplate::Parse(text, &error);
    if (!tmpl) {
        engine::log::Error("Map 加载失败: " + error);
        return;
    }
    // The managers are created after the map objects, and finishLoad is set last, so whoever waits
    // for it finds both in place.
    GetScene().Instantiate(*tmpl);
    CreateGameplayManagers(GetScene());
    finishLoad = true;
}

void GameManager::StartHalfMinuteCredit() {
    // Once: the loading screen closes only once per start.
    if (creditRunning_) return;
    creditRunning_ = true;
    GetScene().GetTimers().Start(
        Id(), 30.0, [] { InComeManager::CreditHalfMinute(); }, {}, /*looped=*/true);
}

void GameManager::OnApplicationPause(bool pause) {
    // The refresher is stopped so that the date written here stays the moment of leaving.
    if (pause) {
        UserData::OfflineDate.Set(*GameEntry::GameData(), engine::DeviceClock().Now());
        StopRoutine(kRefresher);
    } else {
        SetOfflineDate();
    }
}

void GameManager::SetOfflineDate() {
    double now = engine::DeviceClock().Now();
    // Read before the refresher restarts, because its first act is to overwrite this date. With
    // 1000 stored and 1090.4 now, 90 seconds are logged.
    double last = UserData::OfflineDate.Get(*GameEntry::GameData());  // absent: now
    double seconds = now - last;
    engine::log::Info("本次离线时长:<color=green>" +
                      std::to_string(static_cast<long long>(std::llround(seconds))) + "秒</color>");
    StopRoutine(kRefresher);
    StartRoutine(ResetOfflineTime(), kRefresher);
}

engine::Routine GameManager::ResetOfflineTime() {
    UserData::OfflineDate.Set(*GameEntry::GameData(), engine::DeviceClock().Now());
    co_await engine::Seconds(60.0);
    // The successor runs under the same name, so StopRoutine(kRefresher) still ends the chain.
    StartRoutine(ResetOfflineTime(), kRefresher);
}

}  // namespace game
