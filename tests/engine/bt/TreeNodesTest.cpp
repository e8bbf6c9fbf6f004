// Composites and decorators: their answers for every combination of child answers, how often
// children run, the task hooks, and stopping and restarting a tree.
#include <gtest/gtest.h>

#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/bt/Tree.h"
#include "tests/engine/bt/Probes.h"

namespace engine::bt {
namespace {

using namespace testing;

// Builds small trees out of probes with scripted answers, ticks them by hand and compares the
// answers, the number of updates per child and the journal of hooks. Composites and decorators are
// covered by tables of cases, each with a fresh tree so that no state carries over. The remaining
// tests follow a tree's life: Start must come before Tick, and Stop and Restart may come from
// outside or from a task within the tick. Probes belong to the tree once added, so the tests reach
// them through borrowed pointers or by position in Nodes(), where the root is 0.
struct CompositeCase {
    std::vector<Status> children;
    Status result;
    std::vector<int> updates;  // how often each child was updated in the one tick
};

// Gives each case one tick only, so the update counts show exactly where the composite stopped.
// The updates list needs one entry per child, as it is indexed without a check.
template <class C>
void CheckComposite(const std::vector<CompositeCase>& cases, const char* what) {
    for (const CompositeCase& c : cases) {
        auto root = std::make_unique<C>();
        std::vector<Probe*> probes;
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            auto p = Make<Probe>(std::to_string(i), c.children[i]);
            // The raw pointer is taken before the move. Ownership passes to the root and then to
            // the tree, but the probe stays at the same address, so the pointer holds for as long
            // as the tree does.
            probes.push_back(p.get());
            root->AddChild(std::move(p));
        }
        Tree tree(std::move(root));
        tree.Start();
        EXPECT_EQ(tree.Tick(0.1f), c.result) << what << " case " << &c - cases.data();
        for (std::size_t i = 0; i < probes.size(); ++i)
            EXPECT_EQ(probes[i]->updates, c.updates[i]) << what << " child " << i;
    }
}

TEST(TreeNodes, SequenceRunsUntilTheFirstChildThatDoesNotSucceed) {
    // In {S, F, S} the failure at the second child ends the tick, and the 0 shows that the third
    // was not touched. With no children nothing has failed, so the answer is Success.
    CheckComposite<Sequence>({{{S, S, S}, S, {1, 1, 1}},
                              {{S, F, S}, F, {1, 1, 0}},
                              {{S, R, S}, R, {1, 1, 0}},
                              {{F, S}, F, {1, 0}},
                              {{}, S, {}}},
                             "sequence");
}

TEST(TreeNodes, SelectorRunsUntilTheFirstChildThatDoesNotFail) {
    // The mirror image of the sequence, also when empty: no child has succeeded, so the answer is
    // Failure.
    CheckComposite<Selector>({{{F, F, F}, F, {1, 1, 1}},
                              {{F, S, F}, S, {1, 1, 0}},
                              {{F, R, S}, R, {1, 1, 0}},
                              {{S, F}, S, {1, 0}},
                              {{}, F, {}}},
                             "selector");
}

TEST(TreeNodes, ParallelRunsEveryChildEachTickAndFailsFast) {
    // A running child does not hold back the next one, but a failure does: {R, F, R} updates the
    // first two and leaves the third at 0.
    CheckComposite<Parallel>(
        {{{S, S}, S, {1, 1}}, {{S, R}, R, {1, 1}}, {{R, F, R}, F, {1, 1, 0}}, {{}, S, {}}},
        "parallel");
    // Finished children are not run again; a failure aborts the ones still running.
    Journal j;
    auto root = With(Make<Parallel>(), Make<Probe>("a", S, &j),
                     Make<Probe>("b", std::vector<Status>{R, R, F}, &j), Make<Probe>("c", R, &j));
    Tree tree(std::move(root));
    tree.Start();
    EXPECT_EQ(tree.Tick(0), R);
    EXPECT_EQ(tree.Tick(0), R);
    EXPECT_EQ(tree.Tick(0), F);
    auto* a = static_cast<Probe*>(tree.Nodes()[1]);
    auto* c = static_cast<Probe*>(tree.Nodes()[3]);
    // One update over three ticks: the success of the first tick is remembered while the others go
    // on.
    EXPECT_EQ(a->updates, 1);
    EXPECT_EQ(c->updates, 2);  // the third tick fails at b before reaching c
    EXPECT_EQ(c->aborts, 1);
    // An abort calls the abort hook and then the end hook, so the end of c is the last thing
    // recorded.
    EXPECT_EQ(j.back(), "c:end");
}

TEST(TreeNodes, DecoratorsMapTheirChildsAnswer) {
    struct Case {
        const char* decorator;
        Status child;
        Status result;
    };
    // Running passes through all five unchanged. The two retrying decorators also turn the answer
    // they are not waiting for into Running, which keeps the tree going until a later tick.
    const Case cases[] = {
        {"Inverter", S, F},      {"Inverter", F, S},      {"Inverter", R, R},
        {"ReturnSuccess", S, S}, {"ReturnSuccess", F, S}, {"ReturnSuccess", R, R},
        {"ReturnFailure", S, F}, {"ReturnFailure", F, F}, {"ReturnFailure", R, R},
        {"UntilSuccess", S, S},  {"UntilSuccess", F, R},  {"UntilSuccess", R, R},
        {"UntilFailure", F, F},  {"UntilFailure", S, R},  {"UntilFailure", R, R},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Node> d;
        // Compared as string_view because == on two char pointers would compare addresses. A new
        // decorator in the table needs its own line here, or d stays null and the AddChild below
        // dereferences it.
        if (std::string_view(c.decorator) == "Inverter") d = Make<Inverter>();
        if (std::string_view(c.decorator) == "ReturnSuccess") d = Make<ReturnSuccess>();
        if (std::string_view(c.decorator) == "ReturnFailure") d = Make<ReturnFailure>();
        if (std::string_view(c.decorator) == "UntilSuccess") d = Make<UntilSuccess>();
        if (std::string_view(c.decorator) == "UntilFailure") d = Make<UntilFailure>();
        d->AddChild(Make<Probe>("x", c.child));
        Tree tree(std::move(d));
        tree.Start();
        EXPECT_EQ(tree.Tick(0), c.result) << c.decorator << " over " << StatusName(c.child);
    }
    Tree empty(Make<Inverter>());
    empty.Start();
    // Without a child there is no answer to invert, and the decorator fails.
    EXPECT_EQ(empty.Tick(0), F);
}

TEST(TreeNodes, RetryingDecoratorsRunTheChildAgainOnTheNextTickOnly) {
    // Until-success over a child that fails twice: three ticks, three fresh starts.
    auto until = Make<UntilSuccess>();
    until->AddChild(Make<Probe>("x", std::vector<Status>{F, F, S}));
    Tree tree(std::move(until));
    tree.Start();
    EXPECT_EQ(tree.Tick(0), R);
    EXPECT_EQ(tree.Tick(0), R);
    EXPECT_EQ(tree.Tick(0), S);
    EXPECT_EQ(static_cast<Probe*>(tree.Nodes()[1])->starts, 3);

    struct Case {
        int count;
        bool forever, endOnFailure;
        std::vector<Status> child;
        std::vector<Status> ticks;
    };
    // In the last row the child needs two ticks per run: R, then S ends the first run with one
    // still to go, so the repeater answers R; the next R and S complete the second run and give S.
    // A count of 0 succeeds at once, and the forever flag overrides the count.
    const Case cases[] = {
        {3, false, false, {S}, {R, R, S}},
        {3, false, false, {F}, {R, R, S}},       // failures count as runs
        {3, false, true, {S, F}, {R, F}},        // unless they end it
        {0, false, false, {S}, {S}},             // nothing to repeat
        {1, true, false, {F}, {R, R, R, R, R}},  // for ever
        {2, false, false, {R, S, R, S}, {R, R, R, S}},
    };
    for (const Case& c : cases) {
        auto rep = Make<Repeater>(c.count, c.forever, c.endOnFailure);
        // A probe does not rewind its script when it starts again, so the list of answers spans
        // all the repeats.
        rep->AddChild(Make<Probe>("x", c.child));
        Tree t(std::move(rep));
        t.Start();
        std::vector<Status> got;
        for (std::size_t i = 0; i < c.ticks.size(); ++i) got.push_back(t.Tick(0));
        EXPECT_EQ(got, c.ticks) << "count " << c.count;
    }
}

TEST(TreeNodes, HooksRunInOrderAndARunningTaskIsNotRestarted) {
    Journal j;
    auto root = With(Make<Sequence>(), Make<Probe>("a", std::vector<Status>{R, R, S}, &j),
                     Make<Probe>("b", S, &j));
    Tree tree(std::move(root));
    auto* a = static_cast<Probe*>(tree.Nodes()[1]);
    EXPECT_EQ(a->awakes, 0);
    tree.Start();
    tree.Start();
    // Start was called twice, and the second call on a running tree did not wake the task again.
    EXPECT_EQ(a->awakes, 1);
    EXPECT_EQ(tree.Tick(0), R);
    EXPECT_EQ(tree.Tick(0), R);
    EXPECT_EQ(tree.Tick(0), S);
    EXPECT_EQ(j, (Journal{"a:start", "a:update", "a:update", "a:update", "a:end", "b:start",
                          "b:update", "b:end"}));
    EXPECT_EQ(tree.GetState(), Tree::State::Completed);
    EXPECT_EQ(tree.Tick(0), S);  // a finished tree that does not restart stays finished
    EXPECT_EQ(tree.CompletedRuns(), 1u);
}

TEST(TreeNodes, StopAbortsWhatRunsAndStartBeginsAgainFromTheRoot) {
    Journal j;
    auto root = With(Make<Sequence>(), Make<Probe>("a", S, &j), Make<Probe>("b", R, &j));
    Tree tree(std::move(root));
    tree.Start();
    tree.Tick(0);
    j.clear();
    tree.Stop();
    // Only b is cut: a had already finished in that tick, so it gets no abort.
    EXPECT_EQ(j, (Journal{"b:abort", "b:end"}));
    EXPECT_FALSE(tree.IsRunning());
    j.clear();
    tree.Tick(0);
    EXPECT_TRUE(j.empty());
    tree.Start();
    tree.Tick(0);
    EXPECT_EQ(j, (Journal{"a:start", "a:update", "a:end", "b:start", "b:update"}));
    auto* a = static_cast<Probe*>(tree.Nodes()[1]);
    EXPECT_EQ(a->awakes, 1);  // wake is once per tree
    j.clear();
    // Called while b is running, so b is aborted and ended before the root begins again.
    tree.Restart();
    tree.Tick(0);
    EXPECT_EQ(j,
              (Journal{"b:abort", "b:end", "a:start", "a:update", "a:end", "b:start", "b:update"}));
}

// Stops or restarts its own tree from inside its update.
class StopsTree : public Action {
  public:
    explicit StopsTree(bool restart) : restart_(restart) {}
    int updates = 0;

  protected:
    Status OnUpdate() override {
        ++updates;
        if (restart_)
            OwnerTree()->Restart();
        else
            OwnerTree()->Stop();
        // Success would normally let the sequence go on to the next child, so an empty journal
        // proves that the stop request itself held it back.
        return Status::Success;
    }

  private:
    bool restart_;
};

TEST(TreeNodes, StopFromInsideATickTakesEffectWhenTheTickReturns) {
    for (bool restart : {false, true}) {
        Journal j;
        auto root = With(Make<Sequence>(), Make<StopsTree>(restart), Make<Probe>("after", R, &j));
        Tree tree(std::move(root));
        tree.Start();
        tree.Tick(0);
        EXPECT_TRUE(j.empty()) << "nothing runs after the stop in the same tick";
        EXPECT_EQ(tree.IsRunning(), restart);
        tree.Tick(0);
        // After a restart the second tick enters the task again, giving 2 updates. After a stop
        // that tick does nothing, and the count stays at 1.
        EXPECT_EQ(static_cast<StopsTree*>(tree.Nodes()[1])->updates, restart ? 2 : 1);
    }
}

TEST(TreeNodes, ATreeThatRestartsWhenCompleteRunsItsRootOncePerTick) {
    auto root = With(Make<Sequence>(), Make<Probe>("a", S), Make<Probe>("b", S));
    Tree tree(std::move(root));
    tree.SetRestartWhenComplete(true);
    tree.Start();
    // Every child succeeds at once, so a tree that restarted within the same tick would never
    // return. One run per tick gives 4 completed runs for 4 ticks.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tree.Tick(0), S);
    EXPECT_EQ(tree.CompletedRuns(), 4u);
    EXPECT_EQ(static_cast<Probe*>(tree.Nodes()[1])->starts, 4);
}

TEST(TreeNodes, AChildCannotBeAddedPastTheLimitOrOnceInATree) {
    auto inv = Make<Inverter>();
    EXPECT_TRUE(inv->AddChild(Make<Probe>("a", S)));
    // A decorator holds one child and a task holds none. AddChild reports a refusal through its
    // return value, so callers that ignore it lose the child without notice.
    EXPECT_FALSE(inv->AddChild(Make<Probe>("b", S)));
    auto task = Make<Probe>("t", S);
    EXPECT_FALSE(task->AddChild(Make<Probe>("c", S)));
    Tree tree(std::move(inv));
    EXPECT_FALSE(tree.Root()->AddChild(Make<Probe>("d", S)));
}

}  // namespace
}  // namespace engine::bt
