#pragma once
// The desk side of the station's routines: the behaviour trees of operators, interrogators,
// criminals and the escort vehicle are started from here (TreeLibrary over the shipped
// "Trees/" folder, with every station task registered), and the run figures of the desk loop
// (calls answered, bookings, interrogations, criminals taken away or released) are counted here
// for the console's run summary. Each kind also notes which of its steps it reached, so a run can
// show that its whole routine was walked.
#include <set>
#include <string>
#include <string_view>

namespace engine::bt {
class TaskFactory;
}

namespace game {

class AIComponent;

// The desk routines need no tasks beyond the station library; registered for completeness of
// the factory that runs them.
void RegisterDeskTasks(engine::bt::TaskFactory& factory);

// Starts (or restarts from the root) the tree asset `name` on the agent's object; adds the
// tree runner on first use. False, with an error line, when the asset cannot be had.
bool RunAgentTree(AIComponent& agent, std::string_view name);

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
