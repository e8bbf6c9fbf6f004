"""The headquarters rank panel and the five advert bonus panels, for tools/gen_panels.py.

Each builder takes the generator module `g` for its building blocks (node, rect, label, button,
bar, mask, panel, the palette), so the layouts here read like the ones there.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent


def sprite_looks(s):
    """The looks of the sprites these panels name, for tools/gen_sprites.py (`s`: that module)."""
    item = s.look("RoundedRect", "#ECE5D6")
    return {
        # The rank panel: paging, bonus lines, requirement lines (facility score and tasks
        # share their icon).
        "Img_zbdj_arrow_left": s.disc(s.BLUE, "chevron_left"),
        "Img_zbdj_arrow_right": s.disc(s.BLUE, "chevron_right"),
        "Img_zbdj_bonus_bg": item,
        "Img_zbdj_item_bg": item,
        "Img_zbdj_offline": s.disc(s.NAVY, "bedtime"),
        "Img_zbdj_income": s.disc(s.GREEN, "trending_up"),
        "Img_zbdj_call": s.disc(s.RED, "phone_in_talk"),
        "Img_zbdj_rwsl": s.disc(s.ORANGE, "task_alt"),
        "Img_zbdj_yhpf": s.disc(s.BLUE, "groups"),
        "Img_zbdj_ddsl": s.disc(s.ORANGE, "assignment"),
        "Img_zbdj_yxdj": s.disc(s.NAVY, "shield"),
        "Img_zbdj_sjsl": s.disc(s.TEAL, "receipt_long"),
        # The bonus offers.
        "Img_ty_diamond_big": s.glyph("diamond", s.CYAN),
        "Img_ty_money_big": s.glyph("paid", s.GOLD),
        "Img_ty_police_badge": s.disc(s.BLUE, "local_police"),
        "Img_ty_income_x2": s.disc(s.GREEN, "trending_up"),
        "Img_ty_tog_bg": s.look("RoundedRect", s.TRACK),
        "Img_ty_tog_tick": s.disc(s.GREEN, "check"),
    }


def longest_requirement_list():
    """As many requirement lines as the longest list a rank row holds (at least four)."""
    rows = json.loads((ROOT / "assets" / "JsonData" / "RankRequirment.json").read_text(encoding="utf-8"))
    return max([4] + [min(len(r.get("RankRequirmentTypes", [])), len(r.get("RequirmentCounts", []))) for r in rows])


def copper_man(g):
    """The main screen's bonus character: an invisible tap area over its skeleton, the advert
    badge, one burst and one pay label per tap (four of each)."""
    return g.node("CopperMan", g.rect(size=(200, 260)), [g.image("Img_zjm_copperman", color="#FFFFFF01")],
                  components=[g.my_button(0)], active=False, children=[
        g.node("copperSkeleton", g.STRETCH, [g.image(color="#FFFFFF01", raycast=False)], components=[
            {"type": "SkeletonGraphic", "settings": {"skeleton": "CopperMan", "clip": "stand", "loop": True}}]),
        g.node("imgCopperManAd", g.rect((1, 1), (-10, -10), (60, 60)), [g.image("Img_ty_ad", raycast=False)]),
        g.node("copperParticles", g.STRETCH, children=[
            g.node("copperParticle", g.rect(pos=(70, 40), size=(60, 60)), components=[{"type": "ParticleFx"}]) for _ in range(4)]),
        g.node("texCopperMans", g.STRETCH, children=[
            g.node("texCopperMan", g.rect(pos=(0, 190), size=(300, 60)), [{"kind": "CanvasGroup"}], active=False,
                   children=[g.label("texPay", g.STRETCH, "", 40, g.GOLD)]) for _ in range(4)]),
    ])


def hand_skeleton():
    """The tutorial's tapping hand, moving on real time so it goes on while the game is paused."""
    return {"type": "SkeletonGraphic", "settings": {"skeleton": "Hand", "clip": "tap", "loop": True, "unscaled": True}}


def close_button(g):
    return g.button("btnClose", g.top_right(20, 20, 100, 100), "Img_ty_close")


def ui_headquarters_rank(g):
    bonus_icons = ["Img_zbdj_offline", "Img_zbdj_income", "Img_zbdj_call"]
    bonus = g.node("Bonus", g.top_left(60, 400, 780, 110),
                   [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 20, "childAlignment": "MiddleCenter"}], [
        g.node("HeadquartersRankItem", g.rect(size=(240, 100)), [g.image("Img_zbdj_bonus_bg", raycast=False)], [
            g.node("imgIcon", g.rect((0, 0.5), (50, 0), (70, 70)), [g.image(icon, "IconAtlas_1", raycast=False)]),
            g.label("texValue", g.rect((0, 0.5), (160, 0), (140, 70)), "", 34, g.INK),
        ]) for icon in bonus_icons])

    def requirement_line():
        return g.node("UIRankRequirmentItem", g.rect(size=(780, 140)), [g.image("Img_zbdj_item_bg", raycast=False)], [
            g.node("imgIcon", g.rect((0, 0.5), (60, 0), (90, 90)), [g.image("Img_zbdj_rwsl", "IconAtlas_1", raycast=False)]),
            g.label("texName", g.top_left(120, 12, 420, 56), "", 34, g.INK, "MiddleLeft"),
            g.bar("imgBar", "imgBar_F", g.top_left(120, 76, 420, 48), children=[
                g.label("texValue", g.STRETCH, "0/0", 34, g.WHITE)]),
            g.button("goMoveTo", g.rect((1, 0.5), (-100, 0), (170, 90)), "Img_ty_btn_green", caption_key="前往"),
        ])

    requirements = g.node("Requirements", g.top_left(60, 540, 780, 640),
                          [{"kind": "LayoutGroup", "direction": "Vertical", "spacing": 14, "childAlignment": "UpperCenter"}],
                          [requirement_line() for _ in range(longest_requirement_list())])
    bg = g.node("Bg", g.rect(size=(900, 1460)), [g.image("Img_ty_panel")], [
        g.label("texTitle", g.top_left(0, 30, 900, 80), "", 48, g.INK, key="总部等级"),
        close_button(g),
        g.node("imgRank", g.rect((0.5, 1), (0, -130), (200, 200), pivot=(0.5, 1)),
               [g.image("Img_zbdj_rank1", "IconAtlas_1", raycast=False)]),
        g.label("texLevel", g.rect((0.5, 1), (0, -330), (200, 60), pivot=(0.5, 1)), "1", 48, g.GOLD),
        g.button("btnLeft", g.rect((0.5, 1), (-250, -230), (110, 110)), "Img_zbdj_arrow_left"),
        g.button("btnRight", g.rect((0.5, 1), (250, -230), (110, 110)), "Img_zbdj_arrow_right"),
        bonus,
        requirements,
        g.button("btnRankUp", g.rect((0.5, 0), (0, 60), (400, 130), pivot=(0.5, 0)), "Img_ty_btn_green",
                 caption_key="晋升", active=False),
    ])
    return g.panel("UIHeadquartersRank", [g.mask(), bg],
                   "The headquarters rank: its icon and number, its bonuses, its requirements with their go "
                   "buttons, paged left and right; promote on the current rank once all are met.")


def offer(g, name, title_key, icon, amount_name, amount, buttons, extra=None, height=900):
    """A small bonus pop-up: title, a large pictogram with its amount, then its buttons."""
    amount_label = g.label(amount_name, g.top_left(0, 420, 800, 90), amount, 64, g.GOLD) if amount_name else \
        g.label("texAmount", g.top_left(0, 420, 800, 90), amount, 64, g.GOLD)
    bg = g.node("Bg", g.rect(size=(800, height)), [g.image("Img_ty_panel")], [
        g.label("texTitle", g.top_left(0, 30, 800, 80), "", 46, g.INK, key=title_key),
        close_button(g),
        g.node("imgIcon", g.rect((0.5, 1), (0, -140), (260, 260), pivot=(0.5, 1)), [g.image(icon, "IconAtlas", raycast=False)]),
        amount_label,
    ] + list(extra or []) + buttons)
    return g.panel(name, [g.mask(), bg], "An advert bonus offer.")


def ad_button(g, name, x, caption_key, sprite="Img_ty_btn_green"):
    return g.button(name, g.rect((0.5, 0), (x, 70), (330, 130), pivot=(0.5, 0)), sprite,
                    [g.node("imgAd", g.rect((0, 1), (30, -30), (50, 50)), [g.image("Img_ty_ad", raycast=False)])],
                    caption_key=caption_key)


def plain_button(g, name, x, caption_key, sprite="Img_ty_btn_blue"):
    return g.button(name, g.rect((0.5, 0), (x, 70), (330, 130), pivot=(0.5, 0)), sprite, caption_key=caption_key)


def ui_diamond_bonus(g):
    return offer(g, "UIDiamondBonus", "钻石奖励", "Img_ty_diamond_big", None, "+20",
                 [plain_button(g, "btnNo", -185, "不了", "Img_ty_btn_grey"), ad_button(g, "btnGet", 185, "领取")])


def ui_govt_subsidies(g):
    return offer(g, "UIGovtSubsidies", "政府补贴", "Img_ty_money_big", "texPrice", "0",
                 [plain_button(g, "btnNo", -185, "不了", "Img_ty_btn_grey"), ad_button(g, "btnGet", 185, "领取")])


def ui_police_bonus(g):
    # The free claim on the left, the advert's tenfold claim on the right.
    free = g.label("texPrice", g.rect((0.5, 0), (-185, 215), (330, 60), pivot=(0.5, 0)), "0", 40, g.GOLD)
    bg_extra = [free, g.label("texAdPrice", g.rect((0.5, 0), (185, 215), (330, 60), pivot=(0.5, 0)), "0", 40, g.GOLD)]
    return offer(g, "UIPoliceBonus", "警局奖金", "Img_ty_police_badge", None, "",
                 [plain_button(g, "btnGet", -185, "免费"), ad_button(g, "btnAdGet", 185, "看广告")], bg_extra)


def ui_income_multiplier(g):
    toggles = g.node("Toggles", g.top_left(150, 530, 500, 80),
                     [{"kind": "LayoutGroup", "direction": "Horizontal", "spacing": 30, "childAlignment": "MiddleCenter"}], [
        g.node(f"tog_{i}", g.rect(size=(80, 80)), [g.image("Img_ty_tog_bg"), {"kind": "Toggle", "isOn": False, "graphic": "imgOn", "interactable": False}],
               [g.node("imgOn", g.STRETCH, [g.image("Img_ty_tog_tick", raycast=False)])]) for i in range(1, 5)])
    extra = [
        g.label("texTimeName", g.top_left(0, 630, 800, 50), "", 34, g.GREY, key="剩余时间"),
        g.bar("imgTime_B", "imgTime_F", g.top_left(100, 690, 600, 50), children=[
            g.label("texTime", g.STRETCH, "00:00", 36, g.WHITE)]),
        toggles,
    ]
    return offer(g, "UIIncomeMultiplier", "收入翻倍", "Img_ty_income_x2", None, "x2",
                 [ad_button(g, "btnClaim", 0, "看广告")], extra, height=1000)


def ui_speed_up_ad(g):
    return offer(g, "UISpeedUp_AD", "加速", "Img_zjm_speedup", None, "x1.5  5:00",
                 [plain_button(g, "btnNo", -185, "不了", "Img_ty_btn_grey"), ad_button(g, "btnGet", 185, "看广告")])


def panels(g):
    return [ui_headquarters_rank(g), ui_diamond_bonus(g), ui_govt_subsidies(g), ui_police_bonus(g),
            ui_income_multiplier(g), ui_speed_up_ad(g)]


NAMES = ["UIHeadquartersRank", "UIDiamondBonus", "UIGovtSubsidies", "UIPoliceBonus", "UIIncomeMultiplier",
         "UISpeedUp_AD"]
