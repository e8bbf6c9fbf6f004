#pragma once
// A partial game for panel tests: a scene with the registry's bus, audio (a silent recorder)
// and asset folder of panel fixtures, and the UI manager with its canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/audio/NullAudioService.h"
#include "engine/core/Scene.h"
#include "game/core/GameEntry.h"
#include "game/core/SingleInstance.h"
#include "game/framework/AudioManager.h"
#include "game/framework/EventManager.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

namespace ui_test {

using namespace game;

class TestPanelData : public engine::ui::PanelData {};

// A stand-in panel that counts the events it is given.
class CountingPanel : public TitlePanel {
  public:
    int events = 0;

  protected:
    void DoEvent(EventID, const EventArgs&) override { ++events; }
};

class UiFixture : public testing::Test {
  protected:
    void SetUp() override {
        assets_.SetRoot(std::string(SIREN_TEST_FIXTURES) + "/gameui");
        Registry& r = GameEntry::Slots();
        r.Scene = &scene_;
        r.Assets = &assets_;
        r.Event = &bus_;
        r.Audio = CreateManager<AudioManager>(scene_, &audio_);
        r.UI = CreateManager<UIManager>(scene_);
        ui_ = r.UI;
        for (const char* name : {"UITestPopA", "UITestPopB", "UITestTop"})
            ui_->Kit().Register(name, [] { return std::make_unique<CountingPanel>(); });
    }
    void TearDown() override {
        scene_.Destroy(&ui_->Object());
        scene_.RunFrame(0.0);
        GameEntry::Clear();
    }

    CountingPanel* Open(const char* name, PanelLevel level) {
        return dynamic_cast<CountingPanel*>(ui_->OpenUI(std::string_view(name), level));
    }
    void Run(double seconds, double frame = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += frame) scene_.RunFrame(frame);
    }
    std::size_t Sounds(const std::string& clip) const {
        const auto& rq = audio_.Requests();
        return static_cast<std::size_t>(std::count_if(rq.begin(), rq.end(), [&](const auto& q) {
            return q.op == engine::audio::NullAudioService::Op::PlaySound && q.name == clip;
        }));
    }

    // Declared before the scene, so they outlive its components.
    engine::assets::AssetStore assets_;
    EventManager bus_;
    engine::audio::NullAudioService audio_;
    engine::Scene scene_;
    UIManager* ui_ = nullptr;
};

}  // namespace ui_test
