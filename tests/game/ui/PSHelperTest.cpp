// Effects that keep playing on real time while the game is paused.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/station/ParticleFx.h"
#include "game/ui/PSHelper.h"

namespace ui_test {
namespace {

// Steps a bare scene by hand to show that PSHelper plays the particle systems beneath it, hidden
// ones included, only while the time scale is 0.
TEST(PSHelperTest, WhilePausedItsSystemsPlayOnRealTimeAndOtherwiseAreLeftAlone) {
    engine::Scene scene;
    engine::SceneObject* effect = scene.CreateObject("TX_Guide");
    engine::SceneObject* hidden = scene.CreateObject("Sparkles", effect);
    hidden->SetActive(false);
    auto* fx = hidden->AddComponent<game::ParticleFx>();
    auto* helper = effect->AddComponent<game::PSHelper>();
    EXPECT_EQ(helper->SystemCount(), 1u);  // inactive ones included

    // At normal speed the helper must neither start the system nor count any time.
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.1);
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_EQ(helper->PausedTime(), 0.0);

    scene.GetClock().SetTimeScale(0);
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.1);
    EXPECT_TRUE(fx->IsPlaying());
    // Ten frames of 0.1 s make 1.0 s; the tolerance allows the count to be one frame off.
    EXPECT_NEAR(helper->PausedTime(), 1.0, 0.11);

    scene.GetClock().SetTimeScale(1);
    const double paused = helper->PausedTime();
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.1);
    // Compared exactly: once time runs again, not even one frame may be added.
    EXPECT_EQ(helper->PausedTime(), paused);
}

}  // namespace
}  // namespace ui_test
