// The null audio back end: what the game asked for is remembered, completions arrive from
// Update on the clip's length, stopped clips never call back.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/NullAudioService.h"

using engine::audio::NullAudioService;
using engine::audio::SoundHandle;
using Op = NullAudioService::Op;

// Runs the null audio service on hand-fed time: a test makes play, pause or stop requests,
// advances the clock through Update, then reads back the state, the request log and what its
// callbacks recorded. Nothing waits on real time, so results depend on the order of calls and the
// seconds passed in. The callbacks write to the test's locals by reference, so those must outlive
// any Update that may fire them.
TEST(NullAudioService, MusicIsReplacedPausedAndStopped) {
    NullAudioService audio;
    int began = 0, ended = 0;
    audio.PlayMusic(
        "BGM", true, [&] { ++began; }, [&] { ++ended; });
    EXPECT_EQ(began, 1);  // at once
    EXPECT_EQ(audio.Music().name, "BGM");
    EXPECT_TRUE(audio.Music().loop);
    audio.Update(600.0);
    EXPECT_EQ(audio.Music().name, "BGM");  // a loop never ends by itself

    audio.PlayMusic("Battle", false);
    EXPECT_EQ(audio.Music().name, "Battle");
    EXPECT_FALSE(audio.Music().loop);
    audio.PauseMusic();
    EXPECT_TRUE(audio.Music().paused);
    audio.ResumeMusic();
    EXPECT_FALSE(audio.Music().paused);
    audio.StopMusic();
    EXPECT_TRUE(audio.Music().name.empty());
    audio.Update(1.0);
    EXPECT_EQ(ended, 0);  // replaced and stopped tracks do not report an end

    // Play, play, pause, resume and stop make five entries; the two Update calls add none. The
    // size is asserted first because the indexing below would run off a shorter log.
    const auto& r = audio.Requests();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].op, Op::PlayMusic);
    EXPECT_EQ(r[1].name, "Battle");
    EXPECT_EQ(r[4].op, Op::StopMusic);
}

TEST(NullAudioService, ATrackPlayedOnceEndsAfterItsLengthButNotWhilePaused) {
    NullAudioService audio;
    audio.SetClipLength("Jingle", 2.0);
    int ended = 0;
    audio.PlayMusic("Jingle", false, {}, [&] { ++ended; });
    audio.Update(1.5);
    audio.PauseMusic();
    audio.Update(5.0);
    EXPECT_EQ(ended, 0);
    audio.ResumeMusic();
    // The 5.0 seconds spent paused do not count: 1.5 + 0.49 = 1.99 is short of 2.0, and the next
    // 0.02 passes it.
    audio.Update(0.49);
    EXPECT_EQ(ended, 0);
    audio.Update(0.02);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(audio.Music().name.empty());
}

TEST(NullAudioService, EffectsEndOnUpdateUnlessLoopingOrStopped) {
    NullAudioService audio;
    std::vector<int> ended;
    SoundHandle a = audio.PlaySound("YX_button", false, [&] { ended.push_back(1); });
    SoundHandle b = audio.PlaySound("YX_Money", false, [&] { ended.push_back(2); });
    SoundHandle loop = audio.PlaySound("Siren", true, [&] { ended.push_back(3); });
    SoundHandle stopped = audio.PlaySound("YX_Income", false, [&] { ended.push_back(4); });
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.Valid());
    EXPECT_EQ(audio.PlayingSoundCount(), 4u);
    EXPECT_TRUE(ended.empty());  // never inside PlaySound
    audio.StopSound(stopped);
    audio.StopSound(stopped);  // again: harmless
    audio.StopSound(SoundHandle{});

    audio.Update(1.0 / 60.0);
    EXPECT_EQ(ended, (std::vector<int>{1, 2}));
    EXPECT_TRUE(audio.IsPlaying(loop));
    EXPECT_FALSE(audio.IsPlaying(a));
    audio.StopAllSound();
    EXPECT_EQ(audio.PlayingSoundCount(), 0u);
    audio.Update(1.0);
    EXPECT_EQ(ended.size(), 2u);
}

TEST(NullAudioService, ACompletionMayStartTheNextClip) {
    NullAudioService audio;
    int chain = 0;
    // A lambda cannot name itself, so it captures the variable that holds it. Completions one and
    // two play the clip again; the third does not, which ends the chain.
    std::function<void()> next = [&] {
        if (++chain < 3) audio.PlaySound("Step", false, next);
    };
    audio.PlaySound("Step", false, next);
    for (int i = 0; i < 5; ++i) audio.Update(0.1);
    EXPECT_EQ(chain, 3);
    EXPECT_EQ(audio.PlayingSoundCount(), 0u);
}

TEST(NullAudioService, VolumesAreClampedToZeroToOne) {
    struct Case {
        // Comparisons with NaN are false, so a plain pair of range checks would let it through; it
        // has to come out as 0.
        float in, out;
    } cases[] = {{1.0f, 1.0f},  {0.0f, 0.0f}, {0.5f, 0.5f},
                 {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const Case& c : cases) {
        NullAudioService audio;
        audio.SetMusicVolume(c.in);
        audio.SetSoundVolume(c.in);
        EXPECT_EQ(audio.MusicVolume(), c.out) << c.in;
        EXPECT_EQ(audio.SoundVolume(), c.out) << c.in;
    }
}
