#pragma once
// A firefighter: rests in the fire lounge upstairs, slides down the pole to the fire equipment
// room, rides a fire truck, comes back up by the lift, eats or washes, and rests again.
#include <string>

#include "game/simulation/SoldierAI.h"

namespace game {

class FireNPC : public SoldierAI {
  public:
    static constexpr const char* kClassName = "FireNPC";

    // Waiting for the lift or riding it.
    bool isWait2Lift = false;
    // Standing on the lift platform.
    bool isOnLeft = false;
    std::string liftPointName;

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack, int stallIndex,
              bool hire) override;
    void PoliceFinish(bool value, int stallIndex, int pointIndex,
                      bool catchCriminal = false) override;
    std::string GetAnimName() const override { return "run"; }

    // Steps onto lift place `index` (1 to 4) and joins the lift.
    void EnterLeft(int index);
    // Set down upstairs on place `index`.
    void ExitLeft(int index);

    void SetQueuePos() override;

    void OnRecycle() override;

  protected:
    const Crew& Names() const override;
    bool WalkInRoom() override;
    bool ActInRoom() override;
    void ResetCrewState() override {
        isWait2Lift = false;
        isOnLeft = false;
    }
    void ArriveLounge() override;
};

}  // namespace game
