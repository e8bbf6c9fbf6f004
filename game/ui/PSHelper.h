#pragma once
// On an effect object of a panel: while the game is paused (time scale 0, the tutorial's pause),
// its particle systems — every one below it, inactive ones included, found when it is made —
// keep playing on real time, so highlights still move while everything else waits.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"

namespace game {

class ParticleFx;

class PSHelper : public engine::Component {
  public:
    static constexpr const char* kClassName = "PSHelper";

    // Real seconds the systems were moved on by while the game was paused (what the client
    // simulates them by).
    double PausedTime() const { return pausedTime_; }
    std::size_t SystemCount() const { return systems_.size(); }

  protected:
    void Awake() override;
    void Update(float dt) override;

  private:
    std::vector<engine::ObjectId> systems_;
    double pausedTime_ = 0;
};

}  // namespace game
