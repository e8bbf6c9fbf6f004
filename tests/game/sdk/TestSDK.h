#pragma once
// The test proxy of the SDK facade: ready at once, its wipe clears the whole save, and it
// remembers the events it was given instead of sending them.
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/sdk/ISDKProxy.h"

namespace testsupport {

class TestSDK final : public game::ISDKProxy {
  public:
    struct Sent {
        std::string name;
        game::SDKParams parameters;
    };

    void Init(InitCallback callback) override {
        engine::log::Info(
            "测试SDK初始化成功,<color=red>必须在接入正式SDK时在SDKManager中切换为OrvaneSDK</"
            "color>");
        if (callback) callback(true);
    }
    void ClearUserData() override { game::GameEntry::GameData()->DeleteAll(); }
    void SendEvent(std::string_view name) override { sent.push_back({std::string(name), {}}); }
    void SendEvent(std::string_view name, const game::SDKParams& parameters) override {
        sent.push_back({std::string(name), parameters});
    }

    std::vector<Sent> sent;
};

}  // namespace testsupport
