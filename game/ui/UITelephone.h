#pragma once
// The order phone's marker in the station: when it starts it asks the camera service to turn it
// towards the camera.
#include "engine/core/Component.h"

namespace game {

class UITelephone : public engine::Component {
  public:
    static constexpr const char* kClassName = "UITelephone";

  protected:
    void Start() override;
};

}  // namespace game
