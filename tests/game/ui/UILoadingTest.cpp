// The boot-to-play path: from the --skip-tutorial start the loading screen fills at double
// speed once the station is in, then closes into the main screen and the offline earnings.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/host/GameManager.h"
#include "game/progression/OffLineManager.h"
#include "game/ui/UIGM.h"
#include "game/ui/UILoading.h"
#include "game/ui/UIManager.h"

namespace ui_test {
namespace {

using game::GameEntry;

class UILoadingTest : public testing::Test {
  protected:
    void SetUp() override { engine::DeviceClock().SetManual(1.8e9); }
    void TearDown() override { engine::DeviceClock().UseSystem(); }
};

TEST_F(UILoadingTest, ASkipTutorialStartReachesTheMainScreenThroughTheLoadingScreen) {
    game::HostOptions options;
    options.assetsDir = std::string(SIREN_TEST_FIXTURES) + "/boot";
    options.seed = 1;
    options.skipTutorial = true;
    game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    host.Start();
    host.RunFrame(1.0 / 60.0);  // the start scene starts: the loading screen opens
    game::UIManager* ui = GameEntry::UI();
    auto* loading = ui->GetUI<game::UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(ui->AllPopUI().size(), 1u);
    EXPECT_FALSE(ui->cameraTouch);
    EXPECT_EQ(GameEntry::OffLine(), nullptr);

    // Frame by frame: the scale is 2 exactly while the bar fills after the load, 1 after.
    bool sawDouble = false;
    double doubleSince = -1.0, realAtClose = -1.0;
    for (int frame = 0; frame < 600 && !host.Booted(); ++frame) {
        host.RunFrame(1.0 / 60.0);
        engine::Clock& clock = host.Scene().GetClock();
        bool open = ui->GetUI("UILoading") != nullptr;
        if (open && GameEntry::GM()->finishLoad && clock.TimeScale() == 2.0 && !sawDouble) {
            sawDouble = true;
            doubleSince = clock.RealTime();
        }
        if (!open && realAtClose < 0) realAtClose = clock.RealTime();
        if (!open || !GameEntry::GM()->finishLoad) {
            EXPECT_EQ(clock.TimeScale(), 1.0);
        }
    }
    ASSERT_TRUE(host.Booted());
    EXPECT_TRUE(sawDouble);
    // 5 s of game time at double speed.
    EXPECT_NEAR(realAtClose - doubleSince, 2.5, 0.05);
    EXPECT_EQ(ui->GetUI("UILoading"), nullptr);
    EXPECT_NE(ui->GetUI("UIMain"), nullptr);
    EXPECT_EQ(ui->GetUI("UIMain")->Level(), static_cast<int>(game::PanelLevel::Common));
    EXPECT_EQ(ui->GetAllPopUICount(), 0);
    EXPECT_TRUE(ui->cameraTouch);
    ASSERT_NE(GameEntry::OffLine(), nullptr);
    EXPECT_TRUE(GameEntry::OffLine()->Initialised());
    // The main screen pays the half-minute income, not the game manager.
    EXPECT_FALSE(GameEntry::GM()->HalfMinuteCreditRunning());
}

TEST_F(UILoadingTest, WithoutTheStationTheBarWaitsAtEightTenths) {
    game::HostOptions options;
    options.assetsDir = std::string(SIREN_TEST_FIXTURES) + "/boot-nomap";
    game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    host.Start();
    EXPECT_FALSE(host.RunUntilBooted(15.0));
    auto* loading = GameEntry::UI()->GetUI<game::UILoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_FLOAT_EQ(loading->slider, 0.8f);
    EXPECT_FLOAT_EQ(loading->FindWidget<engine::ui::Image>("imgProgress_F")->FillAmount(), 0.8f);
    EXPECT_EQ(host.Scene().GetClock().TimeScale(), 1.0);
    EXPECT_EQ(GameEntry::OffLine(), nullptr);
}

TEST_F(UILoadingTest, TenTapsOnTheHiddenSpotRevealTheDeveloperEntry) {
    game::HostOptions options;  // the shipped assets: the loading screen is up for 2.5 s
    game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    host.Start();
    host.RunFrame(1.0 / 60);
    auto* loading = GameEntry::UI()->GetUI<game::UILoading>();
    ASSERT_NE(loading, nullptr);
    for (int i = 1; i < game::UILoading::kDeveloperTaps; ++i) loading->Click();
    EXPECT_EQ(game::UIGM::Instance, nullptr);
    loading->Click();
    ASSERT_NE(game::UIGM::Instance, nullptr);
    EXPECT_TRUE(game::UIGM::Instance->FindWidget("btnGM")->ActiveInHierarchy());
    // The entry only: the panel waits for a tap on it.
    EXPECT_FALSE(game::UIGM::Instance->PanelShown());
    EXPECT_EQ(game::UIGM::Instance->Level(), static_cast<int>(game::PanelLevel::Top));
}

}  // namespace
}  // namespace ui_test
