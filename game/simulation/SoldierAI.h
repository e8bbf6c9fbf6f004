#pragma once
// Base of the crew members (officers and firefighters): called to a job in fours, rest in a
// lounge, the canteen or washroom on the way back, and the seat of a vehicle.
#include <string>
#include <vector>

#include "game/simulation/Legs.h"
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
    // The bed node of the lounge place in use.
    std::string bedName;

    // Not on a call.
    virtual bool IsFree() const { return isFree; }
    // Strolls to a random point of its lounge.
    virtual void Wander();
    // Called to a job: records its equipment room and is no longer free.
    virtual void Police();
    // Out of the returned vehicle: sets its canteen wish.
    virtual void PoliceFinish(bool value, int stallIndex, int pointIndex,
                              bool catchCriminal = false);
    // Free again and back to its lounge, recorded there.
    virtual void SetFree();
    // Seats were re-assigned: give the seat back and reserve the vehicle that is free now.
    void UpdateCurCar();
    void SetCar(CarBase* car) override;

    // Looks: uniform with the duty head (equipped) or the off-duty head; bathing look.
    virtual void WearEquipment(bool value);
    virtual void Bath(bool value);
    // Arrived at the place of its interaction: its pose there.
    virtual void ArriveInteraction();

    // Standing where its record says: the lounge (hired at the spawn node, else inside), or the
    // queue of its equipment room, washroom or the canteen.
    void SetInitPos(bool hire, bool goBack) override;
    // Whether a walk to the room's queue (or into the lounge) is needed.
    bool Judgment2Destination() override;
    void GetQueueNum() override;
    bool CanCameIn() override;
    // The walk of the current room and destination index (none: nothing to wait for).
    void Go2Destination() override;
    // The action of the current room and interaction index (none: ends at once).
    void Interaction() override;
    bool Wearing() const { return wearing_; }
    bool Bathing() const { return bathing_; }

    // The step of its routine it is at ("1" hired ... see CrewSteps), for the console.
    std::string lifeStep;
    void Step(const std::string& step);

    void OnRecycle() override;

  protected:
    // What officers and firefighters differ in where their walks and stops are alike: rooms,
    // waypoint names, headings, save flags, log texts and the labels of their routine's steps.
    struct Crew {
        BuildingID lounge;
        BuildingID equipmentRoom;
        BuildingID washroom;
        BuildingID garage;
        const char* spawn;          // where a hired member appears
        const char* loungeCheck;    // the lounge's door node
        const char* dressCheck;     // the equipment room's door node
        const char* washCheck;      // the washroom's door node
        const char* canteenCheck;   // the canteen's door node of this kind
        const char* toiletStand;    // toilet cubicle node prefix
        float lowShowerHeading;     // showers 1 and 2 face this way (3 and 4 face 180)
        const char* judgmentError;  // Judgment2Destination in a room it has no walk for
        const char* noCarWarning;   // boarding without a vehicle
        const char* boardFlag;      // save flag set on boarding
        const char* stepOut;        // queueing out through the equipment room
        const char* stepBack;       // queueing back through the equipment room
        const char* stepCanteen;
        const char* stepWashroom;
        const char* stepFree;
        const char* props[3];  // props hidden at Init (null-terminated when fewer)
    };
    // The kind's table; a figure of neither kind has no rooms, so no shared walk applies.
    virtual const Crew& Names() const;
    // Init's common part: the record, the place, looks and props.
    void InitCrew(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool goBack, int stallIndex,
                  bool hire);
    // Init's kind-specific state, reset before the place is taken.
    virtual void ResetCrewState() {}
    // The pose in the lounge (its games differ).
    virtual void ArriveLounge() {}
    // The walks and actions of the lounge and the equipment room (the kinds differ); false
    // for a room or index with none.
    virtual bool WalkInRoom() { return false; }
    virtual bool ActInRoom() { return false; }

    // Walks and stops shared by both kinds. A walk answers false for a destination index it has
    // no walk for (nothing to wait for then).
    // Washroom (1: from the equipment room to its queue; 2: into the granted cubicle or shower).
    bool WalkToWashroom();
    // Canteen (1: to its queue; 2: to the granted table; 3: from the table out of the canteen).
    bool WalkToCanteen();
    // From the equipment room to the last place of the room's queue (out lane); the caller has
    // shown the room's icon, hidden on arrival.
    void WalkToRoomQueue();
    // Into the granted lounge place: its bed, or its seat (odd seats by `oddCorners`, whose
    // guarded legs are dropped once it is called away).
    void WalkToLoungePlace(const char* bedPrefix, const char* seatPrefix,
                           std::vector<Leg> oddCorners);
    // Boarding the reserved vehicle at the end of the walk: one more on board, the figure
    // exists only as a record on that stall from now on (pooled).
    void Board();
    // Hands its equipment in over `time`, then heads for the canteen or the washroom.
    void HandIn(float time);
    void WashroomInteraction();
    void CanteenInteraction();

    // In that room of its kind (never in a room its kind has not).
    bool In(BuildingID room) const;
    // Node of the granted slot.
    std::string SlotNode() const;
    // More than 4 units from the node (or no node).
    bool FarFrom(PointNode* node) const;
    static bool KeyHas(EquipmentID e_ID, const char* part);
    static bool IsBedEquipment(EquipmentID e_ID);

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
