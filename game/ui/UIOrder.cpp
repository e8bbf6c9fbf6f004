/*
 * Draws the order manager's state as one of four views: waiting, offers, in progress or complete.
 * ShowPage picks the view on opening, and the buttons run an action, keep its answer in lastAnswer
 * and, where needed, redraw or close. Changes from elsewhere arrive through DoEvent. CurOrder is a
 * copy that SetRoles, RefreshOrderUI and RefreshReward all read, so it has to be fetched before
 * they run. The requirement rows are pooled, and _items holds those of a single view at a time.
 */
#include "game/ui/UIOrder.h"

#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/actions/OrderActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/AudioManager.h"
#include "game/framework/Util.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/OrderItem.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIUtil.h"

namespace game {
namespace {

// Ties an order type to its tab button; the table drives both the click binding and the
// highlighting.
struct OrderTab {
    ::game::OrderType type;
    const char* button;
};
// The arrows do not walk this table. The sequence money, diamond, box is written out again in
// OnLastClick, OnNextClick and the end checks of SelectOrder, so a new type has to be added there
// too.
constexpr OrderTab kOrderTabs[] = {{OrderType::Money, "btnMoneyOrder"},
                                   {OrderType::Diamond, "btnDiamondOrder"},
                                   {OrderType::Box, "btnBoxOrder"}};

// Money shares the default with None, so an empty order still gets a portrait.
const char* OrderRoleOf(OrderType type) {
    switch (type) {
        case OrderType::Diamond:
            return "Img_dd_role2";
        case OrderType::Box:
            return "Img_dd_role3";
        default:
            return "Img_dd_role1";
    }
}

const char* OrderRewardIconOf(OrderType type) {
    switch (type) {
        case OrderType::Diamond:
            return "Img_ty_zuan6";
        case OrderType::Box:
            return "Bt_ty_box1";
        default:
            return "Img_ty_cash5";
    }
}

// Can be null, so callers test the result before use.
OrderManager* PhoneOrders() {
    return GameEntry::Order();
}

}  // namespace

void UIOrder::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    for (const OrderTab& t : kOrderTabs)
        Bind(t.button, [this, type = t.type] {
            if (type != OrderType::Money) PlayButtonSound();
            SelectOrder(type);
        });
    Bind("btnLast", [this] { OnLastClick(); });
    Bind("btnNext", [this] { OnNextClick(); });
    Bind("btnAccept", [this] { OnAcceptClick(); });
    Bind("btnAcceptByAds", [this] { OnAcceptByAdsClick(); });
    Bind("btnClaim", [this] { OnClaimClick(); });
    Bind("btnClaimDouble", [this] { OnClaimDoubleClick(); });
    Bind("btnReject", [this] { OnRejectClick(); });
    Bind("btnFinishByDiamond", [this] { OnFinishByDiamondClick(); });
    Bind("btnFinishNow", [this] { OnFinishNowClick(); });
    Bind("btnClose", [this] { OnCloseClick(); });
}

void UIOrder::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    ShowPage();
}

void UIOrder::OnClose() {
    RecycleRows();
    UIPanel::OnClose();
}

void UIOrder::ShowPage() {
    OrderManager* orders = PhoneOrders();
    if (!orders) return;
    // A copy: later changes in the manager show only once it is fetched again.
    CurOrder = orders->CurOrder;
    if (orders->IsWaiting()) {
        Show("BgWait", true);
        Show("BgOrder", false);
        Show("SelectBottom", false);
        // Writes the countdown and the button state at once, rather than leaving the old text
        // until the next frame.
        Update(0.0f);
        return;
    }
    Show("BgWait", false);
    Show("BgOrder", true);
    // Reached only when not waiting, so without an accepted order the offers are what remains.
    if (!orders->HasAcceptedOrder()) {
        ShowOffers();
        return;
    }
    SetRoles();
    RefreshOrderProgress();
}

// Sets the outer containers itself, because DoEvent also calls it straight from the wait page,
// without ShowPage.
void UIOrder::ShowOffers() {
    Show("BgWait", false);
    Show("BgOrder", true);
    Show("SelectBottom", true);
    Show("Select", true);
    Show("Doing", false);
    Show("Complete", false);
    SelectOrder(OrderType::Money);
}

void UIOrder::SelectOrder(::game::OrderType type) {
    OrderManager* orders = PhoneOrders();
    if (!orders || type == OrderType::None) return;
    // The member has the same name as its enum. Before `::` the language looks up only types and
    // namespaces, so `OrderType::Box` is still the enum, while a bare `OrderType` in these methods
    // is the member.
    OrderType = type;
    for (const OrderTab& t : kOrderTabs) {
        engine::SceneObject* tab = Need(t.button);
        if (!tab) continue;
        const bool chosen = t.type == type;
        const float scale = chosen ? 1.0f : 0.85f;
        tab->GetTransform().SetLocalScale({scale, scale, 1.0f});
        widgets::SetSprite(tab, AtlasType::UIAtlas, chosen ? "Bt_dd_txd1" : "Bt_dd_txd2");
    }
    // The arrows stop at the ends: no step back from money, none forward from box.
    if (auto* last = Need<engine::ui::Button>("btnLast"))
        last->SetInteractable(type != OrderType::Money);
    if (auto* next = Need<engine::ui::Button>("btnNext"))
        next->SetInteractable(type != OrderType::Box);
    // Exactly one of the two accept buttons shows, the advert one for the box order.
    Show("btnAccept", type != OrderType::Box);
    Show("btnAcceptByAds", type == OrderType::Box);
    // Must precede the two calls below, which draw from CurOrder.
    CurOrder = orders->GetOrder(type);
    SetRoles();
    RefreshOrderUI("SelectOrders");
}

void UIOrder::OnLastClick() {
    // Box steps back to diamond and diamond to money; money stays where it is.
    SelectOrder(OrderType == OrderType::Box ? OrderType::Diamond : OrderType::Money);
}

void UIOrder::OnNextClick() {
    SelectOrder(OrderType == OrderType::Money ? OrderType::Diamond : OrderType::Box);
}

void UIOrder::SetRoles() {
    // Goes by object name over all images in the panel, so every "imgRole" shows the same portrait
    // whichever view is visible.
    for (auto* image : Object().GetComponentsInChildren<engine::ui::Image>(true))
        if (image->Object().Name() == "imgRole")
            widgets::SetSprite(image, AtlasType::UIAtlas, OrderRoleOf(CurOrder.OrderType));
}

void UIOrder::RecycleRows() {
    UIManager* ui = GameEntry::UI();
    // During teardown the rows are not handed back, only forgotten.
    if (ui && !ui->TearingDown())
        for (OrderItem* row : _items) ui->Rows().Recycle(row);
    _items.clear();
}

void UIOrder::RefreshOrderUI(const char* parent) {
    // The rows of the previous view go back first, because the three parents share the one _items
    // list.
    RecycleRows();
    UIManager* ui = GameEntry::UI();
    engine::SceneObject* under = Need(parent);
    if (ui && under)
        for (const OrderData& d : CurOrder.OrderDatas)
            if (OrderItem* row = ui->Rows().Create<OrderItem>("OrderItem", *under)) {
                row->Init(d);
                _items.push_back(row);
            }
    RefreshReward();
}

void UIOrder::RefreshReward() {
    // Joined rather than "+" + text: GCC 12 at -O3 sees a bogus overflow in the prepend.
    const std::string amount = widgets::Join({"+", UtilExtension::double2String(CurOrder.Reward)});
    // Each view can have its own "txtReward"; all get the same amount, and the icon is looked for
    // beneath the text itself.
    for (auto* text : Object().GetComponentsInChildren<engine::ui::Text>(true))
        if (text->Object().Name() == "txtReward") {
            text->SetText(amount);
            if (engine::SceneObject* icon = text->Object().FindChild("imgIcon"))
                widgets::SetSprite(icon, AtlasType::UIAtlas, OrderRewardIconOf(CurOrder.OrderType));
        }
}

void UIOrder::RefreshOrderProgress() {
    OrderManager* orders = PhoneOrders();
    if (!orders) return;
    // Replaces the offer copied by SelectOrder with the order the manager now holds as accepted.
    CurOrder = orders->CurOrder;
    Show("Select", false);
    Show("SelectBottom", false);
    const float progress = CurOrder.Progress();
    // The manager decides completion; the progress fraction serves only the bar and its text.
    const bool complete = orders->IsReady2Complete();
    Show("Complete", complete);
    Show("Doing", !complete);
    if (complete) {
        RefreshOrderUI("CompleteOrders");
        return;
    }
    Fill("Progress", progress);
    // Rounded, not cut off: a progress of 2/3 reads 67%.
    Write("txtProgress", std::to_string(static_cast<int>(std::lround(progress * 100.0f))) + "%");
    RefreshOrderUI("DoingOrders");
}

void UIOrder::OnAcceptClick() {
    lastAnswer = actions::AcceptOrder(OrderType).Execute();
    // After a refusal the offer page stays as it was, and the answer can be read from lastAnswer.
    if (!lastAnswer.done) return;
    SetRoles();
    RefreshOrderProgress();
}

void UIOrder::OnAcceptByAdsClick() {
    // The chest order's accept runs its advert inside the action.
    OnAcceptClick();
}

void UIOrder::Claim(bool doubled) {
    if (!m_HandleAble) return;
    lastAnswer = actions::ClaimOrder(doubled).Execute();
    if (!lastAnswer.done) return;
    // Lowered only after success, so a refused claim can be tried again. From here on, further
    // clicks and DoEvent leave the closing page alone.
    m_HandleAble = false;
    // Called directly because the handle is already used up here; CloseWithAnimation would ask
    // TakeHandle for it.
    HideWithMaskThenClose();
}

void UIOrder::OnClaimClick() {
    Claim(false);
}

void UIOrder::OnClaimDoubleClick() {
    Claim(true);
}

void UIOrder::OnRejectClick() {
    if (!m_HandleAble) return;
    lastAnswer = actions::RejectOrder().Execute();
    if (lastAnswer.done) CloseWithAnimation();
}

void UIOrder::OnFinishByDiamondClick() {
    lastAnswer = actions::FinishOrderWait(true).Execute();
    // Nothing is redrawn here: the change to the offers is made in DoEvent on NewOrderReady.
    ShowRefusal(lastAnswer.check);
}

void UIOrder::OnFinishNowClick() {
    lastAnswer = actions::FinishOrderWait(false).Execute();
}

void UIOrder::OnCloseClick() {
    // Tested before the sound, so a click while the panel is closing stays silent.
    if (!m_HandleAble) return;
    PlayButtonSound();
    CloseWithAnimation();
}

void UIOrder::CloseWithAnimation() {
    if (!TakeHandle()) return;
    HideWithMaskThenClose();
}

void UIOrder::Update(float) {
    OrderManager* orders = PhoneOrders();
    if (!orders || !orders->IsWaiting()) return;
    Write("txtCd", widgets::ReplaceStars(UtilExtension::AsLocalization("新订单时间"),
                                         std::to_string(orders->NextOrderCd) + "s"));
    auto* diamond = Need<engine::ui::Button>("btnFinishByDiamond");
    if (!diamond) return;
    // Greyed (and on the grey button face) while the diamonds do not cover it.
    const bool poor = GameEntry::Data()->Diamond() < NewOrderDiamond;
    if (poor)
        UtilExtension::SetGray(diamond);
    else
        UtilExtension::Reset(diamond);
    widgets::SetSprite(&diamond->Object(), AtlasType::UIAtlas,
                       poor ? "Img_ty_btn_grey" : "Img_ty_btn_blue");
}

void UIOrder::DoEvent(EventID eventID, const EventArgs& args) {
    UIPanel::DoEvent(eventID, args);
    // Closing after a claim or a reject: the page stays as it was while it shrinks away.
    if (!m_HandleAble) return;
    if (eventID == EventID::NewOrderReady) {
        RecycleRows();
        ShowOffers();
    } else if (eventID == EventID::RefreshOrderProgress) {
        OrderManager* orders = PhoneOrders();
        // An accepted order is redrawn in place, and a wait switches the whole page. With neither,
        // the offers are on screen and the chosen tab is left alone.
        if (orders && orders->HasAcceptedOrder()) RefreshOrderProgress();
        if (orders && orders->IsWaiting()) ShowPage();
    }
}

}  // namespace game
