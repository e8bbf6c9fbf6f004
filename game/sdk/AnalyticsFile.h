#pragma once
// The local stand-in for an analytics service: events are appended to a JSON-lines file, one
// object a line: {"time": "YYYY-MM-DDTHH:MM:SS" (device's local clock), "name": …,
// "parameters": {key: value, …}}. The file is only ever appended to. A write that fails is
// logged once (until a write succeeds again) and never stops the game.
#include <filesystem>
#include <string_view>

#include "game/sdk/ISDKProxy.h"

namespace game {

class AnalyticsFile {
  public:
    // An empty path writes nowhere.
    explicit AnalyticsFile(std::filesystem::path path);

    // Appends one event line. False when the line could not be written (or there is no file).
    bool Append(std::string_view name, const SDKParams& parameters);

    const std::filesystem::path& Path() const { return path_; }

    // The one JSON line (without the line break) an event becomes.
    static std::string Line(double localSeconds, std::string_view name,
                            const SDKParams& parameters);

  private:
    std::filesystem::path path_;
    bool failing_ = false;
};

}  // namespace game
