#pragma once
// A fire truck: takes four firefighters out; its fifth return before the repair tutorial is
// forced into the repair bay.
#include "game/simulation/GarageCar.h"

namespace game {

class FireCar : public GarageCar {
  public:
    static constexpr const char* kClassName = "FireCar";

    // This breakdown was forced by the repair tutorial.
    bool isInGuide = false;

    void Init(CarType type, CarArea area, EquipmentID e_ID, bool hire) override;
    void PoliceFinish() override;
    void GetOff() override;

  protected:
    const Roads& Names() const override;
    // destinationIndex 1: to the bay's middle node; 2: into the bay; 3: home.
    void DriveRepair() override;
    // The forced tutorial repair gives back only a slot it reserved.
    void LeaveRepairSlot() override;
    // The forced tutorial repair kept its record at the end point.
    void BeforeRepairedPark() override;
    // Reserves slot 0 of repair point 1 for the forced tutorial repair.
    bool TakeGuideRepairSlot();
    bool guideSlotReserved_ = false;
    int BodyTier(int level) const override;
    int BrokenOffset() const override { return 4; }
    const char* JudgmentError() const override {
        return "FireCar:Judgment2Destination 参数 发生错误";
    }
    int BodyModelCount() const override { return 8; }
};

}  // namespace game
