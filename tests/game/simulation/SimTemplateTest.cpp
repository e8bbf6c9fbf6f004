/*
 * Scene objects are built here from JSON templates, and the tests check that the settings written
 * there reach the live components. The fixture registers the component types and publishes the
 * scene and assets, then each test instantiates a map whose child markers register with its point
 * manager. The first test goes on to walk a figure between two markers; the second covers a graph
 * asset that cannot be read and a marker that is destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/host/ComponentTypes.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/station/Animator.h"

namespace {

using namespace game;

class SimTemplateTest : public testing::Test {
  protected:
    void SetUp() override {
        // Templates name components by type string, so the factory must know the types before the
        // first Instantiate.
        RegisterComponentTypes(scene_.GetFactory());
        GameEntry::Slots().Scene = &scene_;
        GameEntry::Slots().Assets = &assets_;
    }
    // The slots hold plain pointers to this fixture's members, so they are emptied before those
    // members are destroyed.
    void TearDown() override { GameEntry::Clear(); }

    // A parse error is a non-fatal failure and yields null, so a caller has to check the result
    // before using it.
    engine::SceneObject* Make(const char* json) {
        std::string error;
        auto tmpl = engine::SceneTemplate::Parse(json, &error);
        EXPECT_TRUE(tmpl.has_value()) << error;
        return tmpl ? scene_.Instantiate(*tmpl) : nullptr;
    }

    engine::assets::AssetStore assets_{std::string(SIREN_TEST_FIXTURES) + "/sim"};
    engine::Scene scene_;
};

TEST_F(SimTemplateTest, TheMapNamesItsGraphsAndTheFigureItsSpeedAndClips) {
    engine::SceneObject* map = Make(R"({
      "name": "Map",
      "components": [ { "type": "PointManager", "settings": { "nav": "MapNav.json", "Size": 2 } } ],
      "children": [ { "name": "大门", "transform": { "position": [0, 0, -10] },
                      "components": [ { "type": "PointNode" } ] },
                    { "name": "门内", "components": [ { "type": "PointNode" } ] } ]
    })");
    ASSERT_NE(map, nullptr);
    auto* points = map->GetComponent<PointManager>();
    ASSERT_NE(points, nullptr);
    GameEntry::Slots().Point = points;
    EXPECT_FLOAT_EQ(points->Size, 2.0f);
    // The graphs come from the nav file and the nodes from the two PointNode children, so the two
    // counts are independent.
    EXPECT_EQ(points->World().GraphCount(), 4);
    EXPECT_EQ(points->Nodes().size(), 2u);

    engine::SceneObject* figure = Make(R"({
      "name": "警察",
      "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "AIComponent", "settings": { "MoveSpeed": 4, "Walk": "run" } } ],
      "children": [ { "name": "model",
                      "components": [ { "type": "Animator", "settings": { "speed": 2,
                        "clips": [ { "name": "run", "length": 0.6 }, { "name": "idle", "length": 1 } ] } } ],
                      "children": [ { "name": "Mod_shadow_juese" } ] } ]
    })");
    ASSERT_NE(figure, nullptr);
    auto* agent = figure->GetComponent<AIComponent>();
    agent->OnCreate("police");
    EXPECT_TRUE(agent->isNpc);
    EXPECT_FLOAT_EQ(agent->Agent()->MaxSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(agent->GetAnimatorLength("run"), 0.6f);
    EXPECT_FLOAT_EQ(agent->GetAnimator()->speed, 2.0f);
    int arrived = 0;
    agent->SetPos(points->FindNode("门内"), PathRange::All, [&] { ++arrived; });
    // The clip is checked before any frame runs: SetPos itself starts the walk, under the name
    // given by the "Walk" setting.
    EXPECT_EQ(agent->GetAnimator()->CurrentState(), "run");
    // Forty frames make 4 s, which leaves 1.5 s after arrival in which a repeated callback would
    // raise the count above 1.
    for (int i = 0; i < 40; ++i) scene_.RunFrame(0.1);  // 10 units at 4: 2.5 s
    EXPECT_EQ(arrived, 1);
}

TEST_F(SimTemplateTest, AMissingGraphAssetIsLoggedAndMarkersGoneAreForgotten) {
    // The capture has to exist before Make, because the error is logged during instantiation.
    engine::log::Capture cap;
    engine::SceneObject* map = Make(R"({
      "name": "Map",
      "components": [ { "type": "PointManager", "settings": { "nav": "NoSuch.json" } } ],
      "children": [ { "name": "大门", "components": [ { "type": "PointNode" } ] } ]
    })");
    auto* points = map->GetComponent<PointManager>();
    EXPECT_TRUE(cap.Contains(engine::log::Level::Error, "PointManager: cannot read NoSuch.json"));
    EXPECT_EQ(points->World().GraphCount(), 0);
    // Markers are found by name even with no graph loaded.
    ASSERT_NE(points->FindNode("大门"), nullptr);
    scene_.Destroy(map->Child(0));
    scene_.RunFrame(0.1);
    EXPECT_EQ(points->FindNode("大门"), nullptr);
    EXPECT_TRUE(points->Nodes().empty());
}

}  // namespace
