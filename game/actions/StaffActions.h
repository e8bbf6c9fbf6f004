#pragma once
// The building panel's staff tab: putting a staff card to work in a room, and taking it off.
// Neither is ever refused: the tab lists only the cards that may work in the room. And the card
// page's level-up.
#include <string>
#include <string_view>

#include "game/actions/Action.h"

namespace game {
struct StaffData;
}

namespace game::actions {

// Invalid: an unknown room, a card not owned, a room not in the card's BuildingIds. Execute:
// the card leaves its former room and the one working here steps aside (WorkStaff sent for
// each); the figure is 1 once the card works in the room.
class AssignStaff {
  public:
    AssignStaff(const StaffData& card, std::string_view roomKey) : card_(card), room_(roomKey) {}
    Check Query() const;
    Result Execute() const;

  private:
    const StaffData& card_;
    std::string room_;
};

// Invalid: the card works nowhere. Execute: the card works nowhere; the figure is 1 while it
// works somewhere.
class UnassignStaff {
  public:
    explicit UnassignStaff(const StaffData& card) : card_(card) {}
    Check Query() const;
    Result Execute() const;

  private:
    const StaffData& card_;
};

// The card page's upgrade button. Invalid: a card not owned (its page never opens), a card at
// the maximum level (the button is hidden). Refused, diamonds tested first: too few diamonds for
// CurPrice (`diamond`, the diamond bonus panel), too few fragments for CurNeedPatch (`patch`,
// the button only looks grey). Execute: one level up; the figure is the level.
class LevelUpStaff {
  public:
    explicit LevelUpStaff(const StaffData& card) : card_(card) {}
    Check Query() const;
    Result Execute() const;

  private:
    const StaffData& card_;
};

}  // namespace game::actions
