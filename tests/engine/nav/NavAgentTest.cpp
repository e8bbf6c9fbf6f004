// Agents stepped by the batch with hand-driven fixed steps: arrival just short of and just past
// the travel time, stop and resume, re-routing, failures, callbacks in the batch, the seeker's
// answer timing, and safety when agents go away mid-step.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBatch.h"
#include "engine/nav/NavWorld.h"
#include "engine/nav/Seeker.h"

namespace engine::nav {
namespace {

constexpr double kStep = 0.02;

// Corridor A(0,0,0) - B(6,0,0) - C(6,0,8) on graph 0; an island node far away on graph 1.
class NavAgentTest : public ::testing::Test {
  protected:
    NavAgentTest() {
        NavGraph* g = world.AddGraph("Indoor");
        g->AddNode("A", {0, 0, 0});
        g->AddNode("B", {6, 0, 0});
        g->AddNode("C", {6, 0, 8});
        g->AddEdge(0, 1);
        g->AddEdge(1, 2);
        NavGraph* island = world.AddGraph("Island");
        island->AddNode("I", {100, 0, 100});
    }

    std::unique_ptr<NavAgent> MakeAgent(float speed, Vec3 at = {}) {
        auto a = std::make_unique<NavAgent>(batch);
        a->SetMaxSpeed(speed);
        a->SetPosition(at);
        batch.Add(*a);
        return a;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) batch.Step(kStep);
    }

    NavWorld world;
    NavBatch batch{&world};
};

TEST_F(NavAgentTest, ArrivesOnTheStepThatCoversThePathNotBefore) {
    // Path A -> B, then straight on to the exact destination (6,0,4): 6 + 4 = 10 units.
    struct Case {
        float speed;
        int steps;  // steps to cover 10 units at this speed
    };
    const Case cases[] = {{5.0f, 100}, {2.5f, 200}, {3.0f, 167}, {1000.0f, 1}};
    for (const Case& c : cases) {
        auto agent = MakeAgent(c.speed);
        agent->SetGraphMask(MaskOf(0));
        int calls = 0;
        agent->SetDestination({6, 0, 4}, [&](NavAgent&, MoveEvent e) {
            EXPECT_EQ(e, MoveEvent::Arrived);
            ++calls;
        });
        EXPECT_FALSE(agent->ReachedDestination());
        EXPECT_TRUE(agent->PathPending());
        Steps(c.steps - 1);
        EXPECT_FALSE(agent->ReachedDestination()) << "speed " << c.speed;
        EXPECT_EQ(calls, 0);
        if (c.steps > 1) {
            EXPECT_NEAR(agent->RemainingDistance(), 10.0 - (c.steps - 1) * c.speed * kStep, 1e-3);
        } else {
            EXPECT_TRUE(std::isinf(agent->RemainingDistance()));  // not planned yet
        }
        Steps(1);
        EXPECT_TRUE(agent->ReachedDestination()) << "speed " << c.speed;
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(agent->Position(), (Vec3{6, 0, 4}));
        EXPECT_EQ(agent->RemainingDistance(), 0.0f);
        EXPECT_EQ(agent->Velocity(), Vec3{});
        Steps(10);
        EXPECT_EQ(calls, 1);  // once per destination
    }
}

TEST_F(NavAgentTest, MovesAlongTheCornersAtMaxSpeed) {
    auto agent = MakeAgent(5.0f);
    agent->SetDestination({6, 0, 8});
    Steps(50);  // 5 units: still on A-B
    EXPECT_NEAR(agent->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(agent->Velocity().x, 5.0f, 1e-3f);
    EXPECT_EQ(agent->Heading(), (Vec3{1, 0, 0}));
    Steps(20);  // 7 units: turned the corner at B
    EXPECT_NEAR(agent->Position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(agent->Position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(agent->Heading().z, 1.0f, 1e-5f);
    // A new speed applies from the next step.
    agent->SetMaxSpeed(10.0f);
    Steps(1);
    EXPECT_NEAR(agent->Position().z, 1.2f, 1e-4f);
}

TEST_F(NavAgentTest, StoppedAgentsHoldTheirPlaceAndResumeWhereTheyWere) {
    auto agent = MakeAgent(5.0f);
    int calls = 0;
    agent->SetDestination({6, 0, 4}, [&](NavAgent&, MoveEvent) { ++calls; });
    Steps(40);
    const Vec3 held = agent->Position();
    agent->SetStopped(true);
    Steps(30);
    EXPECT_EQ(agent->Position(), held);
    EXPECT_EQ(agent->Velocity(), Vec3{});
    EXPECT_FALSE(agent->ReachedDestination());
    agent->SetStopped(false);
    agent->SetCanMove(false);  // the other switch holds it just the same
    Steps(5);
    EXPECT_EQ(agent->Position(), held);
    agent->SetCanMove(true);
    Steps(59);
    EXPECT_FALSE(agent->ReachedDestination());
    Steps(1);
    EXPECT_TRUE(agent->ReachedDestination());
    EXPECT_EQ(calls, 1);
}

TEST_F(NavAgentTest, ClearingTheDestinationDropsTheMoveAndItsCallback) {
    auto agent = MakeAgent(5.0f);
    int calls = 0;
    agent->SetDestination({6, 0, 4}, [&](NavAgent&, MoveEvent) { ++calls; });
    Steps(10);
    agent->ClearDestination();
    const Vec3 at = agent->Position();
    Steps(300);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(agent->Status(), MoveStatus::Idle);
    EXPECT_EQ(agent->Position(), at);
    EXPECT_TRUE(std::isinf(agent->RemainingDistance()));
}

TEST_F(NavAgentTest, ANewDestinationReplacesTheOldOneAndItsCallback) {
    auto agent = MakeAgent(5.0f);
    int first = 0, second = 0;
    agent->SetDestination({6, 0, 8}, [&](NavAgent&, MoveEvent) { ++first; });
    Steps(20);  // at (2,0,0)
    agent->SetDestination({0, 0, 0}, [&](NavAgent&, MoveEvent) { ++second; });
    EXPECT_FALSE(agent->ReachedDestination());
    // Back to A: 2 units via the snapped node A, which is the destination itself.
    Steps(19);
    EXPECT_EQ(second, 0);
    Steps(1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    Steps(200);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Re-sent after arrival, it is not reached until it arrives again.
    agent->SetDestination({6, 0, 0});
    EXPECT_FALSE(agent->ReachedDestination());
}

TEST_F(NavAgentTest, AnUnreachableDestinationFailsInTheNextStepAndTheAgentStays) {
    auto agent = MakeAgent(5.0f, {1, 0, 0});
    agent->SetGraphMask(kAllGraphs);
    std::vector<MoveEvent> events;
    agent->SetDestination({100, 0, 99}, [&](NavAgent&, MoveEvent e) { events.push_back(e); });
    Steps(1);
    EXPECT_EQ(events, std::vector<MoveEvent>{MoveEvent::Failed});
    EXPECT_EQ(agent->Status(), MoveStatus::Failed);
    EXPECT_EQ(agent->PathFailure(), PathStatus::Unreachable);
    EXPECT_FALSE(agent->ReachedDestination());
    Steps(10);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(agent->Position(), (Vec3{1, 0, 0}));

    // Unknown graph and a world not there yet fail the same way.
    agent->SetGraphMask(MaskOf(3));
    agent->SetDestination({6, 0, 0}, [&](NavAgent&, MoveEvent e) { events.push_back(e); });
    Steps(1);
    EXPECT_EQ(agent->PathFailure(), PathStatus::NoGraph);
    batch.SetWorld(nullptr);
    agent->SetGraphMask(MaskOf(0));
    agent->SetDestination({6, 0, 0}, [&](NavAgent&, MoveEvent e) { events.push_back(e); });
    Steps(1);
    EXPECT_EQ(agent->PathFailure(), PathStatus::NoGraph);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(NavAgentTest, TheHandlerSeesEveryAgentAfterTheMoveInRegistrationOrder) {
    auto a = MakeAgent(5.0f);
    auto b = MakeAgent(5.0f, {6, 0, 0});
    auto c = MakeAgent(5.0f);
    batch.Remove(*c);
    EXPECT_EQ(c->EntityIndex(), -1);
    std::vector<std::vector<const NavAgent*>> seen;
    std::vector<bool> bReached;
    batch.SetHandler([&](std::span<NavAgent* const> agents) {
        seen.emplace_back(agents.begin(), agents.end());
        bReached.push_back(agents[1]->ReachedDestination());
    });
    b->SetDestination({6, 0, 0});  // already there: arrives in the first step
    Steps(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::vector<const NavAgent*>{a.get(), b.get()}));
    EXPECT_EQ(bReached, (std::vector<bool>{true, true}));
    EXPECT_EQ(a->EntityIndex(), 0);
    EXPECT_EQ(b->EntityIndex(), 1);
}

TEST_F(NavAgentTest, SeekerAnswersInTheNextStepAndRequestsFromCallbacksInTheOneAfter) {
    Seeker seeker(batch);
    seeker.SetGraphMask(MaskOf(0));
    std::vector<std::uint64_t> answeredAt;
    seeker.StartPath({0, 0, 0}, {6, 0, 8}, [&](const NavPath& p) {
        EXPECT_TRUE(p.Ok());
        answeredAt.push_back(batch.StepCount());
        seeker.StartPath({6, 0, 8}, {0, 0, 0},
                         [&](const NavPath&) { answeredAt.push_back(batch.StepCount()); });
    });
    EXPECT_TRUE(seeker.IsPending());
    EXPECT_EQ(batch.PendingRequests(), 1u);
    Steps(1);
    Steps(1);
    EXPECT_EQ(answeredAt, (std::vector<std::uint64_t>{1, 2}));
    EXPECT_EQ(seeker.LastPath().points.back(), (Vec3{0, 0, 0}));
    // A replaced request never answers; only the latest does.
    int old = 0, latest = 0;
    seeker.StartPath({0, 0, 0}, {6, 0, 0}, [&](const NavPath&) { ++old; });
    seeker.StartPath({0, 0, 0}, {6, 0, 8}, [&](const NavPath&) { ++latest; });
    Steps(1);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(latest, 1);
}

TEST_F(NavAgentTest, AgentsMayLeaveOrDieInsideCallbacksAndHandlers) {
    auto a = MakeAgent(5.0f, {6, 0, 0});
    auto b = MakeAgent(5.0f, {6, 0, 0});
    auto c = MakeAgent(5.0f, {6, 0, 0});
    // a's arrival destroys b (whose arrival is due in the same step) and removes c.
    a->SetDestination({6, 0, 0}, [&](NavAgent&, MoveEvent) {
        b.reset();
        batch.Remove(*c);
    });
    int bCalls = 0, cCalls = 0;
    b->SetDestination({6, 0, 0}, [&](NavAgent&, MoveEvent) { ++bCalls; });
    c->SetDestination({6, 0, 0}, [&](NavAgent&, MoveEvent) { ++cCalls; });
    std::unique_ptr<NavAgent> late;
    std::size_t handlerCount = 0;
    batch.SetHandler([&](std::span<NavAgent* const> agents) {
        handlerCount = agents.size();
        if (!late) late = MakeAgent(1.0f);  // joins after this step
    });
    Steps(1);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(cCalls, 0);
    EXPECT_EQ(handlerCount, 1u);
    EXPECT_EQ(batch.Count(), 2u);
    Steps(1);
    EXPECT_EQ(handlerCount, 2u);
    EXPECT_TRUE(batch.Contains(*late));
}

TEST_F(NavAgentTest, AgentsAndSeekersOutliveTheirBatchSafely) {
    auto batch2 = std::make_unique<NavBatch>(&world);
    auto agent = std::make_unique<NavAgent>(*batch2);
    batch2->Add(*agent);
    agent->SetDestination({6, 0, 0});
    Seeker seeker(*batch2);
    batch2.reset();
    EXPECT_EQ(agent->EntityIndex(), -1);
    int answered = 0;
    seeker.StartPath({}, {1, 0, 0}, [&](const NavPath& p) {
        EXPECT_EQ(p.status, PathStatus::NoGraph);
        ++answered;
    });
    EXPECT_EQ(answered, 1);  // answered at once rather than never
    agent.reset();
}

TEST_F(NavAgentTest, ABoundTransformIsMovedAndTurnedAndStartsEachMove) {
    Scene scene;
    batch.AttachTo(scene);
    SceneObject* figure = scene.CreateObject("figure");
    figure->GetTransform().SetPosition({6, 0, 8});
    NavAgent agent(batch);
    agent.SetMaxSpeed(5.0f);
    agent.BindTransform(&figure->GetTransform());
    batch.Add(agent);
    EXPECT_EQ(agent.Position(), (Vec3{6, 0, 8}));
    figure->GetTransform().SetPosition({6, 0, 2});  // moved by someone else before the move
    agent.SetDestination({6, 0, 0});
    scene.RunFrame(0.1);  // five fixed steps: 0.5 units down -z from (6,0,2)
    EXPECT_NEAR(figure->GetTransform().Position().z, 1.5f, 1e-4f);
    EXPECT_NEAR(figure->GetTransform().EulerAngles().y, 180.0f, 1e-2f);
    // The first leg goes to the snapped start node, even when it lies behind.
    agent.SetDestination({6, 0, 4});
    scene.RunFrame(0.1);
    EXPECT_NEAR(figure->GetTransform().Position().z, 1.0f, 1e-4f);
    // Paused game time runs no fixed steps, so nothing moves.
    scene.GetClock().SetTimeScale(0.0);
    scene.RunFrame(0.1);
    scene.RunFrame(0.1);
    EXPECT_NEAR(figure->GetTransform().Position().z, 1.0f, 1e-4f);
    batch.Detach();
    agent.BindTransform(nullptr);
}

}  // namespace
}  // namespace engine::nav
