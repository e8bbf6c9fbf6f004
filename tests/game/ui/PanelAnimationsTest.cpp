// Panel animations on their clocks, the floating tip, sprites by atlas.
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/TipsManager.h"
#include "tests/game/ui/UiFixture.h"

namespace ui_test {
namespace {

// Drives the panel animations, the floating tip and the atlas lookup on a test scene and samples
// scale, alpha and position at chosen moments. Bg() opens a pop-up and hands its background to the
// animation under test; Run then advances the scene's frames. A time scale of 0 tells the two
// clocks apart: an animation on real time goes on, one on game time waits.
class PanelAnimationsTest : public UiFixture {
  protected:
    engine::SceneObject& Bg() {
        Open("UITestPopA", PanelLevel::Popup);
        return *ui_->GetUI("UITestPopA")->FindWidget("Bg");
    }
    static float Scale(engine::SceneObject& o) { return o.GetTransform().LocalScale().x; }
    static float Alpha(engine::SceneObject& o) {
        return o.GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
};

TEST_F(PanelAnimationsTest, DoScalePopsInOnRealTimeWhileTheGameIsPaused) {
    engine::SceneObject& bg = Bg();
    scene_.GetClock().SetTimeScale(0.0);
    PanelAnimations::DoScale(bg);
    // The start values are set by the call itself, before a frame runs, so the panel does not
    // flash at full size.
    EXPECT_EQ(Scale(bg), 0.0f);
    EXPECT_EQ(Alpha(bg), 1.0f);
    // 0.03 s of start delay, then 0.25 s up to 1.1.
    Run(0.29);
    // The peak falls at 0.03 + 0.25 = 0.28 s; this samples at about 0.29 s, and the tolerance
    // covers the settling that has begun.
    EXPECT_NEAR(Scale(bg), 1.1f, 0.02f);
    Run(0.6);
    EXPECT_FLOAT_EQ(Scale(bg), 1.0f);
}

TEST_F(PanelAnimationsTest, DoHideFadesAndShrinksThenCallsBackOnce) {
    engine::SceneObject& bg = Bg();
    int done = 0;
    PanelAnimations::DoHide(bg, [&] { ++done; });
    Run(0.1);
    // Still partly shown at 0.1 s, so the callback must not have come yet.
    EXPECT_EQ(done, 0);
    EXPECT_GT(Scale(bg), 0.0f);
    Run(0.3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Scale(bg), 0.0f);
    EXPECT_EQ(Alpha(bg), 0.0f);
}

TEST_F(PanelAnimationsTest, DoMoveUpWithACallbackRunsOnGameTime) {
    engine::SceneObject& bg = Bg();
    int done = 0;
    scene_.GetClock().SetTimeScale(0.0);
    PanelAnimations::DoMoveUp(bg, [&] { ++done; });
    // The panel waits at this height below the screen, and the paused check compares against it.
    const float below = PanelAnimations::OffScreenY(bg);
    EXPECT_LT(below, -960.0f);
    Run(1.0);
    EXPECT_EQ(bg.GetTransform().LocalPosition().y, below);  // paused: it waits
    scene_.GetClock().SetTimeScale(1.0);
    Run(0.9);
    // The second spent paused does not count: the move finishes within 0.9 s of game time.
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(bg.GetTransform().LocalPosition().y, 0.0f);
}

TEST_F(PanelAnimationsTest, ATipPopsInThenDriftsUpAndFades) {
    TipsManager* tips = TipsManager::Instance();
    tips->ShowTips("当前不能招聘");
    engine::SceneObject* bubble = tips->Bubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(tips->BubbleText(), "当前不能招聘");  // no table: the key is its text
    EXPECT_EQ(Alpha(*bubble), 1.0f);
    Run(0.3);
    EXPECT_NEAR(Scale(*bubble), 1.0f, 0.01f);
    // The pop-in is over at 0.3 s, but the drift has not begun.
    EXPECT_EQ(bubble->GetTransform().LocalPosition().y, 0.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(bubble->GetTransform().LocalPosition().y, 100.0f);
    EXPECT_EQ(Alpha(*bubble), 0.0f);
    // A new tip starts over at once.
    tips->ShowTips("当前已经满员了");
    // The first tip left the bubble at alpha 0 and height 100; both are reset before a frame runs.
    EXPECT_EQ(Alpha(*bubble), 1.0f);
    EXPECT_EQ(bubble->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(tips->ShownCount(), 2u);
}

TEST_F(PanelAnimationsTest, SpritesResolveByAtlasAndAMissingAtlasIsLogged) {
    AtlasManager* atlas = CreateManager<AtlasManager>(scene_);
    ASSERT_EQ(atlas->AtlasDatas.size(), 3u);
    struct Case {
        AtlasType type;
        const char* name;
        const char* resolved;
    } cases[] = {
        {AtlasType::UIAtlas, "Img_box_box1", "Img_box_box1"},
        {AtlasType::UIAtlas, "Img_box_box9", ""},  // the listed atlas has no such sprite
        {AtlasType::IconAtlas, "Img_yg_card2", "Img_yg_card2"},
        {AtlasType::IconAtlas_1, "Img_zbdj_rank3", "Img_zbdj_rank3"},
    };
    for (const Case& c : cases) {
        auto sprite = atlas->LoadSprite(c.type, c.name);
        // A sprite name that its atlas lacks still gives a value, with an empty name; an empty
        // optional is the answer for a missing atlas, tested below.
        ASSERT_TRUE(sprite.has_value()) << c.name;
        EXPECT_EQ(sprite->name, c.resolved);
        EXPECT_EQ(sprite->atlas, c.type);
    }
    // Index 1 holds the IconAtlas entry, so the lookup that succeeded in the loop now fails.
    atlas->AtlasDatas.erase(atlas->AtlasDatas.begin() + 1);
    engine::log::Capture log;
    EXPECT_FALSE(atlas->LoadSprite(AtlasType::IconAtlas, "Img_yg_card2").has_value());
    EXPECT_TRUE(
        log.Has(engine::log::Level::Error, "找不到图集:IconAtlas或者名为:Img_yg_card2的图片"));
}

}  // namespace
}  // namespace ui_test
