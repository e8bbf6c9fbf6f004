/*
 * Each event overwrites the previous one of its kind; a release keeps pressPosition_, so the
 * drag's start stays readable.
 */
#include "engine/input/PointerState.h"

namespace engine::input {

void PointerState::Press(ScreenPoint at, std::uint64_t frame) {
    position_ = at;
    pressPosition_ = at;
    down_ = true;
    pressFrame_ = frame;
}

void PointerState::Release(ScreenPoint at, std::uint64_t frame) {
    position_ = at;
    down_ = false;
    releaseFrame_ = frame;
}

}  // namespace engine::input
