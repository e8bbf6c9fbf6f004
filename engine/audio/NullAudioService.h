#pragma once
// The audio back end of headless hosts and tests: no device, no sound, but every request is
// remembered so that tests can see what the game asked for. Clips last 0 s unless a length was
// set, so a clip played once ends on the next Update.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioService.h"

namespace engine::audio {

class NullAudioService final : public AudioService {
  public:
    enum class Op : std::uint8_t {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PlaySound,
        StopSound,
        StopAllSound
    };
    // One request as the game made it.
    struct Request {
        Op op;
        std::string name;  // the clip (for the sound ops: the clip of the handle, if known)
        bool loop = false;
    };

    void PlayMusic(std::string_view name, bool loop, Callback onBegan = {},
                   Callback onEnd = {}) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    MusicState Music() const override { return music_; }

    SoundHandle PlaySound(std::string_view name, bool loop, Callback onEnd = {}) override;
    void StopSound(SoundHandle handle) override;
    void StopAllSound() override;
    std::size_t PlayingSoundCount() const override { return sounds_.size(); }

    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }
    float SoundVolume() const override { return soundVolume_; }

    void Update(double realDelta) override;

    // How long a clip plays, for tests of completions (default 0 s).
    void SetClipLength(std::string_view name, double seconds);
    // Every request since the start, in order.
    const std::vector<Request>& Requests() const { return requests_; }
    bool IsPlaying(SoundHandle handle) const { return sounds_.count(handle.id) != 0; }

  private:
    struct Playing {
        std::string name;
        bool loop = false;
        double left = 0.0;
        Callback onEnd;
    };
    double LengthOf(std::string_view name) const;

    MusicState music_;
    double musicLeft_ = 0.0;
    Callback musicEnd_;
    std::map<std::uint64_t, Playing> sounds_;  // by handle id, so completions run in start order
    std::map<std::string, double, std::less<>> lengths_;
    std::vector<Request> requests_;
    std::uint64_t nextSound_ = 1;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
};

}  // namespace engine::audio
