#pragma once
// Events keyed on a clip's timeline: a function name at a time into the clip, fired by whoever
// plays the clip as its play time passes that time. Each event fires once per pass over the
// clip: a looping clip fires it again every loop, a play-once clip only on its one pass. A step
// that jumps over an event (a long frame) still fires it, and a step spanning several loops fires
// it once per loop crossed.
#include <functional>
#include <string>
#include <vector>

namespace engine::anim {

struct ClipEvent {
    float time = 0.0f;  // seconds into the clip at speed 1
    std::string function;
};

// Fires the events of a clip of `length` seconds passed when play moves from `from` to `to`
// seconds (both counted from the clip's start, a loop's second pass running from length to
// 2·length; to ≥ from). An event at time t fires when from ≤ t' < to for a pass's t', so a step
// that ends on an event leaves it to the next step and one that starts on it fires it; a play-
// once clip also fires the events at or after its end once play reaches the end. Events fire in
// time order. `events` need not be sorted.
void FirePassedEvents(const std::vector<ClipEvent>& events, double length, bool loop, double from,
                      double to, const std::function<void(const ClipEvent&)>& fire);

}  // namespace engine::anim
