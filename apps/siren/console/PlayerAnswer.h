#pragma once
// The answer of a player action of the task strip and the order panel: what an economy action
// answers (done; on a refusal reason and panel; tip, tipKey, log) and also `opened` (every
// panel the action opened, in order) and `paid` (the rewards it paid).
#include <cstdint>

#include "apps/siren/console/Command.h"

namespace game::actions {
struct Result;
}

namespace siren::console {

class PlayerAnswer {
  public:
    // Taken before the action runs.
    explicit PlayerAnswer(Context& context);
    // An invalid request throws CommandError; a refusal is shown as the button shows it.
    Json Of(const game::actions::Result& result) const;

  private:
    Context& context_;
    std::uint64_t firstLine_;
    std::uint64_t tips_;
    std::uint64_t opens_;
};

}  // namespace siren::console
