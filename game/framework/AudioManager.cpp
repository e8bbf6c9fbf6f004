/*
 * Forwards music and sound calls to an audio service and keeps the two volumes in the save. A
 * volume change goes to the save and then to the service, while the getters ask only the save.
 * OnInstanceInit, and Start once more, carry the stored values over to the service, and Update
 * drives it each frame.
 */
#include "game/framework/AudioManager.h"

#include <utility>

#include "engine/audio/NullAudioService.h"
#include "engine/core/Scene.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"

namespace game {
namespace {

// Without a save (a bare audio test) the volume is the table's default.
float ReadVolume(FixedKey<SaveKind::Float> key) {
    GameDataManager* save = GameEntry::GameData();
    return save ? key.Get(*save) : 1.0f;
}

// Without a save the value is not kept: the service still receives it, but the next read answers 1
// again.
void WriteVolume(FixedKey<SaveKind::Float> key, float volume) {
    if (GameDataManager* save = GameEntry::GameData()) key.Set(*save, volume);
}

}  // namespace

// After this service_ points either to the caller's service or to the one held in ownService_, so
// the other methods use it without a null test.
AudioManager::AudioManager(engine::audio::AudioService* service) : service_(service) {
    if (!service_) {
        ownService_ = std::make_unique<engine::audio::NullAudioService>();
        service_ = ownService_.get();
    }
}

AudioManager::~AudioManager() = default;

void AudioManager::OnInstanceInit() {
    service_->SetMusicVolume(BGMVolume());
    service_->SetSoundVolume(SoundVolume());
}

void AudioManager::Start() {
    OnInstanceInit();
}

// The callbacks are moved on to the service; nothing of them stays in the manager.
void AudioManager::PlayMusic(std::string_view musicName, bool loop, Callback onBegan,
                             Callback onEnd) {
    service_->PlayMusic(musicName, loop, std::move(onBegan), std::move(onEnd));
}

void AudioManager::StopMusic() {
    service_->StopMusic();
}
void AudioManager::PauseMusic() {
    service_->PauseMusic();
}
void AudioManager::ResumeMusic() {
    service_->ResumeMusic();
}
engine::audio::MusicState AudioManager::CurrentMusic() const {
    return service_->Music();
}

engine::audio::SoundHandle AudioManager::PlaySound(std::string_view soundName, bool loop,
                                                   Callback callback) {
    return service_->PlaySound(soundName, loop, std::move(callback));
}

void AudioManager::StopSound(engine::audio::SoundHandle handle) {
    service_->StopSound(handle);
}
void AudioManager::StopAllSound() {
    service_->StopAllSound();
}

float AudioManager::BGMVolume() const {
    return ReadVolume(kMusicVolumeKey);
}

void AudioManager::SetBGMVolume(float volume) {
    WriteVolume(kMusicVolumeKey, volume);
    service_->SetMusicVolume(volume);
}

// A volume of 0.5 goes to 1 first, and only the next switch gives 0. The exact comparison works
// because the switch itself stores exactly 0 or 1.
void AudioManager::SetBGMVolume() {
    SetBGMVolume(BGMVolume() == 1.0f ? 0.0f : 1.0f);
}

float AudioManager::SoundVolume() const {
    return ReadVolume(kSoundVolumeKey);
}

void AudioManager::SetSoundVolume(float volume) {
    WriteVolume(kSoundVolumeKey, volume);
    service_->SetSoundVolume(volume);
}

// Same rule as the music switch, on its own key, so one can be off while the other is on.
void AudioManager::SetSoundVolume() {
    SetSoundVolume(SoundVolume() == 1.0f ? 0.0f : 1.0f);
}

// The dt passed in is ignored, since scaled time would hold back the callbacks while the game is
// paused.
void AudioManager::Update(float) {
    service_->Update(GetScene().GetClock().UnscaledDeltaTime());
}

}  // namespace game
