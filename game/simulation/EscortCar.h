#pragma once
// The escort vehicle: one in the scene, takes a convicted criminal away. It is never recorded.
#include "game/simulation/CarBase.h"

namespace game {

class CriminalNPC;

class EscortCar : public CarBase {
  public:
    static constexpr const char* kClassName = "EscortCar";

    // The criminal being fetched.
    CriminalNPC* npc = nullptr;

    // Ready as soon as a criminal waits for transport (the first one of the list).
    bool IsReady2Go() override;
    void Init(CarType type, CarArea area, EquipmentID e_ID, bool hire) override;
    void SetInitPos(bool hire) override;
    void OnRecycle() override;
    // Drives the route of the current stop.
    void Go2Destination() override;
    // Loads the criminal, hands the loaded vehicle to the fleet, or parks at home.
    void Interaction() override;
};

}  // namespace game
