// Skeletons on widgets in a running game: the tutorial's hand taps on while the game is paused,
// the bonus character's stands still with it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIMain.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

class SkeletonGraphicTest : public HudGame {};

TEST_F(SkeletonGraphicTest, TheHandMovesOnRealTimeAndTheCharacterOnGameTime) {
    auto finger = std::make_shared<game::UIFingerData>();
    finger->Pos = {540, 960, 0};
    UI().OpenUI(std::string_view(game::UIFinger::Name), game::PanelLevel::Top, finger);
    UI().GetUI<game::UIMain>()->ShowCopperMan();
    Run(0.1);
    auto* hand = Widget("UIFinger", "skeleton")->GetComponent<game::SkeletonGraphic>();
    auto* man = UI().GetUI<game::UIMain>()->CopperSkeleton();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->Player(), nullptr);
    ASSERT_NE(man, nullptr);
    ASSERT_NE(man->Player(), nullptr);
    EXPECT_EQ(hand->CurrentClip(), "tap");
    EXPECT_TRUE(hand->Player()->UnscaledTime());
    host_->Scene().GetClock().SetTimeScale(0.0);
    Run(1.0 / 60.0);  // the scale takes effect from the next frame
    const double handAt = hand->Player()->Time(), manAt = man->Player()->Time();
    Run(0.5);
    EXPECT_NEAR(std::fmod(handAt + 0.5, 1.0), hand->Player()->Time(), 1e-6);  // a 1 s loop
    EXPECT_DOUBLE_EQ(man->Player()->Time(), manAt);
}

}  // namespace
}  // namespace ui_test
