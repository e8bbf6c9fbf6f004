#pragma once
// Music and sound effects (registry member Audio): a thin facade over the engine's audio
// service. One music channel, any number of effects, each named by its audio asset, and the
// two stored volumes the settings panel switches on and off:
//   "KEY_AUDIO_MANAGER_MUSIC_VOLUME", "KEY_AUDIO_MANAGER_SOUND_VOLUME" — floats, default 1.
// The volumes are read from the save on every get and written on every set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioService.h"
#include "engine/core/Component.h"
#include "game/core/UserData.h"

namespace game {

class AudioManager : public engine::Component {
  public:
    static constexpr const char* kClassName = "AudioManager";
    static constexpr FixedKey<SaveKind::Float> kMusicVolumeKey =
        UserData::KEY_AUDIO_MANAGER_MUSIC_VOLUME;
    static constexpr FixedKey<SaveKind::Float> kSoundVolumeKey =
        UserData::KEY_AUDIO_MANAGER_SOUND_VOLUME;
    using Callback = engine::audio::AudioService::Callback;

    // `service` is not owned and must outlive the manager; none: a silent null back end of
    // its own (a manager placed in a scene by hand still works).
    explicit AudioManager(engine::audio::AudioService* service = nullptr);
    ~AudioManager() override;

    // Hands the stored volumes to the audio service.
    void OnInstanceInit();

    // Replaces the current music. `onBegan` at once, `onEnd` when a track played once ends.
    void PlayMusic(std::string_view musicName, bool loop = true, Callback onBegan = {},
                   Callback onEnd = {});
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    // The track on the music channel (empty name: none) and whether it loops.
    engine::audio::MusicState CurrentMusic() const;

    // An effect by name; the handle stops it. `callback` when a non-looping effect ends.
    engine::audio::SoundHandle PlaySound(std::string_view soundName, bool loop = false,
                                         Callback callback = {});
    void StopSound(engine::audio::SoundHandle handle);
    void StopAllSound();

    // The stored music volume (1 when never set).
    float BGMVolume() const;
    // Stores the music volume and applies it.
    void SetBGMVolume(float volume);
    // The on/off switch: 0 when the volume is exactly 1, otherwise 1.
    void SetBGMVolume();
    float SoundVolume() const;
    void SetSoundVolume(float volume);
    void SetSoundVolume();

    engine::audio::AudioService& Service() const { return *service_; }

  protected:
    // Applies the stored volumes again: the boot's save repairs may have wiped them.
    void Start() override;
    // Delivers the service's completions on real time, so they arrive while the game is paused.
    void Update(float dt) override;

  private:
    std::unique_ptr<engine::audio::AudioService> ownService_;
    engine::audio::AudioService* service_;
};

}  // namespace game
