/*
 * Simulates playback by counting down clip lengths, and logs the play, stop, pause and resume
 * calls. A clip's length is copied when it starts; Update subtracts the elapsed time, removes what
 * has run out and then runs the completions. Volume changes are stored but not logged.
 */
#include "engine/audio/NullAudioService.h"

#include <utility>

namespace engine::audio {
namespace {

float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

}  // namespace

double NullAudioService::LengthOf(std::string_view name) const {
    auto it = lengths_.find(name);
    return it == lengths_.end() ? 0.0 : it->second;
}

void NullAudioService::SetClipLength(std::string_view name, double seconds) {
    // Negative and NaN lengths become 0. Clips already playing keep the length they started with.
    lengths_[std::string(name)] = seconds > 0.0 ? seconds : 0.0;
}

void NullAudioService::PlayMusic(std::string_view name, bool loop, Callback onBegan,
                                 Callback onEnd) {
    requests_.push_back({Op::PlayMusic, std::string(name), loop});
    music_ = MusicState{std::string(name), loop, false};
    musicLeft_ = LengthOf(name);
    // Overwriting the old callback is what makes a replaced track end silently. All state is set
    // before onBegan runs, so that callback sees the new track and may itself change the music.
    musicEnd_ = std::move(onEnd);
    if (onBegan) onBegan();
}

void NullAudioService::StopMusic() {
    // Logged before the reset, while the name of the stopped track is still there.
    requests_.push_back({Op::StopMusic, music_.name, music_.loop});
    music_ = MusicState{};
    musicEnd_ = nullptr;
}

void NullAudioService::PauseMusic() {
    requests_.push_back({Op::PauseMusic, music_.name, music_.loop});
    // With no track the call is logged but sets no paused flag.
    if (!music_.name.empty()) music_.paused = true;
}

void NullAudioService::ResumeMusic() {
    requests_.push_back({Op::ResumeMusic, music_.name, music_.loop});
    music_.paused = false;
}

SoundHandle NullAudioService::PlaySound(std::string_view name, bool loop, Callback onEnd) {
    requests_.push_back({Op::PlaySound, std::string(name), loop});
    // Ids start at 1 and are not reused, which keeps 0 for the invalid handle.
    SoundHandle handle{nextSound_++};
    sounds_.emplace(handle.id, Playing{std::string(name), loop, LengthOf(name), std::move(onEnd)});
    return handle;
}

void NullAudioService::StopSound(SoundHandle handle) {
    auto it = sounds_.find(handle.id);
    requests_.push_back({Op::StopSound, it == sounds_.end() ? std::string() : it->second.name,
                         it != sounds_.end() && it->second.loop});
    if (it != sounds_.end()) sounds_.erase(it);
}

void NullAudioService::StopAllSound() {
    requests_.push_back({Op::StopAllSound, {}, false});
    sounds_.clear();
}

void NullAudioService::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
}
void NullAudioService::SetSoundVolume(float volume) {
    soundVolume_ = Clamp01(volume);
}

void NullAudioService::Update(double realDelta) {
    // Negative and NaN steps count as 0; a clip with nothing left still ends on such a step.
    if (!(realDelta > 0.0)) realDelta = 0.0;
    // Collect first: a completion may start or stop clips.
    std::vector<Callback> done;
    if (!music_.name.empty() && !music_.loop && !music_.paused) {
        // A 1.5 s track updated by 1.0 twice goes to 0.5, then to -0.5, and ends on the second
        // call.
        musicLeft_ -= realDelta;
        if (musicLeft_ <= 0.0) {
            music_ = MusicState{};
            if (musicEnd_) done.push_back(std::move(musicEnd_));
            // A moved-from std::function has an unspecified state, so it is emptied explicitly.
            musicEnd_ = nullptr;
        }
    }
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Playing& p = it->second;
        if (!p.loop) {
            p.left -= realDelta;
            if (p.left <= 0.0) {
                if (p.onEnd) done.push_back(std::move(p.onEnd));
                it = sounds_.erase(it);
                continue;
            }
        }
        ++it;
    }
    // The music's completion comes first, then the sounds by id. Ended clips are already gone, and
    // a clip started here loses no time until the next Update.
    for (Callback& cb : done) cb();
}

}  // namespace engine::audio
