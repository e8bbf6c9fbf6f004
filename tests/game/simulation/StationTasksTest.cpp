/*
 * Runs the station's behaviour-tree tasks against small agents whose answers each test sets by
 * hand. Whole trees are attached through a TreeRunner and driven by the fixture's Run, while
 * single tasks are wrapped in their own tree by Single and ticked directly. Task and agent work
 * together through flags: the agent raises On2Destination or OnInteraction when it starts
 * something, and the task keeps running until the flag drops. The factory filled in SetUp supplies
 * the tasks for both ways, and a tree that has finished is restarted before it is ticked for a new
 * answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "SimFixture.h"
#include "engine/bt/Settings.h"
#include "engine/bt/TaskFactory.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeLibrary.h"
#include "engine/bt/TreeRunner.h"
#include "engine/log/Log.h"
#include "game/simulation/NPCBase.h"
#include "game/simulation/SoldierAI.h"
#include "game/simulation/StationTasks.h"

namespace sim_test {
namespace {

using engine::bt::Status;
using engine::log::Level;

// A front-desk visitor: leg 1 walks in, leg 9 walks back out; the queue is the hall's, the slot
// the first dispatch desk. The test opens the front of the queue and frees the slot by hand.
class Walker : public NPCBase {
  public:
    // While this stays false the visitor has to queue; CanCameIn clears it again, so one setting
    // lets one visit in.
    bool slotFree = false;   // a slot is free now (CanCameIn reserves it)
    bool frontFree = false;  // the figure ahead has left
    // Counts the walks to a queue spot, so a test can tell joining the queue (1) from moving up
    // (2) and from skipping it (0).
    int queueWalks = 0;

    void Go2Destination() override {
        // Raised before SetPos and dropped by the arrival callback; in the other order, a callback
        // that ran at once would leave the flag up and the leg would never end.
        On2Destination = true;
        const char* target = destinationIndex == 9 ? "大门" : "门内";
        SetPos(GameEntry::Point()->FindNode(target), PathRange::All,
               [this] { On2Destination = false; });
    }
    // Joins at spot 1, behind an imagined figure on spot 0, so that the move up has to happen
    // before the visit.
    void GetQueueNum() override { queueNum = 1; }
    void SetQueuePos() override {
        ++queueWalks;
        SetPos(GameEntry::Point()->FindNode(BuildingID::Hall, queueNum), PathRange::Indoor);
    }
    // Answering yes also moves the figure up: queueNum goes from 1 to 0, and a second call then
    // returns false. IsReach is required so that it does not move up while still walking to its
    // spot.
    bool CanNextQueue() override {
        if (!frontFree || queueNum == 0 || !IsReach) return false;
        queueNum = 0;
        return true;
    }
    // True only once the figure stands on spot 0, so the walk after moving up has to finish first.
    // The slot is not asked for here, which is why the queue test gets to the desk with slotFree
    // still false.
    bool CanExitQueue() override { return queueNum == 0 && IsReach && frontFree; }
    bool CanCameIn() override {
        if (!slotFree) return false;
        slotFree = false;
        return true;
    }
    // Chains walk, sit and leave through callbacks, with OnInteraction up for the whole chain. The
    // equipment is set first because the desk's node is looked up by curEquipmentID.
    void Interaction() override {
        OnInteraction = true;
        SetCurrentEquip(EquipmentID::DispatchDesk_1);
        SetPos(GameEntry::Point()->FindNode(BuildingID::DispatchArea, curEquipmentID, 0),
               PathRange::Indoor, [this] {
                   PlayAnim("sit", [this] {
                       // The slot is given up before the flag drops, so whoever sees the
                       // interaction as over also finds the equipment released.
                       ExitRoom();
                       OnInteraction = false;
                   });
               });
    }
};

// Gives each test a fresh factory holding the station tasks, on top of the simulation fixture.
class StationTasksTest : public SimFixture {
  protected:
    void SetUp() override {
        SimFixture::SetUp();
        RegisterStationTasks(factory_);
    }
    engine::bt::TaskFactory factory_;
};

// The node types a tree asset names, its root and every node below it.
void TreeNodeTypes(const nlohmann::json& node, std::set<std::string>& out) {
    out.insert(node.at("type").get<std::string>());
    // A node may hold a list under "children" or a single node under "child"; both are followed,
    // or tasks below one of them would go unchecked. A node without "type" throws and fails the
    // test.
    if (node.contains("children"))
        for (const nlohmann::json& c : node["children"]) TreeNodeTypes(c, out);
    if (node.contains("child")) TreeNodeTypes(node["child"], out);
}

TEST_F(StationTasksTest, EveryTaskTheShippedTreesNameIsRegistered) {
    std::set<std::string> types;
    int trees = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(SIREN_DEFAULT_ASSETS) + "/Trees")) {
        if (entry.path().extension() != ".json") continue;
        // The tutorial's chapters run with the tutorial's tasks besides these (their own check).
        bool chapter = false;
        // A file is a chapter when its name without the extension equals the key of one of the
        // guide ids.
        for (int i = 0; i < game::kGuideCount; ++i)
            chapter =
                chapter || entry.path().stem() == game::EnumKey(static_cast<game::GuideID>(i));
        if (chapter) continue;
        ++trees;
        std::ifstream in(entry.path());
        TreeNodeTypes(nlohmann::json::parse(in).at("root"), types);
    }
    // Guards against an empty pass: with no tree read, the loop below would have nothing to check.
    // The task count at the end does the same for trees made of built-in nodes alone.
    ASSERT_GT(trees, 0);
    std::size_t tasks = 0;
    for (const std::string& type : types) {
        if (engine::bt::TaskFactory::IsBuiltin(type)) continue;
        ++tasks;
        EXPECT_TRUE(factory_.Has(type)) << type;
    }
    EXPECT_GT(tasks, 0u);
}

TEST_F(StationTasksTest, TheWalkerTreeWalksQueuesAndUsesTheSlot) {
    engine::assets::AssetStore store{std::string(SIREN_TEST_FIXTURES) + "/sim"};
    engine::bt::TreeLibrary library{store, factory_};
    Walker* w = MakeAgent<Walker>(At("大门"));
    auto* runner = w->Object().AddComponent<engine::bt::TreeRunner>();
    ASSERT_TRUE(runner->SetAsset(library.Load("SimWalker").get()));
    engine::bt::Tree* tree = runner->GetTree();

    // Checked in the middle of leg 1, while the flag is still up.
    Run(20);
    EXPECT_TRUE(w->On2Destination);
    EXPECT_EQ(w->destinationIndex, 1);
    Run(30);  // 10 units at 2.5: in by 4 s
    EXPECT_FALSE(w->On2Destination);
    EXPECT_EQ(w->queueNum, 1);
    EXPECT_EQ(w->queueWalks, 1);
    Run(20);
    EXPECT_NEAR(w->GetTransform().Position().z, 3.0f, 1e-3f);  // second spot
    // The tree's step counter stays at 0 while the figure queues and becomes 1 once the visit is
    // over.
    EXPECT_EQ(tree->Variables().Get<int>("step"), 0);

    // Opens both queue answers: CanNextQueue takes the figure from spot 1 to spot 0, the second
    // queue walk, and CanExitQueue then lets it go to the desk after it arrives.
    w->frontFree = true;
    Run(10);
    EXPECT_EQ(w->queueNum, 0);
    EXPECT_EQ(w->queueWalks, 2);
    Run(10);
    EXPECT_TRUE(w->OnInteraction);
    EXPECT_EQ(w->interactionIndex, 2);
    Run(30);  // 4 units to the desk, then the 1.2 s sit
    EXPECT_FALSE(w->OnInteraction);
    EXPECT_EQ(w->curEquipmentID, EquipmentID::None);
    EXPECT_EQ(tree->Variables().Get<int>("step"), 1);
    EXPECT_EQ(tree->CompletedRuns(), 1u);
}

TEST_F(StationTasksTest, AFreeSlotSkipsTheQueueAndACallOutAbortsTheVisit) {
    engine::assets::AssetStore store{std::string(SIREN_TEST_FIXTURES) + "/sim"};
    engine::bt::TreeLibrary library{store, factory_};
    Walker* w = MakeAgent<Walker>(At("大门"));
    // Set before the tree is attached, so the first time the tree asks about the queue the slot is
    // already there.
    w->slotFree = true;
    auto* runner = w->Object().AddComponent<engine::bt::TreeRunner>();
    ASSERT_TRUE(runner->SetAsset(library.Load("SimWalker").get()));
    Run(50);
    EXPECT_EQ(w->queueWalks, 0);
    EXPECT_TRUE(w->OnInteraction);

    // Called to the garage: the lower-priority abort cuts the slot and walks leg 9.
    w->curBuildingID = BuildingID::FireGarage;
    Run(1);
    EXPECT_EQ(w->destinationIndex, 9);
    EXPECT_TRUE(w->On2Destination);
    Run(80);
    EXPECT_FALSE(w->On2Destination);
    EXPECT_NEAR(w->GetTransform().Position().z, -10.0f, 1e-3f);
}

// One task in a tree of its own for the owner, ticked by hand.
std::unique_ptr<engine::bt::Tree> Single(engine::bt::TaskFactory& f, const char* name,
                                         engine::SceneObject* owner,
                                         void (*setup)(engine::bt::Task&) = nullptr) {
    // The setup runs before the tree is built and started, because some tasks check their fields
    // and their owner at that point and not on a tick.
    auto task = f.Create(name);
    if (setup) setup(*task);
    auto tree = std::make_unique<engine::bt::Tree>(std::move(task), owner);
    tree->Start();
    return tree;
}

TEST_F(StationTasksTest, TasksOnTheWrongAgentLogTheirMissingComponentAndFail) {
    // An agent with the base component alone: enough for tasks that need an AIComponent, too
    // little for those that need NPCBase or SoldierAI.
    AIComponent* plain = MakeAgent(At("大门"));
    struct Case {
        const char* task;
        const char* message;
    };
    const Case cases[] = {
        {"Go2Queue", "不存在NPCBase组件，无法使用Go2Queue行为"},
        {"Judgment2Queue", "不存在NPCBase组件，无法使用Judgment2Queue行为"},
        {"JudgmentBuildID", "不存在NPCBase组件，无法使用JudgmentBuildID行为"},
        {"Judgment2Police", "不存在NPCBase组件，无法使用Judgment2Police行为"},
        {"Wait2Interaction", "不存在NPCBase组件，无法使用Wait2Interaction行为"},
        {"Go2Wander", "不存在SoldierAI组件，无法使用Go2Wander行为"},
        {"SetFree", "不存在SoldierAI组件，无法使用SetFree行为"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message logged by an earlier task cannot satisfy this
        // one.
        engine::log::Capture cap;
        auto tree = Single(factory_, c.task, &plain->Object());
        EXPECT_EQ(tree->Tick(0.1f), Status::Failure) << c.task;
        EXPECT_TRUE(cap.Has(Level::Error, c.message)) << c.task;
    }
    // Has no agent component at all, for the tasks that a plain agent would satisfy.
    engine::SceneObject* bare = scene_.CreateObject("bare");
    const Case agentCases[] = {
        {"Go2Destination", "不存在NPCBase组件，无法使用Go2Destination行为"},
        {"Go2Interaction", "不存在AIComponent组件，无法使用Go2Interaction行为"},
        {"Judgment2Destination", "不存在AIComponent组件，无法使用Judgment2Destination行为"},
        {"Wait2NPC", "不存在AIComponent组件，无法使用Wait2NPC行为"},
    };
    for (const Case& c : agentCases) {
        engine::log::Capture cap;
        auto tree = Single(factory_, c.task, bare);
        EXPECT_EQ(tree->Tick(0.1f), Status::Failure) << c.task;
        EXPECT_TRUE(cap.Has(Level::Error, c.message)) << c.task;
    }
    // These two errors are expected without a tick: they are logged while the tree is being set
    // up. The first arises because CanInterruption makes the task need a SoldierAI, the second
    // because b_ID was left unset.
    engine::log::Capture cap;
    auto tree = Single(factory_, "Go2Destination", &plain->Object(), [](engine::bt::Task& t) {
        static_cast<Go2DestinationTask&>(t).CanInterruption = true;
    });
    EXPECT_TRUE(cap.Has(Level::Error, "不存在SoldierAI组件，无法使用Go2Destination行为"));
    auto unset = Single(factory_, "JudgmentBuildID", &plain->Object());
    EXPECT_TRUE(cap.Has(Level::Error, "JudgmentBuildID ：BuildingID没有被赋值"));
}

// A crew member that records calls and takes its free state from the test.
class Crew : public SoldierAI {
  public:
    bool free = true;
    int wanders = 0;
    int setFrees = 0;
    bool IsFree() const override { return free; }
    void Wander() override {
        ++wanders;
        SetPos(GameEntry::Point()->FindNode("门口"), PathRange::Outdoor);
    }
    void SetFree() override { ++setFrees; }
    // Nothing drops this flag again, so the leg never ends by arriving and a Success can only come
    // from the interruption.
    void Go2Destination() override { On2Destination = true; }
};

TEST_F(StationTasksTest, AnInterruptibleLegEndsAtOnceForABusyMemberOutsideTheRestRoom) {
    Crew* c = MakeAgent<Crew>(At("大门"));
    auto tree = Single(factory_, "Go2Destination", &c->Object(), [](engine::bt::Task& t) {
        static_cast<Go2DestinationTask&>(t).CanInterruption = true;
    });
    EXPECT_EQ(tree->Tick(0.1f), Status::Running);  // free: waits for the leg
    c->free = false;
    // Busy but in the rest room: the leg goes on. Both conditions, not free and outside the rest
    // room, are needed to end it.
    c->OnRestRoom = true;
    EXPECT_EQ(tree->Tick(0.1f), Status::Running);
    c->OnRestRoom = false;
    EXPECT_EQ(tree->Tick(0.1f), Status::Success);
    EXPECT_EQ(c->destinationIndex, 0);  // -1 kept the agent's own

    auto freeTree = Single(factory_, "SetFree", &c->Object());
    EXPECT_EQ(freeTree->Tick(0.1f), Status::Success);
    EXPECT_EQ(c->setFrees, 1);
}

TEST_F(StationTasksTest, WanderStrollsWhenArrivedAndEndsWhenCalled) {
    Crew* c = MakeAgent<Crew>(At("大门"));
    // The first stroll starts only from an arrived figure, so arrival is set by hand.
    c->IsReach = true;
    auto tree = Single(factory_, "Go2Wander", &c->Object());
    EXPECT_EQ(tree->Tick(0.1f), Status::Running);
    EXPECT_EQ(c->wanders, 1);
    auto* task = tree->FindNode<Go2WanderTask>();
    EXPECT_FALSE(task->wander);
    EXPECT_GE(task->wait2WanderTime, 0.5f);
    EXPECT_LE(task->wait2WanderTime, 7.0f);
    // Walking: no new stroll until it has arrived and waited.
    for (int i = 0; i < 10; ++i) tree->Tick(0.1f);
    EXPECT_EQ(c->wanders, 1);
    c->free = false;
    EXPECT_EQ(tree->Tick(0.1f), Status::Success);
}

TEST_F(StationTasksTest, ConditionalsReadTheFigure) {
    Walker* w = MakeAgent<Walker>(At("大门"));
    auto police = Single(factory_, "Judgment2Police", &w->Object());
    EXPECT_EQ(police->Tick(0.1f), Status::Success);
    w->goBack = true;
    // The tree ended with its first answer; the restart makes the condition read goBack again.
    police->Restart();
    EXPECT_EQ(police->Tick(0.1f), Status::Failure);

    auto queue = Single(factory_, "Judgment2Queue", &w->Object());
    // Success means the figure has to queue, Failure that it got the slot. Asking is not free of
    // effects, since the task goes through CanCameIn, which takes the slot.
    EXPECT_EQ(queue->Tick(0.1f), Status::Success);
    w->slotFree = true;
    queue->Restart();
    EXPECT_EQ(queue->Tick(0.1f), Status::Failure);
    EXPECT_FALSE(w->slotFree);  // reserved

    auto room = Single(factory_, "JudgmentBuildID", &w->Object(), [](engine::bt::Task& t) {
        static_cast<JudgmentBuildIDTask&>(t).b_ID = BuildingID::Hall;
    });
    EXPECT_EQ(room->Tick(0.1f), Status::Failure);
    w->curBuildingID = BuildingID::Hall;
    room->Restart();
    EXPECT_EQ(room->Tick(0.1f), Status::Success);
}

TEST_F(StationTasksTest, GuideFlagAndGuideStepCounter) {
    // Needs no owner: the answer comes from the save. A key that was never stored counts as not
    // yet done and gives Success, a stored true gives Failure.
    auto guide = Single(factory_, "JudgmentGuide", nullptr, [](engine::bt::Task& t) {
        static_cast<JudgmentGuideTask&>(t).key = "Guide_1";
    });
    EXPECT_EQ(guide->Tick(0.1f), Status::Success);  // never stored
    save_.SetBool("Guide_1", true);
    guide->Restart();
    EXPECT_EQ(guide->Tick(0.1f), Status::Failure);

    auto send = Single(factory_, "SendGuildEvent", nullptr, [](engine::bt::Task& t) {
        auto& s = static_cast<SendGuildEventTask&>(t);
        // With a default other than 0 the shared value is replaced before counting: 7 is dropped
        // and 4 + 1 gives 5. With the default at 0 the count goes on from the shared value, 5 + 1
        // = 6.
        s.sharedInt.Set(7);
        s.defaulIndex = 4;
    });
    EXPECT_EQ(send->Tick(0.1f), Status::Success);
    auto* task = send->FindNode<SendGuildEventTask>();
    EXPECT_EQ(task->sharedInt.Get(), 5);
    task->defaulIndex = 0;
    send->Restart();
    send->Tick(0.1f);
    EXPECT_EQ(task->sharedInt.Get(), 6);
}

}  // namespace
}  // namespace sim_test

namespace sim_test {
namespace {

class Waiter : public NPCBase {
  public:
    // True means still waiting, for both wait questions; the waits end when it turns false.
    bool partner = true;
    bool far = true;
    bool IsWaitNPC() const override { return partner; }
    bool IsWaitInteraction() const override { return partner; }
    bool Judgment2Destination() override { return far; }
    // Raises the flag and never drops it, so the test ends the interaction itself.
    void Interaction() override { OnInteraction = true; }
};

TEST_F(StationTasksTest, WaitsRunUntilThePartnerComesAndTheRouteQuestionIsAsked) {
    Waiter* w = MakeAgent<Waiter>(At("大门"));
    auto npc = Single(factory_, "Wait2NPC", &w->Object());
    auto inter = Single(factory_, "Wait2Interaction", &w->Object());
    auto route = Single(factory_, "Judgment2Destination", &w->Object());
    EXPECT_EQ(npc->Tick(0.1f), Status::Running);
    EXPECT_EQ(inter->Tick(0.1f), Status::Running);
    EXPECT_EQ(route->Tick(0.1f), Status::Success);
    w->partner = false;
    w->far = false;
    EXPECT_EQ(npc->Tick(0.1f), Status::Success);
    EXPECT_EQ(inter->Tick(0.1f), Status::Success);
    // Only the route tree is restarted: it had finished with an answer, while the two waits were
    // still running and needed just another tick.
    route->Restart();
    EXPECT_EQ(route->Tick(0.1f), Status::Failure);

    w->interactionIndex = 4;
    auto use = Single(factory_, "Go2Interaction", &w->Object());
    EXPECT_EQ(use->Tick(0.1f), Status::Running);
    EXPECT_EQ(w->interactionIndex, 4);  // -1 keeps the agent's own
    w->OnInteraction = false;
    EXPECT_EQ(use->Tick(0.1f), Status::Success);
}

TEST_F(StationTasksTest, AnAssetWithAnUnknownRoomIsRejectedNamingTheTask) {
    engine::assets::AssetStore store{std::string(SIREN_TEST_FIXTURES) + "/sim"};
    engine::bt::TreeLibrary library{store, factory_};
    engine::log::Capture cap;
    // The load gives no tree at all instead of one with a missing room, and the log names both the
    // asset and the task at fault.
    EXPECT_EQ(library.Load("BadRoom"), nullptr);
    EXPECT_TRUE(cap.Contains(Level::Error, "Behaviour tree \"BadRoom\""));
    EXPECT_TRUE(cap.Contains(Level::Error, "(task \"JudgmentBuildID\")"));
}

}  // namespace
}  // namespace sim_test
