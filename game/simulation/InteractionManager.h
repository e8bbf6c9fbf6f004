#pragma once
// The room queues, slots and alarms. Until the station simulation lands it only computes
// interaction times.
#include "game/boot/ConfigEnums.h"
#include "game/boot/EventAwareBase.h"

namespace game {

struct BuildingData;

class InteractionManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "InteractionManager";
    static InteractionManager* Instance();
    void OnInstanceInit() {}
    // Raises an alarm at once (the developers' space key). Does nothing until alarms exist.
    void Alarm() {}
    // Frees slot `buildIndex` of an equipment piece. Nothing to free until slots exist.
    void ExitRoom(EquipmentID e_ID, int buildIndex) {
        (void)e_ID;
        (void)buildIndex;
    }

    // Seconds one interaction of the room takes, the duration every agent's work and every
    // vehicle mission uses: DefaultTime minus the list's GetReduceTime, less the room's two
    // efficiency researches in percent, less a type-2 staff card's percentage. 0 for an unknown
    // room.
    static float GetInteractionTime(BuildingID id);
    static float GetInteractionTime(const BuildingData& room);
};

}  // namespace game
