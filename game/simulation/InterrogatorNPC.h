#pragma once
// An interrogator: stays in its interrogation room, fetches the next seated criminal, leads it
// in and questions it; a guilty criminal is watched until the escort vehicle has loaded it.
#include <string>

#include "game/simulation/NPCBase.h"

namespace game {

class CriminalNPC;

class InterrogatorNPC : public NPCBase {
  public:
    static constexpr const char* kClassName = "InterrogatorNPC";
    static constexpr float kStepBackDelay = 1.2f;

    // Standing at its place in the interrogation room with its criminal.
    bool isReadyInterrogator = false;
    // The criminal in its charge (none while waiting).
    CriminalNPC* npc = nullptr;
    bool spontoonShown = false;
    // The baton in hand (the flag and the prop together).
    void ShowSpontoon(bool value);

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool inroom, int stallIndex,
              bool hire) override;
    void SetInitPos(bool hire, bool inroom) override;
    bool Judgment2Destination() override { return false; }
    // Keeps waiting while no seated criminal is found; finding one takes it.
    bool IsWaitNPC() const override;
    bool IsWaitInteraction() const override;
    std::string GetAnimName() const override;
    // The clip of the interrogation's climax by room level.
    std::string GetAnimName_() const;
    void Go2Destination() override;
    void Interaction() override;
    void OnRecycle() override;

    // Room number (the digit that ends the room's key).
    int RoomNumber() const;
    int RoomLevel() const;

  private:
    int Chair() const;
};

}  // namespace game
