#pragma once
// The shipped station without its map: a memory save, the bus, the shipped tables, the pools of
// the shipped agent and vehicle templates, the station's waypoint graphs, and the interaction
// and population managers. Nothing runs until a test asks: the pending fire task of a new game
// is cleared so that no crew leaves by itself, and AIManager::Init is the test's to call.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/SingleInstance.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/PoolManager.h"
#include "game/host/ComponentTypes.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/RecordStore.h"
#include "game/tutorial/GuideManager.h"

namespace population_test {

using namespace game;

class PopulationFixture : public testing::Test {
  protected:
    void SetUp() override {
        engine::DeviceClock().SetManual(1.8e9);
        engine::Rng().Seed(7);
        Registry& r = GameEntry::Slots();
        r.Scene = &scene_;
        r.Assets = &assets_;
        r.GameData = &save_;
        r.Event = &bus_;
        r.Data = &data_;
        data_.OnInstanceInit();
        RegisterComponentTypes(scene_.GetFactory());
        r.Pool = CreateManager<PoolManager>(scene_);
        r.Guide = CreateManager<GuideManager>(scene_);
        engine::SceneObject* points = scene_.CreateObject("PointManager");
        r.Point = points->AddComponent<PointManager>();
        std::ifstream in(assets_.Root() / "Scenes" / "MapNav.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(r.Point->LoadNav(text.str()));
        save_.SetInt("FireTaskCount", 0);
    }
    void TearDown() override {
        GameEntry::Clear();
        engine::DeviceClock().UseSystem();
    }

    // The interaction manager, set up as the launcher does (the alarm loop starts).
    InteractionManager& Rooms() {
        if (!GameEntry::Interaction())
            GameEntry::Slots().Interaction = CreateManager<InteractionManager>(scene_);
        return *GameEntry::Interaction();
    }
    // The population manager, without its Init.
    AIManager& AI() {
        Rooms();
        if (!GameEntry::AI()) GameEntry::Slots().AI = CreateManager<AIManager>(scene_);
        return *GameEntry::AI();
    }

    const EquipmentData& E(EquipmentID id) { return *data_.GetEquipmentData(id); }
    const BuildingData& B(BuildingID id) { return *data_.GetBuildingData(id); }
    void Unlock(EquipmentID id) { E(id).SetIsUnlock(true); }

    RecordNpc Npcs() const { return LoadRecordNpc(); }
    RecordCar CarsStored() const { return LoadRecordCar(); }
    int CountNpc(NPCType type, int stall) const {
        int n = 0;
        for (const S_RecordNpc& r : Npcs().records)
            if (r.type == type && r.stallIndex == stall) ++n;
        return n;
    }

    // Frames of game time.
    void RunSeconds(double seconds, double frame = 0.05) {
        for (double t = 0; t < seconds - 1e-9; t += frame) scene_.RunFrame(frame);
    }

    engine::prefs::MemoryStore store_;
    GameDataManager save_{&store_};
    EventManager bus_;
    engine::assets::AssetStore assets_{std::string(SIREN_TEST_FIXTURES) + "/../../assets"};
    DataManager data_{assets_};
    // Last, so that it goes first: its components let go of the registry before it is cleared.
    engine::Scene scene_;
};

}  // namespace population_test
