#pragma once
// A research condition (a nested record without a base class): research item `ID` has
// reached level `Target`. `Type` does not enter the test.
#include <string>

#include "engine/json/FieldVisitor.h"

namespace game {

struct ConditionData {
    int Type = 0;
    std::string ID;  // a research item key
    int Target = 0;

    void Fields(engine::json::FieldVisitor& v) {
        v("Type", Type);
        v("ID", ID);
        v("Target", Target);
    }

    // True when the level of research item ID is at least Target. The research levels belong
    // to the research model, so the caller passes the lookup: levelOf(ID) -> int.
    template <class LevelOf>
    bool IsAchive(LevelOf&& levelOf) const {
        return levelOf(ID) >= Target;
    }
};

}  // namespace game
