"""The developer panel's template (UIGM), for tools/gen_panels.py: the transparent entry button,
the panel of fields and switches, the log tool and the frame counter. Developer texts are written
in the panel itself, not localised.
"""
from gen_panels import GOLD, INK, MIN_TEXT, STRETCH, WHITE, image, label, my_button, node, panel, rect, top_left

ROW = 120      # one row of the panel
LEFT = 60      # the panel's left margin
FIELD_W = 560  # a typed field
BUTTON_W = 360


def gm_button(name, x, y, caption, caption_name="texLabel", w=BUTTON_W):
    return node(name, top_left(x, y, w, 100), [image("Img_ty_btn_blue")],
                [label(caption_name, STRETCH, caption, 36, WHITE)], [my_button(anim=1)])


def field_row(field, button_name, caption, y):
    """A typed field (its text is what the developer typed) and the button that applies it."""
    return [
        node(field + "Field", top_left(LEFT, y, FIELD_W, 100), [image(color="#FFFFFF")], [
            label(field, rect(size=(FIELD_W - 40, 80)), "", 40, INK, "MiddleLeft"),
        ]),
        gm_button(button_name, LEFT + FIELD_W + 40, y, caption),
    ]


def ui_gm():
    rows = [
        label("txtTaskID", top_left(LEFT, 110, 960, 70), "", 40, WHITE, "MiddleLeft"),
        label("txtTips", top_left(LEFT, 190, 960, 110), "", 36, GOLD, "MiddleLeft"),
    ]
    y = 320
    for field, btn, caption in [("Money", "btnMoney", "设置钞票"), ("Diamond", "btnDiamond", "设置钻石"),
                                ("TaskID", "btnTask", "设置任务"), ("Rank", "btnRank", "设置等级")]:
        rows += field_row(field, btn, caption, y)
        y += ROW + 10
    rows += [
        label("txtSpeed", top_left(LEFT, y, 400, 80), "", 40, WHITE, "MiddleLeft"),
        node("speed", top_left(LEFT + 420, y + 10, 520, 60), [
            image("Img_ty_bar_b"),
            {"kind": "Slider", "minValue": 0, "maxValue": 10, "value": 1, "fillRect": "Fill", "handleRect": "Handle"},
        ], [
            node("Fill", STRETCH, [image("Img_ty_bar_f", raycast=False)]),
            node("Handle", rect(size=(60, 80)), [image("Img_ty_tog_bg", raycast=False)]),
        ]),
    ]
    y += ROW
    switches = [("btnFPS", "txtFPS"), ("btnLog", "txtLog"), ("btnAds", "txtAds")]
    for i, (btn, caption_name) in enumerate(switches):
        rows.append(gm_button(btn, LEFT + i * 330, y, "", caption_name, w=300))
    y += ROW
    rows += [gm_button("btnHideUI", LEFT, y, "隐藏UI", "txtHideUI", w=300),
             gm_button("btnResearch", LEFT + 330, y, "研究升级", w=300),
             gm_button("btnClear", LEFT + 660, y, "清除数据", w=300)]
    y += ROW
    rows += [gm_button("btnBigCamera", LEFT, y, "相机放大", w=300),
             gm_button("btnResetCamera", LEFT + 330, y, "相机还原", w=300),
             gm_button("btnClose", LEFT + 660, y, "关闭", w=300)]
    gm_panel = node("objGMPanel", STRETCH, [image(color="#000000D9")], [
        node("Connect", STRETCH, children=rows),
    ], active=False)
    log_tool = node("objLogTool", rect((0.5, 0), (0, 220), (1000, 360), pivot=(0.5, 0)), [image(color="#000000B3", raycast=False)], [
        label("txtLogLines", rect(size=(960, 320)), "", MIN_TEXT, WHITE, "UpperLeft"),
    ], active=False)
    counter = label("FPSCounter", rect((0.5, 0), (-50, 100), (200, 200), pivot=(0, 1)), "", 35, WHITE, "UpperLeft",
                    active=False)
    entry = node("btnGM", top_left(0, 0, 140, 140), [image(color="#FFFFFF")], components=[my_button(anim=0)],
                 active=False)
    return panel("UIGM", [gm_panel, log_tool, counter, entry],
                 "The developer panel: a transparent entry button, the fields and switches, the log tool, the frame counter.",
                 widgets=[{"kind": "CanvasGroup", "ignoreParentGroups": True}])


PANELS = [ui_gm]
