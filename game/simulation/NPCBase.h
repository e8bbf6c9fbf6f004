#pragma once
// Base of the staff figures and the criminals: their kind, their population record (written at
// once whenever they change room), the room queue protocol of the interaction manager, head
// icons, and dismissal. The kinds override the walks and actions; the base queue protocol below
// is the one every staff figure shares.
#include <vector>

#include "engine/time/Timers.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/RecordNpc.h"

namespace game {

class NPCBase : public AIComponent {
  public:
    static constexpr const char* kClassName = "NPCBase";

    NPCType type = NPCType::None;
    // Place in its room's queue as last read (0 the front).
    int queueOrder = 0;
    // Stall of the vehicle it belongs to while on a mission; 0 in the station.
    int stallIndex = 0;
    // On the way out (false) or coming back (true).
    bool goBack = false;
    // May be called to a job (resting).
    bool isFree = false;
    // Its own desk or room (operators, interrogators); None for crews.
    EquipmentID e_ID = EquipmentID::None;
    // The record last written for it.
    S_RecordNpc record;
    // Number of the equipment last granted by CanCameIn; kept after the slot is left.
    int temporaryEquiptIndex = 0;
    bool temporaryInteraction = false;
    engine::TimerHandle showImgTimer;
    bool isMan = true;

    // The figure's data: kind, room record, placement. `inroom` is the lane (goBack) for crews.
    virtual void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool inroom, int stallIndex,
                      bool hire);
    virtual void SetInitPos(bool hire, bool inroom) {
        (void)hire;
        (void)inroom;
    }

    // Queue protocol (the Go2Queue and Judgment2Queue tasks).
    virtual void GetQueueNum();
    virtual void SetQueuePos();
    virtual bool CanExitQueue();
    virtual bool CanNextQueue();
    // A slot of its room was free and is now reserved for it.
    virtual bool CanCameIn();
    // Waiting for a partner figure to come to the slot.
    virtual bool IsWaitInteraction() const { return false; }

    // Records the room it is now busy with (and drops the previous record).
    void SetCurrentAction(BuildingID b_ID);
    void CompleteAction();

    // Leaves the world: record, ticket, slot and seat given back, timers stopped.
    void Fire();
    // Fire, stop, and back to the pool.
    void RecycleSelf(bool includeChild = false) override;
    void OnRecycle() override;

    void BeginShowImg(BuildingID b_ID = BuildingID::None);
    void EndShowImg();

    // The outgoing lane of an equipment room (counted by the population manager).
    bool InOutgoingEquipmentLane() const;

  protected:
    // The figure's looks: the children of its "model" named "look_…", in template order.
    const std::vector<engine::SceneObject*>& Looks();
    // Shows look `index` and hides the others (an index past the end hides them all).
    void ShowOnlyLook(std::size_t index);
    // On look `index`, shows head variant `head` ("head_<head>") and hides the other heads.
    void ShowHead(std::size_t index, int head);
    // Shows or hides a prop found by name anywhere below the figure.
    void ShowFigureProp(const char* name, bool value);

  private:
    std::vector<engine::SceneObject*> looks_;
    bool looksFound_ = false;
    // Drops the figure's current record from `set` (true when it did).
    bool RemoveCurrentRecord(RecordNpc& set);
};

}  // namespace game
