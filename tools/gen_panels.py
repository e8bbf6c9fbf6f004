#!/usr/bin/env python3
"""Writes the panel templates of assets/Panels/ (docs/panel-format.md) from the layouts below.

Every panel is laid out for the portrait reference screen of 1080 x 1920 units, with the widget
names the game code binds. Sprites are names in the three atlases (UIAtlas, IconAtlas,
IconAtlas_1) and fonts are left to the client's default; the templates are data only, so the
client draws them as they are. Static labels carry a LocalizationText with their text key.

    tools/gen_panels.py           write the templates (and the boot test fixture's copies of the main
                                  screen and its task row)
    tools/gen_panels.py --check   fail when a written template differs from what this produces
"""
import argparse
import json
import pathlib
import sys

import panels_rank

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Panels"
# The boot fixture of the tests runs the real main screen.
FIXTURE_COPIES = {"UIMain": ROOT / "tests" / "fixtures" / "boot" / "Panels",
                  "UITaskItem": ROOT / "tests" / "fixtures" / "boot" / "Panels"}

# The palette (ARCHITECTURE §7): money green and gold, diamonds cyan, panels light on a dim mask.
WHITE = "#FFFFFF"
INK = "#2B3140"
DIM = "#00000099"
GREEN = "#3CB371"
INCOME_GREEN = "#7CE08A"  # the income rate on its dark pill
GOLD = "#F2B233"
RED = "#E0524A"
GREY = "#9AA0A8"
CYAN = "#39C6E6"


# --- Building blocks --------------------------------------------------------------------------

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None, scale=None,
         ignore_layout=False):
    # Members at their defaults are left out (docs/panel-format.md).
    r = {}
    anchor_max = anchor_max or anchor
    if tuple(anchor) != (0.5, 0.5) or tuple(anchor_max) != (0.5, 0.5):
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor_max)
    if pivot and tuple(pivot) != (0.5, 0.5):
        r["pivot"] = list(pivot)
    if tuple(pos) != (0, 0):
        r["position"] = list(pos)
    r["size"] = list(size)
    if scale is not None:
        r["scale"] = scale
    if ignore_layout:
        r["ignoreLayout"] = True
    return r


STRETCH = {"stretch": True}


def top_left(x, y, w, h, **kw):
    return rect((0, 1), (x, -y), (w, h), pivot=(0, 1), **kw)


def top_right(x, y, w, h, **kw):
    return rect((1, 1), (-x, -y), (w, h), pivot=(1, 1), **kw)


def node(name, r=None, widgets=None, children=None, components=None, active=True, note=None):
    n = {}
    if note:
        n["_note"] = note
    n["name"] = name
    if not active:
        n["active"] = False
    if r is not None:
        n["rect"] = r
    if widgets:
        n["widgets"] = widgets
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(sprite="", atlas="UIAtlas", color=None, raycast=None, fill=None, type_=None):
    w = {"kind": "Image"}
    if sprite:
        w["sprite"] = sprite
        w["atlas"] = atlas
    if color:
        w["color"] = color
    if raycast is not None:
        w["raycastTarget"] = raycast
    if fill is not None:
        w.update({"type": "Filled", "fillMethod": "Horizontal", "fillAmount": fill})
    elif type_:
        w["type"] = type_
    return w


def text(value="", size=36, color=WHITE, align=None):
    w = {"kind": "Text", "text": value, "fontSize": size, "color": color}
    if align:
        w["alignment"] = align
    return w


def label(name, r, value="", size=36, color=WHITE, align=None, key=None, active=True):
    """A text widget; with `key` its text follows the localisation of that key."""
    comps = [{"type": "LocalizationText", "settings": {"key": key}}] if key else None
    return node(name, r, [text(value, size, color, align)], components=comps, active=active)


def my_button(anim=1, long_press=False, clip=None, transition="ColorTint"):
    s = {"animType": anim, "transition": transition}
    if long_press:
        s["isLongPress"] = True
    if clip:
        s["clipName"] = clip
    return {"type": "MyButton", "settings": s}


def button(name, r, sprite="Img_ty_btn_blue", children=None, caption=None, caption_key=None,
           anim=1, long_press=False, active=True, color=None):
    kids = list(children or [])
    if caption is not None or caption_key:
        kids.insert(0, label("texLabel", STRETCH, caption or "", 36, WHITE, key=caption_key))
    return node(name, r, [image(sprite, color=color)], kids, [my_button(anim, long_press)], active=active)


def badge(name, r):
    """A red attention dot, pulsing."""
    return node(name, r, [image("Img_ty_redpoint", raycast=False)],
                components=[{"type": "TipAnimation1"}], active=False)


def bar(name, fill_name, r, sprite_b="Img_ty_bar_b", sprite_f="Img_ty_bar_f", children=None):
    return node(name, r, [image(sprite_b, raycast=False)],
                [node(fill_name, STRETCH, [image(sprite_f, raycast=False, fill=0)])] + list(children or []))


def mask(name="Mask", color=DIM):
    return node(name, STRETCH, [image(color=color)])


def panel(name, children, note, widgets=None):
    root = {"_note": note, "name": name}
    if widgets:
        root["widgets"] = widgets
    root["children"] = children
    return root


# --- The main screen --------------------------------------------------------------------------

# The smallest text: 12 CSS pixels on a 390-pixel-wide phone, where one unit is 390/1080 pixels.
MIN_TEXT = 34
# A HUD button's slot: the button and, under it, its name on up to two lines.
HUD_BUTTON = 150
HUD_SLOT = 196


def hud_button(name, sprite, key, extra=None, r=None, backdrop=False):
    """A HUD button with its name under it; over the station (no bar behind it) the name sits on
    a dark pill of its own so that it reads on any floor."""
    name_rect = rect((0.5, 0), (0, -4), (HUD_SLOT, 84), pivot=(0.5, 1))
    kids = [label("texName", name_rect, "", MIN_TEXT, WHITE, "UpperCenter", key=key)]
    if backdrop:
        kids.insert(0, node("imgNameBg", name_rect, [image("Img_zjm_name_bg", raycast=False)]))
    return button(name, r or rect(size=(HUD_BUTTON, HUD_BUTTON)), sprite, kids + list(extra or []))


def bonus_button(name, sprite, countdown, y):
    """A timed bonus button: in view at local x 0 (flush right), out of view at x 250 (the
    HUD's Top clips it there)."""
    time_rect = rect((0.5, 0), (0, -4), (150, 48), pivot=(0.5, 1))
    return button(name, rect((1, 1), (250, -y), (140, 140), pivot=(1, 0.5)), sprite, [
        node("imgTimeBg", time_rect, [image("Img_zjm_name_bg", raycast=False)]),
        label(countdown, time_rect, "00:30", MIN_TEXT, WHITE)])


def ui_main():
    massage = node("Massage", rect((0, 1), (0, 0), (0, 260), pivot=(0.5, 1), anchor_max=(1, 1)), children=[
        node("imgReport", top_left(20, 170, 60, 60), [image("Img_zjm_report", raycast=False)], active=False),
        button("btnPrestige", top_left(20, 40, 300, 110), "Img_zjm_prestige_bg", [
            node("ImaPrestige", rect((0, 0.5), (55, 0), (90, 90)), [image("Img_zbdj_rank1", "IconAtlas_1", raycast=False)]),
            label("texPrestigeLevel", rect((0, 0.5), (106, 0), (186, 70), pivot=(0, 0.5)), "", MIN_TEXT, WHITE, "MiddleLeft"),
            badge("imgPrestigeTip", rect((1, 1), (-10, -10), (40, 40))),
        ]),
        node("Money", rect((0.5, 1), (-40, -40), (340, 90), pivot=(0.5, 1)), [image("Img_zjm_money_bg", raycast=False)], [
            node("ImaMoney", rect((0, 0.5), (45, 0), (80, 80)), [image("Img_ty_money", raycast=False)]),
            label("texMoney", rect((0, 0.5), (92, 0), (236, 70), pivot=(0, 0.5)), "0", 44, GOLD, "MiddleLeft"),
            node("particleMoney", rect((0, 0.5), (45, 0), (120, 120)), components=[{"type": "ParticleFx"}]),
        ]),
        # The income rate on a dark pill of its own, readable over trees and floors alike, clear of
        # the money box above it.
        node("imgIncomeBg", rect((0.5, 1), (-40, -140), (280, 52), pivot=(0.5, 1)),
             [image("Img_zjm_name_bg", raycast=False)], [
                 label("texIncome", STRETCH, "0/min", MIN_TEXT, INCOME_GREEN)]),
        node("Diamond", rect((0.5, 1), (250, -40), (240, 90), pivot=(0.5, 1)), [image("Img_zjm_diamond_bg", raycast=False)], [
            node("ImaDiamond", rect((0, 0.5), (45, 0), (80, 80)), [image("Img_ty_diamond", raycast=False)]),
            label("texDiamond", rect((0, 0.5), (92, 0), (140, 70), pivot=(0, 0.5)), "0", 44, CYAN, "MiddleLeft"),
            node("particleDiamond", rect((0, 0.5), (45, 0), (120, 120)), components=[{"type": "ParticleFx"}]),
        ]),
        button("btnSetting", top_right(20, 40, 110, 110), "Img_zjm_setting"),
    ])
    task_page = node("rtTask_Page", top_left(20, 280, 560, 660), children=[
        node("rtTask", STRETCH, [image("Img_zjm_task_bg", raycast=False)], [
            label("texTaskComplete", top_left(24, 10, 512, 50), "", MIN_TEXT, WHITE, "MiddleLeft"),
            bar("imgTask_B", "imgTask_F", top_left(24, 68, 512, 24)),
            node("TaskContent", top_left(0, 110, 560, 540),
                 [{"kind": "LayoutGroup", "direction": "Vertical", "spacing": 10, "childAlignment": "UpperCenter"}]),
        ]),
    ])
    combat = node("MassageComBat", rect((0, 1), (0, 0), (0, 260), pivot=(0.5, 1), anchor_max=(1, 1)),
                  [image("Img_zjm_combat_bg", raycast=False)], active=False, children=[
        label("texSelfStrength", top_left(40, 40, 300, 60), "0", 40, CYAN, "MiddleLeft"),
        label("texCombatTime", rect((0.5, 1), (0, -40), (200, 60), pivot=(0.5, 1)), "0s", 40, WHITE),
        label("texEnemyStrength", top_right(40, 40, 300, 60), "0", 40, RED, "MiddleRight"),
        bar("imgCombat_B", "imgCombat_F", rect((0.5, 1), (0, -140), (800, 40), pivot=(0.5, 1)), children=[
            label("texCombatRate", STRETCH, "0/0", MIN_TEXT, WHITE)]),
    ])
    # The half-minute tips rise above the bottom bar, between the side columns.
    top = node("Top", STRETCH, [{"kind": "Mask", "showMaskGraphic": False}], children=[
        node("rtIncomeTip", rect((0.5, 0), (0, 560), (440, 70)), [image("Img_zjm_tip_green", raycast=False)],
             [label("texIncomeTip", STRETCH, "", 36, WHITE)], active=False),
        node("rtWagesTip", rect((0.5, 0), (0, 470), (440, 70)), [image("Img_zjm_tip_red", raycast=False)],
             [label("texWagesTip", STRETCH, "", 36, WHITE)], active=False),
        button("btnOnline", rect((1, 1), (-20, -350), (140, 140), pivot=(1, 0.5)), "Img_zjm_online",
               [badge("imgOnlineTip", rect((1, 1), (-10, -10), (40, 40)))]),
        button("btnCombat", rect((1, 1), (-20, -520), (140, 140), pivot=(1, 0.5)), "Img_zjm_combat"),
        bonus_button("btnDiamond", "Img_zjm_diamond_bonus", "texDiamondTime", 690),
        bonus_button("btnGovt", "Img_zjm_govt", "texGovtTime", 880),
        bonus_button("btnPolice", "Img_zjm_police", "texPoliceTime", 1070),
        bonus_button("btnSpeedUp", "Img_zjm_speedup", "texSpeedUpTime", 1260),
    ])
    # Five buttons across, their names under them; orders and reports stand in a column at the
    # left above the bar (kept in it, so they hide with it).
    def side(y):
        return rect((0, 1), (40, y), (HUD_BUTTON, HUD_BUTTON), pivot=(0, 0), ignore_layout=True)
    # The bar is a dark band holding the buttons and, below them, their names.
    bottom = node("Botttom", rect((0, 0), (0, 20), (-20, HUD_BUTTON + 112), pivot=(0.5, 0), anchor_max=(1, 0)),
                  [image("Img_zjm_bottom_bg", raycast=False),
                   {"kind": "LayoutGroup", "direction": "Horizontal", "spacing": HUD_SLOT - HUD_BUTTON,
                    "padding": [0, 0, 12, 100], "childAlignment": "MiddleCenter"}], [
        hud_button("btnIncome", "Img_zjm_income", "收入翻倍"),
        hud_button("btnResearch", "Img_zjm_research", "研究"),
        hud_button("btnEmployee", "Img_zjm_employee", "员工"),
        hud_button("btnCriminal", "Img_zjm_criminal", "图鉴"),
        hud_button("btnOrder", "Img_zjm_order", "订单", [badge("imgOrderTip", rect((1, 1), (-10, -10), (40, 40)))],
                   r=side(110), backdrop=True),
        hud_button("btnShop", "Img_zjm_shop", "商店"),
        hud_button("btnReport", "Img_zjm_report_btn", "事件报告", [badge("imgReportTip", rect((1, 1), (-10, -10), (40, 40)))],
                   r=side(110 + HUD_BUTTON + 110), backdrop=True),
    ])
    copper = panels_rank.copper_man(sys.modules[__name__])
    return panel("UIMain", [massage, task_page, combat, top, bottom,
                            node("rtCenter", rect(size=(10, 10))), copper],
                 "The main screen: wallet, prestige, the task strip, the bonus buttons on the right, "
                 "the panel buttons along the bottom; it keeps inside the screen's safe area.",
                 widgets=[{"kind": "SafeArea"}])


def ui_task_item():
    # Icon at the left, the description over its progress bar, the reward above the button at
    # the right.
    def look(name, btn, sprite, key, active):
        return node(name, STRETCH, children=[
            node("imgIcon", rect((0, 0.5), (55, 0), (80, 80)), [image("", "IconAtlas", raycast=False)]),
            button(btn, rect((1, 0), (-12, 12), (140, 72), pivot=(1, 0)), sprite, caption_key=key),
        ], active=active)
    # The claimed look shows a tick rather than a word.
    return {
        "_note": "A row of the HUD's task strip (pool UITaskItem).",
        "name": "UITaskItem",
        "rect": {"size": [560, 170]},
        "widgets": [image("Img_zjm_task_item", raycast=False)],
        "components": [{"type": "UITaskItem"}],
        "children": [
            look("goProcess", "btnGo", "Img_ty_btn_blue", "前往", True),
            look("goReady2Complete", "btnClaim", "Img_ty_btn_green", "领取", False),
            look("goComplete", "btnComplete", "Img_ty_tick", None, False),
            label("texDes", top_left(104, 8, 264, 122), "", MIN_TEXT, WHITE, "UpperLeft"),
            bar("imgProgress_B", "imgProgress_F", top_left(104, 138, 264, 18)),
            node("goMoney", top_right(146, 16, 40, 40), [image("Img_ty_money", raycast=False)]),
            node("goDiamond", top_right(146, 16, 40, 40), [image("Img_ty_diamond", raycast=False)], active=False),
            label("texReward", top_right(12, 14, 132, 44), "", MIN_TEXT, GOLD, "MiddleRight"),
        ],
    }


# --- The building panel -----------------------------------------------------------------------

def price_button(name, sprite, currency, long_press=False):
    """One of the details' price buttons: hidden at scale 0 until the panel shows it."""
    return node(name, top_right(40, 430, 320, 120, scale=0), [image(sprite)], [
        node("imgCurrency", rect((0, 0.5), (50, 0), (56, 56)), [image(currency, raycast=False)]),
        label("texPrice", rect((0, 0.5), (190, 0), (200, 70)), "0", 40, WHITE),
    ], [my_button(1, long_press)])


def info_line(name, value, added, icon):
    return node(name, rect(size=(490, 64)), [image("Img_jzsj_info_bg", raycast=False),
                                             {"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 12,
                                              "padding": [10, 10, 0, 0], "childAlignment": "MiddleLeft"}], [
        node("imgInfo", rect(size=(44, 44)), [image(icon, raycast=False)]),
        label(value, rect(size=(226, 60)), "", MIN_TEXT, INK, "MiddleLeft"),
        label(added, rect(size=(176, 60)), "", MIN_TEXT, GREEN, "MiddleLeft"),
    ], active=False)


def ui_building():
    tabs = node("Tabs", top_left(40, 30, 640, 100), [{"kind": "ToggleGroup"}], [
        node("togUpgrade", rect((0, 0.5), (0, 0), (300, 100), pivot=(0, 0.5)), [
            image("Img_jzsj_tab"), {"kind": "Toggle", "isOn": True, "graphic": "imgOn", "group": ".."}], [
            node("imgOn", STRETCH, [image("Img_jzsj_tab_on", raycast=False)]),
            label("texLabel", STRETCH, "", 36, INK, key="升级"),
        ]),
        node("togCaptain", rect((0, 0.5), (320, 0), (300, 100), pivot=(0, 0.5)), [
            image("Img_jzsj_tab"), {"kind": "Toggle", "isOn": False, "graphic": "imgOn", "group": ".."}], [
            node("imgOn", STRETCH, [image("Img_jzsj_tab_on", raycast=False)], active=False),
            label("texLabel", STRETCH, "", 36, INK, key="员工"),
        ]),
    ])
    header = [
        label("texBuildNames", top_left(40, 20, 560, 70), "", 44, INK, "MiddleLeft"),
        label("texUpgradeLevel", top_left(40, 95, 540, 50), "", MIN_TEXT, GREY, "MiddleLeft"),
        node("rtProgress", top_right(40, 30, 420, 110), children=[
            bar("imaLevel_B", "imaLevel_F", top_left(0, 0, 420, 40)),
            label("texUpgradeLevelRate", top_left(0, 50, 420, 50), "0%", MIN_TEXT, INK),
        ]),
        node("rtUnUpgrade", top_right(40, 30, 420, 110), children=[
            label("texUnUpgrade", top_left(0, 0, 420, 44), "", MIN_TEXT, RED),
            button("btnUnUpgrade", top_left(60, 44, 300, 70), "Img_ty_btn_grey", caption_key="升级建筑"),
        ], active=False),
        node("rtUpgrade", top_right(40, 30, 420, 110), children=[
            button("btnUpgrade", top_left(60, 20, 300, 80), "Img_ty_btn_green", caption_key="升级建筑"),
        ], active=False),
    ]
    rows = node("rtUpgradeContent", top_left(32, 160, 1016, 250),
                [{"kind": "LayoutGroup", "direction": "Grid", "cellSize": [118, 118], "spacing": [10, 10],
                  "columns": 8, "childAlignment": "UpperLeft"}],
                note="Eight rows across, two deep: every room's equipment shows without scrolling.")
    details = [
        node("ImaIcom", top_left(40, 430, 180, 180), [image("", "IconAtlas", raycast=False)]),
        label("texEquipName", top_left(240, 430, 460, 88), "", 36, INK, "MiddleLeft"),
        label("texEquipLevel", top_left(240, 522, 460, 46), "", MIN_TEXT, GREY, "MiddleLeft"),
        label("texDes", top_left(240, 572, 800, 170), "", MIN_TEXT, GREY, "UpperLeft"),
        price_button("btnUpgradeMoney", "Img_ty_btn_green", "Img_ty_money", long_press=True),
        price_button("btnUnUpgradeMoney", "Img_ty_btn_grey", "Img_ty_money"),
        price_button("btnBuyMoney", "Img_ty_btn_green", "Img_ty_money"),
        price_button("btnUnBuyMoney", "Img_ty_btn_grey", "Img_ty_money"),
        price_button("btnUpgradeDiamond", "Img_ty_btn_blue", "Img_ty_diamond", long_press=True),
        price_button("btnUnUpgradeDiamond", "Img_ty_btn_grey", "Img_ty_diamond"),
        price_button("btnBuyDiamond", "Img_ty_btn_blue", "Img_ty_diamond"),
        price_button("btnUnBuyDiamond", "Img_ty_btn_grey", "Img_ty_diamond"),
        node("btnMaxLevel", top_right(40, 430, 320, 120, scale=0), [image("Img_ty_btn_gold")],
             [label("texLabel", STRETCH, "", 40, WHITE, key="满级")], [my_button(0)]),
        # The four figures two by two, each its icon, its value and, apart from it, the gain.
        node("MessageBar", top_left(40, 752, 1000, 140),
             [{"kind": "LayoutGroup", "direction": "Grid", "cellSize": [490, 64], "spacing": [20, 12],
               "columns": 2, "childAlignment": "UpperLeft"}], [
            info_line("rtSelf", "texSelf", "texSelfAdd", "Img_jzsj_car"),
            info_line("rtTime", "texTime", "texTimeAdd", "Img_jzsj_time"),
            info_line("rtMoney", "texMoney", "texMoneyAdd", "Img_jzsj_carmoney"),
            info_line("rtIncome", "texIncome", "texIncomeAdd", "Img_jzsj_income"),
        ]),
        label("texUnMessage", top_left(40, 752, 1000, 100), "", MIN_TEXT, RED, "MiddleLeft", active=False),
    ]
    employee = node("rtEmployee", rect((0, 0), (0, 20), (0, 200), pivot=(0.5, 0), anchor_max=(1, 0)),
                    [image("Img_jzsj_employee_bg", raycast=False)], [
        label("texEmployeeName", top_left(40, 20, 520, 50), "", MIN_TEXT, INK, "MiddleLeft"),
        label("texHired", top_left(40, 80, 520, 50), "0/0", MIN_TEXT, INK, "MiddleLeft"),
        label("texWage", top_left(40, 135, 260, 50), "0/h", MIN_TEXT, GREY, "MiddleLeft"),
        label("texTotalCost", top_left(310, 135, 270, 50), "0/h", MIN_TEXT, GREY, "MiddleLeft"),
        button("btnHire", top_right(230, 50, 260, 100), "Img_ty_btn_green", [
            node("imgCurrency", rect((0, 0.5), (40, 0), (48, 48)), [image("Img_ty_money", raycast=False)]),
            label("texHirePrice", rect((0, 0.5), (150, 0), (160, 60)), "0", 36, WHITE)]),
        button("btnUnHire", top_right(230, 50, 260, 100), "Img_ty_btn_grey", [
            node("imgCurrency", rect((0, 0.5), (40, 0), (48, 48)), [image("Img_ty_money", raycast=False)]),
            label("texUnHirePrice", rect((0, 0.5), (150, 0), (160, 60)), "0", 36, WHITE)], active=False),
        button("btnFire", top_right(40, 50, 170, 100), "Img_ty_btn_red", caption_key="解雇"),
    ], active=False)
    upgrade = node("UpgradeBg", rect((0, 0), (0, -150), (0, -150), pivot=(0.5, 1), anchor_max=(1, 1)),
                   children=header + [rows] + details + [employee])
    captain = node("CaptainBg", rect((0, 0), (0, -150), (0, -150), pivot=(0.5, 1), anchor_max=(1, 1)), active=False, children=[
        node("NoStaff", rect(pos=(0, 200), size=(800, 300)), children=[
            label("texNoStaff", top_left(0, 0, 800, 120), "", 36, GREY, key="员工"),
            button("btnGo", rect((0.5, 0), (0, 20), (300, 100), pivot=(0.5, 0)), "Img_ty_btn_blue", caption_key="前往"),
        ], active=False),
        node("HasStaff", top_left(40, 20, 1000, 640), [image("Img_jzsj_list_bg", raycast=False),
                                                       {"kind": "Mask", "showMaskGraphic": True},
                                                       {"kind": "ScrollRect", "content": "rtCaptainContent"}], [
            node("rtCaptainContent", rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1)),
                 [{"kind": "LayoutGroup", "direction": "Vertical", "spacing": 10, "expandCrossAxis": True,
                   "fitHeight": True, "childAlignment": "UpperCenter"}]),
        ], active=False),
        label("StaffEmpty", top_left(40, 700, 1000, 200), "", 34, GREY, key="未分配地点"),
        node("CurStaff", top_left(40, 700, 1000, 260), active=False, children=[
            node("imgStaffBg", top_left(0, 0, 200, 240), [image("Img_jzsj_card1", "IconAtlas", raycast=False)], [
                node("imgStaffIcon", rect(size=(170, 170)), [image("", "IconAtlas_1", raycast=False)]),
                label("txtStaffLv", rect((0.5, 0), (0, 8), (100, 44), pivot=(0.5, 0)), "1", MIN_TEXT, WHITE),
            ]),
            label("txtStaffDes", top_left(230, 20, 500, 200), "", MIN_TEXT, INK, "UpperLeft"),
            button("btnUnassign", top_right(0, 80, 220, 100), "Img_ty_btn_red", caption_key="取消"),
        ]),
    ])
    # A sheet at the foot of the screen on every shape: the panel moves it to y -200 (a room with
    # staff) or -272 (without), so its pivot lies 272 units below its lower edge (the sheet then
    # stands on the screen's edge, or 72 units above it); a strip under it closes that gap.
    sheet_h = 1370
    bg = node("Bg", rect((0.5, 0), (0, -200), (1080, sheet_h), pivot=(0.5, round(-272 / sheet_h, 6))),
              [image("Img_jzsj_bg")], [
        tabs,
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close", anim=1),
        upgrade, captain,
    ])
    foot = node("imgSheetFoot", rect((0.5, 0), (0, 0), (1080, 90), pivot=(0.5, 0)), [image("Img_jzsj_foot")])
    return panel("UIBuilding", [foot, bg],
                 "A room's panel, a sheet rising from the bottom: the upgrade tab (rows, details, "
                 "price buttons, rank, hiring) and the staff tab.")


def building_item():
    return {
        "_note": "An equipment row of the building panel (pool BuildingItem).",
        "name": "BuildingItem",
        "rect": {"size": [118, 118]},
        "widgets": [image("Img_jzsj_item_bg")],
        "components": [{"type": "BuildingItem",
                        "settings": {"heightColor": "#FFFFFF", "normalColor": "#D9D9D9", "lockColor": "#666666"}}],
        "children": [
            node("imgSelect", STRETCH, [image("Img_jzsj_item_select", raycast=False)], active=False),
            node("imgIcon", rect(pos=(0, 18), size=(72, 72)), [image("", "IconAtlas", raycast=False)]),
            node("imgLevelUp", rect((1, 1), (-8, -8), (32, 32)), [image("Img_jzsj_levelup", raycast=False)], active=False),
            node("imgBuild", rect((1, 1), (-8, -8), (32, 32)), [image("Img_jzsj_build", raycast=False)], active=False),
            node("imgLock", rect(size=(48, 48)), [image("Img_jzsj_lock", raycast=False)], active=False),
            node("goUpgrade", rect((0.5, 0), (0, 2), (114, 40), pivot=(0.5, 0)), active=False,
                 children=[label("texLevel", STRETCH, "", MIN_TEXT, GREEN)]),
            node("goUnUpgrade", rect((0.5, 0), (0, 2), (114, 40), pivot=(0.5, 0)), active=False,
                 children=[label("texUnlevel", STRETCH, "", MIN_TEXT, GREY)]),
            node("goMaxLevel", rect((0.5, 0), (0, 2), (114, 40), pivot=(0.5, 0)), active=False,
                 children=[label("texMax", STRETCH, "", MIN_TEXT, GOLD, key="满级")]),
        ],
    }


def captain_item():
    return {
        "_note": "A staff card row of the building panel's staff tab (pool CaptainItem).",
        "name": "CaptainItem",
        "rect": {"size": [1000, 156]},
        "components": [{"type": "CaptainItem"}],
        "children": [
            node("imgBg", STRETCH, [image("Img_jzsj_card1", "IconAtlas", raycast=False)]),
            node("imgIcon", rect((0, 0.5), (75, 0), (110, 110)), [image("", "IconAtlas_1", raycast=False)]),
            label("txtDes", rect((0, 0.5), (146, 0), (362, 150), pivot=(0, 0.5)), "", MIN_TEXT, INK, "MiddleLeft"),
            # The place of work: its icon (90 wide once assigned) and name, apart from the button.
            node("imgWork", rect((1, 0.5), (-442, 0), (60, 60)), [image("Img_jzsj_shuijiao", raycast=False)]),
            label("txtWork", rect((1, 0.5), (-190, 0), (204, 120), pivot=(1, 0.5)), "", MIN_TEXT, INK),
            button("btnAssign", rect((1, 0.5), (-20, 0), (160, 90), pivot=(1, 0.5)), "Img_ty_btn_blue", caption_key="确定"),
        ],
    }


# --- Offline earnings, new area, speed-up hint, finger -----------------------------------------

def ui_offline_income():
    bg = node("Bg", rect(size=(900, 1000)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 900, 80), "", 48, INK, key="离线收益"),
        label("texAway", top_left(0, 140, 900, 50), "", 32, GREY, key="你离开了"),
        label("texTime", top_left(0, 200, 900, 70), "00:00:00", 48, INK),
        bar("imgTime_B", "imgTime_F", top_left(100, 300, 700, 40)),
        label("texMaxTime", top_left(100, 350, 700, 50), "", MIN_TEXT, GREY),
        node("imgMoney", top_left(300, 470, 120, 120), [image("Img_ty_money", raycast=False)]),
        label("texIncome", top_left(440, 480, 400, 100), "0", 64, GOLD, "MiddleLeft"),
        button("btnCollect", rect((0.5, 0), (-210, 80), (360, 130), pivot=(0.5, 0)), "Img_ty_btn_blue",
               caption_key="领取"),
        button("btnAdCollect", rect((0.5, 0), (210, 80), (360, 130), pivot=(0.5, 0)), "Img_ty_btn_green",
               [node("imgAd", rect((0, 1), (30, -30), (50, 50)), [image("Img_ty_ad", raycast=False)])],
               caption_key="双倍领取"),
    ])
    return panel("UIOffLineIncome", [mask(), bg], "The earnings for the time away: collect, or twice that with the advert.")


def ui_new_area():
    bg = node("Bg", rect(size=(900, 820)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 900, 80), "", 48, INK, key="新区域"),
        node("imgIcon", top_left(150, 130, 600, 420), [image(raycast=False)]),
        label("texIncident", top_left(0, 580, 900, 60), "", 36, INK),
        button("btnClose", rect((0.5, 0), (0, 50), (360, 120), pivot=(0.5, 0)), "Img_ty_btn_green", caption_key="确定"),
    ])
    return panel("UINewArea", [mask(), bg], "The area a new headquarters rank opens.")


def ui_speed_up():
    return panel("UISpeedUp", [
        node("Dialog", rect((0.5, 0), (0, 420), (800, 160), pivot=(0.5, 0)),
             [image("Img_ty_bubble", raycast=False), {"kind": "CanvasGroup"}],
             [label("texTip", STRETCH, "", 34, INK, key="加速")]),
        node("bntSpeedUp", rect((0.5, 0), (0, 220), (200, 200), pivot=(0.5, 0)), [image("Img_zjm_speedup")],
             components=[{"type": "SpeedUpBtn"}]),
    ], "The tutorial's fast-forward hint: hold the button to run the station three times as fast.")


def ui_finger():
    return panel("UIFinger", [
        node("Mask", STRETCH, [image(color="#000000B3")], [
            node("Fouce", rect((0, 0), size=(260, 260)), [image("Img_yd_fouce", raycast=False)], [
                node("imgFouce", STRETCH, [image("Img_yd_fouce_ring")]),
            ]),
        ]),
        node("btnFinger", rect((0, 0), size=(180, 180)), components=[my_button(0)], children=[
            node("imgFinger", STRETCH, [image("Img_yd_finger_hit", color="#FFFFFF01")]),
            node("skeleton", rect(pos=(40, -60), size=(140, 160)), [image(color="#FFFFFF01")],
                 components=[panels_rank.hand_skeleton()]),
        ]),
        label("texTarget", rect(size=(10, 10)), "", 20, WHITE, active=False),
    ], "The tutorial's finger; texTarget names the widget it points at, for tools.")


# --- Title panels (screens without a layout of their own) ---------------------------------------------------------------

# Each stand-in with the text key of its title.
STAND_INS = {
    "UISetting": "设置", "UIShop": "商店", "UIGovtSubsidies": "政府补贴", "UIDiamondBonus": "钻石奖励",
    "UIPoliceBonus": "警局奖金", "UIIncomeMultiplier": "收入翻倍", "UISpeedUp_AD": "加速",
    "UIHeadquartersRank": "总部等级", "UIOrder": "订单",
    "UIRewardPanel": "在线奖励", "UICriminar": "图鉴", "UICombat": "对战系统标题",
}


def stand_in(name, extra=None, title_key=None):
    bg = node("Bg", rect(size=(900, 700)), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 40, 640, 90), "", 48, INK, key=title_key or STAND_INS[name]),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
    ] + list(extra or []))
    return panel(name, [mask(), bg], "A title panel: the screen's title and a close button.")


def all_panels():
    panels = [ui_main(), ui_task_item(), ui_building(), building_item(), captain_item(),
              ui_offline_income(), ui_new_area(), ui_speed_up(), ui_finger()]
    import panels_tasks  # the task chain's and the orders' panels
    panels += [make() for make in panels_tasks.PANELS]
    panels += [stand_in(n) for n in STAND_INS if n not in panels_tasks.STAND_INS_TAKEN]
    panels = [p for p in panels if p["name"] not in panels_rank.NAMES] + panels_rank.panels(sys.modules[__name__])
    panels += __import__("panels_staff").panels()  # the staff-card and research screens
    panels = [p for p in panels if p["name"] not in __import__("panels_rewards").TAKES] + [make() for make in __import__("panels_rewards").PANELS]  # rewards, chests, shop, settings
    panels += [make() for make in __import__("panels_gm").PANELS]  # the developer panel
    drill = __import__("panels_drill")  # the combat drill and the criminal collection
    panels = [p for p in panels if p["name"] not in drill.NAMES] + drill.panels()
    panels += __import__("panels_guide").panels()  # the tutorial's bubble and blocker
    return {p["name"]: p for p in panels}


def render(tree):
    """Two-space indents; anything that fits its line of 100 columns stays on one line."""
    def one_line(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    def out(v, indent, used):
        flat = one_line(v)
        if used + len(flat) <= 100 or not isinstance(v, (dict, list)) or not v:
            return flat
        pad = " " * (indent + 2)
        if isinstance(v, dict):
            items = []
            for k, x in v.items():
                head = pad + json.dumps(k, ensure_ascii=False) + ": "
                items.append(head + out(x, indent + 2, len(head) + 1))
            return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
        return "[\n" + ",\n".join(pad + out(x, indent + 2, len(pad) + 1) for x in v) + "\n" + " " * indent + "]"

    return out(tree, 0, 0) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()
    stale = []
    for name, tree in all_panels().items():
        want = render(tree)
        for folder in [OUT] + ([FIXTURE_COPIES[name]] if name in FIXTURE_COPIES else []):
            path = folder / f"{name}.json"
            if args.check:
                if not path.exists() or path.read_text(encoding="utf-8") != want:
                    stale.append(str(path.relative_to(ROOT)))
            else:
                path.write_text(want, encoding="utf-8")
    if stale:
        print("out of date (run tools/gen_panels.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    if not args.check:
        print(f"wrote {len(all_panels())} panel templates to {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
