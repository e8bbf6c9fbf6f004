/*
 * Passes analytics events to a replaceable proxy and answers advert requests with a log line. The
 * proxy is made by OnInstanceInit, or by the first call of Proxy() if none is there yet, so events
 * may be sent before any explicit start. One-time events, the rating flag and the advert counters
 * are kept in the save, which must be loaded before those methods are called.
 */
#include "game/sdk/SDKManager.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/sdk/OrvaneSDK.h"

namespace game {
namespace {

// The last match wins: with "step" given as 1 and then 2, the result is 2. The pointer leads into
// params and lasts no longer than they do.
const SDKValue* Find(const SDKParams& params, std::string_view key) {
    const SDKValue* found = nullptr;
    for (const auto& [k, v] : params)
        if (k == key) found = &v;
    return found;
}

}  // namespace

SDKManager::SDKManager(std::string savePath) : savePath_(std::move(savePath)) {}

SDKManager::~SDKManager() = default;

// "saves/slot.dat" gives "saves/analytics.jsonl"; a bare "slot.dat" gives the same file name in
// the current folder.
std::filesystem::path SDKManager::AnalyticsPathFor(std::string_view savePath) {
    if (savePath.empty()) return {};
    std::filesystem::path save(savePath);
    std::filesystem::path folder = save.parent_path();
    std::filesystem::path file =
        (folder.empty() ? std::filesystem::path(".") : folder) / kAnalyticsFileName;
    std::error_code ec;
    // Both paths are normalised before the comparison, so a different spelling of the same file is
    // still noticed. Otherwise event lines would be appended to the save.
    auto a = std::filesystem::weakly_canonical(file, ec);
    auto b = std::filesystem::weakly_canonical(save, ec);
    if (!ec && a == b) {
        std::string line = "存档文件名与埋点文件相同,埋点不写入文件:";
        line += save.string();
        engine::log::Warning(line);
        return {};
    }
    return file;
}

// Replaces whatever proxy is set, so a proxy given to SetProxy must be installed after this call.
void SDKManager::OnInstanceInit() {
    analyticsPath_ = AnalyticsPathFor(savePath_);
    _sdk = std::make_unique<OrvaneSDK>(analyticsPath_);
    if (ConfigManager* config = GameEntry::Config())
        if (const TestConfig* test = config->GetConfig<TestConfig>()) _testConfig = *test;
}

void SDKManager::SetProxy(std::unique_ptr<ISDKProxy> proxy) {
    // A null proxy is ignored, which keeps the current one in place.
    if (proxy) _sdk = std::move(proxy);
}

// The reference is good only until SetProxy or OnInstanceInit puts another proxy in its place.
ISDKProxy& SDKManager::Proxy() {
    if (!_sdk) OnInstanceInit();
    return *_sdk;
}

void SDKManager::Init(Callback callback) {
    Proxy().Init(std::move(callback));
}

void SDKManager::ShowRewardAds(AdsType type, const Callback& callback) {
    std::string line = "请求播放激励广告<color=yellow>";
    line += AdsTypeName(type);
    line += "</color>";
    // Logged before the callback, so the request stands ahead of anything the reward itself logs.
    engine::log::Info(line);
    if (callback) callback(true);
}

void SDKManager::ShowFullAds() {
    engine::log::Info("请求播放插页广告");
}

void SDKManager::SendEvent(std::string_view name, const SDKParams& parameters) {
    Proxy().SendEvent(name, parameters);
    std::string line = "上报埋点:";
    line += name;
    for (const auto& [key, value] : parameters) {
        line += '\n';
        line += key;
        line += "****";
        line += value.Text();
    }
    engine::log::Info(line);
}

void SDKManager::SendEvent(std::string_view name) {
    Proxy().SendEvent(name);
    std::string line = "上报埋点:";
    line += name;
    engine::log::Info(line);
}

void SDKManager::SendOnceEvent(std::string_view name, const SDKParams& parameters) {
    const SDKValue* step = Find(parameters, "step");
    if (!step) {
        std::string line = "埋点缺少step参数:";
        line += name;
        engine::log::Error(line);
        return;
    }
    // The name "guide" with step 3 gives the marker "guide3".
    std::string marker(name);
    marker += step->Text();
    GameDataManager& save = *GameEntry::GameData();
    if (UserData::EventID.Has(save, marker)) return;
    SendEvent(name, parameters);
    // Marked after sending: if the send throws, no marker is left and the next call tries again.
    UserData::EventID.Set(save, marker, 1);
}

std::string SDKManager::StoreAddress() const {
    std::string address = kStoreDetailsAddress;
    address += "?id=";
    address += kPackageId;
    return address;
}

void SDKManager::Go2Store() {
    std::string line = "打开商店页面:";
    line += StoreAddress();
    engine::log::Info(line);
    // TaskManager::CompleteStateTask reads this flag before it opens the rating panel.
    UserData::HasEvaluate.Set(*GameEntry::GameData(), true);
}

void SDKManager::ClearUserData() {
    Proxy().ClearUserData();
}

int SDKManager::WatckAdCount() const {
    return UserData::WatckAdCount.Get(*GameEntry::GameData());
}
void SDKManager::SetWatckAdCount(int value) {
    UserData::WatckAdCount.Set(*GameEntry::GameData(), value);
}
int SDKManager::WatckRemianCount() const {
    return UserData::WatckRemianCount.Get(*GameEntry::GameData());
}
void SDKManager::SetWatckRemianCount(int value) {
    UserData::WatckRemianCount.Set(*GameEntry::GameData(), value);
}

}  // namespace game
