"""The rewards' panel templates, for tools/gen_panels.py: the daily and online reward panel with
its day and online items. TEXTS holds the localisation texts these panels add (gen_tables.py
reads it).
"""
from gen_panels import (CYAN, GOLD, GREEN, GREY, INK, MIN_TEXT, STRETCH, WHITE, bar, button, image, label,
                        mask, node, panel, rect, text, top_left, top_right)

TEXTS = {
    "明日再来": ("Come back tomorrow", "明日再来"),
    "今日在线": ("Played today", "今日在线"),
    "在线奖励提示": ("Keep playing to earn more!", "继续游戏领取更多奖励！"),
    "每日奖励提示": ("Claim every day for bigger rewards!", "每天领取，奖励更丰厚！"),
    "已全部领取": ("All claimed today", "今日已全部领取"),
    "等待": ("Wait", "等待"),
    "宝箱": ("Chests", "宝箱"),
    "钞票": ("Cash", "钞票"),
    "打开": ("Open", "打开"),
    "碎片": ("Fragments", "碎片"),
    "点击继续": ("Tap to continue", "点击继续"),
    "获得奖励": ("You got", "获得奖励"),
    "新": ("NEW", "新"),
}

# Money on a tile: the HUD's gold is too light on the tiles and on the highlight of today.
DARK_GOLD = "#A86A00"

# The frame both tabs share: the tab shown pops in on its own frame.
FRAME = (960, 1200)


def tab_button(name, key, x):
    return node(name, rect((0.5, 0.5), (x, FRAME[1] / 2 + 60), (300, 110)), [image("Img_jzsj_tab")], [
        node("imgOn", STRETCH, [image("Img_jzsj_tab_on", raycast=False)], active=False),
        label("texLabel", STRETCH, "", 36, INK, key=key),
    ], [{"type": "MyButton", "settings": {"animType": 0, "transition": "ColorTint"}}])


def daily_item(n):
    """Day n's tile: its label, the reward's icon and amount, the claimed tick and the marks of
    today and of the days still ahead."""
    big = n == 7
    return node(f"Day{n}", rect(size=(200, 250)), [image("Img_dd_item_bg", raycast=False)], [
        node("objCur", rect(size=(212, 262)), [image("Img_jzsj_item_select", raycast=False)], active=False),
        label("txtDay", top_left(0, 8, 200, 44), "", MIN_TEXT, INK),
        node("Icon", rect(pos=(0, 10), size=(110, 110)), [image("Img_ty_cash5", raycast=False)]),
        node("MoneyGroup", rect((0.5, 0), (0, 12), (190, 50), pivot=(0.5, 0)), children=[
            label("txtMoney", STRETCH, "0", MIN_TEXT, DARK_GOLD)]),
        node("DiamondGroup", rect((0.5, 0), (0, 12), (190, 50), pivot=(0.5, 0)), active=False, children=[
            label("txtDiamond", STRETCH, "0", MIN_TEXT, CYAN)]),
        node("future", STRETCH, [image(color="#00000040", raycast=False)], active=False),
        node("objComplete", STRETCH, [image(color="#00000066", raycast=False)], [
            node("imgTick", rect(size=(110, 110)), [image("Img_ty_tick", raycast=False)])], active=False),
    ], [{"type": "DailyRewardItem", "settings": {"day": f"daily_{n}"}}]) if not big else node(
        f"Day{n}", rect(size=(420, 250)), [image("Img_dd_item_bg", raycast=False)], [
        node("objCur", rect(size=(432, 262)), [image("Img_jzsj_item_select", raycast=False)], active=False),
        label("txtDay", top_left(0, 8, 420, 44), "", MIN_TEXT, INK),
        node("Icon", rect(pos=(0, 10), size=(130, 130)), [image("Img_ty_zuan6", raycast=False)]),
        node("MoneyGroup", rect((0.5, 0), (0, 12), (400, 50), pivot=(0.5, 0)), active=False, children=[
            label("txtMoney", STRETCH, "0", MIN_TEXT, DARK_GOLD)]),
        node("DiamondGroup", rect((0.5, 0), (0, 12), (400, 50), pivot=(0.5, 0)), children=[
            label("txtDiamond", STRETCH, "0", MIN_TEXT, CYAN)]),
        node("future", STRETCH, [image(color="#00000040", raycast=False)], active=False),
        node("objComplete", STRETCH, [image(color="#00000066", raycast=False)], [
            node("imgTick", rect(size=(110, 110)), [image("Img_ty_tick", raycast=False)])], active=False),
    ], [{"type": "DailyRewardItem", "settings": {"day": f"daily_{n}"}}])


def online_item(n):
    return node(f"Online{n}", rect(size=(200, 250)), [image("Img_dd_item_bg", raycast=False)], [
        label("txtTargetTimes", top_left(0, 8, 200, 44), "5m", MIN_TEXT, INK),
        node("Icon", rect(pos=(0, 10), size=(110, 110)), [image("Img_ty_cash5", raycast=False)]),
        label("txtReward", rect((0.5, 0), (0, 12), (190, 50), pivot=(0.5, 0)), "0", MIN_TEXT, DARK_GOLD),
        node("objComplete", STRETCH, [image(color="#00000066", raycast=False)], [
            node("imgTick", rect(size=(110, 110)), [image("Img_ty_tick", raycast=False)])], active=False),
    ], [{"type": "OnlineRewardItem", "settings": {"online": f"online_{n}"}}])


def ad_mark():
    return node("imgAd", rect((0, 1), (30, -30), (50, 50)), [image("Img_ty_ad", raycast=False)])


def ui_reward_panel():
    grid = node("Days", top_left(40, 150, 880, 540),
                [{"kind": "LayoutGroup", "direction": "Grid", "cellSize": [200, 250], "spacing": [20, 20],
                  "columns": 4, "childAlignment": "UpperCenter"}],
                [daily_item(n) for n in range(1, 7)])
    daily = node("DailyPanel", rect(size=FRAME), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 30, 700, 90), "", 48, INK, key="每日奖励"),
        grid,
        node("Day7Slot", top_left(480, 420, 420, 250), children=[daily_item(7)]),
        label("DailyTips", top_left(40, 740, 880, 60), "", MIN_TEXT, GREY, key="每日奖励提示"),
        node("Ready", rect((0, 0), (0, 80), (0, 140), pivot=(0.5, 0), anchor_max=(1, 0)), children=[
            button("btnClaim", rect(pos=(-220, 0), size=(400, 130)), "Img_ty_btn_blue", caption_key="领取"),
            button("btnAds", rect(pos=(220, 0), size=(400, 130)), "Img_ty_btn_green", [ad_mark()],
                   caption_key="双倍领取"),
        ]),
        node("HasGet", rect((0, 0), (0, 80), (0, 220), pivot=(0.5, 0), anchor_max=(1, 0)), active=False, children=[
            label("texTomorrow", top_left(0, 0, 960, 60), "", 40, INK, key="明日再来"),
            label("txtCd", top_left(0, 80, 960, 80), "00h00m00s", 48, GREEN),
        ]),
    ])
    rows = node("Rewards", top_left(40, 420, 880, 260),
                [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 20, "childAlignment": "MiddleCenter"}],
                [online_item(n) for n in range(1, 5)])
    online = node("OnlinePanel", rect(size=FRAME), [image("Img_ty_panel")], active=False, children=[
        label("texTitle", top_left(130, 30, 700, 90), "", 48, INK, key="在线奖励"),
        label("texPlayed", top_left(40, 170, 880, 50), "", MIN_TEXT, GREY, key="今日在线"),
        label("txtOnlineTimes", top_left(40, 230, 880, 70), "00:00:00", 48, INK),
        bar("Progress_B", "Progress", top_left(80, 330, 800, 40)),
        rows,
        label("OnlineTips", top_left(40, 740, 880, 60), "", MIN_TEXT, GREY, key="在线奖励提示"),
        node("Claim", rect((0, 0), (0, 80), (0, 140), pivot=(0.5, 0), anchor_max=(1, 0)), children=[
            button("btnOnlineClaim", rect(size=(440, 130)), "Img_ty_btn_green", caption_key="领取"),
            node("btnWait", rect(size=(440, 130)), [image("Img_ty_btn_grey")], [
                label("txtOnlineCd", STRETCH, "00:00", 44, WHITE)], active=False),
            node("btnGetAll", rect(size=(560, 130)), [image("Img_ty_btn_grey")], [
                label("texLabel", STRETCH, "", 40, WHITE, key="已全部领取")], active=False),
        ]),
    ])
    return panel("UIRewardPanel", [
        mask(), daily, online,
        tab_button("btnDaily", "每日奖励", -160),
        tab_button("btnOnline", "在线奖励", 160),
        button("btnClose", rect(pos=(FRAME[0] / 2 - 70, FRAME[1] / 2 - 70), size=(100, 100)), "Img_ty_close"),
    ], "The daily and online rewards: seven days of the streak, today's claim (or twice it by advert) and "
       "the count-down to tomorrow; the time played today and its four rewards.")


# --- The shop, the chest info and the chest reveal ---

def price_row(name, r, sprite, icon, text_name, children=None, active=True, caption_key=None):
    """A button with a currency icon and a figure, or a caption and a figure in brackets."""
    kids = []
    if icon:
        kids.append(node("imgCurrency", rect((0, 0.5), (50, 0), (56, 56)), [image(icon, raycast=False)]))
        kids.append(label(text_name, rect((0, 0.5), (190, 0), (230, 70)), "0", 40, WHITE))
    else:
        kids.append(label("texLabel", rect((0, 0.5), (120, 0), (200, 70)), "", 36, WHITE, key=caption_key))
        kids.append(label(text_name, rect((0, 0.5), (270, 0), (120, 70)), "", 34, WHITE))
    return button(name, r, sprite, kids + list(children or []), active=active)


def chest_tile(name, level, key, buttons):
    return node(name, rect(size=(430, 460)), [image("Img_shop_row", raycast=False)], [
        node("imgChest", rect((0.5, 1), (0, -30), (200, 200), pivot=(0.5, 1)), [image(f"Img_box_box{level}", raycast=False)]),
        label("texName", rect((0.5, 1), (0, -240), (420, 50), pivot=(0.5, 1)), "", 36, INK, key=key),
    ] + buttons)


BTN = dict(anchor=(0.5, 0), pos=(0, 20), size=(390, 110), pivot=(0.5, 0))


def bottom_button():
    return rect(BTN["anchor"], BTN["pos"], BTN["size"], pivot=BTN["pivot"])


def money_row(n, diamond, minutes):
    return node(f"MoneyRow{n}", rect(size=(880, 150)), [image("Img_shop_row", raycast=False)], [
        node("imgMoney", rect((0, 0.5), (90, 0), (110, 110)), [image("Img_ty_money_big", raycast=False)]),
        label("txtReward", rect((0, 0.5), (170, 0), (330, 70), pivot=(0, 0.5)), "0", 44, DARK_GOLD, "MiddleLeft"),
        price_row("btnBuy", rect((1, 0.5), (-20, 0), (300, 110), pivot=(1, 0.5)), "Img_ty_btn_blue", "Img_ty_diamond", "txtPrice"),
    ], [{"type": "MoneyUIItem", "settings": {"Diamond": diamond, "Money": minutes}}])


# The money rows: diamonds for minutes of income.
MONEY_ROWS = [(30, 60), (120, 300), (400, 1200), (800, 3000)]


def ui_shop():
    chests = node("Chests", rect(size=(880, 1040)), children=[
        label("texChests", top_left(0, 0, 880, 60), "", 40, INK, "MiddleLeft", key="宝箱"),
        node("Grid", top_left(0, 80, 880, 940),
             [{"kind": "LayoutGroup", "direction": "Grid", "cellSize": [430, 460], "spacing": [20, 20],
               "columns": 2, "childAlignment": "UpperLeft"}], [
            chest_tile("Common", 1, "普通宝箱", [
                price_row("btnCommonOpen", bottom_button(), "Img_ty_btn_green", None, "texCommonTimes",
                          caption_key="打开", active=False),
                price_row("btnFreeChest", bottom_button(), "Img_ty_btn_green", None, "texRemainCount",
                          [ad_mark()], caption_key="免费"),
            ]),
            chest_tile("Rare", 2, "稀有宝箱", [
                price_row("btnRareOpen", bottom_button(), "Img_ty_btn_green", None, "texRareTimes",
                          caption_key="打开", active=False),
                price_row("btnRareBuy", bottom_button(), "Img_ty_btn_blue", "Img_ty_diamond", "txtRarePrice"),
            ]),
            chest_tile("Epic", 3, "史诗宝箱", [
                price_row("btnEpicOpen", bottom_button(), "Img_ty_btn_green", None, "texEpicTimes",
                          caption_key="打开", active=False),
                price_row("btnEpicBuy", bottom_button(), "Img_ty_btn_blue", "Img_ty_diamond", "txtEpicPrice"),
            ]),
            chest_tile("Legendary", 4, "传说宝箱", [
                node("imgMoney", rect((0, 0), (120, 150), (50, 50)), [image("Img_ty_money", raycast=False)]),
                label("txtChestMoney", rect((0, 0), (155, 150), (250, 50), pivot=(0, 0.5)), "0", MIN_TEXT, DARK_GOLD,
                      "MiddleLeft"),
                price_row("btnLegendaryBuy", bottom_button(), "Img_ty_btn_blue", "Img_ty_diamond", "txtLegendaryPrice"),
            ]),
        ]),
        node("ChestGuide", STRETCH, [image(color="#F2B23340", raycast=False)], active=False),
    ])
    money = node("Cash", rect(size=(880, 80 + 170 * len(MONEY_ROWS))), children=[
        label("texCash", top_left(0, 0, 880, 60), "", 40, INK, "MiddleLeft", key="钞票"),
        node("Rows", top_left(0, 80, 880, 170 * len(MONEY_ROWS)),
             [{"kind": "LayoutGroup", "direction": "Vertical", "spacing": 20, "childAlignment": "UpperCenter"}],
             [money_row(i, d, m) for i, (d, m) in enumerate(MONEY_ROWS, 1)]),
    ])
    scroll = node("Scroll", top_left(40, 140, 880, 1240), [{"kind": "Mask", "showMaskGraphic": False},
                                                         {"kind": "ScrollRect", "content": "Content"}], [
        node("Content", rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1)),
             [{"kind": "LayoutGroup", "direction": "Vertical", "spacing": 40, "fitHeight": True,
               "childAlignment": "UpperCenter"}], [chests, money]),
    ])
    bg = node("Bg", rect(size=(960, 1420)), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 30, 700, 90), "", 48, INK, key="商店"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        scroll,
    ])
    return panel("UIShop", [mask(), bg],
                 "The shop: the four chests (opened from stock, free by advert, or bought) and the money rows.")


def odds_line(name, key, y):
    return node(f"Odds{name}", top_left(130, y, 600, 56), children=[
        label("texRarity", rect((0, 0.5), (0, 0), (380, 56), pivot=(0, 0.5)), "", 36, INK, "MiddleLeft", key=key),
        label(f"txt{name}", rect((1, 0.5), (0, 0), (200, 56), pivot=(1, 0.5)), "0%", 36, INK, "MiddleRight"),
    ])


def ui_chest_info():
    bg = node("Bg", rect(size=(860, 1080)), [image("Img_ty_panel")], [
        label("txtTitle", top_left(130, 30, 600, 90), "", 48, INK),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        node("Icon", top_left(330, 130, 200, 200), [image("Img_box_box2", raycast=False)]),
        odds_line("Common", "普通", 360),
        odds_line("Rare", "稀有", 426),
        odds_line("Epic", "史诗", 492),
        odds_line("Legendary", "传说", 558),
        node("Patch", top_left(130, 650, 600, 70), children=[
            node("imgPatch", rect((0, 0.5), (30, 0), (60, 60)), [image("Img_ty_card1", raycast=False)]),
            label("texPatch", rect((0, 0.5), (80, 0), (300, 60), pivot=(0, 0.5)), "", 36, INK, "MiddleLeft", key="碎片"),
            label("txtPatch", rect((1, 0.5), (0, 0), (200, 60), pivot=(1, 0.5)), "+0", 40, INK, "MiddleRight"),
        ]),
        node("MoneyLine", top_left(130, 730, 600, 70), children=[
            node("imgMoney", rect((0, 0.5), (30, 0), (60, 60)), [image("Img_ty_money", raycast=False)]),
            label("txtMoney", rect((1, 0.5), (0, 0), (400, 60), pivot=(1, 0.5)), "0", 40, DARK_GOLD, "MiddleRight"),
        ]),
        price_row("btnBuy", rect((0.5, 0), (0, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_blue", "Img_ty_diamond",
                  "txtPrice"),
    ])
    return panel("UIChestInfo", [mask(), bg], "A rare or epic chest's odds, fragments and money, and its buy button.")


def ui_open_chest():
    role = node("Role", STRETCH, children=[
        node("imgFrame", rect(pos=(0, 150), size=(360, 460)), [image("Img_yg_card1x", raycast=False)], [
            node("Icon", rect(pos=(0, 30), size=(300, 300)), [image("", "IconAtlas_1", raycast=False)]),
            node("imgLv", rect((0, 1), (50, -50), (80, 80)), [image("Img_ty_card1", raycast=False)]),
            node("imgNew", rect((1, 1), (-60, -40), (110, 60)), [image("Img_chest_new", raycast=False)], [
                label("texNew", STRETCH, "", MIN_TEXT, WHITE, key="新")], active=False),
            label("txtLv", rect((0.5, 0), (0, 20), (300, 56), pivot=(0.5, 0)), "", 36, WHITE),
        ]),
        label("txtName", rect(pos=(0, -130), size=(700, 70)), "", 44, WHITE),
        label("txtCount", rect(pos=(0, -200), size=(400, 70)), "x0", 48, GOLD),
        bar("Progress_B", "Progress", rect(pos=(0, -280), size=(600, 44)), children=[
            label("txtProgress", STRETCH, "0/0", MIN_TEXT, WHITE)]),
    ])
    money = node("Money", STRETCH, active=False, children=[
        node("imgMoney", rect(pos=(0, 150), size=(300, 300)), [image("Img_ty_money_big", raycast=False)]),
        label("txtMoney", rect(pos=(0, -60), size=(700, 90)), "0", 64, GOLD),
        label("txtMoneyTotal", rect(pos=(0, -150), size=(700, 60)), "0", 36, WHITE),
    ])
    view = node("View", STRETCH, active=False, children=[
        label("texGot", rect(pos=(0, 420), size=(900, 80)), "", 48, WHITE, key="获得奖励"),
        node("Rewards", rect(pos=(0, 100), size=(1000, 400)),
             [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": -100, "childAlignment": "MiddleCenter"}]),
    ])
    return panel("UIOpenChest", [
        mask(color="#000000CC"),
        label("txtTimes", rect((0.5, 1), (0, -200), (300, 80), pivot=(0.5, 1)), "0", 48, WHITE),
        node("ChestView", rect((0.5, 0), (0, 190), (520, 400), pivot=(0.5, 0)), [image(color="#FFFFFF00", raycast=False)],
             components=[{"type": "UIModelView", "settings": {"pitch": 22, "yaw": -28, "size": 1.45, "lookAtY": 0.75}}]),
        node("Info", STRETCH, children=[role, money], active=False),
        view,
        label("texTap", rect((0.5, 0), (0, 70), (700, 60), pivot=(0.5, 0)), "", MIN_TEXT, GREY, key="点击继续"),
        node("btnTap", STRETCH, [image(color="#FFFFFF00")],
             components=[{"type": "MyButton", "settings": {"animType": 0, "transition": "None"}}]),
    ], "The chest reveal: one page a tap (a card and its fragments, or the money), then the summary of the cards.")


def chest_reward_item():
    return {
        "_note": "A card of the chest summary (pool ChestRewardUIItem).",
        "name": "ChestRewardUIItem",
        "rect": {"size": [260, 360]},
        "components": [{"type": "ChestRewardUIItem"}],
        "children": [
            node("imgFrame", STRETCH, [image("Img_yg_card1x", raycast=False)]),
            node("Icon", rect(pos=(0, 30), size=(200, 200)), [image("", "IconAtlas_1", raycast=False)]),
            node("imgLv", rect((0, 1), (40, -40), (60, 60)), [image("Img_ty_card1", raycast=False)]),
            label("txtName", rect((0.5, 0), (0, 70), (250, 50), pivot=(0.5, 0)), "", MIN_TEXT, WHITE),
            label("txtCount", rect((0.5, 0), (0, 20), (250, 50), pivot=(0.5, 0)), "x0", MIN_TEXT, GOLD),
            label("txtLv", rect((1, 1), (-20, -20), (110, 44), pivot=(1, 1)), "", MIN_TEXT, WHITE, "MiddleRight"),
        ],
    }


def setting_row(name, key, y):
    return node(f"Row{name}", top_left(100, y, 700, 120), [image("Img_shop_row", raycast=False)], [
        label("texName", rect((0, 0.5), (40, 0), (400, 80), pivot=(0, 0.5)), "", 40, INK, "MiddleLeft", key=key),
        node(f"tog{name}", rect((1, 0.5), (-40, 0), (180, 90), pivot=(1, 0.5)),
             [image("Img_ty_tog_bg"), {"kind": "Toggle", "isOn": True, "graphic": "imgOn"}], [
            node("imgOn", rect((1, 0.5), (-10, 0), (80, 80), pivot=(1, 0.5)), [image("Img_ty_tog_tick", raycast=False)]),
        ]),
    ])


def ui_setting():
    bg = node("Bg", rect(size=(900, 700)), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 40, 640, 90), "", 48, INK, key="设置"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        setting_row("Music", "音乐", 180),
        setting_row("Sound", "音效", 330),
        setting_row("Vibration", "震动", 480),
    ])
    return panel("UISetting", [mask(), bg], "The settings: music, sound and vibration.")


PANELS = [ui_setting, ui_reward_panel, ui_shop, ui_chest_info, ui_open_chest, chest_reward_item]
TAKES = {"UIRewardPanel", "UIShop", "UISetting"}
