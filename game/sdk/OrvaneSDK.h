#pragma once
// The production analytics proxy. Its back end here is the local analytics file; without a file
// (a save kept only in memory) events go to the log alone, through the facade.
#include <filesystem>
#include <string_view>

#include "game/sdk/AnalyticsFile.h"
#include "game/sdk/ISDKProxy.h"

namespace game {

class OrvaneSDK final : public ISDKProxy {
  public:
    // `analyticsFile` empty: no file.
    explicit OrvaneSDK(std::filesystem::path analyticsFile);

    // Logs "初始化OrvaneSDK" and calls back with true.
    void Init(InitCallback callback) override;
    // There is no user data outside the save.
    void ClearUserData() override {}
    // One line per event, every parameter in it.
    void SendEvent(std::string_view name) override;
    void SendEvent(std::string_view name, const SDKParams& parameters) override;

    const AnalyticsFile& File() const { return file_; }

  private:
    AnalyticsFile file_;
};

}  // namespace game
