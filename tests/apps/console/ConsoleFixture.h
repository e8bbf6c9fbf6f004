#pragma once
// A booted game with a console session over it, on a manual device clock: the base of the
// console tests. Ask answers any line; Ok and Fails also check the answer's "ok".
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "apps/siren/console/ConsoleSession.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/host/GameHost.h"
#include "support/DailyRewardOptOut.h"

class ConsoleFixture : public testing::Test {
  protected:
    using json = nlohmann::json;

    // assetsDir empty: the shipped assets. Today's daily reward starts claimed, so that the
    // reward panel does not open by itself, unless dailyRewardPanel_ is set.
    void Boot(const std::string& assetsDir, std::uint64_t seed, double deviceNow = 1.8e9) {
        engine::DeviceClock().SetManual(deviceNow);
        game::HostOptions options;
        options.assetsDir = assetsDir;
        options.seed = seed;
        options.skipTutorial = true;
        auto store = std::make_unique<engine::prefs::MemoryStore>();
        if (!dailyRewardPanel_) testsupport::SkipDailyRewardPanel(*store, deviceNow);
        host_ = std::make_unique<game::GameHost>(std::move(store), options);
        session_ = std::make_unique<siren::ConsoleSession>(*host_);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }
    // Boots again on a copy of the current save, as quitting and launching again would, with
    // the device clock at deviceNow.
    void Relaunch(std::uint64_t seed, double deviceNow) {
        auto copy = std::make_unique<engine::prefs::MemoryStore>();
        engine::prefs::Store& store = host_->Store();
        for (const std::string& key : store.Keys()) {
            engine::prefs::Kind kind;
            store.KindOf(key, kind);
            if (kind == engine::prefs::Kind::Int)
                copy->SetInt(key, store.GetInt(key));
            else if (kind == engine::prefs::Kind::Float)
                copy->SetFloat(key, store.GetFloat(key));
            else
                copy->SetString(key, store.GetString(key));
        }
        session_.reset();
        host_.reset();
        engine::DeviceClock().SetManual(deviceNow);
        game::HostOptions options;
        options.seed = seed;
        options.skipTutorial = true;
        host_ = std::make_unique<game::GameHost>(std::move(copy), options);
        session_ = std::make_unique<siren::ConsoleSession>(*host_);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }
    void TearDown() override {
        session_.reset();
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
    // One raw line in, its one-line answer out.
    json AskLine(const std::string& line) {
        std::string answer = session_->Handle(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
        return json::parse(answer);
    }
    json OkLine(const std::string& line) {
        json a = AskLine(line);
        EXPECT_EQ(a.value("ok", false), true) << line << " -> " << a.dump();
        return a;
    }
    json Ask(const json& line) { return AskLine(line.dump()); }
    json Ok(const json& line) { return OkLine(line.dump()); }
    json Fails(const json& line) {
        json a = Ask(line);
        EXPECT_EQ(a.value("ok", true), false) << line.dump() << " -> " << a.dump();
        EXPECT_TRUE(a.contains("error")) << a.dump();
        return a;
    }

    bool dailyRewardPanel_ = false;
    std::unique_ptr<game::GameHost> host_;
    std::unique_ptr<siren::ConsoleSession> session_;
};
