#pragma once
// The game manager: launches the station map and the gameplay managers, and keeps the
// last-seen date ("OfflineDate") fresh while the game runs.
#include <optional>
#include <string>

#include "engine/time/Routine.h"
#include "game/core/GameLaunch.h"
#include "game/framework/EventAwareBase.h"

namespace game {

class GameManager : public EventAwareBase, public GameLaunch {
  public:
    static constexpr const char* kClassName = "GameManager";
    static GameManager* Instance();
    void OnInstanceInit();

    // Number of event ids; event-aware components size their subscriptions by it.
    int EventLength = 0;
    // The main screen pays half a minute of net income every 30 s of game time; until it exists
    // the game manager runs that payout, from the close of the loading screen on.
    void StartHalfMinuteCredit() override;
    bool HalfMinuteCreditRunning() const override { return creditRunning_; }

    // Starts the asynchronous load of the station map "Map".
    void Launcher();
    // The resume handler: logs how long the game was away, then keeps "OfflineDate" fresh.
    void SetOfflineDate();
    // The refresher: writes the current date, waits a minute, starts a new refresher.
    engine::Routine ResetOfflineTime();

    // The camera's maximum zoom-out asked for before the camera rig exists. The rig's camera
    // manager applies it when it starts, so no second camera manager is ever made for it.
    void SetPendingCameraMaxSize(float size) { pendingCameraMaxSize_ = size; }
    std::optional<float> TakePendingCameraMaxSize() override;

  protected:
    void OnApplicationPause(bool pause) override;

  private:
    void OnMapLoaded(bool ok, const std::string& text);
    std::optional<float> pendingCameraMaxSize_;
    bool creditRunning_ = false;
};

}  // namespace game
