#pragma once
// Texts in the player's language. A shell until localisation lands.
#include "engine/core/Component.h"

namespace game {

class LocalizationManager : public engine::Component {
public:
    static constexpr const char* kClassName = "LocalizationManager";
    void OnInstanceInit() {}
};

}  // namespace game
