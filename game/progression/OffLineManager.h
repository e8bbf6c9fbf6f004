#pragma once
// Earnings for the time away (registry member OffLine). The last-seen instant lives in
// "GetOfflineTime" as whole seconds since 1970-01-01 00:00 on the device's local clock; while
// the game runs it is refreshed every second of real time, so the next start measures the
// time away from it. While the offline-income panel waits for its collect the stored instant
// is left alone, so a game that stops before the collect is paid at its next start.
#include <optional>

#include "engine/core/Component.h"
#include "engine/time/Timers.h"

namespace game {

class OffLineManager : public engine::Component {
  public:
    static constexpr const char* kClassName = "OffLineManager";
    static OffLineManager* Instance();
    void OnInstanceInit() {}

    // Away this long or more, the offline-income panel is offered.
    static constexpr int kPanelSeconds = 601;

    // The cap of the time paid for: 36000 s plus the rank's AddOffline.
    static int maxTime();
    // Whole seconds since the stored last-seen time, at most maxTime; 0 when nothing was
    // stored, and 0 for a clock set back (no negative time away).
    static int OffLineTime();
    // Stores a last-seen time (whole local seconds since 1970), only once "BeginnerGuidance" is
    // set: before the first tutorial is finished nothing is stored.
    static void SetOffLineTime(double seconds);
    // Seconds since the stored time, not capped (the time-away text); 0 as for OffLineTime.
    static int RealOffLineTime();
    // The payout: whole minutes of OffLineTime × 0.15 × MinuteGains in single precision,
    // truncated (15 % of the gross income per minute away, no salaries); twice that with the
    // advert (value true).
    static double GetPrice(bool value);

    // What the offline-income panel shows when it opens.
    struct Payout {
        int awaySeconds = 0;  // RealOffLineTime
        int offlineTime = 0;  // OffLineTime
        int maxTime = 0;
        double price = 0;     // GetPrice(false)
        double adsPrice = 0;  // GetPrice(true)
    };

    // Once, when the loading screen has closed: away less than kPanelSeconds, the reward
    // manager is made at once and the one-second real-time refresher starts; otherwise the
    // offline-income panel is asked for (its payout is PendingPayout until the panel closes).
    void Init();
    // The payout of the panel asked for by Init; empty when none is waiting.
    const std::optional<Payout>& PendingPayout() const { return pending_; }
    // The offline-income panel has closed (collected or not): the current time is stored at
    // once, the refresher starts and the reward manager is made.
    void OnOffLineIncomeClosed();
    // The one-second refresher is running.
    bool Refreshing() const;
    // Whether Init has run.
    bool Initialised() const { return initialised_; }

  protected:
    void OnDestroy() override;

  private:
    static void CreateRewardManager();
    void StartRefresher();
    engine::TimerHandle refresher_;
    std::optional<Payout> pending_;
    bool initialised_ = false;
};

}  // namespace game
