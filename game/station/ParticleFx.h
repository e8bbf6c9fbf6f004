#pragma once
// A particle system of an agent, as a flag the client draws by. Its object stays active, so an
// agent gathering its active systems finds it whether it plays or not.
#include "engine/core/Component.h"

namespace game {

class ParticleFx : public engine::Component {
  public:
    static constexpr const char* kClassName = "ParticleFx";
    void Play() { playing_ = true; }
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }

  private:
    bool playing_ = false;
};

}  // namespace game
