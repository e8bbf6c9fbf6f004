// The audio facade: calls pass to the audio service, the two volumes live in the save and the
// settings switches flip them between 0 and 1.
#include <gtest/gtest.h>

#include "engine/audio/NullAudioService.h"
#include "game/core/SingleInstance.h"
#include "game/framework/AudioManager.h"
#include "game/framework/ServiceRig.h"

using engine::audio::NullAudioService;
using game::AudioManager;

namespace {

class AudioManagerTest : public testing::Test {
  protected:
    // Each test calls this itself rather than in a SetUp, so that it can first fill the store the
    // manager reads its volumes from.
    AudioManager& Make() { return *game::CreateManager<AudioManager>(*rig.scene, &device); }

    testsupport::ServiceRig rig;
    NullAudioService device;
};

}  // namespace

TEST_F(AudioManagerTest, StoredVolumesReachTheDeviceAtStart) {
    // Written before Make, because the checks that follow run without a frame: the volumes must
    // reach the device during creation.
    rig.store.SetFloat(AudioManager::kMusicVolumeKey.Name(), 0.0f);
    AudioManager& audio = Make();
    EXPECT_EQ(device.MusicVolume(), 0.0f);
    EXPECT_EQ(device.SoundVolume(), 1.0f);  // never set: 1
    EXPECT_EQ(audio.BGMVolume(), 0.0f);
    EXPECT_EQ(audio.SoundVolume(), 1.0f);
    // A save wiped after the manager was made is followed when the manager starts.
    rig.store.DeleteAll();
    // The first frame starts the manager, which reads the store again. The key is gone by now, so
    // the music volume goes from 0 back to the default of 1.
    rig.Frame();
    EXPECT_EQ(device.MusicVolume(), 1.0f);
}

TEST_F(AudioManagerTest, TheSwitchesFlipBetweenZeroAndOne) {
    AudioManager& audio = Make();
    struct Case {
        // A flip gives 0 when the volume is 1 and gives 1 otherwise, so a volume in between such
        // as 0.5 is switched fully on, not off.
        float before, after;
    } cases[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        audio.SetBGMVolume(c.before);
        audio.SetSoundVolume(c.before);
        // Without an argument the setters flip the current volume instead of setting one.
        audio.SetBGMVolume();
        audio.SetSoundVolume();
        EXPECT_EQ(audio.BGMVolume(), c.after) << c.before;
        EXPECT_EQ(audio.SoundVolume(), c.after) << c.before;
        // The fallback of -1 is no valid volume, so a key that was never written would show up
        // here.
        EXPECT_EQ(rig.store.GetFloat(AudioManager::kMusicVolumeKey.Name(), -1), c.after);
        EXPECT_EQ(rig.store.GetFloat(AudioManager::kSoundVolumeKey.Name(), -1), c.after);
        EXPECT_EQ(device.MusicVolume(), c.after);
        EXPECT_EQ(device.SoundVolume(), c.after);
    }
    // Two flips from 1 pass through 0 and end at 1 again.
    audio.SetBGMVolume(1.0f);
    audio.SetBGMVolume();
    audio.SetBGMVolume();
    EXPECT_EQ(audio.BGMVolume(), 1.0f);
}

TEST_F(AudioManagerTest, PlaysThroughTheDeviceAndDeliversEndsOnRealTime) {
    AudioManager& audio = Make();
    audio.PlayMusic("BGM");
    EXPECT_EQ(audio.CurrentMusic().name, "BGM");
    EXPECT_TRUE(audio.CurrentMusic().loop);
    audio.PauseMusic();
    EXPECT_TRUE(audio.CurrentMusic().paused);
    audio.ResumeMusic();
    audio.StopMusic();
    // Stopping clears the current music, so an empty name is how a caller sees that nothing plays.
    EXPECT_TRUE(audio.CurrentMusic().name.empty());

    int ended = 0;
    engine::audio::SoundHandle looping = audio.PlaySound("Siren", true);
    // The callback counts the ends of this effect. The looping siren started before it gets no
    // callback, as it has to be stopped by hand.
    audio.PlaySound("YX_button", false, [&] { ++ended; });
    EXPECT_EQ(device.Requests().back().name, "YX_button");
    // Paused game: the effect still ends, as sound runs on real time.
    rig.scene->GetClock().SetTimeScale(0.0);
    rig.Frame();
    rig.Frame();
    EXPECT_EQ(ended, 1);
    // The same frames that ended the effect leave the loop playing; its handle stays valid until
    // StopSound.
    EXPECT_TRUE(device.IsPlaying(looping));
    audio.StopSound(looping);
    EXPECT_FALSE(device.IsPlaying(looping));
    // Started again so that StopAllSound has something to stop; otherwise the count would be 0
    // already.
    audio.PlaySound("Siren", true);
    audio.StopAllSound();
    EXPECT_EQ(device.PlayingSoundCount(), 0u);
}

TEST_F(AudioManagerTest, WithoutADeviceItPlaysSilently) {
    AudioManager* audio = game::CreateManager<AudioManager>(*rig.scene);
    audio->PlayMusic("BGM", false);
    EXPECT_EQ(audio->CurrentMusic().name, "BGM");
    // With no device passed in, the manager makes a silent one of its own. Service() can therefore
    // return a reference, and callers need no null check.
    EXPECT_NE(dynamic_cast<NullAudioService*>(&audio->Service()), nullptr);
}
