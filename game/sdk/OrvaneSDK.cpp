/*
 * Passes analytics events on to the local file and reports itself ready as soon as it is asked.
 * Write results are not returned to the caller; AnalyticsFile logs failures.
 */
#include "game/sdk/OrvaneSDK.h"

#include <utility>

#include "engine/log/Log.h"

namespace game {

OrvaneSDK::OrvaneSDK(std::filesystem::path analyticsFile) : file_(std::move(analyticsFile)) {}

void OrvaneSDK::Init(InitCallback callback) {
    engine::log::Info("初始化OrvaneSDK");
    if (callback) callback(true);
}

void OrvaneSDK::SendEvent(std::string_view name) {
    file_.Append(name, {});
}

void OrvaneSDK::SendEvent(std::string_view name, const SDKParams& parameters) {
    file_.Append(name, parameters);
}

}  // namespace game
