#pragma once
// A small station for the simulation tests: a scene, a memory save, the bus, the tables, and a
// PointManager holding the graphs of fixtures/sim/MapNav.json with one PointNode per waypoint.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/HeadTips.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/station/Animator.h"

namespace sim_test {

using namespace game;

inline std::string FixtureText(const char* name) {
    std::ifstream in(std::string(SIREN_TEST_FIXTURES) + "/sim/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SimFixture : public testing::Test {
  protected:
    void SetUp() override {
        Registry& r = GameEntry::Slots();
        r.Scene = &scene_;
        r.GameData = &save_;
        r.Event = &bus_;
        r.Data = &data_;
        engine::SceneObject* root = scene_.CreateObject("PointManager");
        points_ = root->AddComponent<PointManager>();
        r.Point = points_;
        ASSERT_TRUE(points_->LoadNav(FixtureText("MapNav.json")));
        const auto& world = points_->World();
        for (int g = 0; g < world.GraphCount(); ++g) {
            const auto* graph = world.Graph(g);
            for (std::size_t n = 0; n < graph->NodeCount(); ++n) {
                const auto i = static_cast<engine::nav::NodeIndex>(n);
                engine::SceneObject* marker = scene_.CreateObject(graph->NodeName(i), root);
                marker->GetTransform().SetPosition(graph->NodePosition(i));
                marker->AddComponent<PointNode>();
            }
        }
    }
    void TearDown() override { GameEntry::Clear(); }

    // An agent object at `at`, with an animator (walk, idle, sit 1.2 s), a head bubble and, for
    // walking figures, the shadow child; OnCreate as the pool would call it.
    template <class T = AIComponent>
    T* MakeAgent(engine::Vec3 at, bool walker = true, const char* name = "agent") {
        engine::SceneObject* o = scene_.CreateObject(name);
        o->GetTransform().SetPosition(at);
        T* agent = o->AddComponent<T>();
        engine::SceneObject* model = scene_.CreateObject("model", o);
        Animator* anim = model->AddComponent<Animator>();
        anim->AddClip("walk", 1.0f);
        anim->AddClip("idle", 2.0f);
        anim->AddClip("sit", 1.2f);
        anim->AddClip("sit", 9.0f);
        scene_.CreateObject("HeadTips", o)->AddComponent<HeadTips>();
        if (walker) scene_.CreateObject(AIComponent::kShadowChild, model);
        agent->OnCreate("pool");
        return agent;
    }

    engine::Vec3 At(const char* node) { return points_->FindNode(node)->Position(); }

    // Frames of 0.1 s (five fixed steps each).
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene_.RunFrame(0.1);
    }

    engine::prefs::MemoryStore store_;
    GameDataManager save_{&store_};
    EventManager bus_;
    engine::assets::AssetStore assets_{std::string(SIREN_TEST_FIXTURES) + "/sim"};
    DataManager data_{assets_};
    engine::Scene scene_;
    PointManager* points_ = nullptr;
};

}  // namespace sim_test
