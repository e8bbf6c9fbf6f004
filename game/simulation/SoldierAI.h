#pragma once
// Base of the crew members (officers and firefighters): free or on a call, resting in a lounge.
#include "game/simulation/NPCBase.h"

namespace game {

class SoldierAI : public NPCBase {
public:
    static constexpr const char* kClassName = "SoldierAI";

    // Not on a call.
    virtual bool IsFree() const { return true; }
    // Strolls to a random point of its lounge.
    virtual void Wander() {}
    // Free again and back to its lounge.
    virtual void SetFree() {}
};

}  // namespace game
