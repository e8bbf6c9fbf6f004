#pragma once
// The client's way to its audio service. Call it once at start-up, keep the service for the
// run, and hand it to the game (game::AudioManager over engine::audio::AudioService).
#include <memory>
#include <string_view>

#include "engine/audio/AudioService.h"

namespace client::audio {

// OpenAL on the named output device (empty: the system's default) with every clip of the
// game synthesised and loaded. With no device, or when OpenAL fails, one warning in the log
// and the silent null service: the game runs the same, without sound. Never null.
std::unique_ptr<engine::audio::AudioService> CreateAudioService(std::string_view deviceName = {});

}  // namespace client::audio
