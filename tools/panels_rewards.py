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


PANELS = [ui_reward_panel]
TAKES = {"UIRewardPanel"}
