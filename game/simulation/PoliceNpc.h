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
    std::string bedName;

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack, int stallIndex,
              bool hire) override;
    void SetInitPos(bool hire, bool goBack) override;
    void SetFree() override;
    void PoliceFinish(bool value, int stallIndex, int pointIndex,
                      bool catchCriminal = false) override;
    std::string GetAnimName() const override { return catchCriminal ? Walk : "run"; }

    void SetQueuePos() override;
    bool Judgment2Destination() override;
    void Go2Destination() override;
    void Interaction() override;
    void ArriveInteraction() override;
    void WearEquipment(bool value) override;
    void Bath(bool value) override;
    void Police() override;
    bool CanCameIn() override;
    void GetQueueNum() override;
};

}  // namespace game
