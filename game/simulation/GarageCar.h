#pragma once
// What the two garage vehicles (patrol wagon, fire truck) share: one per stall, body and part
// models by the stall's level, the breakdown look.
#include <string>
#include <vector>

#include "game/simulation/CarBase.h"

namespace game {

class GarageCar : public CarBase {
  public:
    static constexpr const char* kClassName = "GarageCar";

    // Shown body model: the level's tier, moved by brokenOffset when broken down.
    int ShownBodyModel() const;
    int ShownPartModel() const;
    // The level of the stall's equipment (1 when it has none).
    int StallLevel() const;

    void RefreshModle() override;
    void DoUpgrade() override;
    // At the repair point: still more than 4 units from its repair node (a drive is needed).
    bool Judgment2Destination() override;

    // Parked in its stall, placed at the appear node, or standing in the repair bay.
    void SetInitPos(bool hire) override;
    // The route of the current stop: out of the station, home, or the kind's repair drives.
    void Go2Destination() override;
    // The action at the current stop: hand over to the mission, park, repair, park repaired.
    void Interaction() override;

  protected:
    // What the two kinds' drives and stops differ in: waypoint names (a stall's nodes are the
    // name with the stall number appended), headings, save flags and the order of the report.
    struct Roads {
        const char* kind;  // "PatrolWagon", "FireTruck" (CrewSteps)
        const char* park;  // parking node prefix
        float parkHeading;
        const char* turnOut;  // turn-out node prefix, between stall and exit
        const char* exit;
        const char* cameraStop;  // on the way out; on arrival cameraStopFlag is set
        const char* cameraStopFlag;
        const char* vanish;
        const char* appear;     // where the returning vehicle is placed
        const char* homeFirst;  // first node home; on arrival homeFirstFlag is set
        const char* homeFirstFlag;
        const char* entrance;
        const char* parkFlag;      // set on arrival in the stall driving home (or null)
        const char* parkedFlag;    // set first when parking after an ordinary return (or null)
        bool snapWhenParked;       // stands exactly on its parking node once parked
        bool reportBeforeMission;  // opens the report before DealTask (else after)
    };
    virtual const Roads& Names() const = 0;
    std::string ParkNode() const;
    std::string TurnOutNode() const;
    // The drives at the repair point (the kinds differ); at the other stops nothing to do.
    virtual void DriveRepair() = 0;
    // Repaired: from the middle node in front of the bay home into the stall.
    void DriveRepairedHome();
    // The breakdown look while driving to the bay.
    void DriveBroken() { PlayVFX("TX_Pr_xiaofangcheBroken"); }
    // At the repair point, still broken: the bay's repair show and its timer.
    void StartRepair();
    // The repair is done: give the repair slot back.
    virtual void LeaveRepairSlot() { ExitRoom(); }
    // Back on its parking node after a repair, before the crew gets off.
    virtual void BeforeRepairedPark() {}
    void SnapToPark();

    // Body tier of a level; the kinds differ.
    virtual int BodyTier(int level) const = 0;
    virtual int BrokenOffset() const = 0;
    virtual int BodyModelCount() const = 0;
    // The error line of Judgment2Destination outside the repair point.
    virtual const char* JudgmentError() const = 0;
    // The "车" and "部件" children, found on the first use of a pooled object.
    void FindModels();
    std::vector<engine::SceneObject*> modles;
    std::vector<engine::SceneObject*> parts;
    bool modelsFound_ = false;
};

}  // namespace game
