#pragma once
// The developer panel's handlers (UIGM): each field's text, as typed, is checked before anything
// changes, so a text that is not a number (or out of its range) leaves the game as it was and
// the check says why.
#include <string>

#include "game/actions/Action.h"

namespace game::actions {

// The fields of the developer panel that take a typed value.
enum class DeveloperField {
    Money,    // a decimal number, finite and not negative: the new balance
    Diamond,  // a whole number from 0: the new diamond count (all spent, then this added)
    Rank,     // a whole number: the headquarters rank, clamped to 1 … the rank tables' rows
    Task,     // a whole number n with a row "task_" + n: the chain starts over at that task
    Speed,    // a decimal number from 0 to kMaxSpeed: the game's time scale
};

// Invalid: the text is not a value of the field (`error` says why). Execute: the value set, and
// RefreshDataUI (the task also RefreshTaskUI); the figure is the value as applied (a rank
// after its clamp, the task's number) in `before`/`after` as whole numbers.
class SetDeveloperField {
  public:
    static constexpr double kMaxSpeed = 10.0;

    SetDeveloperField(DeveloperField field, std::string text)
        : field_(field), text_(std::move(text)) {}
    Check Query() const;
    Result Execute() const;
    // The rank a text sets: its number clamped to 1 … RankRows().
    static int ClampRank(long long typed);
    // The rows every rank-indexed table has (Map, HeadquartersRank, RankRequirment).
    static int RankRows();

  private:
    DeveloperField field_;
    std::string text_;
};

// The research button: every research item one level up; the item under research, if any, is
// finished by it and leaves the slot, so research can start again. Always allowed.
class LevelUpAllResearch {
  public:
    Check Query() const { return Check::Allow(); }
    Result Execute() const;
};

// The texts of numbers as the developer types them: the whole text is the number (spaces
// around it allowed), in the C locale. False for anything else, NaN and infinities included.
bool ParseDecimal(const std::string& text, double& out);
bool ParseWhole(const std::string& text, long long& out);

}  // namespace game::actions
