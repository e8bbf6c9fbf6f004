#pragma once
// A police officer: rests in the police lounge, dresses in the police equipment room, rides a
// patrol wagon, may escort a criminal back, eats or washes, and rests again.
#include <string>

#include "game/simulation/SoldierAI.h"

namespace game {

class PoliceNpc : public SoldierAI {
  public:
    static constexpr const char* kClassName = "PoliceNpc";

    // Escorting a criminal from the wagon (walks instead of running).
    bool catchCriminal = false;
    // Node the officer walks to after leaving the wagon.
    std::string getOffPoint;

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack, int stallIndex,
              bool hire) override;
    void PoliceFinish(bool value, int stallIndex, int pointIndex,
                      bool catchCriminal = false) override;
    std::string GetAnimName() const override { return catchCriminal ? Walk : "run"; }

    void SetQueuePos() override;
    void WearEquipment(bool value) override;

  protected:
    const Crew& Names() const override;
    bool WalkInRoom() override;
    bool ActInRoom() override;
    void ResetCrewState() override { catchCriminal = false; }
    void ArriveLounge() override;
};

}  // namespace game
