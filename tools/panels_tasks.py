"""The task chain's and the phone orders' panel templates, for tools/gen_panels.py: the rating
request the chain opens (a title panel with its two buttons), the order panel and its pooled
requirement row.
"""
from gen_panels import (GOLD, GREEN, GREY, INK, STRETCH, WHITE, bar, button, image, label, mask, node,
                        panel, rect, text, top_left, top_right)


def ui_five_star():
    bg = node("Bg", rect(size=(900, 760)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 40, 900, 90), "", 48, INK, key="给我们评分"),
        node("Stars", top_left(150, 170, 600, 120),
             [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 10, "childAlignment": "MiddleCenter"}],
             [node("imgStar", rect(size=(110, 110)), [image("Img_ty_star", raycast=False)]) for _ in range(5)]),
        button("btnNo", rect((0.5, 0), (-210, 70), (360, 120), pivot=(0.5, 0)), "Img_ty_btn_grey", caption_key="以后再说"),
        button("btnYes", rect((0.5, 0), (210, 70), (360, 120), pivot=(0.5, 0)), "Img_ty_btn_green", caption_key="去评价"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
    ])
    return panel("UIFiveStar", [mask(), bg], "The rating request the task chain opens at stages 2, 5 and 10.")


def reward_label(y):
    """The order's reward: "+" and the amount, after its icon (money, diamonds or a chest)."""
    return node("txtReward", top_left(250, y, 400, 90), [text("+0", 48, GOLD, "MiddleLeft")], [
        node("imgIcon", rect((0, 0.5), (-50, 0), (80, 80)), [image("Img_ty_cash5", raycast=False)]),
    ])


def rows(name, y):
    return node(name, top_left(150, y, 600, 220),
                [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 20, "childAlignment": "MiddleCenter"}])


def ad_mark():
    return node("imgAd", rect((0, 1), (30, -30), (50, 50)), [image("Img_ty_ad", raycast=False)])


def ui_order():
    tab_icons = {"btnMoneyOrder": "Img_ty_cash5", "btnDiamondOrder": "Img_ty_zuan6", "btnBoxOrder": "Bt_ty_box1"}
    tabs = node("Tabs", top_left(0, 330, 900, 190),
                [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 24, "childAlignment": "MiddleCenter"}], [
        button("btnLast", rect(size=(90, 110)), "Img_dd_arrow_l"),
    ] + [button(name, rect(size=(170, 170)), "Bt_dd_txd2", [
        node("imgIcon", rect(size=(110, 110)), [image(icon, raycast=False)])], anim=0)
        for name, icon in tab_icons.items()] + [
        button("btnNext", rect(size=(90, 110)), "Img_dd_arrow_r"),
    ])
    select = node("Select", STRETCH, children=[
        tabs,
        label("texAsk", top_left(0, 540, 900, 50), "", 34, GREY, key="需要"),
        rows("SelectOrders", 600),
        reward_label(840),
    ])
    bottom = node("SelectBottom", rect((0, 0), (0, 60), (0, 140), pivot=(0.5, 0), anchor_max=(1, 0)), children=[
        button("btnAccept", rect(size=(400, 130)), "Img_ty_btn_green", caption_key="接受"),
        button("btnAcceptByAds", rect(size=(400, 130)), "Img_ty_btn_green", [ad_mark()], caption_key="接受",
               active=False),
    ])
    doing = node("Doing", STRETCH, active=False, children=[
        label("texDoing", top_left(0, 340, 900, 60), "", 40, INK, key="进行中"),
        rows("DoingOrders", 420),
        bar("Progress_B", "Progress", top_left(150, 680, 600, 44), children=[
            label("txtProgress", STRETCH, "0%", 30, WHITE)]),
        reward_label(760),
        button("btnReject", rect((0.5, 0), (0, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_red", caption_key="拒绝"),
    ])
    complete = node("Complete", STRETCH, active=False, children=[
        label("texComplete", top_left(0, 340, 900, 60), "", 40, GREEN, key="已完成"),
        rows("CompleteOrders", 420),
        reward_label(700),
        button("btnClaim", rect((0.5, 0), (-215, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_blue", caption_key="领取"),
        button("btnClaimDouble", rect((0.5, 0), (215, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_green",
               [ad_mark()], caption_key="双倍领取"),
    ])
    order = node("BgOrder", STRETCH, children=[
        node("imgRole", top_left(350, 120, 200, 200), [image("Img_dd_role1", raycast=False)]),
        select, doing, complete, bottom,
    ])
    wait = node("BgWait", STRETCH, active=False, children=[
        node("imgPhone", top_left(350, 160, 200, 200), [image("Img_dd_phone", raycast=False)]),
        label("txtCd", top_left(0, 420, 900, 80), "", 44, INK),
        button("btnFinishByDiamond", rect((0.5, 0), (-215, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_blue", [
            node("imgCurrency", rect((0, 0.5), (70, 0), (60, 60)), [image("Img_ty_diamond", raycast=False)]),
            label("texPrice", rect((0, 0.5), (220, 0), (200, 70)), "10", 40, WHITE)]),
        button("btnFinishNow", rect((0.5, 0), (215, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_green", [ad_mark()],
               caption_key="免费"),
    ])
    bg = node("Bg", rect(size=(900, 1250)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 900, 80), "", 48, INK, key="订单"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        order, wait,
    ])
    # The tabs scale themselves (chosen 1, others 0.85): no press animation on them.
    return panel("UIOrder", [mask(), bg],
                 "The phone orders: the three offers by tab, an accepted order's progress or its claim, and the "
                 "wait for new offers.")


def order_item():
    return {
        "_note": "A requirement row of the order panel (pool OrderItem): the vehicle and the runs asked.",
        "name": "OrderItem",
        "rect": {"size": [200, 220]},
        "widgets": [image("Img_dd_item_bg", raycast=False)],
        "components": [{"type": "OrderItem"}],
        "children": [
            node("imgIcon", rect(pos=(0, 25), size=(140, 140)), [image("Img_yg_jc2", "IconAtlas", raycast=False)]),
            label("txtNum", rect((0.5, 0), (0, 10), (180, 50), pivot=(0.5, 0)), "0", 40, INK),
        ],
    }


PANELS = [ui_five_star, ui_order, order_item]
STAND_INS_TAKEN = {"UIOrder"}
