// The reward fly-in: ten pieces 0.04 s apart, one credit when the first lands, one callback_1
// per piece, every piece back in its pool.
#include "engine/core/SceneObject.h"
#include "game/framework/PoolManager.h"
#include "game/host/ComponentTypes.h"
#include "game/ui/RewardFlyIn.h"
#include "tests/game/ui/UiFixture.h"

namespace ui_test {
namespace {

class RewardFlyInTest : public UiFixture {
  protected:
    void SetUp() override {
        UiFixture::SetUp();
        RegisterComponentTypes(scene_.GetFactory());
        GameEntry::Slots().Pool = CreateManager<PoolManager>(scene_);
        bus_.Register(EventID::RefreshDataUI, this,
                      [this](int, const EventArgs&) { ++refreshes_; });
    }
    int refreshes_ = 0;
};

TEST_F(RewardFlyInTest, TenPiecesCreditOnceAndEachRunsItsOwnCallback) {
    Open("UITestPopA", PanelLevel::Popup);
    engine::SceneObject* target = ui_->GetUI("UITestPopA")->FindWidget("btnClose");
    std::vector<double> credits, perPiece;
    const double start = scene_.GetClock().Time();
    RewardFlyIn::My_DoRewardAnim(
        "Coin", *target, [&] { credits.push_back(scene_.GetClock().Time() - start); },
        [&] { perPiece.push_back(scene_.GetClock().Time() - start); });
    Run(3.0, 0.01);
    ASSERT_EQ(credits.size(), 1u);
    EXPECT_EQ(refreshes_, 1);
    // Spread 0.5 s, flight 1.4 s.
    EXPECT_NEAR(credits[0], 1.9, 0.05);
    ASSERT_EQ(perPiece.size(), 10u);
    // 1 s after each piece set off for the target; the last piece started 0.36 s after the first.
    EXPECT_NEAR(perPiece.front(), 1.5, 0.05);
    EXPECT_NEAR(perPiece.back() - perPiece.front(), 0.36, 0.03);
    EXPECT_EQ(GameEntry::Pool()->GetPool("Coin")->IdleCount(), 10u);
}

TEST_F(RewardFlyInTest, ATargetClosedInFlightStillGetsTheCredit) {
    Open("UITestPopA", PanelLevel::Popup);
    engine::SceneObject* target = ui_->GetUI("UITestPopA")->FindWidget("btnClose");
    int credits = 0;
    RewardFlyIn::My_DoRewardAnim(
        "Coin", *target, [&] { ++credits; }, {}, 3);
    // Closed while the pieces fly to it (they went under its panel and go with it).
    Run(1.0, 0.01);
    ui_->CloseUI(std::string_view("UITestPopA"));
    Run(3.0, 0.01);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(refreshes_, 1);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

TEST_F(RewardFlyInTest, ATargetGoneBeforeTheSpreadEndsCreditsAndReturnsThePieces) {
    Open("UITestPopA", PanelLevel::Popup);
    engine::SceneObject* target = ui_->GetUI("UITestPopA")->FindWidget("btnClose");
    int credits = 0;
    RewardFlyIn::My_DoRewardAnim(
        "Coin", *target, [&] { ++credits; }, {}, 3);
    Run(0.2, 0.01);
    ui_->CloseUI(std::string_view("UITestPopA"));
    Run(3.0, 0.01);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(GameEntry::Pool()->GetPool("Coin")->IdleCount(), 3u);
}

}  // namespace
}  // namespace ui_test
