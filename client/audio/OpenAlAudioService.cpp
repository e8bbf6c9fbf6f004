/*
 * Plays named clips through OpenAL, with one source for the music and a pool of sources for the
 * effects. Open or OpenLoopback makes the device and Start the sources; LoadClips then fills a
 * buffer per clip name, which PlayMusic and PlaySound attach to a source. Update has to be called
 * regularly, for it alone notices that a clip has ended and runs its completion. A one-shot
 * without a source is timed silently instead, so its completion still comes. The private helpers
 * that touch sources rely on their caller having made this service's context current.
 */
#include "client/audio/OpenAlAudioService.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <utility>

#include "engine/log/Log.h"

namespace client::audio {
namespace {

// The test is negated because every comparison with NaN is false: written as v <= 0 it would let
// NaN through to the return below.
float Clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f;  // NaN too
    return v > 1.0f ? 1.0f : v;
}

// Sources sit on the listener and never fade with distance: this is a 2D mix.
void MakeFlat(ALuint source) {
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
}

// Stops first, because OpenAL refuses to change the buffer of a playing source. Taking the buffer
// off also matters: one still attached to a source cannot be deleted.
void Detach(ALuint source) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
}

}  // namespace

// Owns the device and its context. They go in reverse order of making: the context is released if
// current, then destroyed, and only then is the device closed.
struct OpenAlAudioService::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
#ifdef ALC_SOFT_loopback
    LPALCRENDERSAMPLESSOFT render = nullptr;  // set on a loopback device only
#else
    void (*render)(ALCdevice*, void*, ALCsizei) = nullptr;
#endif
    bool reportsDisconnect = false;

    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

OpenAlAudioService::OpenAlAudioService(std::unique_ptr<Device> device)
    : device_(std::move(device)) {}

std::unique_ptr<OpenAlAudioService> OpenAlAudioService::Open(std::string_view deviceName,
                                                             std::string* error) {
    auto device = std::make_unique<Device>();
    // alcOpenDevice needs a terminated string, which a string_view does not promise; a null
    // pointer asks for the default device.
    std::string name(deviceName);
    device->device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!device->device) {
        if (error) {
            *error = name.empty() ? "OpenAL found no output device"
                                  : "OpenAL has no output device \"" + name + "\"";
        }
        return nullptr;
    }
    // A null context is not checked here: Start reports it, and the service already owns the
    // device, so an early return closes it.
    device->context = alcCreateContext(device->device, nullptr);
    std::unique_ptr<OpenAlAudioService> service(new OpenAlAudioService(std::move(device)));
    if (!service->Start(error)) return nullptr;
    return service;
}

// Opens a device that plays nowhere and mixes into memory when Render asks for samples. It can
// fail for lack of the extension, its functions, the device or the format.
std::unique_ptr<OpenAlAudioService> OpenAlAudioService::OpenLoopback(int sampleRate,
                                                                     std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return nullptr;
    };
#ifndef ALC_SOFT_loopback
    (void)sampleRate;
    return fail("this OpenAL has no loopback devices");
#else
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        return fail("OpenAL has no loopback devices");
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !render) return fail("OpenAL's loopback functions are missing");

    auto device = std::make_unique<Device>();
    device->device = open(nullptr);
    if (!device->device) return fail("OpenAL could not open a loopback device");
    // The format must stay 16-bit stereo, since Render hands OpenAL a buffer of two 16-bit samples
    // per frame.
    if (!supported(device->device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
        return fail("OpenAL cannot render 16-bit stereo at this rate");
    }
    // Pairs of key and value, closed by a zero.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 0};
    device->context = alcCreateContext(device->device, attributes);
    device->render = render;
    std::unique_ptr<OpenAlAudioService> service(new OpenAlAudioService(std::move(device)));
    if (!service->Start(error)) return nullptr;
    return service;
#endif
}

// Makes the context current and then the sources. The music source is required; effect sources are
// not, so a device that gives fewer, or none, still starts.
bool OpenAlAudioService::Start(std::string* error) {
    if (!device_->context || !alcMakeContextCurrent(device_->context)) {
        if (error) *error = "OpenAL could not make a context on the device";
        return false;
    }
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
#ifdef ALC_CONNECTED
    device_->reportsDisconnect = alcIsExtensionPresent(device_->device, "ALC_EXT_disconnect");
#endif
    // Clears an older error, so that the check below speaks only of the music source.
    alGetError();
    alGenSources(1, &musicSource_);
    if (alGetError() != AL_NO_ERROR) {
        if (error) *error = "OpenAL gave no source for the music";
        return false;
    }
    MakeFlat(musicSource_);
    // Take what the device allows, up to the pool's size.
    for (std::size_t i = 0; i < kEffectVoices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break;
        MakeFlat(source);
        voices_.push_back(source);
    }
    // Runs parallel to voices_: the same index means the same source in both, and Sound::voice
    // holds that index.
    voiceBusy_.assign(voices_.size(), false);
    return true;
}

// Sources let go of their buffers before the buffers are deleted. Completions still waiting are
// dropped, not called. The context and device go afterwards, with device_.
OpenAlAudioService::~OpenAlAudioService() {
    if (!device_->context) return;  // never started: nothing was made
    MakeCurrent();
    for (ALuint source : voices_) Detach(source);
    if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    Detach(musicSource_);
    alDeleteSources(1, &musicSource_);
    for (auto& [name, clip] : clips_) alDeleteBuffers(1, &clip.buffer);
}

// OpenAL calls carry no context and act on the current one, so without this a second service's
// sources and buffers would be addressed instead.
void OpenAlAudioService::MakeCurrent() const {
    // One service per process is the rule, but tests may keep two alive.
    if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

// A clip with a known name replaces the old one. Clips without samples or with no positive sample
// rate are skipped, and if OpenAL refuses the new data the old clip of that name stays in use.
void OpenAlAudioService::LoadClips(const std::vector<Clip>& clips) {
    MakeCurrent();
    for (const Clip& clip : clips) {
        if (clip.samples.empty() || clip.sampleRate <= 0) continue;
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                     static_cast<ALsizei>(clip.Bytes()), clip.sampleRate);
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            engine::log::Warning("Audio: OpenAL refused the clip \"" + clip.name + "\"");
            continue;
        }
        auto it = clips_.find(clip.name);
        if (it != clips_.end()) {
            // Nothing may still play the old buffer.
            if (music_.name == clip.name) {
                Detach(musicSource_);
                musicVoiced_ = false;
            }
            // These sounds lose their source but keep their entry: a one-shot runs on silently
            // until its `left` is used up in Update, and its completion still comes.
            for (auto& [id, sound] : sounds_) {
                if (sound.name == clip.name) ReleaseVoice(sound);
            }
            alDeleteBuffers(1, &it->second.buffer);
            clips_.erase(it);
        }
        clips_.emplace(clip.name, ClipBuffer{buffer, clip.Seconds(), clip.Bytes()});
    }
}

bool OpenAlAudioService::HasClip(std::string_view name) const {
    return Find(name) != nullptr;
}

std::size_t OpenAlAudioService::ClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, clip] : clips_) bytes += clip.bytes;
    return bytes;
}

// Samples are interleaved left and right, so 480 frames give 960 values. Only a loopback device
// has `render`; on any other the result is empty.
std::vector<std::int16_t> OpenAlAudioService::Render(std::size_t frames) {
    if (!device_->render) return {};
    MakeCurrent();
    std::vector<std::int16_t> out(frames * 2);
    device_->render(device_->device, out.data(), static_cast<ALCsizei>(frames));
    return out;
}

const OpenAlAudioService::ClipBuffer* OpenAlAudioService::Find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

// Remembers the names already reported, so a missing clip that is played again and again fills one
// line of the log.
void OpenAlAudioService::WarnUnknown(std::string_view name) {
    if (std::find(warnedUnknown_.begin(), warnedUnknown_.end(), name) != warnedUnknown_.end()) {
        return;
    }
    warnedUnknown_.emplace_back(name);
    engine::log::Warning("Audio: no clip named \"" + std::string(name) + "\"; it plays silent");
}

// Replaces the current track, whose own onEnd is dropped without being called. A name without a
// clip still becomes the current music: onBegan runs, and unless it loops or is paused the next
// Update ends it.
void OpenAlAudioService::PlayMusic(std::string_view name, bool loop, Callback onBegan,
                                   Callback onEnd) {
    MakeCurrent();
    Detach(musicSource_);
    music_ = engine::audio::MusicState{std::string(name), loop, false};
    musicEnd_ = std::move(onEnd);
    const ClipBuffer* clip = Find(name);
    musicVoiced_ = clip != nullptr;
    if (clip) {
        alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(clip->buffer));
        alSourcei(musicSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(musicSource_, AL_GAIN, musicVolume_);
        alSourcePlay(musicSource_);
    } else {
        WarnUnknown(name);
    }
    // Called last, when the new state is complete, so the callback may itself start or stop music.
    if (onBegan) onBegan();
}

// Stopping is not ending: the track's completion is dropped, not called.
void OpenAlAudioService::StopMusic() {
    MakeCurrent();
    Detach(musicSource_);
    music_ = engine::audio::MusicState{};
    musicVoiced_ = false;
    musicEnd_ = nullptr;
}

// A track without a clip is marked paused as well, which keeps Update from ending it.
void OpenAlAudioService::PauseMusic() {
    if (music_.name.empty() || music_.paused) return;
    MakeCurrent();
    if (musicVoiced_) alSourcePause(musicSource_);
    music_.paused = true;
}

void OpenAlAudioService::ResumeMusic() {
    if (!music_.paused) return;
    MakeCurrent();
    // Playing a paused source carries on from where it stopped.
    if (musicVoiced_) alSourcePlay(musicSource_);
    music_.paused = false;
}

// Returns an index into voices_, or -1 when there are no sources or all of them hold loops, which
// are never robbed.
int OpenAlAudioService::TakeVoice() {
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voiceBusy_[i]) {
            voiceBusy_[i] = true;
            return static_cast<int>(i);
        }
    }
    // Every source is busy: the oldest one-shot carries on silently and gives up its source.
    for (auto& [id, sound] : sounds_) {
        if (sound.voice < 0 || sound.loop) continue;
        // The position must be read before Detach stops the source. A clip of 2 s at 0.5 s leaves
        // 1.5 s, which Update then counts down in place of the source.
        ALfloat offset = 0.0f;
        alGetSourcef(voices_[sound.voice], AL_SEC_OFFSET, &offset);
        const ClipBuffer* clip = Find(sound.name);
        sound.left = std::max(0.0, (clip ? clip->seconds : 0.0) - offset);
        int voice = sound.voice;
        Detach(voices_[voice]);
        // voiceBusy_ stays true, because the source passes straight to the new sound.
        sound.voice = -1;
        return voice;
    }
    return -1;
}

// Does nothing for a sound without a source, so callers need not check first.
void OpenAlAudioService::ReleaseVoice(Sound& sound) {
    if (sound.voice < 0) return;
    Detach(voices_[sound.voice]);
    voiceBusy_[sound.voice] = false;
    sound.voice = -1;
}

// Every call gets a fresh handle, even with an unknown clip or no free source, so the caller can
// treat all sounds alike. `left` starts at the full length for the case that no source is found.
engine::audio::SoundHandle OpenAlAudioService::PlaySound(std::string_view name, bool loop,
                                                         Callback onEnd) {
    MakeCurrent();
    engine::audio::SoundHandle handle{nextSound_++};
    Sound sound{std::string(name), loop, std::move(onEnd)};
    if (const ClipBuffer* clip = Find(name)) {
        sound.left = clip->seconds;
        sound.voice = TakeVoice();
        if (sound.voice >= 0) {
            ALuint source = voices_[sound.voice];
            alSourcei(source, AL_BUFFER, static_cast<ALint>(clip->buffer));
            alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourcef(source, AL_GAIN, soundVolume_);
            alSourcePlay(source);
        }
    } else {
        WarnUnknown(name);
    }
    sounds_.emplace(handle.id, std::move(sound));
    return handle;
}

// A handle whose sound has already ended is ignored. The completion of a stopped sound is not
// called; StopAllSound works the same way.
void OpenAlAudioService::StopSound(engine::audio::SoundHandle handle) {
    auto it = sounds_.find(handle.id);
    if (it == sounds_.end()) return;
    MakeCurrent();
    ReleaseVoice(it->second);
    sounds_.erase(it);
}

void OpenAlAudioService::StopAllSound() {
    MakeCurrent();
    for (auto& [id, sound] : sounds_) ReleaseVoice(sound);
    sounds_.clear();
}

void OpenAlAudioService::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    MakeCurrent();
    alSourcef(musicSource_, AL_GAIN, musicVolume_);
}

// Sets the sources in use and the idle ones alike; the stored value is applied again whenever a
// sound starts.
void OpenAlAudioService::SetSoundVolume(float volume) {
    soundVolume_ = Clamp01(volume);
    MakeCurrent();
    for (ALuint source : voices_) alSourcef(source, AL_GAIN, soundVolume_);
}

// `state` starts as stopped, so a query that fails to write it counts as ended rather than leaving
// the sound in the list for good.
bool OpenAlAudioService::VoiceStopped(int voice) const {
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[voice], AL_SOURCE_STATE, &state);
    return state == AL_STOPPED;
}

// Finds what has ended and then runs the completions. Sounds with a source end when OpenAL says
// so; `realDelta` only times those without one. A negative or NaN delta counts as zero.
void OpenAlAudioService::Update(double realDelta) {
    if (!(realDelta > 0.0)) realDelta = 0.0;
    MakeCurrent();
#ifdef ALC_CONNECTED
    if (!warnedDisconnect_ && device_->reportsDisconnect) {
        // Starts at 1, so a query that writes nothing is not taken for a lost device.
        ALCint connected = 1;
        alcGetIntegerv(device_->device, ALC_CONNECTED, 1, &connected);
        if (!connected) {
            // Sources on a lost device stop by themselves; completions still come.
            warnedDisconnect_ = true;
            engine::log::Warning("Audio: the sound device was lost; the game plays without sound");
        }
    }
#endif
    // Collect first: a completion may start or stop clips.
    std::vector<Callback> done;
    if (!music_.name.empty() && !music_.loop && !music_.paused) {
        // Music without a clip keeps this first value and so ends at once, which brings its
        // completion.
        ALint state = AL_STOPPED;
        if (musicVoiced_) alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            // Cleared before the completion runs, so a track started by that completion is not
            // wiped out here.
            music_ = engine::audio::MusicState{};
            musicVoiced_ = false;
            if (musicEnd_) done.push_back(std::move(musicEnd_));
            musicEnd_ = nullptr;
        }
    }
    for (auto it = sounds_.begin(); it != sounds_.end();) {
        Sound& sound = it->second;
        bool ended = false;
        if (!sound.loop) {
            if (sound.voice >= 0) {
                ended = VoiceStopped(sound.voice);
            } else {
                // With 1.5 s left and updates of 0.5 s, the third one ends the sound.
                sound.left -= realDelta;
                ended = sound.left <= 0.0;
            }
        }
        if (ended) {
            ReleaseVoice(sound);
            if (sound.onEnd) done.push_back(std::move(sound.onEnd));
            it = sounds_.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after both searches are over: a completion that calls PlaySound or StopSound changes
    // sounds_, which would upset the loop above.
    for (Callback& cb : done) cb();
}

}  // namespace client::audio
