#pragma once
// The combat drill's buttons in the line-up picker: a card tapped in or out of the line-up, and
// the start of the fight.
#include <string>

#include "game/actions/Action.h"

namespace game::actions {

// A tap on a card of the picker. Invalid: no drill, a fight running or starting, a card that is
// not owned or unknown. Refused: the line-up is full (`full`, tip "当前已经满员了"). Execute: a
// chosen card leaves the line-up, another joins it; the figure is the line-up's size.
class SelectCombatStaff {
  public:
    explicit SelectCombatStaff(std::string staffId) : staffId_(std::move(staffId)) {}
    Check Query() const;
    Result Execute() const;

  private:
    std::string staffId_;
};

// The picker's start. Invalid: no drill, a fight running or starting, the day's ten levels won.
// Refused: no card chosen (`empty`, tip "需要至少一个人才能作战"). Execute: the transition into
// the fight may begin (the panel opens it); the figure is the line-up's size.
class StartCombat {
  public:
    Check Query() const;
    Result Execute() const;
};

}  // namespace game::actions
