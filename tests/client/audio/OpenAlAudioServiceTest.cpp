// The OpenAL service on OpenAL Soft's loopback device: the real mixer, driven sample by sample,
// so what the game asked for is heard (or not) in the rendered output, with no sound card and
// no waiting. Also the fallback to silence when there is no device.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/audio/AudioBackend.h"
#include "client/audio/OpenAlAudioService.h"
#include "client/audio/SoundSynth.h"
#include "engine/audio/NullAudioService.h"
#include "engine/log/Log.h"

namespace client::audio {
namespace {

using engine::audio::SoundHandle;

constexpr int kRate = 44100;

// A steady sine, so that the output level says exactly which gain it went through.
Clip Sine(const std::string& name, double seconds, double hz, float level = 0.5f) {
    Clip c;
    c.name = name;
    c.sampleRate = kRate;
    c.samples.resize(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < c.samples.size(); ++i) {
        c.samples[i] =
            static_cast<std::int16_t>(level * 32767 * std::sin(2 * M_PI * hz * i / kRate));
    }
    return c;
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

double Rms(const std::vector<std::int16_t>& s) {
    double sum = 0.0;
    for (std::int16_t v : s) sum += (v / 32767.0) * (v / 32767.0);
    return s.empty() ? 0.0 : std::sqrt(sum / s.size());
}

class OpenAlLoopback : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        al = OpenAlAudioService::OpenLoopback(kRate, &why);
        ASSERT_TRUE(al) << why;
        al->LoadClips({Sine("short", 0.2, 440), Sine("long", 2.0, 330), Sine("other", 0.5, 550)});
    }
    // The level of the next `seconds` of output, after a few milliseconds for OpenAL's gain
    // changes to settle.
    double Level(double seconds = 0.1) {
        al->Render(Frames(0.01));
        return Rms(al->Render(Frames(seconds)));
    }
    // Renders and then delivers the completions of that stretch of time.
    void Play(double seconds) {
        al->Render(Frames(seconds));
        al->Update(seconds);
    }

    std::unique_ptr<OpenAlAudioService> al;
};

constexpr double kSilent = 1e-4;

TEST_F(OpenAlLoopback, EffectSoundsThenCompletesOnceAfterItsLength) {
    int ended = 0;
    SoundHandle h = al->PlaySound("short", false, [&] { ++ended; });
    EXPECT_TRUE(h.Valid());
    EXPECT_EQ(al->PlayingSoundCount(), 1u);
    EXPECT_EQ(ended, 0);  // never from inside the call
    EXPECT_GT(Level(0.05), 0.1);
    al->Update(0.06);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(al->PlayingSoundCount(), 1u);
    Play(0.15);  // past its 0.2 s
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(al->PlayingSoundCount(), 0u);
    EXPECT_LT(Level(), kSilent);
    al->Update(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(OpenAlLoopback, LoopingEffectNeverEndsByItselfAndStoppedEffectsNeverCallBack) {
    int ended = 0;
    SoundHandle loop = al->PlaySound("short", true, [&] { ++ended; });
    SoundHandle once = al->PlaySound("other", false, [&] { ++ended; });
    EXPECT_NE(loop, once);
    Play(1.0);  // five times the loop's length, twice the one-shot's
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(al->PlayingSoundCount(), 1u);
    EXPECT_GT(Level(), 0.1);
    al->StopSound(loop);
    EXPECT_LT(Level(), kSilent);
    Play(1.0);
    EXPECT_EQ(ended, 1);
    // Ended, stopped and made-up handles are all harmless.
    al->StopSound(loop);
    al->StopSound(once);
    al->StopSound(SoundHandle{});
    al->StopSound(SoundHandle{999});

    al->PlaySound("long", false, [&] { ++ended; });
    al->PlaySound("long", true, [&] { ++ended; });
    al->StopAllSound();
    EXPECT_EQ(al->PlayingSoundCount(), 0u);
    EXPECT_LT(Level(), kSilent);
    Play(3.0);
    EXPECT_EQ(ended, 1);
}

// Each channel follows its own volume, also for clips already sounding; out-of-range values
// are clamped.
TEST_F(OpenAlLoopback, VolumesScaleTheirOwnChannelOnly) {
    al->PlayMusic("long", true);
    const double musicFull = Level();
    al->StopMusic();
    al->PlaySound("long", true);
    const double soundFull = Level();
    al->StopAllSound();
    ASSERT_GT(musicFull, 0.1);
    ASSERT_GT(soundFull, 0.1);

    struct Case {
        float music, sound;
        bool playMusic, playSound;
        double expected;  // as a fraction of one channel at full volume
    };
    const Case cases[] = {
        {0.0f, 1.0f, true, false, 0.0},  {1.0f, 0.0f, false, true, 0.0},
        {0.0f, 1.0f, false, true, 1.0},  {1.0f, 0.0f, true, false, 1.0},
        {0.5f, 1.0f, true, false, 0.5},  {1.0f, 0.25f, false, true, 0.25},
        {2.0f, -1.0f, true, false, 1.0}, {2.0f, -1.0f, false, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " sound " << c.sound
                                          << (c.playMusic ? " music playing" : " sound playing"));
        // Started at full volume, changed while playing.
        al->SetMusicVolume(1.0f);
        al->SetSoundVolume(1.0f);
        if (c.playMusic) al->PlayMusic("long", true);
        if (c.playSound) al->PlaySound("long", true);
        al->SetMusicVolume(c.music);
        al->SetSoundVolume(c.sound);
        const double level = Level() / (c.playMusic ? musicFull : soundFull);
        EXPECT_NEAR(level, c.expected, 0.03);
        al->StopMusic();
        al->StopAllSound();
    }
    EXPECT_EQ(al->MusicVolume(), 1.0f);
    EXPECT_EQ(al->SoundVolume(), 0.0f);
    al->SetSoundVolume(std::nanf(""));
    EXPECT_EQ(al->SoundVolume(), 0.0f);

    // A sound started while its channel is muted stays muted, and comes up with the volume.
    al->SetSoundVolume(0.0f);
    al->PlaySound("long", true);
    EXPECT_LT(Level(), kSilent);
    al->SetSoundVolume(1.0f);
    EXPECT_NEAR(Level() / soundFull, 1.0, 0.03);
}

TEST_F(OpenAlLoopback, MusicOnceBeginsAtOnceAndEndsWithItsCallback) {
    int began = 0, ended = 0;
    al->PlayMusic(
        "short", false, [&] { ++began; }, [&] { ++ended; });
    EXPECT_EQ(began, 1);
    EXPECT_EQ(al->Music().name, "short");
    EXPECT_FALSE(al->Music().loop);
    EXPECT_GT(Level(0.05), 0.1);
    al->Update(0.06);
    EXPECT_EQ(ended, 0);
    Play(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(al->Music().name.empty());
    Play(1.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(OpenAlLoopback, LoopingMusicKeepsPlayingAndReplacedMusicNeverEnds) {
    int ended = 0;
    al->PlayMusic("short", true, {}, [&] { ++ended; });
    Play(1.0);
    EXPECT_EQ(al->Music().name, "short");
    EXPECT_TRUE(al->Music().loop);
    EXPECT_GT(Level(), 0.1);

    al->PlayMusic("other", false, {}, [&] { ended += 10; });
    al->PlayMusic("short", false, {}, [&] { ended += 100; });  // replaces "other" at once
    Play(1.0);
    EXPECT_EQ(ended, 100);

    al->PlayMusic("long", false, {}, [&] { ++ended; });
    al->StopMusic();
    EXPECT_TRUE(al->Music().name.empty());
    EXPECT_LT(Level(), kSilent);
    Play(3.0);
    EXPECT_EQ(ended, 100);
}

TEST_F(OpenAlLoopback, PausedMusicIsSilentKeepsItsPlaceAndResumes) {
    int ended = 0;
    al->PlayMusic("short", false, {}, [&] { ++ended; });
    Play(0.15);  // 0.05 s of the 0.2 s left
    al->PauseMusic();
    EXPECT_TRUE(al->Music().paused);
    EXPECT_LT(Level(), kSilent);
    Play(1.0);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(al->Music().name, "short");

    al->ResumeMusic();
    EXPECT_FALSE(al->Music().paused);
    // Had it started over, 0.2 s would be left instead of 0.05 s.
    Play(0.08);
    EXPECT_EQ(ended, 1);

    // With no track, pause and resume do nothing.
    al->PauseMusic();
    EXPECT_FALSE(al->Music().paused);
    al->ResumeMusic();
    EXPECT_TRUE(al->Music().name.empty());
}

TEST_F(OpenAlLoopback, UnknownClipsPlaySilentlyEndAtOnceAndWarnOncePerName) {
    engine::log::Capture log;
    int ended = 0;
    SoundHandle a = al->PlaySound("YX_Nowhere", false, [&] { ++ended; });
    SoundHandle b = al->PlaySound("YX_Nowhere", false, [&] { ++ended; });
    EXPECT_TRUE(a.Valid());
    EXPECT_NE(a, b);
    EXPECT_EQ(al->PlayingSoundCount(), 2u);
    EXPECT_EQ(ended, 0);
    al->PlayMusic("NoTune", false, {}, [&] { ended += 10; });
    EXPECT_EQ(al->Music().name, "NoTune");
    EXPECT_LT(Level(), kSilent);
    al->Update(0.0);
    EXPECT_EQ(ended, 12);
    EXPECT_EQ(al->PlayingSoundCount(), 0u);
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "YX_Nowhere"));
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "NoTune"));
}

// More effects than sources: the newest are heard, the oldest carry on silently, and every
// completion still comes when its clip would have ended.
TEST_F(OpenAlLoopback, ExhaustedPoolStealsTheOldestOneShotAndKeepsItsTiming) {
    const std::size_t total = OpenAlAudioService::kEffectVoices + 3;
    std::vector<int> ended(total, 0);
    std::vector<SoundHandle> handles;
    for (std::size_t i = 0; i < total; ++i) {
        handles.push_back(al->PlaySound("short", false, [&ended, i] { ++ended[i]; }));
    }
    for (std::size_t i = 1; i < total; ++i) EXPECT_NE(handles[i], handles[i - 1]);
    EXPECT_EQ(al->PlayingSoundCount(), total);
    Play(0.1);
    for (int e : ended) EXPECT_EQ(e, 0);
    Play(0.15);
    for (std::size_t i = 0; i < total; ++i) EXPECT_EQ(ended[i], 1) << i;
    EXPECT_EQ(al->PlayingSoundCount(), 0u);

    // Loops never give up their source: with every source looping, a new one-shot runs
    // silently, on time.
    for (std::size_t i = 0; i < OpenAlAudioService::kEffectVoices; ++i) al->PlaySound("long", true);
    int late = 0;
    al->PlaySound("short", false, [&] { ++late; });
    Play(0.1);
    EXPECT_EQ(late, 0);
    Play(0.15);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(al->PlayingSoundCount(), OpenAlAudioService::kEffectVoices);
}

TEST_F(OpenAlLoopback, CompletionsMayStartAndStopSounds) {
    SoundHandle looping = al->PlaySound("long", true);
    int chained = 0;
    al->PlaySound("short", false, [&] {
        al->StopSound(looping);
        al->PlaySound("short", false, [&] { ++chained; });
    });
    Play(0.25);
    EXPECT_EQ(al->PlayingSoundCount(), 1u);
    EXPECT_GT(Level(0.05), 0.1);
    Play(0.25);
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(al->PlayingSoundCount(), 0u);
}

TEST_F(OpenAlLoopback, TheGameClipsLoadAndPlayThrough) {
    std::vector<Clip> clips = SoundSynth::BuildAll();
    std::size_t bytes = 0;
    for (const Clip& c : clips) bytes += c.Bytes();
    const std::size_t before = al->ClipBytes();
    al->LoadClips(clips);
    EXPECT_EQ(al->ClipBytes(), before + bytes);
    for (std::string_view name : SoundSynth::Names()) EXPECT_TRUE(al->HasClip(name)) << name;

    al->PlayMusic("BGM", true);
    EXPECT_GT(Level(0.5), 0.02);
    for (const Clip& c : clips) {
        if (c.loops) continue;
        SCOPED_TRACE(c.name);
        int ended = 0;
        al->PlaySound(c.name, false, [&] { ++ended; });
        al->Update(0.0);
        EXPECT_EQ(ended, 0);
        Play(c.Seconds() + 0.05);
        EXPECT_EQ(ended, 1);
    }
}

TEST_F(OpenAlLoopback, ReloadingAClipReplacesItsSound) {
    SoundHandle h = al->PlaySound("short", true);
    const double before = Level();
    al->LoadClips({Sine("short", 0.2, 440, 0.25f)});
    // The old buffer is gone; the sound started on it goes on silently until stopped.
    EXPECT_LT(Level(), kSilent);
    al->StopSound(h);
    al->PlaySound("short", true);
    EXPECT_NEAR(Level() / before, 0.5, 0.03);
}

TEST(OpenAlAudioService, NoSuchDeviceIsNoService) {
    std::string why;
    EXPECT_EQ(OpenAlAudioService::Open("Siren test: no such device", &why), nullptr);
    EXPECT_NE(why.find("no such device"), std::string::npos) << why;
}

TEST(AudioBackend, WithoutADeviceTheGameRunsSilentAfterOneWarning) {
    engine::log::Capture log;
    std::unique_ptr<engine::audio::AudioService> service =
        CreateAudioService("Siren test: no such device");
    ASSERT_NE(service, nullptr);
    EXPECT_NE(dynamic_cast<engine::audio::NullAudioService*>(service.get()), nullptr);
    ASSERT_EQ(log.Count(engine::log::Level::Warning), 1u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "without sound"));
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);

    // It still takes every request.
    int ended = 0;
    service->PlayMusic("BGM", true);
    EXPECT_TRUE(service->PlaySound("YX_button", false, [&] { ++ended; }).Valid());
    service->SetSoundVolume(0.0f);
    service->Update(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(service->SoundVolume(), 0.0f);
    EXPECT_EQ(log.Count(engine::log::Level::Warning), 1u);
}

}  // namespace
}  // namespace client::audio
