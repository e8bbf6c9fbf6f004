/*
 * Fills two optional configuration objects from JSON text in the asset store; both stay absent
 * until OnInstanceInit runs.
 */
#include "game/core/ConfigManager.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"

namespace game {
namespace {

// "Configs/<TypeName>.json" read with the object-text rules; absent after the error log.
template <class T>
std::optional<T> LoadConfig(const engine::assets::AssetStore& assets) {
    std::string text;
    std::string error;
    // Both steps write their reason into the same string, so the one log line below covers an
    // unreadable file and unparsable text alike.
    if (assets.ReadText(engine::assets::AssetPath("Configs", T::kTypeName), text, &error)) {
        if (auto obj = engine::json::ParseObject<T>(text, &error)) return obj;
    }
    engine::log::Error("配置文件" + std::string(T::kTypeName) + "加载失败:" + error);
    return std::nullopt;
}

}  // namespace

ConfigManager::ConfigManager(const engine::assets::AssetStore& assets) : assets_(assets) {}

void ConfigManager::OnInstanceInit() {
    // A failed reload assigns nullopt and so drops the object loaded before.
    game_ = LoadConfig<GameConfig>(assets_);
    test_ = LoadConfig<TestConfig>(assets_);
}

}  // namespace game
