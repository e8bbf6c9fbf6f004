/*
 * Walks an agent along a list of waypoints, each arrival callback starting the next leg, and keeps
 * process-wide tallies of crew steps and events. RunLegs moves the legs into a shared Route that
 * only the pending callbacks keep alive, so a dropped callback frees it. The tallies are
 * independent of the routes and live in static maps until Clear empties both.
 */
#include "game/simulation/Legs.h"

#include <map>
#include <memory>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"

namespace game {
namespace {

struct Route {
    std::vector<Leg> legs;
    std::function<void()> done;
};

// The agent is held by reference and must outlive the route. An empty list, or an index past the
// last leg, goes straight to the final callback.
void Next(AIComponent& agent, std::shared_ptr<Route> route, std::size_t i) {
    if (i >= route->legs.size()) {
        if (route->done) route->done();
        return;
    }
    Leg& leg = route->legs[i];
    // Runs after the previous leg's onArrive, so it sees whatever that action changed.
    if (leg.guard && !leg.guard()) return;
    PointManager* points = GameEntry::Point();
    PointNode* node = points ? points->FindNode(leg.node) : nullptr;
    auto arrive = [&agent, route, i] {
        if (route->legs[i].onArrive) route->legs[i].onArrive();
        Next(agent, route, i + 1);
    };
    // Several unknown names in a row are passed within this one call, each still running its
    // onArrive.
    if (!node) {
        // The waypoint manager has logged the name; the route goes on rather than leave the
        // agent waiting for an arrival that cannot come.
        arrive();
        return;
    }
    agent.SetPos(node, leg.range, arrive);
}

std::map<std::string, std::set<std::string>>& StepMap() {
    static std::map<std::string, std::set<std::string>> steps;
    return steps;
}

}  // namespace

void RunLegs(AIComponent& agent, std::vector<Leg> legs, std::function<void()> done) {
    auto route = std::make_shared<Route>();
    route->legs = std::move(legs);
    route->done = std::move(done);
    Next(agent, std::move(route), 0);
}

void TurnTo(AIComponent& agent, float degrees) {
    engine::TransformTweens::LocalRotate(agent.Object(), engine::Vec3{0.0f, degrees, 0.0f}, 0.1);
}

// A set keeps one entry per step, so repeated arrivals do not add up; use Note for counting.
void CrewSteps::Reached(const char* kind, const std::string& step) {
    StepMap()[kind].insert(step);
}

// Looks up with find, because operator[] would add an empty entry for a kind that was merely asked
// about.
bool CrewSteps::WasReached(const std::string& kind, const std::string& step) {
    auto it = StepMap().find(kind);
    return it != StepMap().end() && it->second.count(step) > 0;
}

// The labels come back in text order, so "10" stands before "2".
std::vector<std::string> CrewSteps::Reached(const std::string& kind) {
    auto it = StepMap().find(kind);
    if (it == StepMap().end()) return {};
    return {it->second.begin(), it->second.end()};
}

static std::map<std::string, std::map<std::string, int>>& CountMap() {
    static std::map<std::string, std::map<std::string, int>> counts;
    return counts;
}

void CrewSteps::Clear() {
    StepMap().clear();
    CountMap().clear();
}

void CrewSteps::Note(const char* kind, const char* event) {
    // A missing counter starts at 0, so the first note of an event makes it 1.
    ++CountMap()[kind][event];
}

int CrewSteps::Count(const std::string& kind, const std::string& event) {
    auto it = CountMap().find(kind);
    if (it == CountMap().end()) return 0;
    auto e = it->second.find(event);
    return e == it->second.end() ? 0 : e->second;
}

}  // namespace game
