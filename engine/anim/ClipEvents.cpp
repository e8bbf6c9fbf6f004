/*
 * Works out which clip events lie in one step of play time and calls back for each, holding no
 * state between calls, so the caller must pass each step's end as the next step's start.
 */
#include "engine/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

void FirePassedEvents(const std::vector<ClipEvent>& events, double length, bool loop, double from,
                      double to, const std::function<void(const ClipEvent&)>& fire) {
    if (events.empty() || !(to > from) || !fire) return;
    std::vector<const ClipEvent*> order;
    order.reserve(events.size());
    for (const ClipEvent& e : events) order.push_back(&e);
    // Stable, so events at the same time fire in list order.
    std::stable_sort(order.begin(), order.end(),
                     [](const ClipEvent* a, const ClipEvent* b) { return a->time < b->time; });
    if (!loop || !(length > 0.0)) {
        // One pass: an event at or past the end fires as play reaches the end.
        if (from >= std::max(length, 0.0) && from > 0.0) return;
        for (const ClipEvent* e : order) {
            // With length 2, an event at 3 counts as 2 and fires in the step that reaches 2; the
            // next step starts at 2 and returns above.
            const double t = std::min(static_cast<double>(e->time), std::max(length, 0.0));
            const bool reached = t < to || to >= length;
            if (t >= from && reached) fire(*e);
        }
        return;
    }
    const double firstPass = std::floor(from / length);
    const double lastPass = std::floor(to / length);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0)
        for (const ClipEvent* e : order) {
            // With length 2 and an event at 0.5, a step from 1.5 to 4.6 fires it at 2.5 and 4.5.
            const double t = pass * length + std::clamp(static_cast<double>(e->time), 0.0, length);
            if (t >= from && t < to) fire(*e);
        }
}

}  // namespace engine::anim
