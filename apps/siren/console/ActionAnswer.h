#pragma once
// The answer of every player action (docs/console.md "Player actions"): `done`; on a refusal its
// `reason` (and `panel`, the alternative shown); the tip read (`tip`, `tipKey`); the log lines
// written (`log`); every panel the action opened, in order (`opened`); and what it paid the player
// (`paid`: `[{"kind","amount"}]`, the rewards it names, else what reached the wallet at once).
#include <cstdint>

#include "apps/siren/console/Command.h"

namespace game::actions {
struct Result;
}

namespace siren::console {

class ActionAnswer {
  public:
    // Taken before the action runs.
    explicit ActionAnswer(Context& context);

    // An invalid request throws CommandError; a refusal is shown as the button shows it (its
    // tip, its alternative) before the answer is made.
    Json Of(const game::actions::Result& result) const;
    // For an action that showed its own refusal as it ran (a HUD button, the rank panel's
    // promote): `reason` is what the answer names, nullptr when done.
    Json Shown(const game::actions::Result& result, const char* reason) const;
    // Refused before any action ran (a room the tutorial holds back).
    Json Refused(const char* reason) const;

  private:
    Json Make(bool done, const char* reason, const char* panel,
              const game::actions::Result* result) const;

    Context& context_;
    std::uint64_t firstLine_;
    std::uint64_t tips_;
    std::uint64_t opens_;
    double money_;
    double diamond_;
};

}  // namespace siren::console
