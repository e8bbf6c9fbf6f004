// What the game's sound costs: the time to synthesise every clip at start-up (per clip and for
// the whole set), their memory, the upload into OpenAL, and the mixer's time per second of
// output with the music and a busy moment of effects (on OpenAL Soft's loopback device, so no
// sound card is needed). Prints the figures; never fails on them.
//   siren_audio_bench [--runs N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/audio/OpenAlAudioService.h"
#include "client/audio/SoundSynth.h"

using namespace client::audio;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 9;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs")) runs = std::max(1, std::atoi(argv[i + 1]));
    }

    std::printf("%-12s %10s %10s %10s %10s\n", "clip", "seconds", "KiB", "median ms", "worst ms");
    std::size_t bytes = 0;
    for (std::string_view name : SoundSynth::Names()) {
        std::vector<double> t;
        Clip clip;
        for (int r = 0; r < runs; ++r) {
            auto start = Clock::now();
            clip = SoundSynth::Build(name);
            t.push_back(Ms(Clock::now() - start));
        }
        bytes += clip.Bytes();
        std::printf("%-12s %10.2f %10.1f %10.2f %10.2f\n", clip.name.c_str(), clip.Seconds(),
                    clip.Bytes() / 1024.0, Median(t), *std::max_element(t.begin(), t.end()));
    }
    std::vector<double> all;
    std::vector<Clip> clips;
    for (int r = 0; r < runs; ++r) {
        auto start = Clock::now();
        clips = SoundSynth::BuildAll();
        all.push_back(Ms(Clock::now() - start));
    }
    std::printf("whole set: %.1f KiB of 16-bit PCM, median %.1f ms, worst %.1f ms over %d runs\n",
                bytes / 1024.0, Median(all), *std::max_element(all.begin(), all.end()), runs);

    std::string why;
    auto al = OpenAlAudioService::OpenLoopback(44100, &why);
    if (!al) {
        std::printf("OpenAL loopback unavailable (%s): no mixer figures\n", why.c_str());
        return 0;
    }
    auto start = Clock::now();
    al->LoadClips(clips);
    std::printf("upload into OpenAL: %.1f ms\n", Ms(Clock::now() - start));

    // One second of output at a time: the music plus every effect started together.
    al->PlayMusic("BGM", true);
    std::vector<double> mix;
    for (int r = 0; r < runs; ++r) {
        for (std::string_view name : SoundSynth::Names()) {
            if (name != "BGM") al->PlaySound(name, false);
        }
        auto t0 = Clock::now();
        al->Render(44100);
        mix.push_back(Ms(Clock::now() - t0));
        al->Update(1.0);
    }
    std::printf("mixing 1 s of music + %zu effects: median %.2f ms, worst %.2f ms\n",
                SoundSynth::Names().size() - 1, Median(mix),
                *std::max_element(mix.begin(), mix.end()));
    return 0;
}
