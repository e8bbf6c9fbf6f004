#pragma once
// Base of the crew members (officers and firefighters): called to a job in fours, rest in a
// lounge, the canteen or washroom on the way back, and the seat of a vehicle.
#include "game/simulation/NPCBase.h"

namespace game {

class SoldierAI : public NPCBase {
  public:
    static constexpr const char* kClassName = "SoldierAI";

    // After handing in the equipment: canteen (true) or washroom.
    bool Is2Canteen = false;
    // The lounge place in use is a bed.
    bool isBed = false;
    // Head variant worn off duty (0 to 2).
    int headIndex = 0;

    // Not on a call.
    virtual bool IsFree() const { return isFree; }
    // Strolls to a random point of its lounge.
    virtual void Wander();
    // Called to a job: records its equipment room and is no longer free.
    virtual void Police();
    // Out of the returned vehicle: sets its canteen wish.
    virtual void PoliceFinish(bool value, int stallIndex, int pointIndex,
                              bool catchCriminal = false);
    // Free again and back to its lounge.
    virtual void SetFree();
    // Seats were re-assigned: give the seat back and reserve the vehicle that is free now.
    void UpdateCurCar();

    virtual void WearEquipment(bool value) { (void)value; }
    virtual void Bath(bool value) { (void)value; }
};

}  // namespace game
