#pragma once
// The research manager. A shell until the research flow lands; the stored research levels come with the economy.
#include "game/boot/EventAwareBase.h"

namespace game {

class ResearchManager : public EventAwareBase {
public:
    static constexpr const char* kClassName = "ResearchManager";
    void OnInstanceInit() {}
};

}  // namespace game
