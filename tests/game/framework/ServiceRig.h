#pragma once
// A partial game for service tests: a memory save, the bus, the services fixture assets and a
// scene, published in the registry; torn down (scene first) and the registry cleared on exit.
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/framework/EventManager.h"

namespace testsupport {

inline const std::string kServicesAssets = std::string(SIREN_TEST_FIXTURES) + "/services";

struct ServiceRig {
    engine::prefs::MemoryStore store;
    game::GameDataManager gameData{&store};
    game::EventManager event;
    engine::assets::AssetStore assets{kServicesAssets};
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();

    ServiceRig() {
        game::Registry& r = game::GameEntry::Slots();
        r.Scene = scene.get();
        r.Assets = &assets;
        r.GameData = &gameData;
        r.Event = &event;
    }
    ~ServiceRig() {
        scene.reset();
        game::GameEntry::Clear();
    }
    ServiceRig(const ServiceRig&) = delete;
    ServiceRig& operator=(const ServiceRig&) = delete;

    void Frame(double dt = 1.0 / 60.0) { scene->RunFrame(dt); }
};

}  // namespace testsupport
