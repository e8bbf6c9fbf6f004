"""The staff-card and research screens, laid out with gen_panels' building blocks.

gen_panels.py imports this module and lists what `panels()` answers among its templates. Texts
that change are left empty here (the game writes them); static labels carry their key.
"""
import gen_panels as g
from gen_panels import (GOLD, GREY, INK, MIN_TEXT, RED, STRETCH, WHITE, bar, badge, button, image, label,
                        mask, my_button, node, panel, rect, top_left, top_right)

RARITIES = [("普通", "CommonContent"), ("稀有", "RareContent"), ("史诗", "EpicContent"),
            ("传说", "LegendaryContent")]


def vertical(spacing, fit=True):
    return {"kind": "LayoutGroup", "direction": "Vertical", "spacing": spacing, "expandCrossAxis": True,
            "fitHeight": fit, "childAlignment": "UpperCenter"}


def scroll_list(name, r, content, children, bg="Img_yg_list_bg"):
    """A clipped, vertically scrolling list whose content sizes itself to its rows."""
    return node(name, r, [image(bg, raycast=True), {"kind": "Mask", "showMaskGraphic": True},
                          {"kind": "ScrollRect", "content": content}], [
        node(content, rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1)), [vertical(16)], children),
    ])


def price(name, sprite, currency, text_name, r, active=True):
    """A button showing a currency icon and an amount."""
    return node(name, r, [image(sprite)], [
        node("imgCurrency", rect((0, 0.5), (60, 0), (60, 60)), [image(currency, raycast=False)]),
        label(text_name, rect((0, 0.5), (220, 0), (260, 70)), "0", 40, WHITE),
    ], [my_button(1)], active=active)


# --- Staff cards -------------------------------------------------------------------------------

def ui_employee_main():
    sections = []
    for key, content in RARITIES:
        sections.append(label("tex" + content.replace("Content", ""), rect(size=(940, 60)), "", 40, INK,
                              "MiddleLeft", key=key))
        sections.append(node(content, rect(size=(940, 0)),
                             [{"kind": "LayoutGroup", "direction": "Grid", "cellSize": [290, 390],
                               "spacing": [35, 24], "columns": 3, "fitHeight": True,
                               "childAlignment": "UpperLeft"}]))
    bg = node("Bg", rect(size=(1000, 1560)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 1000, 80), "", 48, INK, key="员工"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        scroll_list("List", top_left(30, 130, 940, 1400), "rtContent", sections),
    ])
    return panel("UIEmployeeMain", [mask(), bg],
                 "The card collection: one tile per card under its rarity's content.")


def employee_item():
    # Top to bottom: level and job over the portrait, then the name and the fragments bar.
    return {
        "_note": "A card tile of the collection (pool EmployeeItem); a card not owned shows its lock.",
        "name": "EmployeeItem",
        "rect": {"size": [290, 390]},
        "widgets": [image("Img_yg_card1x", "IconAtlas")],
        "components": [my_button(1), {"type": "EmployeeItem"}],
        "children": [
            node("imgIcon", top_left(55, 60, 180, 180), [image("", "IconAtlas_1", raycast=False)]),
            node("imgLock", top_left(55, 60, 180, 180), [image(color="#00000080", raycast=False)], [
                node("imgLockIcon", rect(size=(90, 90)), [image("Img_jzsj_lock", raycast=False)]),
            ], active=False),
            node("imgJob", top_left(12, 8, 48, 48), [image("", "IconAtlas", raycast=False)]),
            label("texLevel", top_right(12, 6, 90, 50), "0", MIN_TEXT, WHITE, "MiddleRight"),
            label("texName", top_left(5, 250, 280, 56), "", MIN_TEXT, INK),
            bar("imgPatch_B", "imgPatch_F", top_left(20, 318, 250, 50),
                children=[label("texPatch", STRETCH, "0/0", MIN_TEXT, WHITE)]),
        ],
    }


def stat(name, icon, x):
    """A combat value: its icon over its number."""
    return node("rt" + name, top_left(x, 840, 150, 110), children=[
        node("img" + name, rect((0.5, 1), (0, 0), (56, 56), pivot=(0.5, 1)), [image(icon, raycast=False)]),
        label("tex" + name, rect((0.5, 0), (0, 0), (150, 50), pivot=(0.5, 0)), "0", MIN_TEXT, INK),
    ])


def ui_employee_subpage():
    bg = node("Bg", rect(size=(860, 1300)), [image("Img_ty_panel")], [
        node("imgCard", top_left(230, 40, 400, 520), [image("Img_yg_card1", "IconAtlas", raycast=False)], [
            node("imgIcon", rect(pos=(0, -20), size=(300, 300)), [image("", "IconAtlas_1", raycast=False)]),
            node("imgJob", top_left(16, 16, 70, 70), [image("", "IconAtlas", raycast=False)]),
            label("texLevel", top_right(16, 20, 220, 56), "", MIN_TEXT, WHITE, "MiddleRight"),
        ]),
        label("texName", top_left(0, 580, 860, 70), "", 44, INK),
        label("texQuality", top_left(0, 650, 860, 50), "", 36, GOLD),
        label("texDes", top_left(40, 706, 780, 120), "", MIN_TEXT, INK),
        stat("Strength", "Img_yg_strength", 50),
        stat("Damage", "Img_yg_damage", 200),
        stat("AttackRate", "Img_yg_attackrate", 350),
        stat("CritDamage", "Img_yg_critdamage", 500),
        stat("CritChance", "Img_yg_critchance", 650),
        node("imgPatchIcon", top_left(80, 970, 70, 70), [image("Img_ty_card1", "IconAtlas", raycast=False)]),
        bar("imgPatch_B", "imgPatch_F", top_left(170, 980, 600, 50),
            children=[label("texPatch", STRETCH, "0/0", MIN_TEXT, WHITE)]),
        button("btnUpgrade", rect((0.5, 0), (0, 60), (460, 150), pivot=(0.5, 0)), "Img_ty_btn_green", [
            label("texLabel", top_left(0, 10, 460, 50), "", 34, WHITE, key="升级"),
            node("imgPatchCost", rect((0, 0), (70, 44), (50, 50)), [image("Img_ty_card1", "IconAtlas", raycast=False)]),
            label("texNeedPatch", rect((0, 0), (160, 44), (110, 50)), "0", MIN_TEXT, WHITE, "MiddleLeft"),
            node("imgDiamond", rect((0, 0), (270, 44), (50, 50)), [image("Img_ty_diamond", raycast=False)]),
            label("texPrice", rect((0, 0), (370, 44), (130, 50)), "0", MIN_TEXT, WHITE, "MiddleLeft"),
        ]),
        label("texMax", rect((0.5, 0), (0, 80), (460, 100), pivot=(0.5, 0)), "", 48, GOLD, key="满级",
              active=False),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
    ])
    return panel("UIEmployeeSubpage", [mask(), bg],
                 "One owned card: portrait, quality, bonus, combat values, fragments and the level-up.")


# --- Research ----------------------------------------------------------------------------------

def ui_research_main():
    bg = node("Bg", rect(pos=(0, -60), size=(1040, 1640)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 1040, 80), "", 48, INK, key="研究"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        scroll_list("List", top_left(30, 130, 980, 1480), "rtContent",
                    [node("rtHead", rect(size=(980, 4)), note="The list's first entry: rows go behind it.")]),
    ])
    return panel("UIResearchMain", [mask(), bg], "The research groups, one row per room.")


def do_research_item():
    built = node("rtBuilt", STRETCH, children=[
        button("btnResearch", top_right(24, 36, 250, 100), "Img_ty_btn_blue",
               [badge("objTips", rect((1, 1), (-6, -6), (40, 40)))], caption_key="研究"),
        bar("imgProgress_B", "imgProgress_F", top_left(200, 208, 460, 50),
            children=[label("texProgress", STRETCH, "0/0", MIN_TEXT, WHITE)]),
    ], active=False)
    unbuilt = node("rtUnbuilt", STRETCH, children=[
        label("texCondition", top_left(200, 204, 496, 90), "", MIN_TEXT, RED, "UpperLeft"),
        price("btnBuy", "Img_ty_btn_green", "Img_ty_money", "texPrice", top_right(24, 50, 250, 110)),
        price("btnNoMoney", "Img_ty_btn_grey", "Img_ty_money", "texPrice", top_right(24, 50, 250, 110), active=False),
    ], active=False)
    doing = node("rtDoing", top_right(24, 208, 250, 50), active=False, children=[
        bar("imgDoing_B", "imgDoing_F", STRETCH, children=[label("texTime", STRETCH, "00:00", MIN_TEXT, WHITE)]),
    ])
    return {
        "_note": "A research group row of the list (pool DoResearchItemUI).",
        "name": "DoResearchItemUI",
        "rect": {"size": [980, 300]},
        "widgets": [image("Img_yj_row_bg")],
        "components": [{"type": "DoResearchItemUI"}],
        "children": [
            node("imgIcon", rect((0, 0.5), (100, 0), (150, 150)), [image("", "IconAtlas", raycast=False)]),
            label("texName", top_left(200, 14, 480, 56), "", 40, INK, "MiddleLeft"),
            label("texDes", top_left(200, 70, 496, 130), "", MIN_TEXT, GREY, "UpperLeft"),
            built, unbuilt, doing,
        ],
    }


def research_item():
    # The icon on top, the state's texts below it; the number is drawn last, over the lock.
    ready = node("objReady2Unlock", STRETCH, active=False, children=[
        node("rtProgress", rect((0.5, 0), (0, 14), (236, 50), pivot=(0.5, 0)), active=False, children=[
            bar("imgProgress_B", "imgProgress_F", STRETCH, children=[label("texRemain", STRETCH, "", MIN_TEXT, WHITE)]),
        ]),
        node("rtBuy", rect((0.5, 0), (0, 6), (250, 92), pivot=(0.5, 0)), children=[
            label("texTime1", top_left(0, 0, 250, 46), "", MIN_TEXT, INK),
            label("texPrice1", top_left(0, 46, 250, 46), "", MIN_TEXT, GOLD),
        ]),
    ])
    lock = node("objLock", STRETCH, active=False, children=[
        node("imgLockBg", STRETCH, [image(color="#00000066", raycast=False)]),
        node("imgLockIcon", top_left(95, 40, 70, 70), [image("Img_jzsj_lock", raycast=False)]),
        label("texTime2", rect((0.5, 0), (0, 52), (250, 46), pivot=(0.5, 0)), "", MIN_TEXT, WHITE),
        label("texPrice2", rect((0.5, 0), (0, 6), (250, 46), pivot=(0.5, 0)), "", MIN_TEXT, GOLD),
    ])
    done = node("objUnlock", top_right(10, 10, 56, 56), [image("Img_ty_tick", raycast=False)], active=False)
    return {
        "_note": "A research item node of a group (pool ResearchItemUI), a toggle of the panel's group.",
        "name": "ResearchItemUI",
        "rect": {"size": [260, 240]},
        "widgets": [image("Img_yj_item_bg"), {"kind": "Toggle", "graphic": "imgSelect"}],
        "components": [{"type": "ResearchItemUI"}],
        "children": [
            node("imgLineTop", rect((0.5, 1), (0, 30), (12, 60)), [image("Img_yj_line", raycast=False)], active=False),
            node("imgLineDown", rect((0.5, 0), (0, -30), (12, 60)), [image("Img_yj_line", raycast=False)], active=False),
            node("imgSelect", STRETCH, [image("Img_yj_item_select", raycast=False)], active=False),
            node("imgIcon", top_left(80, 20, 100, 100), [image("", "IconAtlas", raycast=False)]),
            ready, lock, done,
            label("texNum", top_left(12, 8, 50, 46), "", MIN_TEXT, INK),
        ],
    }


def ui_research():
    rows = []
    for r in range(3):
        cells = [node(f"Cell{c}", top_left(c * 300, 0, 300, 240), children=[
            node(f"Pos{r * 3 + c}", rect(size=(260, 240)))]) for c in range(3)]
        rows.append(node(f"Row{r}", top_left(0, r * 270, 900, 240), children=cells, active=False))
    info = node("rtInfo", top_left(40, 920, 920, 540), [image("Img_yj_info_bg", raycast=False)], active=False, children=[
        node("imgInfoIcon", top_left(30, 30, 130, 130), [image("", "IconAtlas", raycast=False)]),
        label("texInfoName", top_left(190, 30, 700, 60), "", 34, INK, "MiddleLeft"),
        label("texInfoDes", top_left(190, 95, 700, 130), "", MIN_TEXT, GREY, "UpperLeft"),
        node("rtUnlocked", STRETCH, active=False, children=[
            node("imgDone", top_left(30, 240, 80, 80), [image("Img_ty_tick", raycast=False)]),
            button("btnMoveTo", rect((0.5, 0), (0, 40), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_blue",
                   caption_key="前往"),
        ]),
        node("rtLocked", STRETCH, active=False, children=[
            label("texCondition", top_left(30, 240, 860, 60), "", MIN_TEXT, RED),
            button("btnUnlock", rect((0.5, 0), (0, 40), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_blue",
                   caption_key="前往"),
        ]),
        node("rtReady", STRETCH, active=False, children=[
            node("rtLevelUp", STRETCH, active=False, children=[
                label("texDuration", top_left(30, 240, 860, 60), "", 34, INK),
                price("btnBuy", "Img_ty_btn_green", "Img_ty_money", "texMoney",
                      rect((0.5, 0), (0, 40), (400, 130), pivot=(0.5, 0))),
                price("btnNoMoney", "Img_ty_btn_grey", "Img_ty_money", "texMoney",
                      rect((0.5, 0), (0, 40), (400, 130), pivot=(0.5, 0)), active=False),
            ]),
            node("rtDoing", STRETCH, active=False, children=[
                label("texInfo", top_left(30, 240, 860, 60), "", 34, INK),
                price("btnDiamond", "Img_ty_btn_blue", "Img_ty_diamond", "texDiamond",
                      rect((0.5, 0), (0, 40), (400, 130), pivot=(0.5, 0))),
                price("btnNoDiamond", "Img_ty_btn_grey", "Img_ty_diamond", "texDiamond",
                      rect((0.5, 0), (0, 40), (400, 130), pivot=(0.5, 0)), active=False),
            ]),
        ]),
    ])
    bg = node("Bg", rect(size=(1000, 1500)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 1000, 80), "", 44, INK),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        node("Tree", top_left(50, 140, 900, 760), [{"kind": "ToggleGroup"}], rows),
        info,
    ])
    return panel("UIResearch", [mask(), bg],
                 "One group's items on their positions (rows of three) and the selected item's details.")


def ui_research_busy():
    bg = node("Bg", rect(size=(860, 660)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 30, 860, 80), "", 44, INK, key="研究"),
        label("texName", top_left(0, 130, 860, 60), "", MIN_TEXT, GREY),
        label("texTime", top_left(0, 200, 860, 70), "00:00", 48, INK),
        bar("imgTime_B", "imgTime_F", top_left(100, 290, 660, 40)),
        price("btnFinish", "Img_ty_btn_blue", "Img_ty_diamond", "texPrice",
              rect((0.5, 0), (0, 60), (400, 130), pivot=(0.5, 0))),
        price("btnNoDiamond", "Img_ty_btn_grey", "Img_ty_diamond", "texPrice",
              rect((0.5, 0), (0, 60), (400, 130), pivot=(0.5, 0)), active=False),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
    ])
    return panel("UIResearchBusy", [mask(), bg],
                 "The research slot is taken: the item under research, its time left and its diamond finish.")


def panels():
    return [ui_employee_main(), employee_item(), ui_employee_subpage(), ui_research_main(), do_research_item(),
            research_item(), ui_research(), ui_research_busy()]
