#pragma once
// The game's sounds, made at start-up instead of shipped as sample files: the music "BGM" and
// every effect the game plays, as 16-bit mono PCM. Plain C++ with no audio API, so the native
// and the web client share it and tests can listen to the clips without a device.
//
// Every clip is deterministic (same samples on every run and machine). Effects start and end at
// silence; the music is rendered on a circle, so its last sample runs into its first one and
// the loop has no seam.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace client::audio {

struct Clip {
    std::string name;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // mono
    bool loops = false;                 // made to be played looping (the music)

    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    std::size_t Bytes() const { return samples.size() * sizeof(std::int16_t); }
};

class SoundSynth {
  public:
    // Effects want their crisp top end; the soft music loses nothing at half the rate and
    // costs half the time and memory.
    static constexpr int kEffectRate = 44100;
    static constexpr int kMusicRate = 22050;

    // The name of every clip the game plays: "BGM" first, then the effects.
    static std::span<const std::string_view> Names();
    static bool Knows(std::string_view name);

    // One clip by name; an unknown name gives a clip with no samples.
    static Clip Build(std::string_view name);
    // Every clip of Names(), in that order.
    static std::vector<Clip> BuildAll();
};

}  // namespace client::audio
