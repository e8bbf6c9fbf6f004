/*
 * Opens the OpenAL service and loads it with the synthesised clips, or falls back to the null
 * service when opening fails, so the caller holds a usable service either way.
 */
#include "client/audio/AudioBackend.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "client/audio/OpenAlAudioService.h"
#include "client/audio/SoundSynth.h"
#include "engine/audio/NullAudioService.h"
#include "engine/log/Log.h"

namespace client::audio {

std::unique_ptr<engine::audio::AudioService> CreateAudioService(std::string_view deviceName) {
    std::string why;
    std::unique_ptr<OpenAlAudioService> service = OpenAlAudioService::Open(deviceName, &why);
    if (!service) {
        engine::log::Warning("Audio: " + why + "; the game plays without sound");
        return std::make_unique<engine::audio::NullAudioService>();
    }
    // Only now: with no device the clips would be made for nothing.
    const auto start = std::chrono::steady_clock::now();
    // The measured time covers both the synthesis and the upload into OpenAL.
    service->LoadClips(SoundSynth::BuildAll());
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char line[160];
    // snprintf cuts the line at 159 characters, so a long device name is shortened rather than
    // overrunning the buffer.
    std::snprintf(line, sizeof line, "Audio: %zu KiB of clips made in %.0f ms, playing on \"%s\"",
                  service->ClipBytes() / 1024, ms, service->DeviceName().c_str());
    engine::log::Info(line);
    return service;
}

}  // namespace client::audio
