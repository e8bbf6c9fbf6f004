#pragma once
// The client's audio service over OpenAL: one source for the music, a pool of sources for the
// effects, one buffer per clip. The music channel obeys the music volume, every effect the
// sound volume (the gain of its source, so a change reaches sounds already playing).
//
// When all effect sources are busy, a new effect takes the source of the oldest one-shot; that
// sound goes on silently for the rest of its length, so its completion still comes on time.
// A name with no clip plays silence of no length: a one-shot ends on the next Update.
// Completions are delivered from Update(), never from inside the call that started the sound.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/audio/SoundSynth.h"
#include "engine/audio/AudioService.h"

namespace client::audio {

class OpenAlAudioService final : public engine::audio::AudioService {
  public:
    // Effects that can sound at once.
    static constexpr std::size_t kEffectVoices = 24;

    // Opens an output device (empty name: the system's default). Null, with the reason in
    // `error`, when OpenAL has no such device or cannot make a context on it.
    static std::unique_ptr<OpenAlAudioService> Open(std::string_view deviceName,
                                                    std::string* error = nullptr);
    // A device that mixes into memory, and only when Render() asks (OpenAL Soft's loopback):
    // the real mixing path, driven sample by sample, for tests and offline renders.
    static std::unique_ptr<OpenAlAudioService> OpenLoopback(int sampleRate,
                                                            std::string* error = nullptr);
    ~OpenAlAudioService() override;
    OpenAlAudioService(const OpenAlAudioService&) = delete;
    OpenAlAudioService& operator=(const OpenAlAudioService&) = delete;

    // Hands the clips to OpenAL (which keeps its own copy); a clip of a name already loaded
    // replaces it. Clips without samples are skipped.
    void LoadClips(const std::vector<Clip>& clips);
    bool HasClip(std::string_view name) const;
    // Bytes of sample data loaded.
    std::size_t ClipBytes() const;
    // The device as OpenAL names it.
    const std::string& DeviceName() const { return deviceName_; }

    // The loopback device's next `frames` frames, stereo interleaved; empty on a real device.
    std::vector<std::int16_t> Render(std::size_t frames);

    void PlayMusic(std::string_view name, bool loop, Callback onBegan = {},
                   Callback onEnd = {}) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    engine::audio::MusicState Music() const override { return music_; }

    engine::audio::SoundHandle PlaySound(std::string_view name, bool loop,
                                         Callback onEnd = {}) override;
    void StopSound(engine::audio::SoundHandle handle) override;
    void StopAllSound() override;
    std::size_t PlayingSoundCount() const override { return sounds_.size(); }

    void SetMusicVolume(float volume) override;
    void SetSoundVolume(float volume) override;
    float MusicVolume() const override { return musicVolume_; }
    float SoundVolume() const override { return soundVolume_; }

    void Update(double realDelta) override;

  private:
    struct Device;
    struct ClipBuffer {
        unsigned buffer = 0;
        double seconds = 0.0;
        std::size_t bytes = 0;
    };
    struct Sound {
        std::string name;
        bool loop = false;
        Callback onEnd;
        int voice = -1;     // index into voices_; -1: sounding silently, without a source
        double left = 0.0;  // seconds still to play when silent
    };

    explicit OpenAlAudioService(std::unique_ptr<Device> device);
    bool Start(std::string* error);
    void MakeCurrent() const;
    const ClipBuffer* Find(std::string_view name) const;
    void WarnUnknown(std::string_view name);
    int TakeVoice();
    void ReleaseVoice(Sound& sound);
    bool VoiceStopped(int voice) const;

    std::unique_ptr<Device> device_;
    std::string deviceName_;
    std::map<std::string, ClipBuffer, std::less<>> clips_;
    std::vector<std::string> warnedUnknown_;

    unsigned musicSource_ = 0;
    engine::audio::MusicState music_;
    bool musicVoiced_ = false;  // the track has a clip
    Callback musicEnd_;

    std::vector<unsigned> voices_;  // the effect sources
    std::vector<bool> voiceBusy_;
    std::map<std::uint64_t, Sound> sounds_;  // by handle id: oldest first
    std::uint64_t nextSound_ = 1;

    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    bool warnedDisconnect_ = false;
};

}  // namespace client::audio
