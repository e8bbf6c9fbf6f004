"""The task chain's and the phone orders' panel templates, for tools/gen_panels.py.

The rating request and the headquarters rank panel are stand-ins until their own screens land:
they carry the widgets the task chain's "go" finger points at. The order panel, its pooled
requirement row and nothing else of the orders live here too.
"""
from gen_panels import (CYAN, GOLD, GREEN, GREY, INK, STRETCH, WHITE, bar, button, image, label,
                        mask, node, panel, rect, top_left, top_right)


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


def ui_headquarters_rank():
    line = node("RankItem", rect(size=(780, 130)), [image("Img_zbdj_item_bg", raycast=False)], [
        node("imgIcon", rect((0, 0.5), (70, 0), (90, 90)), [image("Img_zbdj_ddsl", "IconAtlas_1", raycast=False)]),
        label("texName", rect((0, 0.5), (300, 0), (280, 60)), "", 30, INK, "MiddleLeft"),
        bar("imgProgress_B", "imgProgress_F", rect((0, 0.5), (300, -40), (280, 20))),
        button("goMoveTo", rect((1, 0.5), (-20, 0), (170, 90), pivot=(1, 0.5)), "Img_ty_btn_blue", caption_key="前往"),
    ])
    bg = node("Bg", rect(size=(900, 900)), [image("Img_ty_panel")], [
        label("texTitle", top_left(0, 40, 900, 90), "UIHeadquartersRank", 48, INK),
        button("btnClose", top_right(20, 20, 100, 100), "Img_ty_close"),
        node("Lines", top_left(60, 180, 780, 400),
             [{"kind": "LayoutGroup", "direction": "Vertical", "spacing": 10, "childAlignment": "UpperCenter"}],
             [line]),
        button("btnRankUp", rect((0.5, 0), (0, 70), (420, 130), pivot=(0.5, 0)), "Img_ty_btn_green",
               caption_key="升级"),
    ])
    return panel("UIHeadquartersRank", [mask(), bg],
                 "A stand-in until the rank screen lands: its title, a close button, the rank-up button and one "
                 "requirement line with its go button.")


PANELS = [ui_five_star, ui_headquarters_rank]
STAND_INS_TAKEN = {"UIHeadquartersRank"}
