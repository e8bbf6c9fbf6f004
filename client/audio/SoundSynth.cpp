#include "client/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <tuple>

namespace client::audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Partials above this fraction of the sample rate are dropped, so nothing folds back as
// aliasing.
constexpr double kTopPartial = 0.45;

constexpr std::array<std::string_view, 8> kNames = {
    "BGM",      "YX_button",   "YX_BuildUp", "YX_Income",
    "YX_Money", "YX_Diamonds", "YX_NewArea", "YX_Chest",
};

// A sine table read with a 32-bit phase accumulator (a full turn is 2^32, so the phase wraps
// by itself) and linear interpolation: far cheaper than std::sin per sample, and its error
// (below 1e-6) is well under the 16-bit floor.
class SineTable {
  public:
    static constexpr double kTurn = 4294967296.0;

    SineTable() {
        for (int i = 0; i <= kSize; ++i)
            table_[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    }
    float At(std::uint32_t phase) const {
        std::uint32_t i = phase >> kFracBits;
        float f = static_cast<float>(phase & kFracMask) * (1.0f / (kFracMask + 1.0f));
        return table_[i] + (table_[i + 1] - table_[i]) * f;
    }
    // The phase step of a frequency given in cycles per sample (below one half).
    static std::uint32_t Step(double cycles) { return static_cast<std::uint32_t>(cycles * kTurn); }

  private:
    static constexpr int kBits = 12;
    static constexpr int kSize = 1 << kBits;
    static constexpr int kFracBits = 32 - kBits;
    static constexpr std::uint32_t kFracMask = (1u << kFracBits) - 1;
    std::array<float, kSize + 1> table_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Deterministic noise and jitter: the clips must be the same on every run.
class Rng {
  public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // In [-1, 1).
    float Signed() { return static_cast<float>(Next() >> 8) / 8388608.0f - 1.0f; }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * ((Next() >> 8) / 16777216.0); }

  private:
    std::uint32_t state_;
};

// The float mix a clip is built in. A circular mix wraps what runs past its end back onto its
// start: the music's last notes ring on into the first bar, so the loop joins seamlessly.
class Mix {
  public:
    Mix(double seconds, bool circular, int rate)
        : samples_(static_cast<std::size_t>(std::lround(seconds * rate))),
          circular_(circular),
          rate_(rate) {}

    // Walks the mix from sample `first` on: Next() gives the slot to add to, or null past the
    // end of a one-shot mix. Saves a modulo per sample.
    class Cursor {
      public:
        Cursor(Mix& mix, long first) : mix_(mix) {
            long n = static_cast<long>(mix.samples_.size());
            if (mix.circular_) {
                first %= n;
                if (first < 0) first += n;
            }
            i_ = first;
        }
        float* Next() {
            long n = static_cast<long>(mix_.samples_.size());
            if (i_ >= n) {
                if (!mix_.circular_) return nullptr;
                i_ = 0;
            }
            long i = i_++;
            return i < 0 ? &scratch_ : &mix_.samples_[static_cast<std::size_t>(i)];
        }

      private:
        Mix& mix_;
        long i_ = 0;
        float scratch_ = 0.0f;  // where samples before a one-shot's start go
    };

    // Adds `samples` × `gain` from sample `first` on, in straight runs the compiler can
    // vectorise (a circular mix wraps into as many runs as it takes).
    void Add(long first, const std::vector<float>& samples, float gain) {
        const long n = static_cast<long>(samples_.size());
        long from = 0, count = static_cast<long>(samples.size());
        if (circular_) {
            first %= n;
            if (first < 0) first += n;
        } else {
            if (first < 0) from = -first, first = 0;
            count = std::min(count, n - first + from);
        }
        while (from < count) {
            long run = std::min(count - from, n - first);
            float* dst = samples_.data() + first;
            const float* src = samples.data() + from;
            for (long i = 0; i < run; ++i) dst[i] += gain * src[i];
            from += run;
            first = 0;
        }
    }
    std::vector<float>& Samples() { return samples_; }
    bool Circular() const { return circular_; }
    int Rate() const { return rate_; }
    long At(double seconds) const { return std::lround(seconds * rate_); }

  private:
    std::vector<float> samples_;
    bool circular_;
    int rate_;
};

// One partial of a timbre: frequency ratio to the fundamental, level, and how fast it dies
// relative to the tone's decay (high partials of struck things die first).
struct Partial {
    double ratio;
    float level;
    double decayScale = 1.0;
};

using Timbre = std::initializer_list<Partial>;
// Soft mallet: mostly fundamental, a touch of octave.
constexpr Timbre kKeys = {{1.0, 1.0f}, {2.0, 0.22f, 0.6}, {3.0, 0.06f, 0.4}};
// Kalimba-like pluck for the tune.
constexpr Timbre kPluck = {{1.0, 1.0f}, {2.0, 0.35f, 0.5}, {3.0, 0.12f, 0.33}, {4.0, 0.05f, 0.25}};
constexpr Timbre kBass = {{1.0, 1.0f}, {2.0, 0.3f, 0.7}, {3.0, 0.08f, 0.5}};
constexpr Timbre kSine = {{1.0, 1.0f}};
// Struck metal bar: inharmonic partials, the bright ones short.
constexpr Timbre kBell = {
    {1.0, 1.0f}, {2.0, 0.45f, 0.7}, {2.76, 0.35f, 0.5}, {5.4, 0.18f, 0.35}, {8.93, 0.08f, 0.2}};
// A small coin: high and clangy.
constexpr Timbre kCoin = {{1.0, 1.0f}, {2.32, 0.6f, 0.6}, {4.25, 0.35f, 0.4}, {6.63, 0.2f, 0.3}};
// Brass-like: a band-limited sawtooth.
constexpr Timbre kBrass = {{1.0, 1.0f}, {2.0, 0.5f},  {3.0, 0.33f}, {4.0, 0.25f},
                           {5.0, 0.2f}, {6.0, 0.16f}, {7.0, 0.14f}, {8.0, 0.12f}};

struct Tone {
    double at = 0.0;      // start, seconds
    double length = 0.5;  // until silent, the release included
    double freq = 440.0;
    double freqEnd = 0.0;  // glides exponentially to this over the length; 0: steady
    float gain = 1.0f;
    double attack = 0.004;   // linear rise
    double decay = 0.0;      // time constant of the exponential fall; 0: held
    double release = 0.02;   // linear fade at the end
    double vibratoHz = 0.0;  // pitch wobble; depth as a fraction of the frequency
    double vibratoDepth = 0.0;
    Timbre timbre = kSine;
};

// The tone at gain 1 from its start, without its place in the mix. One partial at a time:
// short independent loops run several times faster than all partials interleaved.
std::vector<float> Render(const Tone& t, double rate) {
    const std::size_t n = static_cast<std::size_t>(std::max(1L, std::lround(t.length * rate)));
    const SineTable& sine = Sine();
    // The fundamental's frequency per sample, only when it moves.
    std::vector<double> bend;
    if (t.freqEnd > 0.0 || t.vibratoDepth > 0.0) {
        bend.resize(n);
        const double glide = t.freqEnd > 0.0 ? std::pow(t.freqEnd / t.freq, 1.0 / n) : 1.0;
        const std::uint32_t vibStep = SineTable::Step(t.vibratoHz / rate);
        double inc = t.freq / rate;
        std::uint32_t vib = 0;
        for (std::size_t i = 0; i < n; ++i) {
            bend[i] = inc * (1.0 + t.vibratoDepth * sine.At(vib));
            vib += vibStep;
            inc *= glide;
        }
    }
    std::vector<float> out(n, 0.0f);
    const double top = std::max(t.freq, t.freqEnd) * (1.0 + t.vibratoDepth) / rate;
    for (const Partial& p : t.timbre) {
        if (top * p.ratio >= kTopPartial) continue;
        const float fall =
            t.decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (t.decay * p.decayScale * rate)))
                          : 1.0f;
        float level = p.level;
        std::uint32_t phase = 0;
        if (bend.empty()) {
            const std::uint32_t step = SineTable::Step(t.freq / rate * p.ratio);
            for (std::size_t i = 0; i < n; ++i) {
                out[i] += level * sine.At(phase);
                phase += step;
                level *= fall;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                out[i] += level * sine.At(phase);
                phase += SineTable::Step(bend[i] * p.ratio);
                level *= fall;
            }
        }
    }
    const double toAttack = 1.0 / std::max(1.0, t.attack * rate);
    const double toRelease = 1.0 / std::max(1.0, t.release * rate);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] *=
            static_cast<float>(std::min(1.0, i * toAttack) * std::min(1.0, (n - i) * toRelease));
    }
    return out;
}

void Add(Mix& mix, const Tone& t) {
    mix.Add(mix.At(t.at), Render(t, mix.Rate()), t.gain);
}

// The music plays the same few notes many times over: each distinct note is rendered once.
class ToneCache {
  public:
    void Add(Mix& mix, const Tone& t) {
        auto key = std::make_tuple(t.length, t.freq, t.freqEnd, t.attack, t.decay, t.release,
                                   t.vibratoHz, t.vibratoDepth, t.timbre.begin(), t.timbre.size());
        auto it = rendered_.find(key);
        if (it == rendered_.end()) it = rendered_.emplace(key, Render(t, mix.Rate())).first;
        mix.Add(mix.At(t.at), it->second, t.gain);
    }

  private:
    using Key = std::tuple<double, double, double, double, double, double, double, double,
                           const Partial*, std::size_t>;
    std::map<Key, std::vector<float>> rendered_;
};

struct Noise {
    double at = 0.0;
    double length = 0.05;
    float gain = 1.0f;
    double attack = 0.001;
    double decay = 0.0;  // 0: held
    double release = 0.01;
    double lowCut = 0.0;      // Hz, one-pole high-pass; 0: none
    double highCut = 0.0;     // Hz, two-pole low-pass; 0: none
    double highCutEnd = 0.0;  // the low-pass sweeps to this; 0: fixed
    double tremoloHz = 0.0;   // amplitude flutter (glitter)
    std::uint32_t seed = 1;
};

double OnePole(double hz, double rate) {
    return 1.0 - std::exp(-kTwoPi * std::min(hz, 0.45 * rate) / rate);
}

void Add(Mix& mix, const Noise& z) {
    Rng rng(z.seed);
    const double rate = mix.Rate();
    const long n = std::max(1L, std::lround(z.length * rate));
    const double toAttack = 1.0 / std::max(1.0, z.attack * rate);
    const double toRelease = 1.0 / std::max(1.0, z.release * rate);
    const double fall = z.decay > 0.0 ? std::exp(-1.0 / (z.decay * rate)) : 1.0;
    const double hp = z.lowCut > 0.0 ? OnePole(z.lowCut, rate) : 0.0;
    // The low-pass coefficient of a sweep is close enough to geometric over its range.
    double lp = z.highCut > 0.0 ? OnePole(z.highCut, rate) : 0.0;
    const double sweep =
        lp > 0.0 && z.highCutEnd > 0.0 ? std::pow(OnePole(z.highCutEnd, rate) / lp, 1.0 / n) : 1.0;
    const std::uint32_t tremStep = SineTable::Step(z.tremoloHz / rate);
    const SineTable& sine = Sine();
    double low = 0.0, lp1 = 0.0, lp2 = 0.0, level = 1.0;
    std::uint32_t tremPhase = 0;
    Mix::Cursor out(mix, mix.At(z.at));
    for (long i = 0; i < n; ++i) {
        float* slot = out.Next();
        if (!slot) break;
        double x = rng.Signed();
        if (hp > 0.0) {
            low += hp * (x - low);
            x -= low;
        }
        if (lp > 0.0) {
            lp1 += lp * (x - lp1);
            lp2 += lp * (lp1 - lp2);
            x = lp2;
            lp *= sweep;
        }
        double env = level * std::min(1.0, i * toAttack) * std::min(1.0, (n - i) * toRelease);
        if (tremStep) {
            env *= 0.5 + 0.5 * sine.At(tremPhase);
            tremPhase += tremStep;
        }
        *slot += static_cast<float>(z.gain * env * x);
        level *= fall;
    }
}

// Scales the mix to the wanted peak (full scale 1) and rounds it to 16 bits. One-shot clips
// get a last few milliseconds of fade, so whatever the mix cut off still ends at silence.
Clip Finish(std::string_view name, Mix& mix, float peak) {
    std::vector<float>& s = mix.Samples();
    if (!mix.Circular()) {
        std::size_t tail = std::min<std::size_t>(s.size(), static_cast<std::size_t>(mix.At(0.004)));
        for (std::size_t i = 0; i < tail; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / tail;
    }
    float top = 0.0f;
    for (float v : s) top = std::max(top, std::fabs(v));
    const float scale = top > 0.0f ? peak / top : 0.0f;
    Clip clip;
    clip.name = std::string(name);
    clip.sampleRate = mix.Rate();
    clip.loops = mix.Circular();
    clip.samples.resize(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        long v = std::lround(s[i] * scale * 32767.0f);
        clip.samples[i] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
    }
    return clip;
}

// The music: a relaxed loop in C major, eight bars at 100 beats a minute. Bass, a soft pad,
// a mallet arpeggio in eighths, a kalimba tune on top, and a light kick and shaker.
Clip Music() {
    constexpr double kBeat = 0.6;
    constexpr int kBars = 8;
    Mix mix(kBars * 4 * kBeat, true, SoundSynth::kMusicRate);
    ToneCache notes;

    struct Chord {
        int bass;
        std::array<int, 4> tones;
    };
    constexpr std::array<Chord, kBars> kChords = {{
        {48, {60, 64, 67, 72}},  // C
        {45, {57, 60, 64, 69}},  // Am
        {41, {57, 60, 65, 69}},  // F
        {43, {55, 59, 62, 67}},  // G
        {48, {60, 64, 67, 72}},  // C
        {40, {59, 64, 67, 71}},  // Em
        {41, {57, 60, 65, 69}},  // F
        {43, {55, 59, 62, 67}},  // G
    }};
    constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 3, 2, 1, 2, 1};

    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        const double t0 = bar * 4 * kBeat;
        // Bass on one and three, the second a fifth up.
        notes.Add(mix, Tone{.at = t0,
                            .length = 1.15,
                            .freq = Midi(c.bass),
                            .gain = 0.42f,
                            .attack = 0.006,
                            .decay = 0.55,
                            .release = 0.08,
                            .timbre = kBass});
        notes.Add(mix, Tone{.at = t0 + 2 * kBeat,
                            .length = 1.15,
                            .freq = Midi(c.bass + 7),
                            .gain = 0.34f,
                            .attack = 0.006,
                            .decay = 0.55,
                            .release = 0.08,
                            .timbre = kBass});
        // Pad: the chord held across the bar, swelling in and out.
        for (int k = 0; k < 3; ++k) {
            notes.Add(mix, Tone{.at = t0,
                                .length = 4 * kBeat + 0.3,
                                .freq = Midi(c.tones[k]),
                                .gain = 0.05f,
                                .attack = 0.35,
                                .release = 0.5,
                                .vibratoHz = 4.5,
                                .vibratoDepth = 0.002,
                                .timbre = kSine});
        }
        for (int e = 0; e < 8; ++e) {
            notes.Add(mix, Tone{.at = t0 + e * kBeat / 2,
                                .length = 0.55,
                                .freq = Midi(c.tones[kArpeggio[e]]),
                                .gain = e % 2 == 0 ? 0.16f : 0.11f,
                                .attack = 0.004,
                                .decay = 0.18,
                                .release = 0.08,
                                .timbre = kKeys});
            Add(mix, Noise{.at = t0 + e * kBeat / 2,
                           .length = 0.05,
                           .gain = e % 2 == 0 ? 0.025f : 0.045f,
                           .attack = 0.004,
                           .decay = 0.015,
                           .release = 0.02,
                           .lowCut = 6000.0,
                           .seed = static_cast<std::uint32_t>(bar * 8 + e + 11)});
        }
        for (int b : {0, 2}) {
            notes.Add(mix, Tone{.at = t0 + b * kBeat,
                                .length = 0.22,
                                .freq = 95.0,
                                .freqEnd = 45.0,
                                .gain = 0.3f,
                                .attack = 0.002,
                                .decay = 0.07,
                                .release = 0.05,
                                .timbre = kSine});
        }
    }

    struct Note {
        double beat;
        int midi;
        double beats;
    };
    // clang-format off
    constexpr std::array<Note, 33> kTune = {{
        {0, 76, 1},    {1, 79, 1},      {2, 81, 0.5},  {2.5, 79, 0.5},  {3, 76, 1},    // C
        {4, 72, 1.5},  {5.5, 74, 0.5},  {6, 76, 2},                                     // Am
        {8, 81, 1},    {9, 79, 1},      {10, 77, 0.5}, {10.5, 76, 0.5}, {11, 74, 1},   // F
        {12, 74, 1.5}, {13.5, 76, 0.5}, {14, 79, 2},                                    // G
        {16, 84, 1},   {17, 79, 1},     {18, 81, 0.5}, {18.5, 79, 0.5}, {19, 76, 1},   // C
        {20, 79, 1.5}, {21.5, 76, 0.5}, {22, 71, 2},                                    // Em
        {24, 72, 1},   {25, 74, 1},     {26, 77, 1},   {27, 76, 1},                     // F
        {28, 74, 1},   {29, 71, 1},     {30, 74, 1},   {31, 67, 0.5},   {31.5, 71, 0.5}, // G
    }};
    // A quiet answer an octave down under the long notes.
    constexpr std::array<Note, 6> kEcho = {{
        {2, 69, 0.5}, {6.5, 64, 1}, {14.5, 67, 1}, {18, 69, 0.5}, {22.5, 59, 1}, {26, 65, 1},
    }};
    // clang-format on
    auto play = [&](std::span<const Note> line, float gain) {
        for (const Note& n : line) {
            notes.Add(mix, Tone{.at = n.beat * kBeat,
                                .length = std::min(1.1, n.beats * kBeat + 0.35),
                                .freq = Midi(n.midi),
                                .gain = gain,
                                .attack = 0.003,
                                .decay = 0.32,
                                .release = 0.1,
                                .timbre = kPluck});
        }
    };
    play(kTune, 0.3f);
    play(kEcho, 0.09f);
    return Finish("BGM", mix, 0.5f);
}

// A button press: a short bright tick over a soft body.
Clip Button() {
    Mix mix(0.09, false, SoundSynth::kEffectRate);
    Add(mix, Tone{.length = 0.07,
                  .freq = 1400,
                  .freqEnd = 800,
                  .attack = 0.0008,
                  .decay = 0.015,
                  .release = 0.01,
                  .timbre = {{1.0, 1.0f}, {2.0, 0.3f, 0.5}}});
    Add(mix, Tone{.length = 0.06,
                  .freq = 520,
                  .freqEnd = 300,
                  .gain = 0.5f,
                  .attack = 0.0008,
                  .decay = 0.012,
                  .release = 0.01});
    Add(mix, Noise{.length = 0.006,
                   .gain = 0.35f,
                   .attack = 0.0003,
                   .release = 0.003,
                   .lowCut = 3000,
                   .seed = 7});
    return Finish("YX_button", mix, 0.6f);
}

// Something built: a two-octave rise with a growing whoosh and climbing plucks, capped by a
// bright ding.
Clip BuildUp() {
    Mix mix(0.95, false, SoundSynth::kEffectRate);
    Add(mix, Tone{.length = 0.62,
                  .freq = 196,
                  .freqEnd = 784,
                  .gain = 0.3f,
                  .attack = 0.45,
                  .release = 0.08,
                  .vibratoHz = 6,
                  .vibratoDepth = 0.01,
                  .timbre = {{1.0, 1.0f}, {2.0, 0.5f}, {3.0, 0.33f}, {4.0, 0.25f}, {5.0, 0.2f}}});
    Add(mix, Noise{.length = 0.6,
                   .gain = 0.16f,
                   .attack = 0.5,
                   .release = 0.1,
                   .highCut = 500,
                   .highCutEnd = 6000,
                   .seed = 3});
    constexpr std::array<int, 4> kClimb = {72, 76, 79, 84};
    for (std::size_t i = 0; i < kClimb.size(); ++i) {
        Add(mix, Tone{.at = 0.14 * i,
                      .length = 0.3,
                      .freq = Midi(kClimb[i]),
                      .gain = 0.22f + 0.06f * i,
                      .decay = 0.12,
                      .release = 0.05,
                      .timbre = kPluck});
    }
    Add(mix, Tone{.at = 0.58,
                  .length = 0.37,
                  .freq = Midi(84),
                  .gain = 0.55f,
                  .attack = 0.002,
                  .decay = 0.25,
                  .release = 0.1,
                  .timbre = kBell});
    Add(mix, Tone{.at = 0.58,
                  .length = 0.37,
                  .freq = Midi(91),
                  .gain = 0.3f,
                  .attack = 0.002,
                  .decay = 0.22,
                  .release = 0.1,
                  .timbre = kBell});
    return Finish("YX_BuildUp", mix, 0.7f);
}

void AddCoin(Mix& mix, double at, double freq, float gain, double decay, double length,
             std::uint32_t seed) {
    Add(mix, Tone{.at = at,
                  .length = length,
                  .freq = freq,
                  .gain = gain,
                  .attack = 0.0008,
                  .decay = decay,
                  .release = 0.04,
                  .timbre = kCoin});
    Add(mix, Noise{.at = at,
                   .length = 0.004,
                   .gain = gain * 0.5f,
                   .attack = 0.0003,
                   .release = 0.002,
                   .lowCut = 5000,
                   .seed = seed});
}

// Income: the till's "cha" and two coins ringing, "ching-ching".
Clip Income() {
    Mix mix(0.56, false, SoundSynth::kEffectRate);
    Add(mix, Noise{.length = 0.05,
                   .gain = 0.35f,
                   .attack = 0.002,
                   .decay = 0.02,
                   .release = 0.02,
                   .lowCut = 2000,
                   .highCut = 8000,
                   .seed = 5});
    AddCoin(mix, 0.05, Midi(95), 0.6f, 0.12, 0.45, 21);
    AddCoin(mix, 0.13, Midi(100), 0.7f, 0.15, 0.43, 22);
    return Finish("YX_Income", mix, 0.7f);
}

// Money flying in: a shower of coins, tumbling over each other.
Clip Money() {
    Mix mix(0.9, false, SoundSynth::kEffectRate);
    Rng rng(1234);
    constexpr std::array<double, 7> kTimes = {0.0, 0.07, 0.15, 0.21, 0.3, 0.38, 0.48};
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
        double at = kTimes[i] + rng.Uniform(-0.01, 0.01);
        AddCoin(mix, std::max(0.0, at), rng.Uniform(1800, 3600), 1.0f - 0.07f * i, 0.08, 0.38,
                static_cast<std::uint32_t>(40 + i));
    }
    return Finish("YX_Money", mix, 0.7f);
}

// Diamonds: a quick high arpeggio of glassy bells over glitter.
Clip Diamonds() {
    Mix mix(1.1, false, SoundSynth::kEffectRate);
    constexpr std::array<int, 4> kSparkle = {88, 92, 95, 100};  // E major, high
    for (std::size_t i = 0; i < kSparkle.size(); ++i) {
        Add(mix, Tone{.at = 0.06 * i,
                      .length = 0.9,
                      .freq = Midi(kSparkle[i]),
                      .gain = 0.5f,
                      .attack = 0.001,
                      .decay = 0.3,
                      .release = 0.2,
                      .timbre = kBell});
    }
    Add(mix, Noise{.at = 0.02,
                   .length = 1.0,
                   .gain = 0.12f,
                   .attack = 0.05,
                   .decay = 0.3,
                   .release = 0.2,
                   .lowCut = 7000,
                   .tremoloHz = 18,
                   .seed = 9});
    return Finish("YX_Diamonds", mix, 0.7f);
}

// A new area: a short brass fanfare, pickup triplet to a held high C over the full chord.
Clip NewArea() {
    Mix mix(1.7, false, SoundSynth::kEffectRate);
    struct Blow {
        double at, length;
        int midi;
        float gain;
    };
    constexpr std::array<Blow, 8> kFanfare = {{
        {0.00, 0.13, 67, 0.5f},
        {0.12, 0.13, 72, 0.5f},
        {0.24, 0.13, 76, 0.5f},
        {0.36, 0.40, 79, 0.6f},
        {0.78, 0.92, 84, 0.6f},
        {0.78, 0.92, 60, 0.25f},
        {0.78, 0.92, 64, 0.25f},
        {0.78, 0.92, 67, 0.25f},
    }};
    for (const Blow& b : kFanfare) {
        const bool held = b.length > 0.5;
        Add(mix, Tone{.at = b.at,
                      .length = b.length,
                      .freq = Midi(b.midi),
                      .gain = b.gain,
                      .attack = 0.02,
                      .decay = held ? 1.2 : 0.0,
                      .release = held ? 0.3 : 0.04,
                      .vibratoHz = held ? 5.5 : 0.0,
                      .vibratoDepth = held ? 0.006 : 0.0,
                      .timbre = kBrass});
    }
    Add(mix, Noise{.at = 0.78,
                   .length = 0.9,
                   .gain = 0.12f,
                   .attack = 0.002,
                   .decay = 0.35,
                   .release = 0.3,
                   .lowCut = 4000,
                   .seed = 13});
    return Finish("YX_NewArea", mix, 0.7f);
}

// A chest opening: the lid's thunk, then a magic upward run ending on a sparkling chord.
Clip Chest() {
    Mix mix(1.3, false, SoundSynth::kEffectRate);
    Add(mix, Tone{.length = 0.25,
                  .freq = 120,
                  .freqEnd = 60,
                  .gain = 0.8f,
                  .attack = 0.001,
                  .decay = 0.07,
                  .release = 0.05,
                  .timbre = {{1.0, 1.0f}, {2.0, 0.3f, 0.6}}});
    Add(mix, Noise{.length = 0.05,
                   .gain = 0.3f,
                   .attack = 0.001,
                   .decay = 0.02,
                   .release = 0.02,
                   .highCut = 800,
                   .seed = 17});
    constexpr std::array<int, 8> kRun = {72, 74, 76, 79, 81, 84, 86, 88};
    for (std::size_t i = 0; i < kRun.size(); ++i) {
        Add(mix, Tone{.at = 0.15 + 0.05 * i,
                      .length = 0.5,
                      .freq = Midi(kRun[i]),
                      .gain = 0.3f,
                      .attack = 0.001,
                      .decay = 0.25,
                      .release = 0.1,
                      .timbre = kBell});
    }
    for (int midi : {84, 88, 91}) {
        Add(mix, Tone{.at = 0.55,
                      .length = 0.75,
                      .freq = Midi(midi),
                      .gain = 0.35f,
                      .attack = 0.002,
                      .decay = 0.35,
                      .release = 0.2,
                      .timbre = kBell});
    }
    return Finish("YX_Chest", mix, 0.7f);
}

}  // namespace

std::span<const std::string_view> SoundSynth::Names() {
    return kNames;
}

bool SoundSynth::Knows(std::string_view name) {
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end();
}

Clip SoundSynth::Build(std::string_view name) {
    if (name == "BGM") return Music();
    if (name == "YX_button") return Button();
    if (name == "YX_BuildUp") return BuildUp();
    if (name == "YX_Income") return Income();
    if (name == "YX_Money") return Money();
    if (name == "YX_Diamonds") return Diamonds();
    if (name == "YX_NewArea") return NewArea();
    if (name == "YX_Chest") return Chest();
    Clip none;
    none.name = std::string(name);
    none.sampleRate = kEffectRate;
    return none;
}

std::vector<Clip> SoundSynth::BuildAll() {
    std::vector<Clip> clips;
    clips.reserve(kNames.size());
    for (std::string_view name : kNames) clips.push_back(Build(name));
    return clips;
}

}  // namespace client::audio
