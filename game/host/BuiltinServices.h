#pragma once
// The services that have no scene behaviour of their own, owned by the host and published in
// the registry by the entry component in the fixed boot order. Every other manager is a
// component on its own scene object, named after its class, owned by the scene.
#include <memory>
#include <string>

#include "game/core/ConfigManager.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/Util.h"

namespace engine {
class Scene;
namespace audio {
class AudioService;
}
namespace assets {
class AssetStore;
}
namespace prefs {
class Store;
}
}  // namespace engine

namespace game {

struct BuiltinServices {
    // Given by the host; not owned.
    engine::prefs::Store* store = nullptr;
    engine::assets::AssetStore* assets = nullptr;
    engine::audio::AudioService* audio = nullptr;
    // Made by the entry component.
    std::unique_ptr<Util> util;
    std::unique_ptr<ConfigManager> config;
    std::unique_ptr<GameDataManager> gameData;
    std::unique_ptr<EventManager> event;
    std::unique_ptr<DataManager> data;
    // Host choices.
    bool skipTutorial = false;
    std::string deviceLanguage = "en";
    // The save file on disk (analytics are written beside it); empty when it lives in memory.
    std::string savePath;
};

}  // namespace game
