#pragma once
// An operator: works at its dispatch desk taking calls, with a tea break now and then.
#include "game/simulation/NPCBase.h"

namespace game {

class OperatorNPC : public NPCBase {
  public:
    static constexpr const char* kClassName = "OperatorNPC";

    // Created by hiring and not yet read by the JudgmentHire task.
    bool isHire = false;
    // Walking to its desk after being hired.
    bool onOperator = false;
    // At work in the dispatch area (not on a break).
    bool onWork = false;
    float curWorkTime = 0.0f;

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool inroom, int stallIndex,
              bool hire) override;
    void SetInitPos(bool hire, bool inroom) override;
    std::string GetAnimName() const override { return "run"; }
};

}  // namespace game
