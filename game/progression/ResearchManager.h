#pragma once
// The research service (registry member Research). The stored levels and effect values live
// on the research rows (ResearchItemData); the research slot and its panels come later.
#include <string_view>

#include "game/boot/EventAwareBase.h"

namespace game {

class ResearchManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "ResearchManager";
    static ResearchManager* Instance();
    void OnInstanceInit() {}

    // The stored level of research item itemId; 0 for a key that names no item.
    static int GetLevel(std::string_view itemId);
    // The item's effect in percent once researched (GetValue), else 0; 0 for a key that names
    // no item, so a room without research rows keeps its base time and income.
    static float GetValue(std::string_view itemId);
    // The same for the room's key followed by a suffix ("收益1", "效率2", …), without
    // allocating: what the income and time formulas read.
    static float GetValue(std::string_view roomKey, std::string_view suffix);
};

}  // namespace game
