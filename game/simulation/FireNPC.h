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
    std::string bedName;

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack, int stallIndex,
              bool hire) override;
    void SetInitPos(bool hire, bool goBack) override;
    // A firefighter set free goes back to the fire lounge, and is recorded there.
    void SetFree() override;
    void PoliceFinish(bool value, int stallIndex, int pointIndex,
                      bool catchCriminal = false) override;
    std::string GetAnimName() const override { return "run"; }

    // Steps onto lift place `index` (1 to 4) and joins the lift.
    void EnterLeft(int index);
    // Set down upstairs on place `index`.
    void ExitLeft(int index);

    void SetQueuePos() override;
    bool Judgment2Destination() override;
    void Go2Destination() override;
    void Interaction() override;
    void ArriveInteraction() override;
    void GetQueueNum() override;
    bool CanCameIn() override;

    void OnRecycle() override;
};

}  // namespace game
