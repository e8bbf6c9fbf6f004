// Conditional aborts: a watched conditional that changes its answer cuts what runs, at the next
// tick, and execution goes back to it; which conditionals are watched depends on the abort type
// and on where execution is.
#include <gtest/gtest.h>

#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/bt/Tree.h"
#include "tests/engine/bt/Probes.h"

namespace engine::bt {
namespace {

using namespace testing;

Probe* P(Tree& t, std::string_view typeName) {
    return static_cast<Probe*>(t.FindNode(typeName));
}

// Probes are looked up by a type name set to their journal name.
std::unique_ptr<Probe> Named(const char* name, std::vector<Status> answers, Journal* j) {
    auto p = Make<Probe>(name, std::move(answers), j);
    p->SetTypeName(name);
    return p;
}
std::unique_ptr<Probe> Named(const char* name, Status answer, Journal* j) {
    return Named(name, std::vector<Status>{answer}, j);
}

TEST(ConditionalAbort, LowerPriorityBranchIsCutWhenAHigherConditionalFlips) {
    // Selector
    // ├─ Sequence (LowerPriority): Flag(alarm) → Respond
    // └─ Patrol (running)
    for (AbortType type :
         {AbortType::LowerPriority, AbortType::Both, AbortType::None, AbortType::Self}) {
        Journal j;
        auto root = With(Make<Selector>(),
                         With(Make<Sequence>(type), Make<Flag>("alarm"), Named("Respond", R, &j)),
                         Named("Patrol", R, &j));
        Tree tree(std::move(root));
        tree.Variables().Set("alarm", false);
        tree.Start();
        tree.Tick(0);
        EXPECT_EQ(j, (Journal{"Patrol:start", "Patrol:update"}));
        j.clear();
        tree.Variables().Set("alarm", true);  // an event between ticks
        tree.Tick(0);
        const bool cuts = type == AbortType::LowerPriority || type == AbortType::Both;
        if (cuts) {
            EXPECT_EQ(j, (Journal{"Patrol:abort", "Patrol:end", "Respond:start", "Respond:update"}))
                << AbortTypeName(type);
        } else {
            EXPECT_EQ(j, (Journal{"Patrol:update"})) << AbortTypeName(type);
        }
    }
}

TEST(ConditionalAbort, SelfCutsItsOwnRunningChildWhenItsConditionalFlips) {
    // Sequence (Self): Flag(ok) → Work (running). Flag turns false: Work cut, sequence fails.
    for (AbortType type : {AbortType::Self, AbortType::Both, AbortType::LowerPriority}) {
        Journal j;
        auto root = With(Make<Selector>(),
                         With(Make<Sequence>(type), Make<Flag>("ok"), Named("Work", R, &j)),
                         Named("Fallback", R, &j));
        Tree tree(std::move(root));
        tree.Variables().Set("ok", true);
        tree.Start();
        tree.Tick(0);
        j.clear();
        tree.Variables().Set("ok", false);
        tree.Tick(0);
        if (type == AbortType::LowerPriority) {
            EXPECT_EQ(j, (Journal{"Work:update"}));
        } else {
            EXPECT_EQ(j, (Journal{"Work:abort", "Work:end", "Fallback:start", "Fallback:update"}))
                << AbortTypeName(type);
        }
    }
}

TEST(ConditionalAbort, SelfOnASelectorReturnsToTheConditionalThatNowSucceeds) {
    Journal j;
    auto root = With(Make<Selector>(AbortType::Self), Make<Flag>("home"), Named("Walk", R, &j));
    Tree tree(std::move(root));
    tree.Start();
    EXPECT_EQ(tree.Tick(0), R);  // not home: walking
    tree.Variables().Set("home", true);
    EXPECT_EQ(tree.Tick(0), S);
    EXPECT_EQ(P(tree, "Walk")->aborts, 1);
}

TEST(ConditionalAbort, AnInvertedConditionalIsWatchedToo) {
    Journal j;
    auto root = With(Make<Sequence>(AbortType::Self), With(Make<Inverter>(), Make<Flag>("busy")),
                     Named("Rest", R, &j));
    Tree tree(std::move(root));
    tree.Start();
    tree.Tick(0);
    tree.Variables().Set("busy", true);
    EXPECT_EQ(tree.Tick(0), F);
    EXPECT_EQ(P(tree, "Rest")->aborts, 1);
}

TEST(ConditionalAbort, BothWatchesWhileRunningAndAfterwards) {
    // Selector: [Sequence(Both): Flag(a) → A], B
    Journal j;
    auto root = With(Make<Selector>(),
                     With(Make<Sequence>(AbortType::Both), Make<Flag>("a"), Named("A", R, &j)),
                     Named("B", R, &j));
    Tree tree(std::move(root));
    tree.Variables().Set("a", true);
    tree.Start();
    tree.Tick(0);  // A runs
    tree.Variables().Set("a", false);
    tree.Tick(0);  // self: A cut, B runs
    tree.Variables().Set("a", true);
    tree.Tick(0);  // lower priority: B cut, A runs again
    EXPECT_EQ(j, (Journal{"A:start", "A:update", "A:abort", "A:end", "B:start", "B:update",
                          "B:abort", "B:end", "A:start", "A:update"}));
}

TEST(ConditionalAbort, AnAbortReachesARunningNodeDeepBelowTheLowerBranch) {
    // Selector: [Sequence(LP): Flag(call) → Answer], [Sequence: Walk → Sequence: Sit →
    // Nap(running)]
    Journal j;
    auto lower = With(Make<Sequence>(), Named("Walk", S, &j),
                      With(Make<Sequence>(), Named("Sit", S, &j), Named("Nap", R, &j)));
    auto root = With(
        Make<Selector>(),
        With(Make<Sequence>(AbortType::LowerPriority), Make<Flag>("call"), Named("Answer", R, &j)),
        std::move(lower));
    Tree tree(std::move(root));
    tree.Start();
    tree.Tick(0);
    tree.Tick(0);
    j.clear();
    tree.Variables().Set("call", true);
    tree.Tick(0);
    EXPECT_EQ(j, (Journal{"Nap:abort", "Nap:end", "Answer:start", "Answer:update"}));
}

TEST(ConditionalAbort, ReEntryGoesStraightToTheConditionalThroughEnclosingComposites) {
    // Selector: [Sequence: Prepare → Sequence(LP): Flag(go) → Act], Wait
    // When go turns true, Wait is cut and execution re-enters at the flag: Prepare, which lies
    // before the path, is not run again.
    Journal j;
    auto upper =
        With(Make<Sequence>(), Named("Prepare", S, &j),
             With(Make<Sequence>(AbortType::LowerPriority), Make<Flag>("go"), Named("Act", R, &j)));
    auto root = With(Make<Selector>(), std::move(upper), Named("Wait", R, &j));
    Tree tree(std::move(root));
    tree.Start();
    tree.Tick(0);
    j.clear();
    tree.Variables().Set("go", true);
    tree.Tick(0);
    EXPECT_EQ(j, (Journal{"Wait:abort", "Wait:end", "Act:start", "Act:update"}));
    EXPECT_EQ(P(tree, "Prepare")->starts, 1);
    // The enclosing sequence carries on normally from there.
    tree.Tick(0);
    EXPECT_EQ(P(tree, "Act")->updates, 2);
}

TEST(ConditionalAbort, ALowerBranchNeverCutsAHigherOne) {
    // Selector: [Seq(LP): Flag(fire) → Fight], [Seq(LP): Flag(call) → Answer], Idle
    Journal j;
    auto root = With(
        Make<Selector>(),
        With(Make<Sequence>(AbortType::LowerPriority), Make<Flag>("fire"), Named("Fight", R, &j)),
        With(Make<Sequence>(AbortType::LowerPriority), Make<Flag>("call"), Named("Answer", R, &j)),
        Named("Idle", R, &j));
    Tree tree(std::move(root));
    tree.Start();
    tree.Tick(0);  // idle
    // Both flip in the same gap: the higher one wins.
    tree.Variables().Set("fire", true);
    tree.Variables().Set("call", true);
    tree.Tick(0);
    EXPECT_EQ(P(tree, "Fight")->starts, 1);
    EXPECT_EQ(P(tree, "Answer")->starts, 0);
    // While fighting, the call branch is to the right and is not watched.
    tree.Variables().Set("call", false);
    tree.Tick(0);
    tree.Variables().Set("call", true);
    tree.Tick(0);
    EXPECT_EQ(P(tree, "Fight")->aborts, 0);
    EXPECT_EQ(P(tree, "Fight")->updates, 3);
    // The fire ends: back down to the call.
    tree.Variables().Set("fire", false);
    tree.Tick(0);
    EXPECT_EQ(P(tree, "Fight")->aborts, 0);  // Fight's own sequence has no self abort
    EXPECT_EQ(P(tree, "Answer")->starts, 0);
}

TEST(ConditionalAbort, WatchersAreRenewedWhenExecutionPassesAgain) {
    // Repeater(forever): Sequence: [Seq(LP): Flag(x) → Quick(succeeds)], Work (S, then R)
    // On the second pass Quick's sequence runs again, so its watcher belongs to that pass; a
    // flip while an earlier child of the repeat runs must not jump ahead.
    Journal j;
    auto seq =
        With(Make<Sequence>(), Named("Before", std::vector<Status>{S, R}, &j),
             With(Make<Selector>(AbortType::LowerPriority), Make<Flag>("x"), Named("Quick", S, &j)),
             Named("Work", S, &j));
    auto rep = Make<Repeater>(1, true);
    rep->AddChild(std::move(seq));
    Tree tree(std::move(rep));
    tree.Start();
    tree.Tick(0);  // Before S, selector (x false → Quick S), Work S: pass one done
    EXPECT_EQ(P(tree, "Quick")->starts, 1);
    tree.Tick(0);  // pass two: Before runs (R)
    tree.Variables().Set("x", true);
    tree.Tick(0);
    EXPECT_EQ(P(tree, "Before")->aborts, 0);
    EXPECT_EQ(P(tree, "Before")->updates, 3);
}

TEST(ConditionalAbort, ConditionalsSeeAnExternalChangeAtTheNextTickOnly) {
    auto root =
        With(Make<Selector>(), With(Make<Sequence>(AbortType::LowerPriority), Make<Flag>("go")),
             Make<Probe>("wait", R));
    Tree tree(std::move(root));
    tree.Start();
    EXPECT_EQ(tree.Tick(0), R);
    tree.Variables().Set("go", true);
    EXPECT_EQ(tree.GetState(), Tree::State::Running);  // nothing happens between ticks
    EXPECT_EQ(tree.Tick(0), S);
}

TEST(ConditionalAbort, StoppingForgetsTheWatchedConditionals) {
    auto root =
        With(Make<Selector>(), With(Make<Sequence>(AbortType::LowerPriority), Make<Flag>("go")),
             Make<Probe>("wait", R));
    Tree tree(std::move(root));
    tree.Start();
    tree.Tick(0);
    EXPECT_EQ(tree.WatchedCount(), 1u);
    tree.Stop();
    EXPECT_EQ(tree.WatchedCount(), 0u);
}

}  // namespace
}  // namespace engine::bt
