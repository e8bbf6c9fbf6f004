// The synthesised clips, listened to by numbers: each one the game plays exists, is audible
// and clean (no clipping, no clicks at its ends, the music's loop without a seam), and the
// effects sound like what they mark and not like one another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <string>
#include <vector>

#include "client/audio/SoundSynth.h"

namespace client::audio {
namespace {

constexpr double kFull = 32767.0;

// Every clip name the game's code plays.
const std::vector<std::string> kGameClips = {"BGM",      "YX_button",   "YX_BuildUp", "YX_Income",
                                             "YX_Money", "YX_Diamonds", "YX_NewArea", "YX_Chest"};

const std::vector<std::string> kEffects(kGameClips.begin() + 1, kGameClips.end());

const std::map<std::string, Clip>& Clips() {
    static const std::map<std::string, Clip> clips = [] {
        std::map<std::string, Clip> m;
        for (Clip& c : SoundSynth::BuildAll()) m.emplace(c.name, std::move(c));
        return m;
    }();
    return clips;
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        double v = s[(from + i) % s.size()] / kFull;
        sum += v * v;
    }
    return count ? std::sqrt(sum / count) : 0.0;
}

double Peak(const std::vector<std::int16_t>& s) {
    int top = 0;
    for (std::int16_t v : s) top = std::max(top, std::abs(static_cast<int>(v)));
    return top / kFull;
}

void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * M_PI / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wk *= w) {
                auto u = a[i + k], v = a[i + k + len / 2] * wk;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// What a listener tells sounds apart by: how long, how bright, where in time the energy
// sits, and how many separate hits there are.
struct Signature {
    double seconds = 0.0;
    double centroidHz = 0.0;  // energy-weighted spectral centroid
    double energyAt = 0.0;    // energy-weighted time, as a fraction of the length
    int onsets = 0;           // separate attacks
};

constexpr std::size_t kFrame = 1024;

// The spectral centroid of samples [from, to), energy-weighted over Hann-windowed frames.
double Centroid(const Clip& c, std::size_t from, std::size_t to) {
    double weighted = 0.0, total = 0.0;
    for (std::size_t start = from; start + kFrame <= to; start += kFrame / 2) {
        std::vector<std::complex<double>> a(kFrame);
        for (std::size_t i = 0; i < kFrame; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / (kFrame - 1));
            a[i] = hann * c.samples[start + i] / kFull;
        }
        Fft(a);
        for (std::size_t k = 1; k < kFrame / 2; ++k) {
            double e = std::norm(a[k]);
            weighted += e * k * c.sampleRate / kFrame;
            total += e;
        }
    }
    return total > 0.0 ? weighted / total : 0.0;
}

int Onsets(const Clip& c) {
    const std::size_t hop = static_cast<std::size_t>(c.sampleRate / 100);  // 10 ms
    std::vector<double> e;
    for (std::size_t i = 0; i + hop <= c.samples.size(); i += hop)
        e.push_back(Rms(c.samples, i, hop));
    const double top = *std::max_element(e.begin(), e.end());
    int onsets = 0;
    bool armed = true;
    for (std::size_t i = 1; i < e.size(); ++i) {
        // A hit: the level jumps well above the frame before it.
        bool jump = e[i] > 0.1 * top && e[i] > 1.6 * e[i - 1];
        if (jump && armed) ++onsets, armed = false;
        if (!jump) armed = true;
    }
    return onsets + (e[0] > 0.1 * top ? 1 : 0);
}

Signature Measure(const Clip& c) {
    Signature s;
    s.seconds = c.Seconds();
    s.centroidHz = Centroid(c, 0, c.samples.size());
    double weighted = 0.0, total = 0.0;
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        double e = static_cast<double>(c.samples[i]) * c.samples[i];
        weighted += e * i;
        total += e;
    }
    s.energyAt = weighted / total / c.samples.size();
    s.onsets = Onsets(c);
    return s;
}

TEST(SoundSynth, MakesEveryClipTheGamePlaysAndNothingElse) {
    std::vector<std::string> names(SoundSynth::Names().begin(), SoundSynth::Names().end());
    EXPECT_EQ(names, kGameClips);
    for (const std::string& name : kGameClips) {
        EXPECT_TRUE(SoundSynth::Knows(name)) << name;
        ASSERT_EQ(Clips().count(name), 1u) << name;
        EXPECT_FALSE(Clips().at(name).samples.empty()) << name;
    }
    EXPECT_FALSE(SoundSynth::Knows("YX_Nothing"));
    Clip none = SoundSynth::Build("YX_Nothing");
    EXPECT_EQ(none.name, "YX_Nothing");
    EXPECT_TRUE(none.samples.empty());
}

TEST(SoundSynth, ClipsAreTheSameOnEveryBuild) {
    for (const std::string& name : kGameClips) {
        EXPECT_EQ(SoundSynth::Build(name).samples, Clips().at(name).samples) << name;
    }
}

TEST(SoundSynth, EffectsAreShortAudibleUnclippedAndStartAndEndInSilence) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Clip& c = Clips().at(name);
        EXPECT_FALSE(c.loops);
        EXPECT_EQ(c.sampleRate, SoundSynth::kEffectRate);
        EXPECT_GE(c.Seconds(), 0.04);
        EXPECT_LE(c.Seconds(), 2.5);
        // Loud enough to hear over the music, with headroom: nothing at full scale.
        EXPECT_GE(Peak(c.samples), 0.4);
        EXPECT_LE(Peak(c.samples), 0.9);
        EXPECT_GE(Rms(c.samples, 0, c.samples.size()), 0.03);
        // A clip that starts or stops on a non-zero sample clicks.
        const std::size_t ms = static_cast<std::size_t>(c.sampleRate / 1000);
        EXPECT_EQ(c.samples.front(), 0);
        EXPECT_LT(std::abs(c.samples.back()), 0.002 * kFull);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_LT(std::abs(c.samples[i]), 0.1 * kFull) << i;
        EXPECT_LT(Rms(c.samples, c.samples.size() - ms, ms), 0.01);
        double mean = 0.0;
        for (std::int16_t v : c.samples) mean += v / kFull;
        EXPECT_LT(std::fabs(mean / c.samples.size()), 0.01);  // no offset thumping the speaker
    }
}

TEST(SoundSynth, MusicLoopsWithoutSeamOrGapUnderTheEffects) {
    const Clip& m = Clips().at("BGM");
    const std::vector<std::int16_t>& s = m.samples;
    EXPECT_TRUE(m.loops);
    EXPECT_GE(m.Seconds(), 10.0);
    EXPECT_LE(m.Seconds(), 60.0);
    // The music sits under the effects.
    double quietestEffect = 1.0;
    for (const std::string& name : kEffects)
        quietestEffect = std::min(quietestEffect, Peak(Clips().at(name).samples));
    EXPECT_LT(Peak(s), quietestEffect);
    EXPECT_GE(Peak(s), 0.2);

    // The jump from the last sample to the first is no bigger than the steps inside it.
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), p99);

    // Notes ring on across the join instead of being cut or faded at the end.
    const std::size_t ms = static_cast<std::size_t>(m.sampleRate / 1000);
    EXPECT_GT(Rms(s, s.size() - 3 * ms, 3 * ms), 0.8 * Rms(s, s.size() - 20 * ms, 17 * ms));

    // No gap anywhere, the join included (the windows wrap round the end): every half second
    // carries a fair share of the level.
    const double overall = Rms(s, 0, s.size());
    const std::size_t half = static_cast<std::size_t>(m.sampleRate / 2);
    for (std::size_t from = 0; from < s.size(); from += half / 2) {
        EXPECT_GT(Rms(s, from, half), 0.25 * overall)
            << "at " << from / double(m.sampleRate) << " s";
    }
}

TEST(SoundSynth, MusicIsTonalAndMellow) {
    // A soft tune, not noise: the bulk of its energy below 2 kHz.
    const Clip& m = Clips().at("BGM");
    EXPECT_GT(Centroid(m, 0, m.samples.size()), 150.0);
    EXPECT_LT(Centroid(m, 0, m.samples.size()), 1200.0);
}

TEST(SoundSynth, EachEffectSoundsLikeWhatItMarks) {
    std::map<std::string, Signature> sig;
    for (const std::string& name : kEffects) sig[name] = Measure(Clips().at(name));

    // A button press is a click: the shortest of all, one hit.
    for (const std::string& name : kEffects) {
        if (name != "YX_button") {
            EXPECT_LT(sig["YX_button"].seconds, sig[name].seconds) << name;
        }
    }
    EXPECT_LE(sig["YX_button"].seconds, 0.15);
    EXPECT_EQ(sig["YX_button"].onsets, 1);

    // Building rises: its second half is much brighter than its first.
    const Clip& build = Clips().at("YX_BuildUp");
    const std::size_t n = build.samples.size();
    EXPECT_GT(Centroid(build, n / 2, n), 1.4 * Centroid(build, 0, n * 3 / 10));

    // Coins: a couple for income, a shower for money, both bright and metallic.
    EXPECT_GE(sig["YX_Income"].onsets, 2);
    EXPECT_GE(sig["YX_Money"].onsets, 5);
    EXPECT_GT(sig["YX_Money"].onsets, sig["YX_Income"].onsets);
    EXPECT_GT(sig["YX_Income"].centroidHz, 1500.0);
    EXPECT_GT(sig["YX_Money"].centroidHz, 1500.0);

    // Diamonds sparkle: the brightest of the rewards.
    EXPECT_GT(sig["YX_Diamonds"].centroidHz, sig["YX_NewArea"].centroidHz);
    EXPECT_GT(sig["YX_Diamonds"].centroidHz, sig["YX_BuildUp"].centroidHz);

    // A new area is a fanfare: the longest effect, its weight late on the held chord, and
    // warmer than the chimes.
    for (const std::string& name : kEffects) {
        if (name != "YX_NewArea") {
            EXPECT_GT(sig["YX_NewArea"].seconds, sig[name].seconds) << name;
        }
    }
    EXPECT_GT(sig["YX_NewArea"].energyAt, 0.4);
    EXPECT_LT(sig["YX_NewArea"].centroidHz, sig["YX_Diamonds"].centroidHz);

    // A chest: a low thump first, then the magic: the start is darker than the rest.
    const Clip& chest = Clips().at("YX_Chest");
    const std::size_t m = chest.samples.size();
    EXPECT_LT(Centroid(chest, 0, m / 10), 0.5 * Centroid(chest, m / 5, m));
}

TEST(SoundSynth, NoTwoEffectsShareASignature) {
    std::vector<Signature> sig;
    for (const std::string& name : kEffects) sig.push_back(Measure(Clips().at(name)));
    auto rel = [](double a, double b) {
        return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b));
    };
    for (std::size_t i = 0; i < sig.size(); ++i) {
        for (std::size_t j = i + 1; j < sig.size(); ++j) {
            const Signature &a = sig[i], &b = sig[j];
            const double apart = std::max(
                {rel(a.seconds, b.seconds), rel(a.centroidHz, b.centroidHz),
                 rel(a.energyAt, b.energyAt), std::abs(a.onsets - b.onsets) >= 2 ? 1.0 : 0.0});
            EXPECT_GT(apart, 0.15) << kEffects[i] << " and " << kEffects[j] << " sound alike";
        }
    }
}

}  // namespace
}  // namespace client::audio
