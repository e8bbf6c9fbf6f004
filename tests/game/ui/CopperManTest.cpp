// The bonus character on the main screen from the start without the tutorial: its cool-down
// and window, four paid taps at most with the amount its label showed, the advert before a
// later appearance's first tap, its animation after a tap, and its wander.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/framework/Util.h"
#include "game/ui/SkeletonGraphic.h"
#include "game/ui/UIMain.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::UIMain;

constexpr const char* kAdvertLine = "请求播放激励广告<color=yellow>JL_CopperMan</color>";

class CopperManTest : public HudGame {
  protected:
    void SetUp() override {
        HudGame::SetUp();
        // No half-minute payouts: the wallet moves only by the character's payments.
        GameEntry::GameData()->SetBool("BeginnerGuidance", false);
    }
    UIMain& Hud() { return *UI().GetUI<UIMain>(); }
    game::DataManager& Data() { return *GameEntry::Data(); }
    bool Shown(const char* widget) { return Widget("UIMain", widget)->ActiveSelf(); }
    void TapMan() {
        const engine::ui::TapResult r = Tap("UIMain", "CopperMan");
        ASSERT_TRUE(r.delivered) << r.error;
        Run(1.0 / 60.0);
    }
    std::string PayText(int i) {
        engine::SceneObject* o = Widget(
            "UIMain",
            ("CopperMan/texCopperMans/texCopperMan[" + std::to_string(i) + "]/texPay").c_str());
        return o->GetComponent<engine::ui::Text>()->GetText();
    }
    // Until the character shows (at most `limit` seconds); the seconds it took.
    double UntilShown(double limit) {
        double t = 0;
        while (!Shown("CopperMan") && t < limit) {
            Run(0.1);
            t += 0.1;
        }
        return t;
    }
};

TEST_F(CopperManTest, ShowsNinetySecondsAfterItsCoolDownStartsForTwentySeconds) {
    EXPECT_EQ(Hud().CopperManState(), "cooling");
    Hud().EnterCopperManCD();  // a cool-down starting now
    Run(89.8);
    EXPECT_FALSE(Shown("CopperMan"));
    Run(0.4);
    EXPECT_TRUE(Shown("CopperMan"));
    EXPECT_EQ(Hud().CopperManState(), "visible");
    EXPECT_TRUE(Shown("imgCopperManAd"));  // not the very first appearance
    Run(19.6);                             // 109.8 s after the cool-down began
    EXPECT_TRUE(Shown("CopperMan"));
    Run(0.4);
    EXPECT_FALSE(Shown("CopperMan"));
    EXPECT_EQ(Hud().CopperManState(), "cooling");
    EXPECT_NEAR(UntilShown(100), 90, 0.25);
}

TEST_F(CopperManTest, FourPaymentsAtMostEachTheAmountItsLabelShowed) {
    UntilShown(100);
    engine::log::Capture log;
    const double start = Data().Money();
    double paid = 0, fourthAt = 0;
    for (int tap = 0; tap < 5; ++tap) {
        SCOPED_TRACE(tap);
        const double amount = UIMain::CopperManAmount();
        TapMan();
        if (tap == 3) fourthAt = host_->Scene().GetClock().Time();
        if (tap < 4) {
            EXPECT_EQ(Hud().clickTimer, tap + 1);
            EXPECT_EQ(PayText(tap), fmt::format("+{}", game::UtilExtension::double2String(amount)));
            paid += amount;
        } else {
            EXPECT_EQ(Hud().clickTimer, 4);  // the fifth tap is ignored
        }
        // The earnings change before the payment lands; the label's amount is paid.
        Data().SetPrestigeLevel(Data().PrestigeLevel() + 1);
        Run(1.05);
        EXPECT_NEAR(Data().Money(), start + paid, 1e-6);
    }
    // Only the first tap of this appearance went through an advert.
    std::size_t adverts = 0;
    for (const auto& line : log.Lines()) adverts += line.text == kAdvertLine ? 1 : 0;
    EXPECT_EQ(adverts, 1u);
    // Hidden 1.5 s after the fourth tap, then a fresh cool-down.
    EXPECT_FALSE(Shown("CopperMan"));
    UntilShown(100);
    EXPECT_NEAR(host_->Scene().GetClock().Time() - fourthAt, 1.5 + 90, 0.15);
}

TEST_F(CopperManTest, TheFirstTapOfALaterAppearanceGoesThroughTheAdvert) {
    struct Case {
        bool first;  // the very first appearance (the tutorial's)
        std::size_t adverts;
        bool badge;
    };
    for (const Case c : {Case{false, 1, true}, Case{true, 0, false}}) {
        SCOPED_TRACE(c.first);
        UIMain::SetIsFirstCopperMan(c.first);
        Hud().clickTimer = 0;
        Hud().ShowCopperMan();
        Run(0.1);
        EXPECT_EQ(Shown("imgCopperManAd"), c.badge);
        engine::log::Capture log;
        TapMan();
        std::size_t adverts = 0;
        for (const auto& line : log.Lines()) adverts += line.text == kAdvertLine ? 1 : 0;
        EXPECT_EQ(adverts, c.adverts);
        EXPECT_EQ(Hud().clickTimer, 1);
        EXPECT_FALSE(Shown("imgCopperManAd"));
        TapMan();  // the second tap needs no advert either way
        EXPECT_EQ(Hud().clickTimer, 2);
    }
}

TEST_F(CopperManTest, ATapPlaysDianjiOnceThenStandsAgain) {
    UntilShown(100);
    game::SkeletonGraphic* skeleton = Hud().CopperSkeleton();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->Player(), nullptr);
    EXPECT_EQ(skeleton->CurrentClip(), "stand");
    TapMan();
    EXPECT_EQ(skeleton->CurrentClip(), "dianji");
    EXPECT_FALSE(skeleton->Player()->Looping());
    Run(0.7);  // the clip lasts 0.6 s
    EXPECT_EQ(skeleton->CurrentClip(), "stand");
    EXPECT_TRUE(skeleton->Player()->Looping());
    EXPECT_TRUE(Shown("CopperMan/texCopperMans/texCopperMan[0]"));
    Run(0.4);
    // The pay label rises and fades on real time, then hides and drops back.
    EXPECT_FALSE(Shown("CopperMan/texCopperMans/texCopperMan[0]"));
    EXPECT_FLOAT_EQ(Widget("UIMain", "CopperMan/texCopperMans/texCopperMan[0]/texPay")
                        ->GetTransform()
                        .LocalPosition()
                        .y,
                    0.0f);
}

TEST_F(CopperManTest, ItWandersOnlyOnceItsChapterIsDone) {
    for (bool passed : {false, true}) {
        SCOPED_TRACE(passed);
        GameEntry::GameData()->SetBool("CopperManGuide", passed);
        engine::SceneObject* man = Widget("UIMain", "CopperMan");
        man->GetTransform().SetLocalPosition({0, 0, 0});
        Run(8.1);  // two wander ticks, the last one's move has run 0.1 s or more
        const engine::Vec3 p = man->GetTransform().LocalPosition();
        EXPECT_EQ(p.x != 0.0f || p.y != 0.0f, passed);
        EXPECT_LE(std::abs(p.x), 380.0f);
        EXPECT_LE(std::abs(p.y), 500.0f);
    }
}

}  // namespace
}  // namespace ui_test
