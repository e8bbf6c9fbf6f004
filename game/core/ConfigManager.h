#pragma once
// The configuration objects (registry member Config): GameConfig and TestConfig, each read by
// OnInstanceInit from "Configs/<TypeName>.json" with the object-text rules. A file that fails
// to load or parse logs "配置文件<TypeName>加载失败:<reason>" and leaves that object absent.
#include <optional>
#include <type_traits>

#include "game/core/Config.h"

namespace engine::assets {
class AssetStore;
}

namespace game {

class ConfigManager {
  public:
    // The store must outlive the manager; nothing is read before OnInstanceInit.
    explicit ConfigManager(const engine::assets::AssetStore& assets);
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // Reads GameConfig, then TestConfig. Calling it again reloads both.
    void OnInstanceInit();

    // The loaded object of type T (GameConfig or TestConfig), or nullptr if it did not load.
    template <class T>
    const T* GetConfig() const {
        if constexpr (std::is_same_v<T, GameConfig>) {
            return game_ ? &*game_ : nullptr;
        } else {
            static_assert(std::is_same_v<T, TestConfig>, "not a configuration object");
            return test_ ? &*test_ : nullptr;
        }
    }
    // The debug switches for the developer panel, which writes its advert toggle into them.
    TestConfig* EditTestConfig() { return test_ ? &*test_ : nullptr; }

  private:
    const engine::assets::AssetStore& assets_;
    std::optional<GameConfig> game_;
    std::optional<TestConfig> test_;
};

}  // namespace game
