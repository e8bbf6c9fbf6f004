#pragma once
// Routes made of legs: each leg walks (or drives) to a named waypoint on one graph, may act on
// arrival, and the next leg starts from the previous one's arrival. A leg with a guard that
// answers false ends the route there (the rest, and the final callback, are dropped). Legs are
// plain moves of the agent, so recycling the agent (which stops it without a callback) ends the
// route too.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/ConfigEnums.h"

namespace game {

class AIComponent;

struct Leg {
    Leg(std::string nodeName, PathRange graph = PathRange::Outdoor,
        std::function<void()> arrive = {}, std::function<bool()> check = {})
        : node(std::move(nodeName)),
          range(graph),
          onArrive(std::move(arrive)),
          guard(std::move(check)) {}
    std::string node;
    PathRange range = PathRange::Outdoor;
    // Runs on arrival, before the next leg.
    std::function<void()> onArrive;
    // Checked before the leg starts; false ends the route.
    std::function<bool()> guard;
};

// Starts the route; `done` runs after the last leg's arrival action.
void RunLegs(AIComponent& agent, std::vector<Leg> legs, std::function<void()> done = {});

// A 0.1 s turn about the vertical axis to `degrees`.
void TurnTo(AIComponent& agent, float degrees);

// Lifecycle steps reached by the crews and their vehicles, by kind ("Police", "Fire",
// "PatrolWagon", "FireTruck") and step label ("1", "14a" ...), for the console and the tests.
struct CrewSteps {
    static void Reached(const char* kind, const std::string& step);
    static bool WasReached(const std::string& kind, const std::string& step);
    static std::vector<std::string> Reached(const std::string& kind);
    static void Clear();
    // Event counts ("departed": a vehicle left on a job; "parked": its crew got off at home).
    static void Note(const char* kind, const char* event);
    static int Count(const std::string& kind, const std::string& event);
};

}  // namespace game
