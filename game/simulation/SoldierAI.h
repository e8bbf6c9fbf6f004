#pragma once
// Base of the crew members (officers and firefighters): called to a job in fours, rest in a
// lounge, the canteen or washroom on the way back, and the seat of a vehicle.
#include <string>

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
    void SetCar(CarBase* car) override;

    // Looks: uniform with the duty head (equipped) or the off-duty head; bathing look.
    virtual void WearEquipment(bool value);
    virtual void Bath(bool value);
    virtual void ArriveInteraction() {}
    bool Wearing() const { return wearing_; }
    bool Bathing() const { return bathing_; }

    // The step of its routine it is at ("1" hired ... see CrewSteps), for the console.
    std::string lifeStep;
    void Step(const std::string& step);

    void OnRecycle() override;

  protected:
    // The rest routine of a lounge place: the place is held until the member is called; then,
    // one frame later, `leave` runs, the slot is left and the interaction ends.
    void WaitTaskAction(std::function<void()> leave);
    // Shows or hides a prop child of the template, when it has one.
    void ShowProp(const char* name, bool value);
    // The number that ends the granted equipment's key (0 without one).
    int EquipmentNumber() const;
    bool wearing_ = false;
    bool bathing_ = false;
};

}  // namespace game
