#pragma once
// The run figures of the desk loop (calls answered, bookings, interrogations, criminals taken
// away or released), counted here for the console's run summary. Each kind also notes which of
// its steps it reached, so a run can show that its whole routine was walked. (The routines of
// operators, interrogators, criminals and the escort vehicle run through their templates'
// AgentTree component, like every other agent's.)
#include <set>
#include <string>
#include <string_view>

namespace game {

struct DeskStats {
    int callsAnswered = 0;
    int criminalsBooked = 0;
    int interrogated = 0;
    int takenAway = 0;
    int released = 0;
    // "Operator:Go2Destination:1", "Criminal:Interaction:3" ...
    std::set<std::string> steps;

    static DeskStats& Get();
    static void Reset();
    static void Step(std::string_view kind, std::string_view step, int index);
};

}  // namespace game
