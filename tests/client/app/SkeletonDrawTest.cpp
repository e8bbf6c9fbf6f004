// 2D skeletons drawn in the interface: a turned quad covers its corners' inside only, and the
// bonus character on the main screen is drawn as its slots inside its own widget, pose by pose.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "client/app/ClientApp.h"
#include "client/gl/RenderTarget.h"
#include "client/render/UiBatcher.h"
#include "client/support/GlSession.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"

namespace client::app {
namespace {

using client::testing::CountPixels;
using client::testing::PixelRect;

class FreeQuad : public client::testing::GlTest {};

TEST_F(FreeQuad, FillsTheInsideOfItsCornersOnly) {
    if (IsSkipped()) return;
    std::string error;
    auto batcher = render::UiBatcher::Create(&error);
    ASSERT_NE(batcher, nullptr) << error;
    auto target = gl::RenderTarget::Create(200, 200);
    target->Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batcher->Begin({target->Framebuffer(), 200, 200});
    // A square turned by 45 degrees around (100, 100): a diamond.
    batcher->DrawQuad(nullptr, {{100, 160, 100, 40}, {40, 100, 160, 100}}, {1, 1, 1, 1});
    batcher->End();
    const gl::Image img = target->Read();
    auto white = [](gl::Rgba p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_EQ(CountPixels(img, {95, 95, 10, 10}, white).Share(), 1.0);
    // The corners of its bounding box stay empty.
    for (PixelRect corner : {PixelRect{42, 42, 10, 10}, PixelRect{148, 42, 10, 10},
                             PixelRect{42, 148, 10, 10}, PixelRect{148, 148, 10, 10}})
        EXPECT_EQ(CountPixels(img, corner, white).matching, 0);
    // About half the bounding box: the diamond's area.
    EXPECT_NEAR(CountPixels(img, {40, 40, 120, 120}, white).Share(), 0.5, 0.03);
}

class SkeletonFrame : public client::testing::GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game::HostOptions ho;
        ho.seed = 7;
        ho.skipTutorial = true;
        auto host =
            std::make_unique<game::GameHost>(std::make_unique<engine::prefs::MemoryStore>(), ho);
        ClientOptions co;
        co.window = window_;
        co.fixedStep = true;
        app_ = std::make_unique<ClientApp>();
        std::string error;
        ASSERT_TRUE(app_->Init(co, std::move(host), &error)) << error;
        ASSERT_TRUE(app_->Host().RunUntilBooted(60.0));
    }
    void TearDown() override { app_.reset(); }
    game::UIMain& Hud() { return *game::GameEntry::UI()->GetUI<game::UIMain>(); }
    PixelRect Box(const char* widget, int screenHeight) {
        const engine::ui::Rect r = engine::ui::Widget::Of(*Hud().FindWidget(widget))->ScreenRect();
        return {static_cast<int>(r.x), static_cast<int>(screenHeight - (r.y + r.height)),
                static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
    }
    std::unique_ptr<ClientApp> app_;
};

// The character's copper: its body colour family, R well above G above B.
bool Copper(gl::Rgba p) {
    return p.r > 150 && p.g > 70 && p.g < 140 && p.b < 90 && p.r - p.g > 50;
}

TEST_F(SkeletonFrame, TheBonusCharacterIsDrawnInItsWidgetAndMovesWhenTapped) {
    if (IsSkipped()) return;
    app_->Frame();
    EXPECT_EQ(app_->LastFrameStats().uiSkeletons, 0);  // hidden while it cools down
    // The station behind the HUD has copper-like wood and lamps of its own: only pixels that were
    // not copper before the character showed count as his.
    const gl::Image before = app_->Capture();
    auto his = [&](const gl::Image& img, int x, int y) {
        return x >= 0 && y >= 0 && x < img.width && y < img.height && Copper(img.At(x, y)) &&
               !Copper(before.At(x, y));
    };
    auto count = [&](const gl::Image& img, PixelRect r) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) n += his(img, x, y);
        return n;
    };
    Hud().ShowCopperMan();
    for (int i = 0; i < 3; ++i) app_->Frame();
    EXPECT_EQ(app_->LastFrameStats().uiSkeletons, 1);
    const gl::Image standing = app_->Capture();
    const PixelRect box = Box("CopperMan", standing.height);
    client::testing::SaveShot(standing, "copperman_stand");
    EXPECT_GT(count(standing, box), 300);
    // Nothing of it outside its box.
    const PixelRect below{box.x, box.y + box.h, box.w, 40};
    EXPECT_EQ(count(standing, below), 0);

    Hud().CopperManClick();  // the advert answers at once
    auto* skeleton = Hud().CopperSkeleton();
    ASSERT_NE(skeleton, nullptr);
    EXPECT_EQ(Hud().clickTimer, 1);
    for (int i = 0; i < 15; ++i) app_->Frame();  // a quarter of a second: mid-jump
    EXPECT_EQ(skeleton->CurrentClip(), "dianji");
    const gl::Image jumping = app_->Capture();
    client::testing::SaveShot(jumping, "copperman_dianji");
    // The figure has risen: his feet, the lowest copper in his box, sit higher than while
    // standing (the tap's coin burst may cover his head, never his feet). Measured from the top
    // of his widget where it is in each shot: he may be wandering across the HUD between them.
    auto feetRow = [&](const gl::Image& img) {
        const PixelRect box = Box("CopperMan", img.height);
        int lowest = -1;
        for (int y = box.y; y < box.y + box.h; ++y)
            for (int x = box.x; x < box.x + box.w; ++x)
                if (his(img, x, y)) lowest = std::max(lowest, y);
        return lowest - box.y;
    };
    EXPECT_LT(feetRow(jumping), feetRow(standing) - 5);
}

}  // namespace
}  // namespace client::app
