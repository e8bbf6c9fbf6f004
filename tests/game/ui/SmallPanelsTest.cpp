// The smaller panels in a running game: the finger (blocking and weak), the fast-forward hint,
// the new area of a rank-up, and the stand-ins of later screens.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/actions/PrestigeActions.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/framework/LocalizationManager.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIMain.h"
#include "game/ui/UINewArea.h"
#include "game/ui/UISpeedUp.h"
#include "game/ui/UIUtil.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;

// Opens small panels over the HUD of a running game and checks their effect on what lies around
// them: which widget receives a tap, the clock's speed, the camera's touch flag, the task page and
// the label texts. Taps and presses go through the canvas as a player's would, and frames are run
// between steps so that panels can open, follow their target or close. The tests share the game's
// state within one test, so several of them put the time scale or a panel back before the next
// step.
class SmallPanelsTest : public HudGame {
  protected:
    // The frames run here let the finger settle on its target before a test reads PointedAt.
    game::UIFinger* Finger(std::shared_ptr<game::UIFingerData> d) {
        auto* f = dynamic_cast<game::UIFinger*>(
            UI().OpenUI(std::string_view("UIFinger"), game::PanelLevel::Top, d));
        Run(0.1);
        return f;
    }
    double Scale() { return host_->Scene().GetClock().TimeScale(); }
};

TEST_F(SmallPanelsTest, ABlockingFingerTakesItsClicksThenCloses) {
    int clicks = 0;
    auto d = std::make_shared<game::UIFingerData>();
    d->TargetPanel = "UIMain";
    // The target is given by its short name, yet the finger's label below shows the full path,
    // UIMain/Botttom/btnShop.
    d->TargetPath = "btnShop";
    d->ClickTimes = 3;
    d->OnClick = [&] { ++clicks; };
    game::UIFinger* finger = Finger(d);
    ASSERT_NE(finger, nullptr);
    engine::ui::Vec2 shop = engine::ui::Widget::Ensure(*Widget("UIMain", "btnShop")).CanvasCenter();
    EXPECT_NEAR(finger->PointedAt().x, shop.x, 0.5f);
    EXPECT_NEAR(finger->PointedAt().y, shop.y, 0.5f);
    EXPECT_EQ(Widget("UIFinger", "texTarget")->GetComponent<engine::ui::Text>()->GetText(),
              "UIMain/Botttom/btnShop");
    // The finger sits over its target: a tap there is the finger's first click, not the shop's.
    engine::ui::TapResult shopTap = Tap("UIMain", "btnShop");
    // Covered means another widget lies on top at that spot; the receiver's name shows that it is
    // the finger's own button.
    EXPECT_TRUE(shopTap.covered);
    ASSERT_NE(shopTap.receiver, nullptr);
    EXPECT_EQ(shopTap.receiver->Name(), "btnFinger");
    Run(0.05);
    // Elsewhere the dark mask takes the HUD's taps.
    EXPECT_TRUE(Tap("UIMain", "btnSetting").covered);
    // The tap aimed at the shop already counted as one click, so two more reach ClickTimes: 1 + 2
    // = 3.
    for (int i = 0; i < 2; ++i) {
        engine::ui::TapResult t = Tap("UIFinger", "btnFinger");
        ASSERT_TRUE(t.delivered) << i << t.error;
        Run(0.05);
    }
    EXPECT_EQ(clicks, 3);
    // The third click closes the finger. The shop staying shut proves that none of the three taps
    // got through to its button.
    EXPECT_EQ(UI().GetUI<game::UIFinger>(), nullptr);
    EXPECT_EQ(UI().GetUI("UIShop"), nullptr);
    EXPECT_TRUE(UI().cameraTouch);
}

// With IsWeak set and no mask, the same tap has two effects: the shop button receives it
// uncovered, and the finger closes on it.
TEST_F(SmallPanelsTest, AWeakFingerLetsTheTapThroughAndClosesOnIt) {
    auto d = std::make_shared<game::UIFingerData>();
    d->TargetPanel = "UIMain";
    d->TargetPath = "btnShop";
    d->IsWeak = true;
    d->MaskType = game::UIFingerType::None;
    ASSERT_NE(Finger(d), nullptr);
    EXPECT_FALSE(engine::ui::Widget::Ensure(*Widget("UIFinger", "Mask")).IsVisible());
    engine::ui::TapResult tap = Tap("UIMain", "btnShop");
    EXPECT_TRUE(tap.delivered);
    EXPECT_FALSE(tap.covered);
    Run(0.1);
    EXPECT_NE(UI().GetUI("UIShop"), nullptr);
    EXPECT_EQ(UI().GetUI<game::UIFinger>(), nullptr);
}

TEST_F(SmallPanelsTest, AFingerOnAPointOfTheStationGoesWhereTheCameraShowsIt) {
    auto d = std::make_shared<game::UIFingerData>();
    d->Pos = {100.0f, 200.0f, 5.0f};
    d->IsWorldPoint = true;
    d->Offset = {0.0f, -80.0f, 0.0f};
    // Without the station's camera the point is taken as it is.
    UI().station.worldPointToScreenPoint = nullptr;
    game::UIFinger* finger = Finger(d);
    // With no camera hook the world point is used as canvas coordinates and the offset is added: x
    // is 100 + 0 and y is 200 - 80 = 120.
    EXPECT_NEAR(finger->PointedAt().x, 100.0f, 0.5f);
    EXPECT_NEAR(finger->PointedAt().y, 120.0f, 0.5f);
    // The first finger is closed so that the next one starts from fresh data, this time without an
    // offset.
    UI().CloseUI(finger);
    UI().station.worldPointToScreenPoint = [](engine::Vec3 w) {
        return std::optional<engine::input::ScreenPoint>({w.x * 2.0f, w.y * 2.0f});
    };
    d = std::make_shared<game::UIFingerData>();
    d->Pos = {100.0f, 200.0f, 5.0f};
    d->IsWorldPoint = true;
    finger = Finger(d);
    // The hook answers in screen pixels while PointedAt is in canvas units, hence the division by
    // the scale factor. At a factor of 2, for example, (200, 400) would become (100, 200).
    const float scale = UI().GetCanvas().ScaleFactor();
    EXPECT_NEAR(finger->PointedAt().x, 200.0f / scale, 0.5f);
    EXPECT_NEAR(finger->PointedAt().y, 400.0f / scale, 0.5f);
}

TEST_F(SmallPanelsTest, GreyingOutAButtonTakesItsChildrenOrItsTargetOnly) {
    auto* shop = Widget("UIMain", "btnShop")->GetComponent<engine::ui::Button>();
    // The label is a child of the button, so it tells whether a call reached the children or
    // stopped at the button's own graphic.
    auto* label = Widget("UIMain", "Botttom/btnShop/texName")->GetComponent<engine::ui::Graphic>();
    auto* own = shop->TargetGraphic();
    game::UtilExtension::SetGray(shop);
    EXPECT_EQ(own->Material(), "Mat_UIGray");
    EXPECT_EQ(label->Material(), "Mat_UIGray");
    // Reset has to clear the children too, or the label would still be grey when the next call is
    // checked for leaving it alone.
    game::UtilExtension::Reset(shop);
    EXPECT_EQ(own->Material(), "");
    EXPECT_EQ(label->Material(), "");
    // With these flags only the target graphic changes, and it gets a different material from the
    // one used for the whole button.
    game::UtilExtension::SetGray(shop, false, true);
    EXPECT_EQ(own->Material(), "Mat_UIGrayOnly");
    EXPECT_EQ(label->Material(), "");
    game::UtilExtension::Reset(shop, false);
    EXPECT_EQ(own->Material(), "");
}

TEST_F(SmallPanelsTest, TheFastForwardHintTriplesTheSpeedWhileHeldButNeverUnpauses) {
    ASSERT_NE(UI().OpenUI<game::UISpeedUp>(game::PanelLevel::Top), nullptr);
    Run(0.1);
    // The count runs on through the game, so the test compares with the value before the press
    // instead of with zero.
    const std::size_t sounds = Sounds("YX_button");
    ASSERT_TRUE(UI().Kit().Press("UISpeedUp", "bntSpeedUp").delivered);
    EXPECT_EQ(Scale(), 3.0);
    EXPECT_EQ(Sounds("YX_button"), sounds + 1);
    // Letting go returns the speed from 3 to 1.
    UI().GetCanvas().Release();
    EXPECT_EQ(Scale(), 1.0);
    // Paused by the tutorial: neither the press nor the release lifts the pause.
    host_->Scene().GetClock().SetTimeScale(0);
    // Tripling applies only to a running clock. At scale 0 the press must leave 0, and the release
    // must not write 1 over it.
    UI().Kit().Press("UISpeedUp", "bntSpeedUp");
    EXPECT_EQ(Scale(), 0.0);
    UI().GetCanvas().Release();
    EXPECT_EQ(Scale(), 0.0);
    // The pause is lifted by hand, so the last part again starts from normal speed.
    host_->Scene().GetClock().SetTimeScale(1);
    UI().Kit().Press("UISpeedUp", "bntSpeedUp");
    EXPECT_EQ(Scale(), 3.0);
    // Here the panel goes away while its button is still held, so closing has to restore the speed
    // itself; no release has come yet.
    UI().CloseUI(std::string_view("UISpeedUp"));
    EXPECT_EQ(Scale(), 1.0);
    // Ends the press that the canvas still holds after the panel has closed.
    UI().GetCanvas().Release();
}

TEST_F(SmallPanelsTest, ARankUpShowsItsNewAreaAndClosingLightsTheLand) {
    int lit = 0;
    // The handler writes to a local counter by reference, so it has to be unregistered before the
    // test returns.
    GameEntry::Event()->Register(game::EventID::RefreshPrestige, this,
                                 [&](int, const game::EventArgs&) { ++lit; });
    const std::size_t sounds = Sounds("YX_NewArea");
    // No panel is opened by hand: executing the rank-up is what brings up UINewArea.
    ASSERT_TRUE(game::actions::RankUpHeadquarters().Execute().done);
    auto* area = UI().GetUI<game::UINewArea>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(game::EnumKey(area->mData().m_ID), "板块2");
    EXPECT_EQ(Sounds("YX_NewArea"), sounds + 1);
    // The expected text is built from the current call efficiency, after the rank-up, so it does
    // not depend on a fixed number from the tables.
    const std::string calls = std::to_string(GameEntry::Data()->CallEfficiency());
    EXPECT_EQ(Widget("UINewArea", "texIncident")->GetComponent<engine::ui::Text>()->GetText(),
              "Incoming calls: " + calls + " per minute");
    const game::MapData* row = GameEntry::Data()->GetMapData(area->mData().m_ID);
    EXPECT_EQ(Widget("UINewArea", "imgIcon")->GetComponent<engine::ui::Image>()->Sprite(),
              row->Name);
    EXPECT_TRUE(GameEntry::GameData()->GetBool("BeginCriminalGuide"));
    EXPECT_FALSE(UI().cameraTouch);
    Run(0.1);
    // Both taps come without a frame between them. The counter staying at 1 shows that the second
    // does not announce the new land again.
    ASSERT_TRUE(Tap("UINewArea", "btnClose").delivered);
    Tap("UINewArea", "btnClose");  // the guard: one close
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(UI().GetUI<game::UINewArea>(), nullptr);
    EXPECT_TRUE(UI().cameraTouch);
    GameEntry::Event()->UnRegister(game::EventID::RefreshPrestige, this);
}

// Every label of these screens follows the language: in Chinese none is left in English.
TEST_F(SmallPanelsTest, TitlesAndLabelsAreInThePlayersLanguage) {
    // The language changes before the listed popups open, while the HUD is already up, so its
    // income label has to follow the change in place.
    GameEntry::Localization()->ChangeLanguage(game::SystemLanguage::Chinese);
    struct Case {
        const char* panel;
        const char* widget;
        const char* text;
    } cases[] = {
        {"UIShop", "texTitle", "商店"},
        {"UICombat", "texTitle", "演习"},
        {"UIReport", "txtTitle", "事件报告"},
        {"UIReport", "txtFire", "消防"},
        {"UIReport", "txtPolice", "警察"},
        {"UIReport", "txtClaimAll", "一键领取"},
        {"UIMain", "Botttom/btnIncome/texName", "收入翻倍"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + "/" + c.widget);
        // UIReport has four rows in the table; it is opened for the first and reused for the
        // others.
        if (!UI().GetUI(c.panel)) {
            ASSERT_NE(UI().OpenUI(std::string_view(c.panel), game::PanelLevel::Popup), nullptr);
        }
        Run(0.1);
        engine::SceneObject* label = Widget(c.panel, c.widget);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->GetComponent<engine::ui::Text>()->GetText(), c.text);
    }
}

TEST_F(SmallPanelsTest, StandInsOpenBlockTheCameraAndHideTheTaskPageWhereTheirScreensWill) {
    struct Case {
        const char* panel;
        bool hidesTaskPage;
        const char* title;  // in English, the language of this game
    };
    // The cases run one after another in the same game, so each must leave the camera touch and
    // the task page as it found them.
    for (Case c : {Case{"UIShop", true, "Shop"}, Case{"UICriminar", true, "Most Wanted"},
                   Case{"UICombat", true, "Drill"}, Case{"UISetting", false, "Settings"},
                   Case{"UIHeadquartersRank", false, "Headquarters"},
                   Case{"UIGovtSubsidies", false, "Government grant"}}) {
        SCOPED_TRACE(c.panel);
        ASSERT_NE(UI().OpenUI(std::string_view(c.panel), game::PanelLevel::Popup), nullptr);
        EXPECT_FALSE(UI().cameraTouch);
        // ActiveSelf reads the page's own switch, so the result does not depend on whether its
        // parents are shown.
        EXPECT_EQ(Widget("UIMain", "rtTask_Page")->ActiveSelf(), !c.hidesTaskPage);
        // A localised title, never the class name.
        Run(0.1);
        EXPECT_EQ(Widget(c.panel, "texTitle")->GetComponent<engine::ui::Text>()->GetText(),
                  c.title);
        Run(0.8);
        ASSERT_TRUE(Tap(c.panel, "btnClose").delivered);
        // The panel is looked up only after some frames, which gives the close time to finish.
        Run(0.5);
        EXPECT_EQ(UI().GetUI(c.panel), nullptr);
        EXPECT_TRUE(UI().cameraTouch);
        EXPECT_TRUE(Widget("UIMain", "rtTask_Page")->ActiveSelf());
    }
}

}  // namespace
}  // namespace ui_test
