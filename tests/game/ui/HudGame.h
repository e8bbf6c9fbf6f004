#pragma once
// A whole game on the shipped assets from the start without the tutorial, on a manual device
// clock and a memory save, booted to the main screen: the base of the panel scenario tests.
// Restart() boots the same save again, as the next start of the game would find it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/NullAudioService.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/PanelKit.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "support/DailyRewardOptOut.h"

namespace ui_test {

class HudGame : public testing::Test {
  protected:
    static constexpr double kStart = 1.8e9;

    void SetUp() override {
        engine::DeviceClock().SetManual(kStart);
        auto save = std::make_unique<engine::prefs::MemoryStore>();
        // The daily reward panel would open over the main screen on this first launch.
        if (!dailyRewardPanel_) testsupport::SkipDailyRewardPanel(*save, kStart);
        Boot(std::move(save));
    }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
    void Boot(std::unique_ptr<engine::prefs::MemoryStore> save) {
        game::HostOptions options;  // the shipped assets
        options.seed = 9;
        options.skipTutorial = skipTutorial_;
        host_ = std::make_unique<game::GameHost>(std::move(save), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }
    // Stops the game, moves the device clock on by `away` seconds and starts it again.
    void Restart(double away) {
        auto save = std::make_unique<engine::prefs::MemoryStore>();
        const engine::prefs::Store& from = host_->Store();
        for (const std::string& key : from.Keys()) {
            engine::prefs::Kind kind{};
            from.KindOf(key, kind);
            if (kind == engine::prefs::Kind::Int) save->SetInt(key, from.GetInt(key));
            if (kind == engine::prefs::Kind::Float) save->SetFloat(key, from.GetFloat(key));
            if (kind == engine::prefs::Kind::String) save->SetString(key, from.GetString(key));
        }
        host_.reset();
        engine::DeviceClock().SetManual(engine::DeviceClock().Now() + away);
        Boot(std::move(save));
    }
    void Run(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) host_->RunFrame(1.0 / 60.0);
    }
    game::UIManager& UI() { return *game::GameEntry::UI(); }
    engine::ui::TapResult Tap(const char* panel, const char* widget) {
        return UI().Kit().Tap(panel, widget);
    }
    engine::SceneObject* Widget(const char* panel, const char* widget) {
        game::UIBase* p = UI().GetUI(panel);
        return p ? p->FindWidget(widget) : nullptr;
    }
    std::size_t Sounds(const std::string& clip) {
        auto& audio = dynamic_cast<engine::audio::NullAudioService&>(host_->Audio());
        std::size_t n = 0;
        for (const auto& r : audio.Requests())
            n += r.op == engine::audio::NullAudioService::Op::PlaySound && r.name == clip ? 1 : 0;
        return n;
    }

    bool skipTutorial_ = true;
    bool dailyRewardPanel_ = false;
    std::unique_ptr<game::GameHost> host_;
};

}  // namespace ui_test
