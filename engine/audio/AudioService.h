#pragma once
// The audio device the game plays through: one music channel (a track by name, looping or
// once) and any number of one-shot or looping sound effects by name, each channel with its own
// volume. Clip names are audio asset names; how a back end turns a name into sound is its own
// business (the client synthesises its clips, the null back end plays nothing).
//
// Callbacks never run inside the call that started the clip except `onBegan`; completions are
// delivered from Update(), on the calling (main) thread.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine::audio {

struct SoundHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    friend bool operator==(SoundHandle, SoundHandle) = default;
};

// What the music channel is doing.
struct MusicState {
    std::string name;  // empty: no track
    bool loop = false;
    bool paused = false;
};

class AudioService {
  public:
    using Callback = std::function<void()>;

    virtual ~AudioService() = default;

    // Replaces the current track (which ends without its onEnd). `onBegan` runs at once;
    // `onEnd` when a track played once reaches its end. A looping track never ends by itself.
    virtual void PlayMusic(std::string_view name, bool loop, Callback onBegan = {},
                           Callback onEnd = {}) = 0;
    // Stopping drops the track and its onEnd; pausing keeps the place.
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual MusicState Music() const = 0;

    // Starts an effect; `onEnd` when a non-looping effect has played out. Stopped effects
    // never call back. The handle stays unique for the run.
    virtual SoundHandle PlaySound(std::string_view name, bool loop, Callback onEnd = {}) = 0;
    // Safe on ended or unknown handles.
    virtual void StopSound(SoundHandle handle) = 0;
    virtual void StopAllSound() = 0;
    // Effects playing now.
    virtual std::size_t PlayingSoundCount() const = 0;

    // 0 is silent, 1 full; values outside are clamped.
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual float MusicVolume() const = 0;
    virtual float SoundVolume() const = 0;

    // Called once per frame with the real (unscaled) time that passed: delivers completions.
    virtual void Update(double realDelta) = 0;
};

}  // namespace engine::audio
