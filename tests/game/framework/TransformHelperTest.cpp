/*
 * Exercises name searches through scene object trees, list shuffling, and callbacks that run after
 * a delay in scene time. The timing tests build their own scene and step it with RunFrame, so a
 * second of delay is sixty frames and no real waiting. Two pieces of state outlive a test: the
 * generator behind engine::Rng(), which is seeded before its draws, and the GameEntry slots, where
 * one test places its local scene and clears it at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/framework/TransformHelper.h"

namespace {
struct Marker : engine::Component {};
}  // namespace

TEST(TransformHelper, SearchesFollowTheTreeRules) {
    engine::Scene scene;
    auto* root = scene.CreateObject("Room");
    auto* lv1 = scene.CreateObject("Lv1", root);
    auto* door = scene.CreateObject("Door", lv1);
    auto* lv2 = scene.CreateObject("Lv2", root);
    auto* door2 = scene.CreateObject("Door", lv2);
    door->AddComponent<Marker>();
    door2->AddComponent<Marker>();
    lv2->SetActive(false);  // searches include inactive objects

    EXPECT_EQ(game::TransformHelper::FindChild(*root, "Door"), door);  // depth first, in order
    EXPECT_EQ(game::TransformHelper::FindChild(*lv1, "Door"), door);
    EXPECT_EQ(game::TransformHelper::FindChild(*door, "Door"), nullptr);  // never itself when exact
    EXPECT_EQ(game::TransformHelper::FindChild(*door, "oo", true),
              door);  // itself by contained name
    EXPECT_EQ(game::TransformHelper::FindChilds<Marker>(*root, "Door").size(), 2u);
    EXPECT_EQ(game::TransformHelper::FindChilds<Marker>(*root, "Do", true).size(), 2u);
    // FindParent never tests the object itself.
    EXPECT_EQ(game::TransformHelper::FindParent(*door, "Room"), root);
    EXPECT_EQ(game::TransformHelper::FindParent(*root, "Room"), nullptr);
    // This object shares the searched name and sits under Lv1, so the search must pass over it and
    // climb two levels to root.
    auto* lonely = scene.CreateObject("Room", lv1);
    EXPECT_EQ(game::TransformHelper::FindParent(*lonely, "Room"), root);
}

TEST(ExtendTool, ShuffleIsUniformAndSeeded) {
    engine::Rng().Seed(42);
    // The map compares whole vectors, so each distinct order of 1, 2, 3 gets its own counter, and
    // 3! = 6 keys are possible.
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        game::ExtendTool::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);  // every order happens
    // 6000 shuffles over 6 orders average 1000 each with a standard deviation of about 29, so 150
    // leaves wide room for chance but still catches a biased swap.
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
    engine::Rng().Seed(9);
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8};
    game::ExtendTool::Shuffle(a);
    // Seeding with 9 again restarts the sequence, so the two lists match only if both functions
    // use the draws in the same way.
    engine::Rng().Seed(9);
    std::vector<int> b{1, 2, 3, 4, 5, 6, 7, 8};
    game::ExtendTool::ListShuffle(b);
    EXPECT_EQ(a, b);
    std::vector<int> empty;
    game::ExtendTool::Shuffle(empty);
}

TEST(TimerExtensions, AttachedTimersLogAndDieWithTheirOwner) {
    engine::Scene scene;
    auto* obj = scene.CreateObject("Phone");
    auto* owner = obj->AddComponent<Marker>();
    engine::log::Capture log;
    int fired = 0;
    game::TimerExtensions::AttachTimer(
        *owner, 1.0f, [&] { ++fired; }, {}, true);
    EXPECT_TRUE(log.Has(engine::log::Level::Info, "Phone:添加一个Timer"));
    // 130 frames are about 2.17 s: the 1 s timer repeats at 1 and 2 s and stays short of a third
    // call.
    for (int i = 0; i < 130; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(fired, 2);
    scene.Destroy(obj);
    for (int i = 0; i < 130; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(fired, 2);
}

TEST(UtilExtension, Delay2DoRunsOnceOnGameTimeAndCanBeStopped) {
    engine::Scene scene;
    game::GameEntry::Slots().Scene = &scene;
    int a = 0, b = 0, c = 0;
    game::UtilExtension::Delay2Do(nullptr, 0.5f, [&] { ++a; });
    auto stopped = game::UtilExtension::Delay2Do(nullptr, 0.5f, [&] { ++b; });
    stopped.Kill();
    auto* caller = scene.CreateObject("Caller");
    game::UtilExtension::Delay2Do(caller->AddComponent<Marker>(), 0.5f, [&] { ++c; });
    // The caller goes before any frame has run, so its callback is still pending at this point.
    scene.Destroy(caller);
    scene.GetClock().SetTimeScale(0);
    // Sixty frames would be one second, twice the delay, but a time scale of 0 adds no game time.
    for (int i = 0; i < 60; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(a, 0);  // frozen while paused
    scene.GetClock().SetTimeScale(1);
    for (int i = 0; i < 60; ++i) scene.RunFrame(1.0 / 60.0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 0);  // its caller was destroyed
    game::GameEntry::Clear();
}
