#pragma once
// Base of the walking figures: the queue protocol the room tasks of the behaviour trees call.
// The figure kinds override these with the interaction manager's tickets and slots.
#include "game/simulation/AIComponent.h"

namespace game {

class NPCBase : public AIComponent {
public:
    static constexpr const char* kClassName = "NPCBase";

    // On the way out (false) or coming back (true).
    bool goBack = false;

    // Takes a ticket in the room's queue.
    virtual void GetQueueNum() {}
    // Walks to the spot of its ticket.
    virtual void SetQueuePos() {}
    // At the front with a slot: the queue is done.
    virtual bool CanExitQueue() { return false; }
    // Its order changed and it is not on the last spot: walk on.
    virtual bool CanNextQueue() { return false; }
    // A slot of its room was free and is now reserved for it.
    virtual bool CanCameIn() { return false; }
    // Waiting for a partner figure to come to the slot.
    virtual bool IsWaitInteraction() const { return false; }
};

}  // namespace game
