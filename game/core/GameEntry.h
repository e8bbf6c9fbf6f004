#pragma once
// The static service registry: one member per manager, each holding that manager's single
// instance or empty until it is created. The boot sequence fills it in a fixed order and owns
// the instances; code reads members directly, relying on that order.
//
// After the boot, one rule for a slot: where the manager must exist, take it as a reference,
// `GameEntry::Ref(&Registry::Panels)`, which logs and stops on an empty slot instead of reading
// through null; where it may not exist yet (a test's partial game, a manager made on first use),
// ask `GameEntry::Has(&Registry::Panels)` first. A bare null check that skips work is neither.
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/log/Log.h"

namespace engine {
class Scene;
namespace assets {
class AssetStore;
}
}  // namespace engine

namespace game {

class Util;
class ConfigManager;
class GameLaunch;
class GameDataManager;
class EventManager;
class LocalizationManager;
class UIManager;
class PanelHost;
class PoolManager;
class AudioManager;
class DataManager;
class AtlasManager;
class ResearchManager;
class GuideState;
class OrderManager;
class StaffManager;
class InteractionManager;
class MapManager;
class InComeManager;
class AIManager;
class CombatManager;
class OffLineManager;
class RewardManager;
class SDKManager;
class CameraManager;
class TipsManager;
class TaskManager;
class PointManager;

struct Registry {
    // The engine services the game runs on (the loaded scene, the streaming-assets folder).
    engine::Scene* Scene = nullptr;
    engine::assets::AssetStore* Assets = nullptr;
    game::Util* Util = nullptr;
    ConfigManager* Config = nullptr;
    // The launch, as the folders below the host see it (GameManager).
    GameLaunch* GM = nullptr;
    GameDataManager* GameData = nullptr;
    EventManager* Event = nullptr;
    LocalizationManager* Localization = nullptr;
    UIManager* UI = nullptr;
    // The panels, as the folders below them see them (UIManager sets it with UI).
    PanelHost* Panels = nullptr;
    PoolManager* Pool = nullptr;
    AudioManager* Audio = nullptr;
    DataManager* Data = nullptr;
    AtlasManager* Atlas = nullptr;
    ResearchManager* Research = nullptr;
    // The tutorial, as the folders below it see it (GuideManager).
    GuideState* Guide = nullptr;
    OrderManager* Order = nullptr;
    StaffManager* Staff = nullptr;
    InteractionManager* Interaction = nullptr;
    MapManager* Map = nullptr;
    InComeManager* InCome = nullptr;
    AIManager* AI = nullptr;
    CombatManager* Combat = nullptr;
    OffLineManager* OffLine = nullptr;
    RewardManager* Reward = nullptr;
    // The accessor members: each returns the manager's own instance, made on first use.
    SDKManager* SDK = nullptr;
    CameraManager* Camera = nullptr;
    TipsManager* Tips = nullptr;
    TaskManager* Task = nullptr;
    PointManager* Point = nullptr;
};

struct BuiltinServices;

// The entry component of the start scene, and the registry.
class GameEntry : public engine::Component {
  public:
    // The host owns the built-in services; the entry component makes and publishes them.
    explicit GameEntry(BuiltinServices& services) : services_(services) {}

    static engine::Scene* Scene() { return r_.Scene; }
    static engine::assets::AssetStore* Assets() { return r_.Assets; }
    static game::Util* Util() { return r_.Util; }
    static ConfigManager* Config() { return r_.Config; }
    static GameLaunch* GM() { return r_.GM; }
    static GameDataManager* GameData() { return r_.GameData; }
    static EventManager* Event() { return r_.Event; }
    static LocalizationManager* Localization() { return r_.Localization; }
    static UIManager* UI() { return r_.UI; }
    static PanelHost* Panels() { return r_.Panels; }
    static PoolManager* Pool() { return r_.Pool; }
    static AudioManager* Audio() { return r_.Audio; }
    static DataManager* Data() { return r_.Data; }
    static AtlasManager* Atlas() { return r_.Atlas; }
    static ResearchManager* Research() { return r_.Research; }
    static GuideState* Guide() { return r_.Guide; }
    static OrderManager* Order() { return r_.Order; }
    static StaffManager* Staff() { return r_.Staff; }
    static InteractionManager* Interaction() { return r_.Interaction; }
    static MapManager* Map() { return r_.Map; }
    static InComeManager* InCome() { return r_.InCome; }
    static AIManager* AI() { return r_.AI; }
    static CombatManager* Combat() { return r_.Combat; }
    static OffLineManager* OffLine() { return r_.OffLine; }
    static RewardManager* Reward() { return r_.Reward; }
    static SDKManager* SDK() { return r_.SDK; }
    static CameraManager* Camera() { return r_.Camera; }
    static TipsManager* Tips() { return r_.Tips; }
    // Made on first use.
    static TaskManager* Task();
    static PointManager* Point() { return r_.Point; }

    // For the boot code that owns the instances, and for tests that assemble a partial game.
    static Registry& Slots() { return r_; }
    static void Clear() { r_ = Registry{}; }

    // The slot is filled.
    template <class T>
    static bool Has(T* Registry::*slot) {
        return r_.*slot != nullptr;
    }
    // The manager of a slot that must be filled; an empty one is a boot-order fault: an error
    // line, then abort.
    template <class T>
    static T& Ref(T* Registry::*slot) {
        T* manager = r_.*slot;
        if (!manager) {
            constexpr const char* kMissing =
                "GameEntry: a manager that must exist is missing from its slot";
            engine::log::Error(kMissing);
            std::fprintf(stderr, "%s\n", kMissing);
            std::abort();
        }
        return *manager;
    }

    // Creates the built-in services in their fixed order.
    void InitBuiltinComponents();
    // Repairs saved state that depends on unfinished tutorials, in order.
    void InitData();
    void InitCustomComponents();

  protected:
    // When the entry component is created: the services, the repairs, the quality preset.
    void Awake() override;
    // When the start scene starts: the loading panel, the launch, the music.
    void Start() override;

  private:
    BuiltinServices& services_;
    static inline Registry r_{};
};

}  // namespace game
