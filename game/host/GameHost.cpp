/*
 * Builds one game around a scene and drives it frame by frame. The constructor wires the store,
 * assets and audio into the services struct and hooks asset completion and save flushing into the
 * scene's frame. Start adds the entry component, which boots the rest, and each RunFrame then
 * advances the clocks and the scene. Boot progress is not tracked here but read back from the
 * registry.
 */
#include "game/host/GameHost.h"

#include <chrono>

#include "engine/assets/AssetStore.h"
#include "engine/audio/NullAudioService.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Store.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameEntry.h"
#include "game/host/BuiltinServices.h"
#include "game/host/ComponentTypes.h"
#include "game/host/GameManager.h"
#include "game/progression/OffLineManager.h"
#include "game/ui/UIManager.h"

namespace game {

// The services struct holds plain pointers to the store, assets and audio kept beside it, so these
// must stay alive as long as the scene uses them. The scene is declared after them, and so is
// destroyed before them even without the explicit reset.
struct GameHost::Impl {
    std::unique_ptr<engine::prefs::Store> store;
    engine::assets::AssetStore assets;
    std::unique_ptr<engine::audio::AudioService> audio;
    BuiltinServices services;
    std::unique_ptr<engine::Scene> scene;
    bool started = false;
    double flushInterval = 0;
    std::chrono::steady_clock::time_point lastFlush = std::chrono::steady_clock::now();

    // With an interval of 5, frames return early until 5 wall seconds have passed since lastFlush;
    // the next frame flushes and restarts the count. With 0 the check is skipped and each frame
    // flushes.
    void EndOfFrame() {
        if (flushInterval > 0) {
            const auto now = std::chrono::steady_clock::now();
            if (std::chrono::duration<double>(now - lastFlush).count() < flushInterval) return;
            lastFlush = now;
        }
        store->Flush();
    }
};

GameHost::GameHost(std::unique_ptr<engine::prefs::Store> store, HostOptions options)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    impl_->store = std::move(store);
    if (!options_.assetsDir.empty()) impl_->assets.SetRoot(options_.assetsDir);
    impl_->services.store = impl_->store.get();
    impl_->services.assets = &impl_->assets;
    impl_->audio = std::make_unique<engine::audio::NullAudioService>();
    impl_->services.audio = impl_->audio.get();
    impl_->services.savePath = options_.savePath;
    impl_->services.skipTutorial = options_.skipTutorial;
    impl_->services.deviceLanguage = options_.deviceLanguage;
    // Seeded before the scene is made, so a fixed seed already covers whatever draws random
    // numbers during the boot.
    engine::Rng().Seed(options_.seed
                           ? *options_.seed
                           : static_cast<std::uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));
    impl_->scene = std::make_unique<engine::Scene>();
    engine::Scene& scene = *impl_->scene;
    RegisterComponentTypes(scene.GetFactory());
    // Async loads complete at the start of a frame; the save is flushed at its end.
    scene.AddFrameStartHook([this] { impl_->assets.Update(); });
    scene.AddEndOfFrameHook([this] { impl_->EndOfFrame(); });
}

GameHost::~GameHost() {
    if (impl_->store) impl_->store->Flush();
    // The scene goes first: its components unsubscribe from the bus while it still exists,
    // and the audio manager lets go of the device.
    impl_->scene.reset();
    // Cleared after the scene, so components being destroyed can still look up the registry.
    GameEntry::Clear();
}

// A second call does nothing, so there is one entry component per host. The flag also closes the
// window in which SetAudio is accepted.
void GameHost::Start() {
    if (impl_->started) return;
    impl_->started = true;
    engine::SceneObject* entry = impl_->scene->CreateObject("GameEntry");
    entry->AddComponent<GameEntry>(impl_->services);
    // The platform tells a freshly started game once that it is in the foreground.
    impl_->scene->Pause(false);
}

// The device clock moves first, so code run by the scene in this frame already sees the new date.
void GameHost::RunFrame(double realDelta) {
    engine::DeviceClock().Advance(realDelta);
    impl_->scene->RunFrame(realDelta);
}

// Safe to ask before Start or during the boot: a missing manager simply gives false. An open
// UILoading also gives false, even when the map is already in.
bool GameHost::Booted() const {
    GameLaunch* gm = GameEntry::GM();
    UIManager* ui = GameEntry::UI();
    OffLineManager* offline = GameEntry::OffLine();
    return gm && gm->finishLoad && ui && !ui->GetUI("UILoading") && ui->GetUI("UIMain") &&
           offline && offline->Initialised();
}

// With the default 60 s the frame bound is 60 * 60 + 1 = 3601. If the time scale is 0, the game
// clock stands still and only this bound ends the loop.
bool GameHost::RunUntilBooted(double maxGameSeconds) {
    const engine::Clock& clock = impl_->scene->GetClock();
    double until = clock.Time() + maxGameSeconds;
    // A frame at most: real time passes even while the time scale is 0, so bound by frames too.
    long long frames = static_cast<long long>(maxGameSeconds * 60.0) + 1;
    while (!Booted() && clock.Time() <= until && frames-- > 0) RunFrame(1.0 / 60.0);
    return Booted();
}

void GameHost::Pause(bool paused) {
    impl_->scene->Pause(paused);
    // Flushed after the scene has been told, so the OfflineDate that the game manager writes on
    // pause is included.
    if (paused) impl_->store->Flush();
}

void GameHost::Quit() {
    impl_->store->Flush();
}

void GameHost::SetFlushInterval(double wallSeconds) {
    // A negative interval counts as 0. The wait is measured afresh from this call.
    impl_->flushInterval = wallSeconds > 0 ? wallSeconds : 0;
    impl_->lastFlush = std::chrono::steady_clock::now();
}

engine::Scene& GameHost::Scene() {
    return *impl_->scene;
}
engine::prefs::Store& GameHost::Store() {
    return *impl_->store;
}
engine::assets::AssetStore& GameHost::Assets() {
    return impl_->assets;
}
engine::audio::AudioService& GameHost::Audio() {
    return *impl_->audio;
}

// A null device, or one given after Start, is dropped and the current one stays. Otherwise the
// services pointer must be renewed too, as it still points at the device just replaced.
void GameHost::SetAudio(std::unique_ptr<engine::audio::AudioService> audio) {
    // The audio manager holds the device from the boot on.
    if (!audio || impl_->started) return;
    impl_->audio = std::move(audio);
    impl_->services.audio = impl_->audio.get();
}
std::uint64_t GameHost::FrameCount() const {
    return impl_->scene->GetClock().FrameCount();
}

}  // namespace game
