#!/usr/bin/env python3
"""Writes assets/Sprites/SpriteLooks.json: how the client draws every sprite the panels and the
data tables name (docs/panel-format.md, "Sprites").

A look is a shape in a colour (a rounded panel, a disc, a plain rectangle, or nothing) and,
for pictograms, an icon drawn over it: a glyph of the Material Icons font that Debian's
fonts-material-design-icons-iconfont ships (Apache-2.0, docs/credits.md). Icons are named
here as the icon set names them; the code points come from the package's style sheet, so a
name that the set does not have fails the generator.

    tools/gen_sprites.py           write the looks
    tools/gen_sprites.py --check   fail when the written file differs from what this produces
"""
import argparse
import json
import pathlib
import re
import sys

import panels_rank

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Sprites" / "SpriteLooks.json"
ICON_CSS = pathlib.Path("/usr/share/fonts-material-design-icons-iconfont/css/material-design-icons.css")
ICON_FONT = "MaterialIcons-Regular.ttf"

# The palette (ARCHITECTURE §7): one set of colours for the whole interface.
PAPER = "#F7F2E6"
INK = "#2B3140"
NIGHT = "#1A2947C7"  # the HUD's dark pills
WHITE = "#FFFFFF"
GOLD = "#F2B233"
CYAN = "#39C6E6"
GREEN = "#45B562"
RED = "#E0524A"
BLUE = "#4590F2"
GREY = "#9EA3AD"
ORANGE = "#F29A38"
PURPLE = "#8E6CE0"
TEAL = "#2FA89A"
BROWN = "#B07A4A"
NAVY = "#2F4A7A"
TRACK = "#2E3850"


def look(shape, color, icon=None, icon_color=WHITE, icon_scale=None):
    out = {"shape": shape, "color": color}
    if icon:
        out["icon"] = icon
        out["iconColor"] = icon_color
        if icon_scale:
            out["iconScale"] = icon_scale
    return out


def panel(color=PAPER):
    return look("RoundedRect", color)


def tile(color, icon):
    """A button or a tile: a rounded square in a colour with a white pictogram."""
    return look("RoundedRect", color, icon)


def disc(color, icon=None, icon_color=WHITE):
    return look("Circle", color, icon, icon_color)


def glyph(icon, color):
    """Only the pictogram, in a colour."""
    return look("None", color, icon, color, 1.0)


LOOKS = {
    # Common pieces
    "Img_ty_panel": panel(),
    "Img_ty_bubble": panel(),
    "Img_ty_btn_blue": look("RoundedRect", BLUE),
    "Img_ty_btn_green": look("RoundedRect", GREEN),
    "Img_ty_btn_red": look("RoundedRect", RED),
    "Img_ty_btn_grey": look("RoundedRect", GREY),
    "Img_ty_btn_gold": look("RoundedRect", GOLD),
    "Img_ty_close": disc(RED, "close"),
    "Img_ty_tick": disc(GREEN, "check"),
    "Img_ty_money": glyph("paid", GOLD),
    "Img_ty_diamond": glyph("diamond", CYAN),
    "Img_ty_cash5": disc(GOLD, "savings"),
    "Img_ty_zuan6": disc(CYAN, "diamond"),
    "Img_ty_ad": disc(ORANGE, "ondemand_video"),
    "Img_ty_redpoint": disc(RED),
    "Img_ty_bar_b": look("RoundedRect", TRACK),
    "Img_ty_bar_f": look("RoundedRect", GREEN),
    # Loading screen
    "Img_loading_bg": look("Plain", "#2B5499"),
    "Img_loading_b": look("RoundedRect", TRACK),
    "Img_loading_f": look("RoundedRect", GREEN),
    # The HUD
    "Img_zjm_prestige_bg": look("RoundedRect", NIGHT),
    "Img_zjm_money_bg": look("RoundedRect", NIGHT),
    "Img_zjm_diamond_bg": look("RoundedRect", NIGHT),
    "Img_zjm_task_bg": look("RoundedRect", NIGHT),
    "Img_zjm_task_item": look("RoundedRect", "#FFFFFF1F"),
    "Img_zjm_combat_bg": look("RoundedRect", NIGHT),
    "Img_zjm_bottom_bg": look("RoundedRect", NIGHT),
    "Img_zjm_name_bg": look("RoundedRect", NIGHT),
    "Img_zjm_tip_green": look("RoundedRect", GREEN),
    "Img_zjm_tip_red": look("RoundedRect", RED),
    "Img_zjm_setting": tile(NAVY, "settings"),
    "Img_zjm_report": disc(RED, "report"),
    "Img_zjm_income": tile(GREEN, "trending_up"),
    "Img_zjm_research": tile(PURPLE, "science"),
    "Img_zjm_employee": tile(BLUE, "groups"),
    "Img_zjm_criminal": tile("#C2453E", "person_search"),
    "Img_zjm_order": tile(ORANGE, "assignment"),
    "Img_zjm_shop": tile(GOLD, "storefront"),
    "Img_zjm_report_btn": tile(TEAL, "receipt_long"),
    "Img_zjm_online": tile("#E0609A", "card_giftcard"),
    "Img_zjm_combat": tile(NAVY, "shield"),
    "Img_zjm_diamond_bonus": tile(CYAN, "diamond"),
    "Img_zjm_govt": tile(TEAL, "account_balance"),
    "Img_zjm_police": tile(BLUE, "local_police"),
    "Img_zjm_speedup": tile(ORANGE, "fast_forward"),
    "Img_zjm_copperman": disc(GOLD, "savings"),
    "Img_zjm_copperman_body": look("None", "#00000000"),
    # The building panel
    "Img_jzsj_bg": panel(),
    "Img_jzsj_foot": look("Plain", PAPER),
    "Img_jzsj_tab": look("RoundedRect", "#DCD6C8"),
    "Img_jzsj_tab_on": look("RoundedRect", WHITE),
    "Img_jzsj_item_bg": look("RoundedRect", WHITE),
    "Img_jzsj_item_select": look("RoundedRect", "#F2B23366"),
    "Img_jzsj_info_bg": look("RoundedRect", "#ECE5D6"),
    "Img_jzsj_list_bg": look("RoundedRect", "#ECE5D6"),
    "Img_jzsj_employee_bg": look("RoundedRect", "#ECE5D6"),
    "Img_jzsj_car": glyph("directions_car", INK),
    "Img_jzsj_time": glyph("schedule", INK),
    "Img_jzsj_carmoney": glyph("local_atm", INK),
    "Img_jzsj_income": glyph("trending_up", INK),
    "Img_jzsj_levelup": disc(GREEN, "arrow_upward"),
    "Img_jzsj_build": disc(ORANGE, "construction"),
    "Img_jzsj_lock": glyph("lock", "#5E6470"),
    "Img_jzsj_shuijiao": glyph("bedtime", "#4A5060"),
    "Img_jzsj_jbt": disc(GOLD, "military_tech"),
    # Staff cards by rarity, staff jobs, places of work
    "Img_jzsj_card1": look("RoundedRect", "#AEB6C4"),
    "Img_jzsj_card2": look("RoundedRect", "#6CC08A"),
    "Img_jzsj_card3": look("RoundedRect", "#5C9BEA"),
    "Img_jzsj_card4": look("RoundedRect", "#A27BE6"),
    "Img_jzsj_card5": look("RoundedRect", GOLD),
    "Img_job_income": disc(GREEN, "paid"),
    "Img_job_speed": disc(BLUE, "speed"),
    "Img_job_discount": disc(ORANGE, "sell"),
    "Img_zy_shitang": disc(BROWN, "restaurant"),
    "Img_zy_wc": disc(TEAL, "wc"),
    "Img_zy_zhaoche": disc(NAVY, "car_repair"),
    "Img_zy_zhuangbeishi": disc(BLUE, "shield"),
    # Incident reports
    "Img_report_tab": look("RoundedRect", WHITE),
    "Img_report_fire": glyph("local_fire_department", WHITE),
    "Img_report_police": glyph("local_police", WHITE),
    "Img_report_item": look("RoundedRect", WHITE),
    "Img_report_open": glyph("hourglass_empty", GREY),
    "Img_report_stamp": disc("#D64545C0", "task_alt"),
    # Research
    "Img_yj_item_bg": look("RoundedRect", "#ECE5D6"),
    "Icon_research_income1": disc(GREEN, "trending_up"),
    "Icon_research_income2": disc(GREEN, "trending_up"),
    "Icon_research_speed1": disc(BLUE, "speed"),
    "Icon_research_speed2": disc(BLUE, "speed"),
    "Icon_research_rank2": disc(GOLD, "military_tech"),
    "Icon_research_rank3": disc(GOLD, "military_tech"),
    # Phone orders: the tabs (chosen, others), the callers, the vehicles whose runs count, the
    # chest; and the rating request's stars
    "Bt_dd_txd1": look("RoundedRect", BLUE),
    "Bt_dd_txd2": look("RoundedRect", "#C9CED8"),
    "Img_dd_arrow_l": glyph("chevron_left", BLUE),
    "Img_dd_arrow_r": glyph("chevron_right", BLUE),
    "Img_dd_item_bg": look("RoundedRect", "#ECE5D6"),
    "Img_dd_phone": disc(TEAL, "ring_volume"),
    "Img_dd_role1": disc(GREEN, "support_agent"),
    "Img_dd_role2": disc(CYAN, "support_agent"),
    "Img_dd_role3": disc(PURPLE, "support_agent"),
    "Img_yg_jc2": tile(BLUE, "local_police"),
    "Img_yg_xfc2": tile(RED, "fire_truck"),
    "Bt_ty_box1": disc(PURPLE, "redeem"),
    "Img_ty_star": glyph("star", GOLD),
    # The tutorial
    "Img_yd_finger": glyph("touch_app", WHITE),
    "Img_yd_finger_hit": look("Plain", WHITE),
    "Img_yd_fouce": look("Circle", "#FFFFFF00"),
    "Img_yd_fouce_ring": look("Circle", "#FFFFFF40"),
}

# Equipment tiles by kind: a pictogram of the thing on a colour of its kind of room.
EQUIPMENT = {
    "basketball": (ORANGE, "sports_basketball"), "bed": (BLUE, "king_bed"), "bench": (BROWN, "weekend"),
    "buffet": (BROWN, "restaurant"), "carwash": (CYAN, "local_car_wash"), "cell": (NAVY, "lock"),
    "decor": (PURPLE, "star"), "desk": (NAVY, "desk"), "dining": (BROWN, "table_restaurant"),
    "evidence": (NAVY, "inventory_2"), "foosball": (GREEN, "sports_soccer"), "fridge": (TEAL, "kitchen"),
    "frontdesk": (TEAL, "support_agent"), "gear": (RED, "hardware"), "kitchen": (BROWN, "countertops"),
    "lift": (NAVY, "car_repair"), "locker": (BLUE, "checkroom"), "office": (NAVY, "desktop_windows"),
    "pantry": (BROWN, "emoji_food_beverage"), "plant": (GREEN, "eco"), "radio": (TEAL, "radio"),
    "repairpoint": (ORANGE, "handyman"), "screen": (NAVY, "tv"), "seat": (BLUE, "event_seat"),
    "shower": (CYAN, "shower"), "sink": (CYAN, "cleaning_services"), "soap": (CYAN, "soap"),
    "stall": (ORANGE, "garage"), "teabar": (BROWN, "local_cafe"), "teatables": (BROWN, "emoji_food_beverage"),
    "toilet": (TEAL, "wc"), "toolbench": (ORANGE, "build"), "trophy": (GOLD, "emoji_events"),
    "tv": (NAVY, "tv"), "tyre": (ORANGE, "tire_repair"), "weapon": (BLUE, "shield"),
}

# Rooms, in the order of the building table's icons.
ROOMS = [
    (TEAL, "phone_in_talk"),           # dispatch
    (BROWN, "local_cafe"),             # break room
    (BROWN, "restaurant"),             # canteen
    (RED, "local_fire_department"),    # fire gear room
    (RED, "wc"),                       # fire washroom
    (RED, "weekend"),                  # fire lounge
    (RED, "fire_truck"),               # fire garage
    (ORANGE, "car_repair"),            # repair bay
    (BLUE, "weekend"),                 # police lounge
    (BLUE, "wc"),                      # police washroom
    (BLUE, "shield"),                  # police armory
    (NAVY, "gavel"),                   # interrogation
    (BLUE, "local_police"),            # police garage
    (TEAL, "meeting_room"),            # lobby
]

# Headquarters rank badges: bronze, silver, gold, then the enamelled ones.
RANK_TIERS = ["#B87333", "#A9B3BF", GOLD, "#39C6E6", "#8E6CE0", RED, "#2FA89A", "#3B4A6B", "#E0609A", "#F2D64B"]

# Staff portraits: a figure of the person on a colour of their own (the two chiefs with their
# insignia), never the colour of the card of their rarity (grey, green, blue, purple).
STAFF = [(BLUE, "woman"), (GREEN, "man"), (ORANGE, "woman"), (TEAL, "man"), (PURPLE, "woman"),
         ("#5C9BEA", "man"), ("#E0609A", "woman"), (BROWN, "man"), (ORANGE, "woman"),
         (NAVY, "elderly"), (RED, "local_police"), (GOLD, "military_tech")]


def all_looks():
    looks = dict(LOOKS)
    for kind, (color, icon) in EQUIPMENT.items():
        looks[f"Icon_{kind}"] = tile(color, icon)
    for i, (color, icon) in enumerate(ROOMS, 1):
        looks[f"Icon_room_{i}"] = tile(color, icon)
    for i, color in enumerate(RANK_TIERS, 1):
        looks[f"Img_zbdj_rank{i}"] = disc(color, "military_tech")
    for i in range(1, 15):
        looks[f"Icon_research_{i}"] = disc(PURPLE, "science")
    for i, (color, icon) in enumerate(STAFF, 1):
        looks[f"Img_staff_{i}"] = disc(color, icon)
    for i in range(1, 21):
        looks[f"Img_criminal_{i}"] = disc("#5A4A5E", "person_off")
    looks.update(panels_rank.sprite_looks(sys.modules[__name__]))
    looks.update(__import__("sprites_staff").looks())  # the staff-card and research screens
    looks.update(__import__("sprites_drill").looks())  # the combat drill and the criminal collection
    looks.update(__import__("sprites_rewards").looks())  # the chests and the shop
    return looks


def code_points():
    text = ICON_CSS.read_text(encoding="utf-8")
    return {m.group(1): m.group(2) for m in re.finditer(r"\.([a-z0-9_]+):before\s*\{\s*content:\s*\"\\([0-9a-f]+)\"", text)}


def build():
    points = code_points()
    looks = {}
    missing = []
    for name, lk in sorted(all_looks().items()):
        lk = dict(lk)
        if "icon" in lk:
            if lk["icon"] not in points:
                missing.append(f"{name}: {lk['icon']}")
                continue
            lk["codepoint"] = points[lk["icon"]]
        looks[name] = lk
    if missing:
        raise SystemExit("icons the icon set does not have: " + ", ".join(missing))
    return {
        "_note": "Written by tools/gen_sprites.py; change the looks there. Shapes: RoundedRect (nine-sliced), "
                 "Circle, Plain, None (only the icon). Icons: glyphs of iconFont at their code point, "
                 "iconScale of the shape's shorter side.",
        "iconFont": ICON_FONT,
        "iconScale": 0.62,
        "looks": looks,
    }


def render(data):
    lines = ["{"]
    keys = [k for k in data if k != "looks"]
    for k in keys:
        lines.append(f"  {json.dumps(k, ensure_ascii=False)}: {json.dumps(data[k], ensure_ascii=False)},")
    lines.append('  "looks": {')
    items = list(data["looks"].items())
    for i, (name, lk) in enumerate(items):
        sep = "," if i + 1 < len(items) else ""
        lines.append(f"    {json.dumps(name)}: {json.dumps(lk, ensure_ascii=False)}{sep}")
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()
    want = render(build())
    if args.check:
        if not OUT.exists() or OUT.read_text(encoding="utf-8") != want:
            print(f"out of date (run tools/gen_sprites.py): {OUT.relative_to(ROOT)}", file=sys.stderr)
            return 1
        return 0
    OUT.write_text(want, encoding="utf-8")
    print(f"wrote {len(json.loads(want)['looks'])} sprite looks to {OUT.relative_to(ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
