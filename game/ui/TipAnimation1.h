#pragma once
// A looping attention pulse on a marker: scale to 0.8 in 0.15 s, then to 1.2 in 0.15 s, for ever.
#include "engine/core/Component.h"

namespace game {

class TipAnimation1 : public engine::Component {
  public:
    static constexpr const char* kClassName = "TipAnimation1";

  protected:
    void Awake() override;
};

}  // namespace game
