#pragma once
// What the screens and the camera rig ask of the launch, which the host runs (`GameManager` in
// game/host/, the one implementation; `GameEntry::GM()` is it once it is made).
#include <optional>

namespace game {

class GameLaunch {
  public:
    // False from the launch until the station map is loaded and the managers are registered.
    bool finishLoad = false;

    // The main screen pays half a minute of net income every 30 s of game time; until it exists
    // the launch runs that payout, from the close of the loading screen on.
    virtual void StartHalfMinuteCredit() = 0;
    virtual bool HalfMinuteCreditRunning() const = 0;

    // The camera's maximum zoom-out asked for before the camera rig exists, once.
    virtual std::optional<float> TakePendingCameraMaxSize() = 0;

  protected:
    GameLaunch() = default;
    GameLaunch(const GameLaunch&) = default;
    GameLaunch& operator=(const GameLaunch&) = default;
    ~GameLaunch() = default;
};

}  // namespace game
