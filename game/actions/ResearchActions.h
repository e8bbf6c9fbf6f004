#pragma once
// The research item panel's buttons: starting a research and finishing it for diamonds.
#include "game/actions/Action.h"

namespace game {
struct ResearchItemData;
}

namespace game::actions {

// The item panel's buy. Invalid (no button shows): the room is not built, the prerequisite is
// not met, the item is researched or under research. Refused: another item is under research
// (`busy`, the busy dialog on it), the money does not cover the price (`money`, the tip
// "金钱不足" and the subsidy). Execute: the research starts now and the price is paid (nothing
// for the free item); the figure is the level, unchanged.
class StartResearch {
  public:
    explicit StartResearch(const ResearchItemData& item) : item_(item) {}
    Check Query() const;
    Result Execute() const;

  private:
    const ResearchItemData& item_;
};

// The diamond finish (item panel and busy dialog). Invalid: the item is not the one under
// research. Refused: fewer diamonds than the finish costs (`diamond`, the diamond bonus panel).
// Execute: paid and researched at once; the figure is the level.
class FinishResearch {
  public:
    explicit FinishResearch(const ResearchItemData& item) : item_(item) {}
    Check Query() const;
    Result Execute() const;

  private:
    const ResearchItemData& item_;
};

}  // namespace game::actions
