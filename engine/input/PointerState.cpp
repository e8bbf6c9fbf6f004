/*
 * Folds pointer events into a position, a held flag, the press's travel and frame stamps.
 */
#include "engine/input/PointerState.h"

#include <algorithm>
#include <cmath>

namespace engine::input {

void PointerState::Press(ScreenPoint at, std::uint64_t frame) {
    position_ = at;
    pressPosition_ = at;
    travel_ = 0.0f;
    down_ = true;
    pressFrame_ = frame;
}

void PointerState::Move(ScreenPoint to) {
    position_ = to;
    if (down_)
        travel_ = std::max(travel_, std::hypot(to.x - pressPosition_.x, to.y - pressPosition_.y));
}

void PointerState::Release(ScreenPoint at, std::uint64_t frame) {
    // Must run before down_ is cleared, so the release point still counts towards travel_.
    Move(at);
    down_ = false;
    releaseFrame_ = frame;
}

}  // namespace engine::input
