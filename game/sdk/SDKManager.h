#pragma once
// Adverts and analytics (registry member SDK): every rewarded placement, interstitial request
// and analytics event goes through here, and every request is logged.
//
// The game runs without adverts: a rewarded placement reports success at once, inside the
// ShowRewardAds call, and no setting makes it fail; an interstitial shows nothing. Callers
// grant the reward only in the callback, only on true, and must be ready for it before they
// call.
//
// Analytics go to the proxy. The production proxy (OrvaneSDK) appends them to
// "analytics.jsonl" beside the save file; with the save kept only in memory there is no file
// and the request log is all that remains of them.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/core/Config.h"
#include "game/sdk/AdsType.h"
#include "game/sdk/ISDKProxy.h"

namespace game {

class SDKManager : public engine::Component {
  public:
    static constexpr const char* kClassName = "SDKManager";
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
    // The store page: the app-details address with `id` set to the package identifier.
    static constexpr const char* kStoreDetailsAddress = "market://details";
    static constexpr const char* kPackageId = "com.sirenstation.idle";
    using Callback = std::function<void(bool ok)>;

    // `savePath`: the save file on disk; empty when the save lives in memory (no analytics file).
    explicit SDKManager(std::string savePath = {});
    ~SDKManager() override;

    // Makes the production proxy and reads TestConfig (kept for the debug panel only).
    void OnInstanceInit();

    // Starts the proxy; the callback (may be empty) gets its answer.
    void Init(Callback callback = {});

    // Logs "请求播放激励广告<color=yellow>NAME</color>", then calls back with true.
    void ShowRewardAds(AdsType type, const Callback& callback);
    // Logs "请求播放插页广告"; nothing is shown.
    void ShowFullAds();

    // Forwards to the proxy, then logs "上报埋点:NAME" and a line "KEY****VALUE" per parameter.
    void SendEvent(std::string_view name, const SDKParams& parameters);
    void SendEvent(std::string_view name);
    // At most once per name and "step" value: the marker key "eventID_" + name + step text is
    // set when sent, and an event whose marker exists is not sent. Without a "step" entry
    // nothing is sent (error line).
    void SendOnceEvent(std::string_view name, const SDKParams& parameters);

    // The store page cannot be opened from here: it logs "打开商店页面:ADDRESS". Either way the
    // rating request is not shown again ("HasEvaluate" <- 1).
    void Go2Store();
    std::string StoreAddress() const;

    // Forwards to the proxy (the debug panel's wipe).
    void ClearUserData();

    // The advert counters kept in the save ("WatckAdCount" default 2, "WatckRemianCount" 0).
    int WatckAdCount() const;
    void SetWatckAdCount(int value);
    int WatckRemianCount() const;
    void SetWatckRemianCount(int value);

    // "analytics.jsonl" in the save's folder; empty for no save file, and, with a warning,
    // when the save itself has that name.
    static std::filesystem::path AnalyticsPathFor(std::string_view savePath);
    const std::filesystem::path& AnalyticsPath() const { return analyticsPath_; }

    // Replaces the proxy (tests install their own).
    void SetProxy(std::unique_ptr<ISDKProxy> proxy);
    ISDKProxy& Proxy();
    const std::optional<TestConfig>& TestConfigAtStart() const { return _testConfig; }

  private:
    std::string savePath_;
    std::filesystem::path analyticsPath_;
    std::unique_ptr<ISDKProxy> _sdk;
    std::optional<TestConfig> _testConfig;
};

}  // namespace game
