#pragma once
// Base of the vehicles: two garage kinds (patrol wagon, fire truck), one per unlocked stall with a
// crew of four, and the escort vehicle with one criminal. A vehicle records the stop it is at
// (RecordCar) every time it enters one, counts reserved and boarded seats, and is re-created by
// the population manager when a mission ends.
#include <string>

#include "game/simulation/AIComponent.h"

namespace game {

class CarBase : public AIComponent {
  public:
    static constexpr const char* kClassName = "CarBase";
    static constexpr int SoldierCount = 4;
    static constexpr int CriminalCount = 1;

    CarType type = CarType::None;
    CarArea curArea = CarArea::None;
    EquipmentID e_ID = EquipmentID::None;
    int reserveCount = 0;
    int curGetOnCount = 0;
    bool OnDuty = false;
    bool IsNeedFix = false;
    bool selected = false;

    // The digit that ends the stall's key ("警察车库_3" is 3); -1 with an error line for none.
    int StallIndex() const;
    bool CanReserve() const;
    virtual bool IsReady2Go() { return curGetOnCount > 3; }

    // `hire`: bought just now (selected, no crew); otherwise rebuilt from the records or back
    // from a mission, with the crew records of its stall counted as boarded.
    virtual void Init(CarType type, CarArea area, EquipmentID e_ID, bool hire);
    virtual void SetInitPos(bool hire) { (void)hire; }
    virtual void RefreshModle() {}
    virtual void DoUpgrade() {}
    // Back from a mission: maybe broken down and sent to a repair bay.
    virtual void PoliceFinish();
    virtual void Select(bool value) { selected = value; }
    // Records the new stop (after dropping the old one).
    virtual void SetCurrentArea(CarArea area);
    virtual void CompleteArea();
    virtual void GetOn() {
        ++curGetOnCount;
        Step("2");
    }
    // The crew gets off at the stall: counts reset, the vehicle is free again.
    virtual void GetOff();

    void Reserve() { ++reserveCount; }
    void CancelReserve() { --reserveCount; }
    // Seats were re-assigned after a dismissal: recount the crew records of this stall.
    void RefreshCount();

    void RecycleSelf(bool includeChild = false) override;

    // The step of its routine it is at ("1" bought ... see CrewSteps), for the console.
    std::string lifeStep;
    void Step(const std::string& step);

  protected:
    // The figure kind of this vehicle's crew (None for the escort vehicle).
    NPCType CrewType() const;
    // Crew records of this stall in the store.
    int CountCrewRecords(NPCType crew) const;
    // The repair bay slot (equipment, BuildIndex) the vehicle holds; sets midlePoint.
    bool TakeRepairSlot();
    // The incident report kind of a vehicle kind: 1 police (patrol wagon), 0 fire (fire truck).
    static int ReportType(CarType kind) { return kind == CarType::PatrolWagon ? 1 : 0; }
    // A vehicle of that kind left on a mission: opens the report entry of its kind and sends
    // RefreshReport. Static, so it may follow the vehicle's own pooling.
    static void OpenReport(CarType kind);
    // Its crew got off at home: the oldest open entry of its kind gets the garage's car money
    // (truncated to a whole number), then RefreshReport.
    void PriceReport();
    std::string midlePoint;
};

}  // namespace game
