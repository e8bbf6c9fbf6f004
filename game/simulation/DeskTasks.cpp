/*
 * Keeps one shared set of counters; a step reached again adds nothing, since its key is already in
 * the set.
 */
#include "game/simulation/DeskTasks.h"

#include <fmt/format.h>

namespace game {

DeskStats& DeskStats::Get() {
    static DeskStats stats;
    return stats;
}

void DeskStats::Reset() {
    Get() = DeskStats{};
}

void DeskStats::Step(std::string_view kind, std::string_view step, int index) {
    Get().steps.insert(fmt::format("{0}:{1}:{2}", kind, step, index));
}

}  // namespace game
