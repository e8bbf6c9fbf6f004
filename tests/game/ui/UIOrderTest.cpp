// The order panel in a running game: the offer tabs and arrows with their rows, rewards and
// portraits; accepting (the chest order by its advert) and the progress view; the claim page
// and its doubled claim through the buttons; the wait page with its countdown, its greyed
// diamond button and its skip; the HUD's badge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/Util.h"
#include "game/progression/OrderManager.h"
#include "game/ui/OrderItem.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIOrder.h"
#include "tests/game/ui/HudGame.h"

namespace ui_test {
namespace {

using game::GameEntry;
using game::OrderType;

// Each test starts with the order panel already open as a pop-up over a running game. The helpers
// look widgets up afresh on each call, so they follow the panel through closing and reopening.
class UIOrderTest : public HudGame {
  protected:
    void SetUp() override {
        HudGame::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to dereference a panel that did not open.
        ASSERT_NE(UI().OpenUI(std::string_view("UIOrder"), game::PanelLevel::Popup), nullptr);
        Run(0.8);
    }
    // Dereferences the lookup, so call it only while the panel is open. Checks that it has gone
    // compare GetUI with nullptr instead.
    game::UIOrder& Panel() { return *UI().GetUI<game::UIOrder>(); }
    game::OrderManager& Orders() { return *GameEntry::Order(); }
    // A widget that is not found reads as not visible, so only an EXPECT_TRUE proves that the name
    // exists.
    bool Visible(const char* widget) {
        engine::SceneObject* o = Widget("UIOrder", widget);
        return o && engine::ui::Widget::Ensure(*o).IsVisible();
    }
    std::string Text(const std::string& path) {
        engine::SceneObject* o = Widget("UIOrder", path.c_str());
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    std::string Sprite(const std::string& path) {
        engine::SceneObject* o = Widget("UIOrder", path.c_str());
        auto* i = o ? o->GetComponent<engine::ui::Image>() : nullptr;
        return i ? i->Sprite() : "<none>";
    }
    // Checks that something received the tap, not that it acted on it, so greyed buttons can be
    // clicked too. A failed ASSERT here ends only this helper; the calling test goes on.
    void Click(const char* widget) {
        ASSERT_TRUE(Tap("UIOrder", widget).receiver) << widget;
        Run(0.05);
    }
};

TEST_F(UIOrderTest, TheTabsShowEachOfferWithItsRowsRewardAndPortrait) {
    struct Case {
        const char* tab;
        OrderType type;
        const char* chosenSprite;
        const char* role;
        const char* rewardIcon;
        bool byAdvert;
        // Whether the btnLast and btnNext arrows can be pressed on this tab.
        bool lastOn, nextOn;
    };
    EXPECT_TRUE(Visible("Select"));
    EXPECT_FALSE(Visible("Doing"));
    // The cases end on Money, the first tab in arrow order, because the arrow steps after the loop
    // start from there.
    for (Case c : {Case{"btnDiamondOrder", OrderType::Diamond, "Bt_dd_txd1", "Img_dd_role2",
                        "Img_ty_zuan6", false, true, true},
                   Case{"btnBoxOrder", OrderType::Box, "Bt_dd_txd1", "Img_dd_role3", "Bt_ty_box1",
                        true, true, false},
                   Case{"btnMoneyOrder", OrderType::Money, "Bt_dd_txd1", "Img_dd_role1",
                        "Img_ty_cash5", false, false, true}}) {
        SCOPED_TRACE(c.tab);
        Click(c.tab);
        game::UIOrder& p = Panel();
        EXPECT_EQ(p.OrderType, c.type);
        EXPECT_EQ(Sprite(c.tab), c.chosenSprite);
        // The chosen tab is at full size and the other two at 0.85, so a tab must also shrink back
        // when another is chosen.
        EXPECT_EQ(Widget("UIOrder", c.tab)->GetTransform().LocalScale().x, 1.0f);
        for (const char* other : {"btnMoneyOrder", "btnDiamondOrder", "btnBoxOrder"})
            if (std::string(other) != c.tab) {
                EXPECT_EQ(Sprite(other), "Bt_dd_txd2");
                EXPECT_FLOAT_EQ(Widget("UIOrder", other)->GetTransform().LocalScale().x, 0.85f);
            }
        // Exactly one of the two accept buttons shows: the advert one for the chest order, the
        // plain one for the others.
        EXPECT_EQ(Visible("btnAccept"), !c.byAdvert);
        EXPECT_EQ(Visible("btnAcceptByAds"), c.byAdvert);
        // The arrows do not wrap round: btnLast is off on Money, btnNext is off on Box, and both
        // are on for Diamond between them.
        EXPECT_EQ(Widget("UIOrder", "btnLast")->GetComponent<engine::ui::Button>()->Interactable(),
                  c.lastOn);
        EXPECT_EQ(Widget("UIOrder", "btnNext")->GetComponent<engine::ui::Button>()->Interactable(),
                  c.nextOn);
        EXPECT_EQ(Sprite("imgRole"), c.role);
        const game::Order offer = Orders().GetOrder(c.type);
        // Stops the test before _items[0] is read. A single row on each tab also shows that the
        // rows of the tab before were cleared.
        ASSERT_EQ(p._items.size(), 1u);
        game::OrderItem& row = *p._items[0];
        EXPECT_EQ(row.Object().Parent()->Name(), "SelectOrders");
        // Expected values come from the live offer, so the test holds whatever target and task the
        // game offers.
        EXPECT_EQ(row.Object().FindChild("txtNum")->GetComponent<engine::ui::Text>()->GetText(),
                  std::to_string(offer.OrderDatas[0].TargetNum));
        EXPECT_EQ(row.Object().FindChild("imgIcon")->GetComponent<engine::ui::Image>()->Sprite(),
                  game::OrderTaskIcon(offer.OrderDatas[0].Type));
        EXPECT_EQ(Text("Bg/BgOrder/Select/txtReward"),
                  "+" + game::UtilExtension::double2String(offer.Reward));
        // The full path is needed because the order row has an imgIcon of its own.
        EXPECT_EQ(Sprite("Bg/BgOrder/Select/txtReward/imgIcon"), c.rewardIcon);
    }
    // The arrows step through the tabs.
    Click("btnNext");
    EXPECT_EQ(Panel().OrderType, OrderType::Diamond);
    Click("btnNext");
    EXPECT_EQ(Panel().OrderType, OrderType::Box);
    Click("btnLast");
    EXPECT_EQ(Panel().OrderType, OrderType::Diamond);
}

TEST_F(UIOrderTest, AnAcceptedOrderShowsItsProgressThenItsClaimPage) {
    Click("btnBoxOrder");
    // The capture must exist before the accept click to see the advert's log line.
    engine::log::Capture log;
    Click("btnAcceptByAds");
    EXPECT_TRUE(log.Contains(engine::log::Level::Info, "JL_ChestOrder"));
    ASSERT_TRUE(Orders().HasAcceptedOrder());
    EXPECT_EQ(Orders().CurOrder.OrderType, OrderType::Box);
    EXPECT_FALSE(Visible("Select"));
    EXPECT_FALSE(Visible("SelectBottom"));
    EXPECT_TRUE(Visible("Doing"));
    EXPECT_EQ(Panel()._items.at(0)->Object().Parent()->Name(), "DoingOrders");
    EXPECT_EQ(Text("txtProgress"), "0%");
    // A copy, since the order changes below while its type and target are still needed.
    const game::OrderData need = Orders().CurOrder.OrderDatas[0];
    Orders().AddOrder(need.Type, 1);
    // The text is a rounded percentage and the bar an exact fraction: with a target of 8, one step
    // gives 12.5, shown as "13%", and a fill of 0.125. Both are read without running a frame, so
    // the panel must update within AddOrder.
    const int percent = static_cast<int>(std::lround(100.0 / need.TargetNum));
    EXPECT_EQ(Text("txtProgress"), std::to_string(percent) + "%");
    EXPECT_FLOAT_EQ(Widget("UIOrder", "Progress")->GetComponent<engine::ui::Image>()->FillAmount(),
                    1.0f / need.TargetNum);
    EXPECT_FALSE(UI().GetUI<game::UIMain>()->FindWidget("imgOrderTip")->ActiveSelf());
    // One step is already counted, so this passes the target by one; the order must still turn to
    // its claim page.
    Orders().AddOrder(need.Type, need.TargetNum);
    EXPECT_TRUE(Visible("Complete"));
    EXPECT_FALSE(Visible("Doing"));
    EXPECT_EQ(Panel()._items.at(0)->Object().Parent()->Name(), "CompleteOrders");
    // The HUD looks at its badges once a second, so the tip may come up to a second after
    // completion.
    Run(1.1);
    EXPECT_TRUE(UI().GetUI<game::UIMain>()->FindWidget("imgOrderTip")->ActiveSelf());
    // The doubled chest claim: two chests, the wait, the panel gone.
    const int chests = GameEntry::Data()->MediumChestCount();
    Click("btnClaimDouble");
    // The panel is still closing, so Panel() is valid here. This second claim must add nothing:
    // the chests stay at two more and the order count at 1.
    Panel().OnClaimClick();  // closing: ignored
    EXPECT_EQ(GameEntry::Data()->MediumChestCount(), chests + 2);
    EXPECT_EQ(GameEntry::Data()->OrderCount(), 1);
    Run(0.6);
    EXPECT_EQ(UI().GetUI<game::UIOrder>(), nullptr);
    // Only 0.65 s has been run since the claim, so the wait still stands at 120.
    EXPECT_EQ(Orders().NextOrderCd, 120);
}

TEST_F(UIOrderTest, TheWaitPageCountsDownGreysThePoorDiamondButtonAndSkips) {
    Click("btnAccept");
    // Rejecting the order just accepted closes the panel and starts the wait, a shorter way there
    // than finishing an order.
    Click("btnReject");
    Run(0.6);
    ASSERT_EQ(UI().GetUI<game::UIOrder>(), nullptr);
    // Too few to skip the wait: further down, 10 diamonds go to 0 on the skip.
    GameEntry::Data()->SetDiamond(3);
    ASSERT_NE(UI().OpenUI(std::string_view("UIOrder"), game::PanelLevel::Popup), nullptr);
    // With the 0.6 s above, about 11.4 s of the wait has passed, which takes 120 down to about 109
    // and so below the 110 checked here.
    Run(10.8);
    EXPECT_TRUE(Visible("BgWait"));
    EXPECT_FALSE(Visible("BgOrder"));
    EXPECT_EQ(Text("txtCd"), "New orders in " + std::to_string(Orders().NextOrderCd) + "s");
    EXPECT_LT(Orders().NextOrderCd, 110);
    // The pointer is kept across the runs below, which holds because the panel stays open
    // throughout.
    auto* image = Widget("UIOrder", "btnFinishByDiamond")->GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->Material(), "Mat_UIGray");
    EXPECT_EQ(image->Sprite(), "Img_ty_btn_grey");
    // The grey button still takes the tap, but the diamonds stay at 3 and the wait goes on.
    Click("btnFinishByDiamond");
    EXPECT_EQ(GameEntry::Data()->Diamond(), 3);
    EXPECT_TRUE(Orders().IsWaiting());
    GameEntry::Data()->SetDiamond(10);
    // The open panel needs a moment to notice the new amount; the button must regain its colour
    // without the panel being reopened.
    Run(0.1);
    EXPECT_NE(image->Material(), "Mat_UIGray");
    EXPECT_EQ(image->Sprite(), "Img_ty_btn_blue");
    Click("btnFinishByDiamond");
    EXPECT_EQ(GameEntry::Data()->Diamond(), 0);
    EXPECT_FALSE(Orders().IsWaiting());
    // New offers show at once on the money tab.
    EXPECT_FALSE(Visible("BgWait"));
    EXPECT_TRUE(Visible("Select"));
    EXPECT_TRUE(Visible("btnAccept"));
    // The same open panel has gone from the wait page back to the offers, with no reopening in
    // between.
    EXPECT_EQ(Panel().OrderType, OrderType::Money);
}

}  // namespace
}  // namespace ui_test
