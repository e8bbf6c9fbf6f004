#pragma once
// An interrogator: stays in its interrogation room, fetches the next seated criminal and
// questions it.
#include "game/simulation/NPCBase.h"

namespace game {

class CriminalNPC;

class InterrogatorNPC : public NPCBase {
  public:
    static constexpr const char* kClassName = "InterrogatorNPC";

    // Seated in the interrogation room with its criminal.
    bool isReadyInterrogator = false;
    // The criminal in its charge (none while waiting).
    CriminalNPC* npc = nullptr;

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool inroom, int stallIndex,
              bool hire) override;
    void SetInitPos(bool hire, bool inroom) override;
    bool Judgment2Destination() override { return false; }
    void OnRecycle() override;
};

}  // namespace game
