// Clip events fire once per pass over their time: a step that starts on an event fires it, one
// that ends on it leaves it to the next; a long step jumping over an event still fires it, once
// for every loop it spans; a play-once clip fires its events on its one pass only, those at or
// past its end as play reaches the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ClipEvents.h"

namespace {

using engine::anim::ClipEvent;
using engine::anim::FirePassedEvents;

// The names fired over a sequence of steps from 0 through each of `stops`.
std::string Fired(const std::vector<ClipEvent>& events, double length, bool loop,
                  const std::vector<double>& stops) {
    std::string out;
    double from = 0.0;
    for (double to : stops) {
        FirePassedEvents(events, length, loop, from, to,
                         [&](const ClipEvent& e) { out += e.function; });
        out += "|";
        from = to;
    }
    return out;
}

TEST(ClipEvents, EachEventFiresOncePerPassWhateverTheSteps) {
    const std::vector<ClipEvent> shot = {{0.25f, "S"}};
    struct Case {
        const char* what;
        double length;
        bool loop;
        std::vector<double> stops;
        const char* fired;
    };
    const Case cases[] = {
        {"small steps over one pass", 1.0, true, {0.1, 0.2, 0.3, 0.9}, "||S||"},
        {"a step ending on the event leaves it to the next", 1.0, true, {0.25, 0.3}, "|S|"},
        {"a frame jumping far over the event fires it", 1.0, true, {0.9}, "S|"},
        {"a step over three loops fires once per loop", 1.0, true, {3.0}, "SSS|"},
        {"each loop again, in small steps", 1.0, true, {0.5, 1.0, 1.5, 2.0, 2.5}, "S||S||S|"},
        {"a step ending just before the next pass's event", 1.0, true, {1.2, 1.25}, "S||"},
        {"a play-once clip fires on its one pass only", 1.0, false, {0.5, 2.0, 3.5}, "S|||"},
        {"a play-once clip jumped over whole", 1.0, false, {5.0}, "S|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Fired(shot, c.length, c.loop, c.stops), c.fired);
    }
}

TEST(ClipEvents, EventsAtTheEdgesAndInTimeOrder) {
    // Unsorted on purpose: they fire in time order.
    const std::vector<ClipEvent> events = {{0.8f, "C"}, {0.0f, "A"}, {0.4f, "B"}};
    // The event at 0 fires as a pass begins, the first one included.
    EXPECT_EQ(Fired(events, 1.0, true, {0.1, 0.5, 1.1}), "A|B|CA|");
    EXPECT_EQ(Fired(events, 1.0, true, {2.0}), "ABCABC|");
    // A play-once clip: an event at (or, clamped, past) its end fires once play gets there.
    const std::vector<ClipEvent> atEnd = {{1.0f, "E"}, {3.0f, "F"}};
    EXPECT_EQ(Fired(atEnd, 1.0, false, {0.9, 1.0, 1.5}), "|EF||");
    // Nothing for an empty or backward step, nor without events: the event at 0 waits for
    // time to pass.
    EXPECT_EQ(Fired(events, 1.0, true, {0.0, 0.1}), "|A|");
    std::string none;
    FirePassedEvents(events, 1.0, true, 0.6, 0.5, [&](const ClipEvent& e) { none += e.function; });
    FirePassedEvents({}, 1.0, true, 0.0, 5.0, [&](const ClipEvent& e) { none += e.function; });
    EXPECT_EQ(none, "");
}

}  // namespace
