"""The combat drill's and the criminal collection's screens, laid out with gen_panels' blocks.

gen_panels.py imports this module and lists what `panels()` answers among its templates (they
replace the stand-ins of the same names). Texts that change are left empty here (the game writes
them); static labels carry their key.
"""
from gen_panels import (CYAN, DIM, GOLD, GREY, INK, MIN_TEXT, RED, STRETCH, WHITE, bar, button, image, label, mask,
                        my_button, node, panel, rect, top_left, top_right)

NAMES = ["UICombat", "UICriminar"]


def vertical(spacing):
    return {"kind": "LayoutGroup", "direction": "Vertical", "spacing": spacing, "expandCrossAxis": True,
            "fitHeight": True, "childAlignment": "UpperCenter"}


def grid(cell, spacing, columns):
    return {"kind": "LayoutGroup", "direction": "Grid", "cellSize": list(cell), "spacing": list(spacing),
            "columns": columns, "fitHeight": True, "childAlignment": "UpperLeft"}


def scroll(name, r, content, layout):
    return node(name, r, [image("Img_yg_list_bg", raycast=True), {"kind": "Mask", "showMaskGraphic": True},
                          {"kind": "ScrollRect", "content": content}], [
        node(content, rect((0, 1), (0, 0), (0, 0), pivot=(0.5, 1), anchor_max=(1, 1)), [layout]),
    ])


def reward(name, r, final=False):
    """A reward: its icon and amount; the final reward adds the day's medal."""
    kids = [node("imgAward", rect((0, 0.5), (50, 0), (90, 90)), [image("Bt_ty_box1", raycast=False)]),
            label("texAward", rect((0, 0.5), (180, 0), (160, 60)), "x1", MIN_TEXT, INK, "MiddleLeft")]
    if final:
        kids.append(node("imgMedal", rect((0, 0.5), (300, 0), (80, 80)), [image("Img_dz_medal", raycast=False)]))
        kids.append(label("texMedalAward", rect((0, 0.5), (400, 0), (80, 60)), "x1", MIN_TEXT, INK, "MiddleLeft"))
    return node(name, r, children=kids, active=not final)


def medal(name, r):
    return node(name, r, children=[
        node("imgMedal", rect((0, 0.5), (40, 0), (80, 80)), [image("Img_dz_medal", raycast=False)]),
        label(name.replace("rt", "tex"), rect((0, 0.5), (150, 0), (120, 60)), "0", 40, GOLD, "MiddleLeft"),
    ])


def countdown(name, r):
    return label(name, r, "00h00m", MIN_TEXT, GREY, "MiddleRight")


# --- The drill ---------------------------------------------------------------------------------

def ui_combat():
    combat = node("rtCombat", top_left(40, 130, 920, 1420), children=[
        medal("rtMedal1", top_left(0, 0, 300, 90)),
        countdown("texTime1", top_right(0, 15, 420, 60)),
        scroll("List", top_left(0, 110, 920, 1300), "rtContent", vertical(10)),
    ])
    complete = node("rtComplete", top_left(40, 130, 920, 1420), active=False, children=[
        medal("rtMedal2", top_left(0, 0, 300, 90)),
        countdown("texTime2", top_right(0, 15, 420, 60)),
        node("imgDone", rect(pos=(0, 200), size=(260, 260)), [image("Img_dz_medal", raycast=False)]),
        label("texComplete", rect(pos=(0, -20), size=(900, 140)), "", 44, INK, key="今日演习已完成"),
    ])
    bg = node("Bg", rect(pos=(0, -40), size=(1000, 1600)), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 30, 740, 80), "", 48, INK, key="对战系统标题"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        combat, complete,
    ])
    return panel("UICombat", [mask(), bg], "The drill's ten levels of the tier, or the day's completion.")


def row_reward(name, final=False):
    """A list row's reward: its icon and amount, and the day's medal on the final one."""
    kids = [node("imgAward", rect((0, 0.5), (40, 0), (80, 80)), [image("Bt_ty_box1", raycast=False)]),
            label("texAward", rect((0, 0.5), (135, 0), (110, 56)), "x1", MIN_TEXT, INK, "MiddleLeft")]
    if final:
        kids.append(node("imgMedal", rect((0, 0.5), (225, 0), (60, 60)), [image("Img_dz_medal", raycast=False)]))
    return node(name, top_left(600, 0, 290, 116), children=kids, active=not final)


def combat_item_ui():
    # Ten rows fit the list without scrolling: state mark, title, danger, strength, reward.
    return {
        "_note": "A level of the drill's list (pool CombatItemUI); a tap opens its pop-up.",
        "name": "CombatItemUI",
        "rect": {"size": [900, 116]},
        "widgets": [image("Img_dz_row")],
        "components": [my_button(1), {"type": "CombatItemUI"}],
        "children": [
            node("imgComplete", top_left(20, 23, 70, 70), [image("Img_ty_tick", raycast=False)], active=False),
            node("imgLock", top_left(20, 23, 70, 70), [image("Img_jzsj_lock", raycast=False)], active=False),
            label("texLevel", top_left(100, 28, 180, 60), "", 40, INK, "MiddleLeft"),
            label("texDanger", top_left(285, 28, 170, 60), "", MIN_TEXT, INK, "MiddleLeft"),
            node("imgStrength", top_left(460, 30, 56, 56), [image("Img_yg_strength", raycast=False)]),
            label("texStrength", top_left(522, 28, 80, 60), "0", 40, RED, "MiddleLeft"),
            row_reward("rtAward"),
            row_reward("rtFinalAward", final=True),
        ],
    }


def ui_combat_popup():
    bg = node("Bg", rect(size=(880, 900)), [image("Img_ty_panel")], [
        label("texTitle", top_left(120, 30, 640, 80), "", 44, INK),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        node("imgStrength", top_left(80, 160, 70, 70), [image("Img_yg_strength", raycast=False)]),
        label("texStrength", top_left(170, 165, 200, 60), "0", 40, RED, "MiddleLeft"),
        label("texDanger", top_right(80, 165, 320, 60), "", 40, INK, "MiddleRight"),
        node("imgCaptains", top_left(80, 260, 70, 70), [image("Img_dz_seat", raycast=False)]),
        label("texCaptains", top_left(170, 265, 200, 60), "0", 40, INK, "MiddleLeft"),
        reward("rtAward", top_left(190, 380, 500, 180)),
        reward("rtFinalAward", top_left(190, 380, 500, 180), final=True),
        button("btnStart", rect((0.5, 0), (0, 60), (420, 140), pivot=(0.5, 0)), "Img_ty_btn_green", caption_key="开始"),
    ])
    return panel("UICombatPopup", [mask(), bg], "One drill level: strength, danger, seats and reward; the start.")


def combat_item():
    return {
        "_note": "A card of the line-up picker (pool CombatItem); a tap seats or unseats it.",
        "name": "CombatItem",
        "rect": {"size": [200, 260]},
        "widgets": [image("Img_dz_card1")],
        "components": [my_button(1), {"type": "CombatItem"}],
        "children": [
            node("imgIcon", top_left(25, 40, 150, 150), [image("", "IconAtlas_1", raycast=False)]),
            label("texLevel", top_left(8, 4, 184, 40), "", MIN_TEXT, WHITE, "MiddleLeft"),
            node("imgStrength", top_left(16, 200, 48, 48), [image("Img_yg_strength", raycast=False)]),
            label("texStrength", top_left(68, 196, 124, 56), "0", MIN_TEXT, WHITE, "MiddleLeft"),
            node("imgSelect", STRETCH, [image(color="#39C6E666", raycast=False)], active=False, children=[
                node("imgTick", top_right(6, 6, 60, 60), [image("Img_ty_tick", raycast=False)]),
            ]),
        ],
    }


def ui_combat_chose():
    # The upper part of the screen stays open: the combat camera shows the range there, where the
    # seated cards' figures stand on their seat markers (scene objects, not widgets). The mask
    # covers only the panel's band, below.
    band = node("Mask", rect((0, 0), (0, 0), (0, 1080), pivot=(0.5, 0), anchor_max=(1, 0)),
                [image(color=DIM)])
    bg = node("Bg", rect((0.5, 0), (0, 20), (1000, 1040), pivot=(0.5, 0)), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 20, 740, 80), "", 48, INK, key="对战系统标题"),
        button("btnClose", top_right(20, 10, 100, 100), "Img_ty_close"),
        node("imgSelf", top_left(60, 115, 60, 60), [image("Img_yg_strength", raycast=False)]),
        label("texSelfStrength", top_left(130, 115, 260, 60), "0", 40, CYAN, "MiddleLeft"),
        node("imgVs", rect((0.5, 1), (0, -145), (70, 70)), [image("Img_dz_vs", raycast=False)]),
        label("texEnemyStrength", top_right(130, 115, 250, 60), "0", 40, RED, "MiddleRight"),
        node("imgEnemy", top_right(60, 115, 60, 60), [image("Img_yg_strength", raycast=False)]),
        scroll("List", top_left(40, 195, 920, 620), "rtContent", grid((200, 260), (28, 24), 4)),
        button("btnStart", rect((0.5, 0), (0, 30), (420, 140), pivot=(0.5, 0)), "Img_ty_btn_green", caption_key="开始"),
    ])
    return panel("UICombatChose", [band, bg], "The line-up picker: the owned cards and the start; the seats are on the range above.")


def ui_combat_loading():
    return panel("UICombatLoading", [
        mask(color="#0B1220E6"),
        node("imgGo", rect(size=(360, 360)), [image("Img_dz_go", raycast=False)], active=False),
        node("imgBack", rect(size=(360, 360)), [image("Img_dz_back", raycast=False)], active=False),
    ], "The transition into the fight and back: 3 s over everything.")


def ui_combat_victory():
    bg = node("Bg", rect(size=(860, 800)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 40, 860, 100), "", 60, GOLD, key="胜利"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        reward("rtAward", top_left(180, 220, 500, 180)),
        reward("rtFinalAward", top_left(180, 220, 500, 180), final=True),
        button("btnContinue", rect((0.5, 0), (0, 60), (420, 140), pivot=(0.5, 0)), "Img_ty_btn_green",
               caption_key="继续"),
    ])
    return panel("UICombatVictory", [mask(), bg], "The won level's reward, paid as the panel opens.")


def ui_combat_failure():
    bg = node("Bg", rect(size=(860, 700)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 40, 860, 100), "", 60, RED, key="失败"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        button("btnBack", rect((0.5, 0), (-200, 60), (340, 140), pivot=(0.5, 0)), "Img_ty_btn_blue", caption_key="返回"),
        button("btnRetry", rect((0.5, 0), (200, 60), (340, 140), pivot=(0.5, 0)), "Img_ty_btn_green",
               caption_key="重试"),
    ])
    return panel("UICombatFailure", [mask(), bg], "A lost fight: back to the list, or a retry with a new line-up.")


# --- The collection ------------------------------------------------------------------------------

def ui_criminar():
    bg = node("Bg", rect(pos=(0, -40), size=(1000, 1600)), [image("Img_ty_panel")], [
        label("texTitle", top_left(130, 30, 740, 80), "", 48, INK, key="图鉴"),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        scroll("List", top_left(40, 130, 920, 1440), "rtContent", grid((290, 440), (25, 24), 3)),
    ])
    return panel("UICriminar", [mask(), bg], "The twenty criminal kinds: caught, claimable, claimed or locked.")


def criminar_item():
    # The whole entry is its claim button; the state decides what a tap does.
    return {
        "_note": "A criminal kind of the collection (pool CriminarItem); a tap claims its diamonds.",
        "name": "CriminarItem",
        "rect": {"size": [290, 440]},
        "widgets": [image("Img_dz_row", raycast=False)],
        "components": [{"type": "CriminarItem"}],
        "children": [
            node("btnReceiveAward", STRETCH, [image(color="#FFFFFF00")], components=[my_button(1)]),
            node("imgIcon", top_left(65, 14, 160, 160), [image("", "IconAtlas_1", raycast=False)]),
            node("imgMask", top_left(65, 14, 160, 160), [image("Img_tj_veil", raycast=False)]),
            node("imgLock", top_left(210, 8, 70, 70), [image("Img_jzsj_lock", raycast=False)], active=False),
            label("texName", top_left(5, 178, 280, 96), "", MIN_TEXT, INK),
            label("texTip", top_left(10, 280, 270, 150), "", MIN_TEXT, GREY, "UpperCenter", active=False),
            node("rtDiamond", top_left(35, 300, 220, 100), [image("Img_ty_btn_blue", raycast=False)], [
                node("imgDiamond", rect((0, 0.5), (50, 0), (60, 60)), [image("Img_ty_diamond", raycast=False)]),
                label("texDiamond", rect((0, 0.5), (145, 0), (120, 56)), "0", MIN_TEXT, WHITE, "MiddleLeft"),
            ]),
            node("imgReceiveAward", top_left(95, 300, 100, 100), [image("Img_tj_claimed", raycast=False)],
                 active=False),
        ],
    }


def panels():
    return [ui_combat(), combat_item_ui(), ui_combat_popup(), combat_item(), ui_combat_chose(),
            ui_combat_loading(), ui_combat_victory(), ui_combat_failure(), ui_criminar(), criminar_item()]
