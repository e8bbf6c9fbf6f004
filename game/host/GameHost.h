#pragma once
// Owns one running game: the save store, the asset folder, the scene with every manager, and
// the frame loop the hosts (window, console, sim, tests) drive. Destroying it tears the game
// down and clears the registry, so tests can boot a fresh game each time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

struct HostOptions {
    std::string assetsDir;              // empty: the shipped assets
    std::optional<std::uint64_t> seed;  // engine RNG seed; none: seeded from the clock
    std::string deviceLanguage = "en";  // the device's system language: "en" or "zh"
    bool skipTutorial = false;          // start as if every tutorial chapter were finished
    std::string savePath;               // the save file on disk; empty: the save is in memory
};

class GameHost {
  public:
    GameHost(std::unique_ptr<engine::prefs::Store> store, HostOptions options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Creates the entry component and starts the start scene (the boot), then delivers the
    // one resume notification the game expects after start-up.
    void Start();
    // One host frame of `realDelta` seconds: the device clock moves on by the same amount
    // (when it is manual), the scene runs its frame, async loads complete, the save flushes.
    void RunFrame(double realDelta);
    // Runs 1/60 s frames until the boot has finished or `maxGameSeconds` of game time passed.
    bool RunUntilBooted(double maxGameSeconds = 60.0);
    // Whether the boot has finished: the station map is loaded, the managers exist, the loading
    // screen has closed, the main screen is open and the offline earnings have started.
    bool Booted() const;

    // The application going to the background (true) or coming back (false).
    void Pause(bool paused);
    // Flushes the save; the host calls it before it exits.
    void Quit();
    // How often the save is flushed at the end of a frame: 0 (the default) after every frame;
    // otherwise once this many seconds of wall time have passed since the last flush, for
    // fast-forwarded runs whose frames come thousands a second. Pause, Quit and the end of
    // the host flush regardless.
    void SetFlushInterval(double wallSeconds);

    engine::Scene& Scene();
    engine::prefs::Store& Store();
    engine::assets::AssetStore& Assets();
    // The audio device: a silent null back end unless the host gave its own before Start.
    engine::audio::AudioService& Audio();
    void SetAudio(std::unique_ptr<engine::audio::AudioService> audio);
    const HostOptions& Options() const { return options_; }
    std::uint64_t FrameCount() const;

  private:
    struct Impl;
    HostOptions options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace game
