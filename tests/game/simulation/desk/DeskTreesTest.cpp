// Operators, interrogators, criminals and the escort vehicle run their routines through their
// templates' AgentTree component, as every other agent does: the tree named by the template,
// whose current task the console shows; stopped when the agent is pooled, started over from its
// root when the pooled object is taken again.
#include <map>
#include <set>
#include <string>

#include "engine/bt/Node.h"
#include "engine/bt/Tree.h"
#include "game/simulation/AgentTree.h"
#include "tests/game/simulation/desk/DeskFixture.h"

namespace desktest {
namespace {

class DeskTreesTest : public DeskFixture {
  protected:
    static AgentTree* TreeOf(const AIComponent& agent) {
        return agent.Object().GetComponent<AgentTree>();
    }
};

TEST_F(DeskTreesTest, EveryDeskAgentRunsTheTreeOfItsTemplate) {
    Boot(3);
    std::map<std::string, std::set<std::string>> tasks;
    auto look = [&](const AIComponent& agent, const char* kind, const char* tree) {
        AgentTree* t = TreeOf(agent);
        ASSERT_NE(t, nullptr) << kind;
        EXPECT_EQ(t->TreeName(), tree);
        ASSERT_NE(t->GetTree(), nullptr) << kind;
        if (!t->CurrentTask().empty()) tasks[kind].insert(t->CurrentTask());
    };
    for (int second = 0; second < 240; ++second) {
        Run(1.0, 10.0);
        for (const OperatorNPC* o : AI().operatorAI) look(*o, "Operator", "Operator");
        for (const InterrogatorNPC* i : AI().interrogatorAI)
            look(*i, "Interrogator", "Interrogator");
        for (const CriminalNPC* c : AI().criminalAI) look(*c, "Criminal", "Criminal");
        if (const EscortCar* e = AI().Escort()) look(*e, "EscortCar", "EscortCar");
    }
    // Each figure kind was seen in more than one task of its routine (the console's `task`);
    // the escort vehicle at least waiting for a convict.
    for (const char* kind : {"Operator", "Interrogator", "Criminal"})
        EXPECT_GE(tasks[kind].size(), 2u) << kind << ": " << ::testing::PrintToString(tasks[kind]);
    EXPECT_EQ(tasks["EscortCar"].count("Wait2Go"), 1u);
    EXPECT_EQ(stuck_, "");
}

TEST_F(DeskTreesTest, APooledAgentsTreeStopsAndStartsOverFromItsRootWhenReused) {
    Boot(3);
    Run(20.0);
    InterrogatorNPC* first = AI().interrogatorAI.front();
    const EquipmentID room = first->e_ID;
    AgentTree* tree = TreeOf(*first);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->GetTree(), nullptr);
    EXPECT_TRUE(tree->GetTree()->IsRunning());
    EXPECT_NE(tree->CurrentTask(), "");

    // Dismissed: back in its pool, its tree stopped (no task runs).
    AI().OnFire(room);
    EXPECT_FALSE(tree->GetTree()->IsRunning());
    EXPECT_EQ(tree->CurrentTask(), "");

    // Hired again: the pool hands an interrogator out with its tree ready to run from the root.
    AI().OnHire(room);
    InterrogatorNPC* again = AI().interrogatorAI.back();
    AgentTree* fresh = TreeOf(*again);
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->GetTree(), nullptr);
    EXPECT_TRUE(fresh->GetTree()->IsRunning());
    for (engine::bt::Node* n : fresh->GetTree()->Nodes()) EXPECT_FALSE(n->IsActive());
    Run(1.0);
    EXPECT_NE(fresh->CurrentTask(), "");
}

// A criminal whose interrogator is dismissed books in again: its tree starts over.
TEST_F(DeskTreesTest, ACriminalThatLosesItsInterrogatorStartsItsRoutineOver) {
    Boot(3);
    CriminalNPC* criminal = AI().AddCriminal(false, 1);
    ASSERT_NE(criminal, nullptr);
    AgentTree* tree = TreeOf(*criminal);
    ASSERT_NE(tree, nullptr);
    Run(5.0);
    ASSERT_NE(tree->CurrentTask(), "");
    criminal->LoseInterrogator();
    EXPECT_TRUE(tree->GetTree()->IsRunning());
    for (engine::bt::Node* n : tree->GetTree()->Nodes()) EXPECT_FALSE(n->IsActive());
}

}  // namespace
}  // namespace desktest
