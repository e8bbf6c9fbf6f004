#!/usr/bin/env python3
"""Generates the station diorama (assets/Scenes/Map.json) and its navigation graphs
(assets/Scenes/MapNav.json) from the layout description below and the shipped equipment table.

    tools/gen_station.py            write both files
    tools/gen_station.py --check    regenerate in memory; exit 1 naming the file that differs

Deterministic: the output depends only on this file and assets/JsonData/{Building,Equipment}.json.

The diorama is seen from above: x runs left to right, z from the bottom of the screen (the road)
to the top, y is up. The police department fills the left column, the fire department the right
one, the shared rooms sit between them; the three garages (police garage, repair bay, fire garage)
open south onto the road. The fire equipment room and the fire lounge stand on an upper floor at
y = 6.7 (a slab on pillars); stairs reach it on foot, the lift and the poles are the crews' way.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "assets", "JsonData")
OUT_MAP = os.path.join(ROOT, "assets", "Scenes", "Map.json")
OUT_NAV = os.path.join(ROOT, "assets", "Scenes", "MapNav.json")

UPPER = 6.7          # height of the upper floor
WALL = 3.0           # wall height of a room volume
RIG_HEIGHT = 449.0   # the camera rig's height above the ground
ROOM_LAYER = 6       # the room-selection layer
CAMERA_PITCH = 50.0  # the main camera looks down at this angle
CAMERA_YAW = 20.0    # and is turned off the room grid, so walls and furniture read in depth
DESK_SEAT = 1.8     # a dispatch desk's operator sits this far behind (north of) its middle
LOW_WALL = 0.6       # walls on the camera's side (south and west) are cut down to this height

# ---------------------------------------------------------------------------------------------
# Layout: room key -> (x0, z0, x1, z1, floor height, department). Departments pick the palette.
# ---------------------------------------------------------------------------------------------
# The whole station (road included) fits the view at the boot's zoom-out of 70 on a portrait
# screen: 76 units wide, 136 deep.
ROOMS = {
    # police column (left)
    "警察休息室": (-38, 35, -13, 64, 0.0, "police"),
    "警察厕所": (-38, 12, -13, 34, 0.0, "police"),
    "警察装备室": (-38, -11, -13, 11, 0.0, "police"),
    "警察审讯室": (-38, -27, -13, -12, 0.0, "police"),
    "警察车库": (-38, -58, -13, -30, 0.0, "police"),
    # shared column (middle)
    "接线区域": (-11, 39, 11, 64, 0.0, "shared"),
    "茶水间": (-11, 25, 11, 38, 0.0, "shared"),
    "餐厅": (-11, 2, 11, 24, 0.0, "shared"),
    "大厅": (-11, -27, 11, 1, 0.0, "shared"),
    "修车位": (-11, -58, 11, -30, 0.0, "shared"),
    # fire column (right); equipment room and lounge upstairs
    "火警休息室": (13, 35, 38, 64, UPPER, "fire"),
    "火警装备室": (13, 12, 38, 34, UPPER, "fire"),
    "火警厕所": (13, -27, 38, 11, 0.0, "fire"),
    "火警车库": (13, -58, 38, -30, 0.0, "fire"),
}
STATION_NORTH = max(r[3] for r in ROOMS.values())
STATION_EAST = max(r[2] for r in ROOMS.values())
SPINE_X = 12.0   # the two corridors run between the columns, at x = -SPINE_X and +SPINE_X
LIFT = (35.0, 24.0)  # x, z of the fire lift shaft (ground to the upper floor)
ROAD_Z = -66.0   # centre line of the road
ROAD_HALF = 6.0

# Palette (flat colours): police blues, fire reds and oranges, shared warm neutrals.
PALETTE = {
    "police": {"floor": "#A9BEDD", "wall": "#3B6FB6", "body": "#2F5D9E", "trim": "#8FB8F0",
               "accent": "#1D3F73", "detail": ["#5A8FD6", "#A9C8F2", "#24497F", "#E8F0FB"]},
    "fire": {"floor": "#EBC1A8", "wall": "#C8382B", "body": "#D9482E", "trim": "#F4A23A",
             "accent": "#8E1F17", "detail": ["#F07A2B", "#FFC857", "#B22A1F", "#FBE3D2"]},
    "shared": {"floor": "#D6B084", "wall": "#EDE0C6", "body": "#A87C50", "trim": "#E6C79C",
               "accent": "#6E4E2E", "detail": ["#D8B27A", "#F5EBDC", "#8C6239", "#C9A27A"]},
}
GROUND = "#9CCB7A"
ROAD = "#55595F"
LAND_DARK = "#6F8F5C"
GREEN = "#3CCB5A"

# Behaviour class per room.
BEHAVIOUR = {
    "接线区域": "OperatorBuild", "茶水间": "TeaBuild", "餐厅": "CanteenBuild",
    "火警装备室": "EquipBuild", "火警厕所": "WashroomBuild", "火警休息室": "LoungeBuild",
    "火警车库": "GarageBuild", "修车位": "RepairBuild", "警察休息室": "LoungeBuild",
    "警察厕所": "WashroomBuild", "警察装备室": "EquipBuild", "警察审讯室": "InquestBuild",
    "警察车库": "GarageBuild", "大厅": "HallBuild",
}
# Rank-up effect of each room (played by the map registry under an object of this name).
RANK_EFFECT = {
    "接线区域": "TX_Pr_Unjxj", "茶水间": "TX_Pr_Uncsj", "餐厅": "TX_Pr_Unct",
    "火警装备室": "TX_Pr_Unzbshj", "火警厕所": "TX_Pr_Uncshj", "火警休息室": "TX_Pr_Unxxshj",
    "火警车库": "TX_Pr_Unckhj", "修车位": "TX_Pr_Unxcw", "警察休息室": "TX_Pr_Unxxsjc",
    "警察厕所": "TX_Pr_Uncsjc", "警察装备室": "TX_Pr_Unzbsjc", "警察审讯室": "TX_Pr_Unsxsjc",
    "警察车库": "TX_Pr_Unckjc", "大厅": "TX_Pr_Updt",
}
# Rooms whose rank-up effects must sit below an equipment object (only unlocked ones play).
EFFECT_UNDER_EQUIPMENT = {"火警车库", "修车位", "警察审讯室", "警察车库"}
PRESTIGE_LEVELS = 50

# Which waypoint families MapNav.json holds. Done: written with every member below.
NAV_DONE = [
    "queues of every building, orders 1-5 (tea room, canteen police/fire, fire changing/lift,"
    " washrooms, police changing/unloading, reception counters 1-3)",
    "interaction nodes per slot (dispatch 1-9, canteen 1-12, changing rooms 1-16, stalls 1-8,"
    " showers 1-4, lounge beds 1-8 and seats 1-8)",
    "canteen corners 1-6, tables 1-12 and the two detection points",
    "detection points of every room, staff points of every room (Staff graph)",
    "police stalls 1-8 (下车点, 回来下车点, 警察下车点1-4) and fire stalls 1-8 (火警出现点, 火警上车点1-4)",
    "criminal chairs 1-16 with their interaction nodes, 警察拐角点1-4, interrogation rooms 1-5",
    "poles 1-4, the lift places 1-4 (上 at the upper floor, 下 on the ground), the stairs",
    "vehicle graph: stalls 1-8 of both garages with their 出发中间点, exits, entrances, camera"
    " stop and follow points, vanish and appear points, repair points 1-3 with their middle"
    " nodes, the escort vehicle's points",
    "crews' and criminals' spawn and boarding points, operators' spawn and middle points (one per desk)",
    "staff points and their end points (员工点, 员工点终点) of every room",
    "lounge walk and corner points, bed and seat points, table football 1-2, basketball",
]
NAV_NOT_YET = [
    "the PointNode scene objects are not in Map.json yet (the nav file holds the positions)",
    "combat-drill and tutorial waypoints are not placed (their trees do not exist yet)",
    "edges are a star per room on a corridor spine (the lint's route legs are walkable on them)",
]


def load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f)


def r3(v):
    return [round(float(x), 3) for x in v]


def node(name, pos=None, children=None, components=None, active=True, layer=0, tag="", scale=None,
         rot=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if layer:
        n["layer"] = layer
    if tag:
        n["tag"] = tag
    t = {}
    if pos is not None:
        t["position"] = r3(pos)
    if rot is not None:
        t["rotation"] = r3(rot)
    if scale is not None:
        t["scale"] = r3(scale)
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def effect(name):
    """An effect object: the name the code plays it by, with its particle system below it (the
    effect's own object is never matched by name)."""
    return node(name, children=[node("Particle", components=[{"type": "ParticleFx"}])])


def mesh(shape, size, color):
    return {"type": "MeshRenderer", "settings": {"shape": shape, "size": r3(size), "color": color}}


def prim(name, shape, pos, size, color, **extra):
    m = mesh(shape, size, color)
    m["settings"].update(extra)
    return node(name, pos=pos, components=[m])


def shaded(hex_colour, k):
    """The colour darkened by factor k (0..1)."""
    v = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02X%02X%02X" % tuple(int(round(c * k)) for c in v)


def room_centre(key):
    x0, z0, x1, z1, y, _ = ROOMS[key]
    return ((x0 + x1) / 2.0, y, (z0 + z1) / 2.0)


def grid_slots(key, count):
    """Positions (local to the room centre) for `count` pieces, in rows filling the room."""
    x0, z0, x1, z1, _, _ = ROOMS[key]
    w, d = x1 - x0, z1 - z0
    cols = max(1, min(count, int(round((count * w / d) ** 0.5)) or 1))
    rows = (count + cols - 1) // cols
    out = []
    for i in range(count):
        r, c = divmod(i, cols)
        px = -w / 2 + w * (c + 0.5) / cols
        pz = d / 2 - d * (r + 0.5) / rows
        out.append((px, pz, min(w / cols, d / rows)))
    return out


def stall_pos(room, s):
    """World x, z of parking stall s (1-8) of a garage: two rows of four, row 1 by the road."""
    x0, z0, x1, z1, _, _ = ROOMS[room]
    return (x0 + (x1 - x0) * ((s - 1) % 4 + 0.5) / 4, z0 + (z1 - z0) * (0.3 if s <= 4 else 0.75))


def footprint(cell):
    return max(1.5, min(cell * 0.55, 6.0))


def level_model(level, dept, cell, shape_hint, depth=None):
    """Lv<level>: a body plus level - 1 details; each level shows one more piece than the last,
    the body grows a little and gains a trim colour from level 5 on. `depth`: a table that
    deep (north to south) and lower, for furniture that people use from both sides."""
    pal = PALETTE[dept]
    f = footprint(cell)
    h = 1.0 + 0.08 * level if depth is None else 0.75 + 0.03 * level
    d = f * 0.7 if depth is None else depth
    body_shape = shape_hint
    kids = [prim("body", body_shape, (0, h / 2, 0), (f, h, d), pal["body"])]
    for i in range(1, level):
        ring, k = divmod(i - 1, 8)
        ang = k * 45.0
        ox = (f * 0.45) * [1, 0.7, 0, -0.7, -1, -0.7, 0, 0.7][k]
        oz = (d * 0.5) * [0, 0.7, 1, 0.7, 0, -0.7, -1, -0.7][k]
        oy = h + max(0.35, f * 0.16) * (0.6 + 1.2 * ring)
        shape = ["box", "cylinder", "sphere", "capsule"][(i - 1) % 4]
        color = pal["trim"] if (level >= 5 and k == 0) else pal["detail"][(i - 1) % 4]
        s = max(0.35, f * 0.16) * (1.0 + 0.1 * ring)
        kids.append(prim("detail_%d" % i, shape, (ox, oy, oz), (s, s, s), color))
        del ang
    # Lv1 stays active so the diorama shows its furniture before the behaviours pick the level.
    return node("Lv%d" % level, children=kids, active=(level == 1))


def equipment_object(row, room, local, cell):
    key = row["ID"]
    dept = ROOMS[room][5]
    pal = PALETTE[dept]
    behaviour = BEHAVIOUR[room]
    is_spot = room in ("火警车库", "警察车库") and len(row["CarIncome"]) > 0
    children = []
    if is_spot:
        if room == "火警车库":
            children.append(prim("Mod_XF_cheku_men", "box", (0, 2.5, -4.5), (6, 5, 0.3), pal["wall"]))
        children.append(node("Modle", active=False, children=[
            prim("body", "box", (0, 1.2, 0), (3, 2, 6), pal["body"]),
            prim("cab", "box", (0, 2.6, 1.8), (2.8, 1.2, 2), pal["trim"]),
        ]))
        # A pale, see-through stall mark a little above the floor (no flicker against it).
        line = prim("chewei", "plane", (0, 0.03, 0), (4, 0, 7), "#FFFFFF59")
        line["components"][0]["settings"].update({"material": "Mat_chewei", "brightness": 1.45})
        children.append(line)
    else:
        hint = "cylinder" if ("盆栽" in key or "电视" in key) else "box"
        # An interrogation room's table: the officer stands north of it, the criminal sits south.
        depth = 0.8 if room == "警察审讯室" and "环境物" not in key else None
        for lv in range(1, len(row["UpgradePrice"]) + 1):
            lvnode = level_model(lv, dept, cell, hint, depth)
            if room == "火警装备室" and "电梯" in key:
                f = footprint(cell)
                lvnode["children"].append(prim("电梯门_L", "box", (-f / 4, 1.5, f / 2), (f / 2, 3, 0.2), pal["trim"]))
                lvnode["children"].append(prim("电梯门_R", "box", (f / 4, 1.5, f / 2), (f / 2, 3, 0.2), pal["trim"]))
            children.append(lvnode)
    # room-specific props
    if room == "餐厅" and row["Interactive"] > 0:
        for i in range(1, row["Interactive"] + 1):
            food = prim("Mod_CT_zuo_%d" % i, "sphere", (0.6 * (2 * i - 3), 1.3, 0), (0.4, 0.2, 0.4), "#F4C542")
            food["active"] = False  # shown while a figure eats at slot i
            children.append(food)
    if room == "接线区域" and "接线桌" in key:
        # The headset and the phone stand on the desk of each level, so a locked desk shows none.
        for lvnode in children:
            if not lvnode["name"].startswith("Lv"):
                continue
            top = lvnode["children"][0]["components"][0]["settings"]["size"][1]
            lvnode["children"].append(prim("Mod_JXJ_erji", "capsule", (-0.4, top + 0.12, 0.3), (0.3, 0.2, 0.3), "#222831"))
            phone = prim("Mod_JXJ_dianhua", "box", (0.5, top + 0.08, 0.2), (0.4, 0.15, 0.3), "#C0392B")
            phone["components"].append({"type": "Animator", "settings": {"clips": [
                {"name": "telephone", "length": 1.0}, {"name": "telephoneStop", "length": 0.5}]}})
            lvnode["children"].append(phone)
            # The operator's chair behind the desk: the seat under the seated hips, the back
            # behind them.
            lvnode["children"] += [
                prim("chair_seat", "box", (0, 0.45, DESK_SEAT + 0.1), (0.9, 0.12, 0.85), "#3A3F46"),
                prim("chair_back", "box", (0, 0.9, DESK_SEAT + 0.55), (0.9, 0.8, 0.12), "#3A3F46"),
                prim("chair_post", "cylinder", (0, 0.2, DESK_SEAT + 0.1), (0.15, 0.4, 0.15), "#22262B")]
    if "足球" in key or "投篮机" in key:
        children.append(prim("ball", "sphere", (0, 1.6, 0), (0.3, 0.3, 0.3), "#FFFFFF"))
    if room == "警察审讯室" and "环境物" not in key:
        children.append(prim("Mod_JC_shenwenshi_men", "box", (footprint(cell) / 2, 1.5, 0), (0.2, 3, 1.6), pal["accent"]))
    if room == "修车位" and "修车点" in key:
        children.append(effect("TX_Pr_FixCar"))
    if "洗澡" in key:
        children.append(effect("TX_Pr_Wash"))
    settings = {"b_ID": room, "e_ID": key}
    if "足球" in key or "投篮机" in key:
        settings["ball"] = "ball"
    if room == "警察审讯室" and "环境物" not in key:
        settings["door"] = "Mod_JC_shenwenshi_men"
        settings["trigger"] = r3((footprint(cell) + 2.0, 3.0, footprint(cell) + 2.0))
    # fixed figures: a receptionist at each counter, a mechanic at each repair point
    if (room == "大厅" and key.startswith("前台")) or (room == "修车位" and "修车点" in key):
        fig = "Mod_NPC_qiantai" if room == "大厅" else "Mod_NPC_xiuche"
        shirt = "#E8B04A" if room == "大厅" else "#4A8F3C"
        children.append(node(fig, pos=(0, 0, footprint(cell) * 0.6), tag="NPC",
                             components=[{"type": "BoxCollider", "settings": {"size": [0.8, 2, 0.8]}}], children=[
            prim("body", "capsule", (0, 0.9, 0), (0.6, 1.2, 0.6), shirt),
            prim("head", "sphere", (0, 1.8, 0), (0.45, 0.45, 0.45), "#F1C9A5"),
            prim("Mod_shadow_juese", "plane", (0, 0.01, 0), (0.9, 0, 0.9), "#5E6B55"),
        ]))
        settings["npc"] = fig
    # effects
    if "储物" in key:
        children.append(effect("TX_Pr_levelUpgys"))
    children.append(effect("TX_Pr_Unlock"))
    if room in EFFECT_UNDER_EQUIPMENT:
        children.append(effect(RANK_EFFECT[room]))
    comp = {"type": behaviour, "settings": settings}
    return node(object_name(row), pos=(local[0], 0, local[1]), components=[comp], children=children)


def object_name(row):
    """The equipment object's name: its key; an interrogation room's holds "房间" as well (the
    door behaviour keys on it)."""
    key = row["ID"]
    if row["BuidingID"] == "警察审讯室" and "环境物" not in key:
        return key + "房间"
    return key


def room_object(room, rows):
    x0, z0, x1, z1, y, dept = ROOMS[room]
    pal = PALETTE[dept]
    w, d = x1 - x0, z1 - z0
    cx, cy, cz = room_centre(room)
    garage = room in ("火警车库", "警察车库", "修车位")
    # Only the station's far sides (north and east) keep full walls; a wall between two rooms is
    # a low partition, so it never hides the room behind it.
    back_h = WALL if z1 >= STATION_NORTH else LOW_WALL * 2
    right_h = WALL if x1 >= STATION_EAST else LOW_WALL * 2
    shade = shaded(pal["floor"], 0.78)
    kids = [
        prim("floor", "box", (0, -0.1, 0), (w, 0.2, d), pal["floor"]),
        # Baked corner darkening: a darker band where the floor meets the walls.
        prim("floor_shade_back", "box", (0, 0.01, d / 2 - 0.9), (w, 0.02, 1.8), shade),
        prim("floor_shade_right", "box", (w / 2 - 0.9, 0.01, 0), (1.8, 0.02, d), shade),
        prim("wall_back", "box", (0, back_h / 2, d / 2), (w, back_h, 0.4), pal["wall"]),
        prim("wall_back_skirting", "box", (0, 0.25, d / 2 - 0.22), (w, 0.5, 0.06), shaded(pal["wall"], 0.7)),
        prim("wall_right", "box", (w / 2, right_h / 2, 0), (0.4, right_h, d), pal["wall"]),
        # The walls on the camera's side are cut low so the room can be seen into.
        prim("wall_left", "box", (-w / 2, LOW_WALL / 2, 0), (0.4, LOW_WALL, d), pal["wall"]),
    ]
    if not garage:  # garages open onto the road
        kids.append(prim("wall_front", "box", (0, LOW_WALL / 2, -d / 2), (w, LOW_WALL, 0.4), pal["wall"]))
    else:
        kids.append(prim("door_frame_L", "box", (-w / 2 + 0.3, WALL / 2, -d / 2), (0.6, WALL, 0.5), pal["accent"]))
        kids.append(prim("door_frame_R", "box", (w / 2 - 0.3, WALL / 2, -d / 2), (0.6, WALL, 0.5), pal["accent"]))
        kids.append(prim("lintel", "box", (0, WALL - 0.3, -d / 2), (w, 0.6, 0.5), pal["accent"]))
    ordered = sorted(rows, key=lambda r: r["Sequence"])
    slots = grid_slots(room, len(ordered))
    for row, (px, pz, cell) in zip(ordered, slots):
        if room in ("火警车库", "警察车库"):
            if row["CarIncome"]:
                sx, sz = stall_pos(room, int(row["ID"].rsplit("_", 1)[1]))
                px, pz, cell = sx - cx, sz - cz, 8.0
            else:
                px, pz, cell = 0.0, d / 2 - 2.0, 4.0   # the decoration along the back wall
        kids.append(equipment_object(row, room, (px, pz), cell))
    if room not in EFFECT_UNDER_EQUIPMENT:
        kids.append(effect(RANK_EFFECT[room]))
    layer = {"type": "LayerBase", "settings": {"b_ID": room, "center": [0, WALL / 2, 0],
                                                  "size": r3((w, WALL, d))}}
    return node(room, pos=(cx, cy, cz), layer=ROOM_LAYER, components=[layer], children=kids)


def land():
    kids = []
    # 50 tiles in a 10 x 5 band around the station, in prestige order, row by row.
    for i in range(PRESTIGE_LEVELS):
        r, c = divmod(i, 10)
        x = -108 + 24 * c
        z = 72 + 10 * r if r < 3 else -80 - 10 * (r - 3)
        kids.append(node("Land_%02d" % (i + 1), pos=(x, -0.3, z),
                         components=[mesh("box", (24, 0.2, 10), LAND_DARK)],
                         children=[effect("TX_Pr_Land")]))
    return node("Land", components=[{"type": "Map", "settings": {"light": GROUND, "dark": LAND_DARK}}],
                children=kids)


def scenery():
    kids = [
        prim("Ground", "plane", (0, -0.5, 0), (240, 0, 260), GROUND),
        # The station's own floor under the rooms: the corridors between the columns.
        prim("Corridors", "box", (0, -0.25, 3), (78, 0.2, 124), "#CFC8BC"),
        prim("Road", "box", (0, -0.05, ROAD_Z), (230, 0.1, 2 * ROAD_HALF), ROAD),
        prim("UpperFloor", "box", (25.5, UPPER - 0.4, 38), (25, 0.4, 52), "#D9C2B0"),
        prim("Stairs", "box", (SPINE_X, UPPER / 2, 16), (1.6, UPPER, 6), "#B9966B"),
    ]
    gate_z = ROAD_Z + ROAD_HALF + 1
    for room, name in (("警察车库", "Handrail_Police"), ("火警车库", "Handrail_Fire"), ("修车位", "Handrail_Repair")):
        gx = room_centre(room)[0]
        kids.append(node(name, pos=(gx, 0, gate_z), tag="Handrail",
                         components=[{"type": "Handrail", "settings": {"size": [24, 3, 6]}}],
                         children=[prim("handrail", "box", (2, 1.2, 0), (4, 0.2, 0.2), "#F2C230"),
                                   prim("post", "cylinder", (0, 0.6, 0), (0.3, 1.2, 0.3), "#444444")]))
    kids += outside()
    # The lift platform rests at its upper position (its parent's origin) and travels down
    # from there.
    kids.append(node("LiftShaft", pos=(LIFT[0], UPPER, LIFT[1]), children=[
        node("Mod_HUOJ_zhuanbs_dianti_zuo", components=[mesh("box", (3, 0.2, 3), "#888888")])]))
    return node("Scenery", children=kids)


def tree(name, x, z, k=1.0):
    return node(name, pos=(x, 0, z), children=[
        prim("trunk", "cylinder", (0, 1.0 * k, 0), (0.5 * k, 2.0 * k, 0.5 * k), "#7A5234"),
        prim("crown", "sphere", (0, 2.9 * k, 0), (2.8 * k, 2.6 * k, 2.8 * k), "#4E9A3E"),
        prim("crown_top", "sphere", (0.3 * k, 3.9 * k, -0.2 * k), (1.8 * k, 1.6 * k, 1.8 * k), "#62B04C"),
    ])


def lamp(name, x, z):
    return node(name, pos=(x, 0, z), children=[
        prim("pole", "cylinder", (0, 2.2, 0), (0.22, 4.4, 0.22), "#3A3F46"),
        prim("arm", "box", (0, 4.35, -0.5), (0.14, 0.14, 1.1), "#3A3F46"),
        prim("lamp", "box", (0, 4.2, -1.0), (0.5, 0.2, 0.5), "#FFF2B0", brightness=1.6),
    ])


def outside():
    """The street the vehicles drive out onto: pavement, the garages' aprons, lane markings,
    trees, lamps and a few parked props."""
    kids = []
    north = ROAD_Z + ROAD_HALF
    kids.append(prim("Pavement", "box", (0, -0.02, north + 1.0), (230, 0.12, 2.0), "#C9C4BA"))
    kids.append(prim("Kerb", "box", (0, 0.02, north + 0.05), (230, 0.2, 0.3), "#E8E4DC"))
    kids.append(prim("Pavement_far", "box", (0, -0.02, ROAD_Z - ROAD_HALF - 1.5), (230, 0.12, 3.0), "#C9C4BA"))
    for i in range(-11, 12):
        kids.append(prim("lane_%02d" % (i + 11), "box", (i * 10.0, 0.02, ROAD_Z), (4.0, 0.02, 0.35), "#F4F1E6"))
    for room in ("警察车库", "修车位", "火警车库"):
        x0, z0, x1, _, _, _ = ROOMS[room]
        kids.append(prim("Apron_" + room, "box", ((x0 + x1) / 2, -0.01, (z0 + north) / 2),
                         (x1 - x0 - 1, 0.1, z0 - north), "#B8B4AC"))
    # Trees and lamps along both sides of the station and the street.
    n = 0
    for z in (-40, -20, 0, 20, 40, 60):
        for x in (-44, 44):
            kids.append(tree("Tree_%02d" % n, x, z, 1.0 + 0.15 * ((n * 7) % 3)))
            n += 1
    for x in (-60, -52, 52, 60):
        kids.append(tree("Tree_%02d" % n, x, ROAD_Z - ROAD_HALF - 6, 1.1))
        n += 1
    # Behind the station: a hedge, a fence and a row of trees.
    back = STATION_NORTH + 3.0
    kids.append(prim("Hedge", "box", (0, 0.6, back), (82, 1.2, 1.6), "#3F7F35"))
    for i in range(9):
        kids.append(tree("Tree_back_%d" % i, -40 + 10 * i, back + 3.5, 1.2 + 0.2 * (i % 2)))
        kids.append(tree("Tree_far_%d" % i, -35 + 10 * i, back + 10.0, 1.5 + 0.2 * ((i + 1) % 2)))
        kids.append(prim("Bush_%d" % i, "sphere", (-45 + 10 * i, 0.9, back + 6.5), (3.6, 1.8, 2.6), "#4C8C3C"))
    for i, x in enumerate((-50, -25, 0, 25, 50)):
        kids.append(lamp("Lamp_%d" % i, x + 12.5, north + 1.2))
    # Parked props: a bench, cones, a hydrant, a bus stop, a parked civilian car.
    kids += [
        node("Bench", pos=(-47, 0, -45), children=[
            prim("seat", "box", (0, 0.5, 0), (2.4, 0.15, 0.7), "#9C6B3E"),
            prim("back", "box", (0, 0.9, -0.3), (2.4, 0.6, 0.12), "#9C6B3E"),
            prim("leg_a", "box", (-1.0, 0.25, 0), (0.12, 0.5, 0.6), "#3A3F46"),
            prim("leg_b", "box", (1.0, 0.25, 0), (0.12, 0.5, 0.6), "#3A3F46")]),
        node("Hydrant", pos=(40.5, 0, north + 1.2), children=[
            prim("body", "cylinder", (0, 0.5, 0), (0.45, 1.0, 0.45), "#D8322A"),
            prim("cap", "sphere", (0, 1.05, 0), (0.45, 0.3, 0.45), "#D8322A")]),
        node("BusStop", pos=(-70, 0, north + 2.5), children=[
            prim("roof", "box", (0, 2.6, 0), (4.0, 0.15, 1.6), "#3B6FB6"),
            prim("post_a", "box", (-1.8, 1.3, -0.6), (0.12, 2.6, 0.12), "#3A3F46"),
            prim("post_b", "box", (1.8, 1.3, -0.6), (0.12, 2.6, 0.12), "#3A3F46"),
            prim("glass", "box", (0, 1.3, -0.7), (3.6, 2.0, 0.06), "#A8D8F055")]),
        node("ParkedCar", pos=(70, 0, ROAD_Z - ROAD_HALF - 1.5), rot=(0, 90, 0), children=[
            prim("body", "box", (0, 0.7, 0), (2.0, 0.8, 4.2), "#E8C35C"),
            prim("cabin", "box", (0, 1.4, -0.3), (1.8, 0.6, 2.2), "#A8D8F0"),
            prim("wheel_a", "cylinder", (-1.0, 0.4, 1.3), (0.8, 0.3, 0.8), "#1C1C1C"),
            prim("wheel_b", "cylinder", (1.0, 0.4, 1.3), (0.8, 0.3, 0.8), "#1C1C1C"),
            prim("wheel_c", "cylinder", (-1.0, 0.4, -1.3), (0.8, 0.3, 0.8), "#1C1C1C"),
            prim("wheel_d", "cylinder", (1.0, 0.4, -1.3), (0.8, 0.3, 0.8), "#1C1C1C")]),
    ]
    for i in range(4):
        kids.append(node("Cone_%d" % i, pos=(-8 + 5.3 * i, 0, north + 0.9), children=[
            prim("cone", "cylinder", (0, 0.4, 0), (0.4, 0.8, 0.4), "#F07A2B"),
            prim("band", "cylinder", (0, 0.5, 0), (0.42, 0.12, 0.42), "#FFFFFF")]))
    return kids


def camera_rig(equipment, rooms):
    moves = []
    for room in rooms:
        x, y, z = room_centre(room)
        moves.append({"posName": room, "pos": r3((x, RIG_HEIGHT, z))})
    for row in equipment:
        room = row["BuidingID"]
        item = equipment_world(row, room, rows_by_room(equipment))
        moves.append({"posName": row["ID"], "pos": r3(framed_point(item))})
    guides = []
    for name, pos in GUIDE_POINTS:
        guides.append({"posName": name, "pos": r3((pos[0], RIG_HEIGHT, pos[1]))})
    comp = {"type": "CameraManager", "settings": {"movePositions": moves, "guidePositions": guides,
                                                   "size": 15, "moveSpeed": 150}}
    # The player zooms from 10 to 30 (the finished first tutorial's cap; the boot widens it to 70
    # before that tutorial).
    touch = {"type": "TouchCamera", "settings": {"minSize": 10, "maxSize": 30,
                                                 "panX": [-120, 100], "panY": [-100, 120]}}
    # The main camera is tipped CAMERA_PITCH degrees down, turned CAMERA_YAW degrees about the
    # vertical, and set back along its own heading so that its view centre is the ground point
    # right below the rig: a camera point "over" an object frames that object. Both cameras turn
    # together.
    back = RIG_HEIGHT / math.tan(math.radians(CAMERA_PITCH))
    yaw = math.radians(CAMERA_YAW)
    setback = (-back * math.sin(yaw), 0, -back * math.cos(yaw))
    cams = [node("MainCamera", pos=setback, rot=(CAMERA_PITCH, CAMERA_YAW, 0),
                 components=[{"type": "Camera", "settings": {"size": START_SIZE, "cullingMask": -1}}]),
            node("UICamera", pos=setback, rot=(CAMERA_PITCH, CAMERA_YAW, 0),
                 components=[{"type": "Camera", "settings": {"size": START_SIZE, "cullingMask": 32}}])]
    return node("CameraRig", pos=START_VIEW, components=[comp, touch], children=cams)


# An equipment point is where the camera flies when the building panel opens on that item (a tap
# on its room, a tile of the panel, a task's "Go"). The panel covers the lower three quarters of
# a phone and the task list the upper left, so the point is set off from the item: at the
# panel's zoom (30) the item shows FRAME_UP world units above the view centre and FRAME_RIGHT to
# its right, in the band between the HUD's top bar and the panel.
FRAME_UP = 20.0
FRAME_RIGHT = 6.0


def framed_point(item):
    yaw = math.radians(CAMERA_YAW)
    # A ground step along the camera's heading moves a point up the screen by sin(pitch) of it.
    ahead = FRAME_UP / math.sin(math.radians(CAMERA_PITCH))
    fx, fz = math.sin(yaw), math.cos(yaw)
    rx, rz = math.cos(yaw), -math.sin(yaw)
    return (item[0] - ahead * fx - FRAME_RIGHT * rx, item[1], item[2] - ahead * fz - FRAME_RIGHT * rz)


START_VIEW = (0.0, RIG_HEIGHT, 0.0)   # the rig's home: the whole station fits around it at 70
START_SIZE = 15


GUIDE_POINTS = [
    ("镜头停止点", (0, -50)),
    ("警察镜头跟踪点", (-25, -45)),
    ("警察镜头停止点", (-25, -66)),
]

_ROWS_CACHE = {}


def rows_by_room(equipment):
    if not _ROWS_CACHE:
        for row in equipment:
            _ROWS_CACHE.setdefault(row["BuidingID"], []).append(row)
    return _ROWS_CACHE


def equipment_world(row, room, by_room):
    del by_room
    cx, _, cz = room_centre(room)
    for obj in ROOM_OBJECTS[room]["children"]:
        for comp in obj.get("components", []):
            if comp["settings"].get("e_ID") == row["ID"]:
                p = obj["transform"]["position"]
                return (cx + p[0], RIG_HEIGHT, cz + p[2])
    raise SystemExit("no object for " + row["ID"])


ROOM_OBJECTS = {}


def build_map(buildings, equipment):
    by_room = rows_by_room(equipment)
    rooms = [b["ID"] for b in buildings]
    children = [room_object(room, by_room.get(room, [])) for room in rooms]
    for room, obj in zip(rooms, children):
        ROOM_OBJECTS[room] = obj
    children.append(scenery())
    children.append(land())
    children.append(camera_rig(equipment, rooms))
    children += task_markers()
    children.append(tutorial_phone_seat(equipment))
    children += room_signs()
    children += __import__("station_combat").combat_set()  # the drill's firing range
    # The waypoint registry reads the four graphs from the nav file when the map wakes.
    children.append(node("PointManager", components=[
        {"type": "PointManager", "settings": {"nav": "Scenes/MapNav.json"}}]))
    return {"name": "Map", "components": [{"type": "MapManager"}], "children": children}


def room_signs():
    """A sign per room over its back (north) wall: the client writes the room's pictogram and
    localised name on it (objects named "Sign_" + the room key; the rooms' table gives both)."""
    signs = []
    for room, (x0, z0, x1, z1, y, dept) in ROOMS.items():
        signs.append(node("Sign_" + room, pos=r3(((x0 + x1) / 2 + SIGN_SHIFT, y + WALL + 1.0, z1 - 0.4)),
                          children=[prim("post", "box", (0, -0.6, 0), (0.25, 1.2, 0.25), PALETTE[dept]["accent"])]))
    return signs


# Signs stand right of the back wall's middle: the task list covers the upper left of a phone.
SIGN_SHIFT = 8.0


def task_markers():
    """The waiting-job counters over the dispatch area and the two lounges (UITaskNumber, the
    lounges with their green and red lights) and the order phone (UITelephone) on the dispatch
    area's back wall."""
    markers = []
    for room, lights in (("接线区域", False), ("警察休息室", True), ("火警休息室", True)):
        cx, cy, cz = room_centre(room)
        kids = [prim("board", "box", (0, 0, 0), (4.0, 2.0, 0.3), "#2B3140")]
        if lights:
            kids += [node("TX_Pr_GreenLight", pos=(2.6, 0, 0), children=[
                         prim("lamp", "sphere", (0, 0, 0), (0.8, 0.8, 0.8), "#3CB371"),
                         node("Particle", components=[{"type": "ParticleFx"}])]),
                     node("TX_Pr_RedLight", pos=(2.6, 0, 0), active=False, children=[
                         prim("lamp", "sphere", (0, 0, 0), (0.8, 0.8, 0.8), "#E0524A"),
                         node("Particle", components=[{"type": "ParticleFx"}])])]
        markers.append(node("UITaskNumber_" + room, pos=(cx, cy + WALL + 2.5, cz), children=kids,
                            components=[{"type": "UITaskNumber", "settings": {"b_ID": room}}]))
    x0, z0, x1, z1, y, _ = ROOMS["接线区域"]
    markers.append(node("UITelephone", pos=(x1 - 2.0, y + WALL + 1.0, z1 - 1.0),
                        components=[{"type": "UITelephone"}],
                        children=[prim("handset", "box", (0, 0, 0), (1.6, 0.6, 0.6), "#F2B233")]))
    return markers


def tutorial_phone_seat(equipment):
    """The first dispatch seat's ringing phone, which the first tutorial chapter shows when the
    first call comes in ("接线间_座位_1" with the hidden child "UITelephone"), over the first desk."""
    room = "接线区域"
    by_room = rows_by_room(equipment)
    ordered = sorted(by_room.get(room, []), key=lambda r: r["Sequence"])
    cx, cy, cz = room_centre(room)
    slots = grid_slots(room, len(ordered))
    px, pz = next((x, z) for row, (x, z, _) in zip(ordered, slots) if row["ID"] == "接线区域接线桌_1")
    phone = node("UITelephone", pos=(0, 0, 0), active=False,
                 children=[prim("handset", "box", (0, 0, 0), (1.6, 0.6, 0.6), "#E0524A")])
    return node("接线间_座位_1", pos=(cx + px, cy + 4.5, cz + pz), children=[phone])


# ---------------------------------------------------------------------------------------------
# Navigation graphs
# ---------------------------------------------------------------------------------------------
class Graph:
    def __init__(self, name):
        self.name = name
        self.nodes = {}
        self.order = []
        self.edges = []

    def add(self, name, pos):
        if name in self.nodes:
            raise SystemExit("duplicate node %s in %s" % (name, self.name))
        self.nodes[name] = r3(ANCHORS.get(name, pos))
        self.order.append(name)
        return name

    def edge(self, a, b):
        if a not in self.nodes or b not in self.nodes:
            raise SystemExit("edge to unknown node %s-%s in %s" % (a, b, self.name))
        self.edges.append([a, b])

    def chain(self, names):
        for a, b in zip(names, names[1:]):
            self.edge(a, b)

    def json(self):
        return {"name": self.name, "nodes": [{"name": n, "position": self.nodes[n]} for n in self.order],
                "edges": self.edges}


ANCHORS = {}


def eq_pos(key):
    """World position of the equipment object of key (the map must be built first)."""
    for room, obj in ROOM_OBJECTS.items():
        cx, cy, cz = room_centre(room)
        for child in obj["children"]:
            for comp in child.get("components", []):
                if comp["settings"].get("e_ID") == key:
                    p = child["transform"]["position"]
                    return (cx + p[0], cy, cz + p[2])
    raise SystemExit("no equipment object " + key)


def anchor(name, key, dx=0.0, dz=0.0):
    x, y, z = eq_pos(key)
    ANCHORS[name] = (x + dx, y, z + dz)


def place_anchors():
    """Slot and furniture nodes stand at the furniture they belong to (south = in front)."""
    for a in range(1, 10):
        # An operator sits behind the desk on its chair, turned (180°) to the desk and the room,
        # and stands up beside it.
        anchor("接线室交互点%d" % a, "接线区域接线桌_%d" % a, dz=DESK_SEAT)
        anchor("接线员交互中间点%d" % a, "接线区域接线桌_%d" % a, dx=2.2, dz=DESK_SEAT)
    for t in range(1, 7):
        anchor("餐厅拐角点%d" % t, "餐厅桌椅_%d" % t, dz=-3.5)
        for k, b in enumerate((2 * t - 1, 2 * t)):
            anchor("餐桌交互点%d" % b, "餐厅桌椅_%d" % t, dx=(-1.0 if k == 0 else 1.0), dz=-1.6)
            anchor("餐厅交互点%d" % b, "餐厅桌椅_%d" % t, dx=(-1.0 if k == 0 else 1.0), dz=-1.0)
    for dept in ("火警", "警察"):
        for a in range(1, 5):
            for j in range(4):
                anchor(dept + "更衣室交互点%d" % (4 * (a - 1) + j + 1), dept + "储物柜_%d" % a,
                       dx=(j - 1.5) * 0.9, dz=-1.6)
        mid = "火警厕所间中间点" if dept == "火警" else "警察厕所中间点"
        for a in range(1, 9):
            anchor(mid + "%d" % a, dept + "厕所单间_%d" % a, dz=-2.2)
            anchor(dept + "厕所间交互点%d" % a, dept + "厕所单间_%d" % a, dz=-0.4)
        for a in range(1, 5):
            anchor(dept + "厕所洗澡交互点%d" % a, dept + "洗澡间_%d" % a, dz=-0.4)
            anchor(dept + "休息室上床点%d" % a, dept + "床_%d" % a, dz=-2.2)
            for k, b in enumerate((2 * a - 1, 2 * a)):
                anchor(dept + "休息室床交互点%d" % b, dept + "床_%d" % a, dx=(-0.8 if k == 0 else 0.8))
        for a in range(1, 9):
            anchor(dept + "休息室座位点%d" % a, dept + "座椅_%d" % a, dz=-1.6)
            anchor(dept + "休息室座椅交互点%d" % a, dept + "座椅_%d" % a, dz=-0.3)
    anchor("火警休息室桌面足球交互点1", "火警桌面足球", dx=-1.4)
    anchor("火警休息室桌面足球交互点2", "火警桌面足球", dx=1.4)
    anchor("篮球交互点", "警察投篮机", dz=-1.8)
    for c in range(1, 4):
        anchor("前台交互点%d" % c, "前台%d" % c, dz=-2.0)
        for n in range(1, 6):
            anchor("前台交互点%d排队点%d" % (c, n), "前台%d" % c, dz=-2.0 - 1.6 * n)
    for n in range(1, 6):
        room = "审讯室%d" % n
        anchor("审讯室站立点%d" % n, room, dx=-1.5, dz=1.2)
        anchor("审讯室%d警察交互点" % n, room, dz=0.9)
        anchor("审讯室%d犯人交互点" % n, room, dz=-0.9)
        anchor("审讯室%d击打点" % n, room, dx=0.6, dz=0.2)
    for k in (1, 2, 3):
        anchor("修车点%d" % k, "修车位%d_修车点_%d" % (k, k))
        anchor("火警修车点中间点%d" % k, "修车位%d_修车点_%d" % (k, k), dz=-6.0)


def door_of(room):
    """The room's door on the corridor side, on its floor."""
    x0, z0, x1, z1, y, dept = ROOMS[room]
    cx, _, cz = room_centre(room)
    if dept == "police":
        return (x1 - 1, y, cz)
    if dept == "fire":
        return (x0 + 1, y, cz)
    return (cx, y, z0 + 1)


def inside(room, fx, fz):
    """A point inside the room at fractions fx, fz (0..1) of its width and depth."""
    x0, z0, x1, z1, y, _ = ROOMS[room]
    return (x0 + (x1 - x0) * fx, y, z0 + (z1 - z0) * fz)


DETECT = {
    "接线区域": "接线室检测点", "茶水间": "茶水间检测点", "火警装备室": "火警更衣室检测点",
    "火警厕所": "火警厕所检测点", "火警休息室": "火警休息室检测点", "警察休息室": "警察休息室检测点",
    "警察厕所": "警察厕所检测点", "警察装备室": "警察更衣室检测点",
}


def build_nav(buildings):
    place_anchors()
    out, ind, veh, staff = Graph("Outdoor"), Graph("Indoor"), Graph("Vehicle"), Graph("Staff")
    links = []

    def both(name, pos):
        out.add(name, pos)
        ind.add(name, pos)
        links.append({"from": ["Outdoor", name], "to": ["Indoor", name], "cost": 0})

    # corridor spine (outdoor): two corridors between the columns, a lobby row, stairs.
    spine_l = ["走廊西%d" % i for i in range(8)]
    spine_r = ["走廊东%d" % i for i in range(8)]
    zs = [-61, -48, -28.5, -11, 5, 22, 38.5, 62]
    for i, z in enumerate(zs):
        out.add(spine_l[i], (-SPINE_X, 0, z))
        out.add(spine_r[i], (SPINE_X, 0, z))
    out.chain(spine_l)
    out.chain(spine_r)
    out.add("走廊南", (0, 0, -28.5))
    out.edge(spine_l[2], "走廊南")
    out.edge("走廊南", spine_r[2])
    out.add("走廊北", (0, 0, 38.5))
    out.edge(spine_l[6], "走廊北")
    out.edge("走廊北", spine_r[6])
    # stairs to the upper floor (the way on foot); the upper corridor
    out.add("火警楼梯下", (SPINE_X, 0, 12))
    out.add("火警楼梯上", (SPINE_X, UPPER, 20))
    out.add("楼上走廊南", (SPINE_X + 1.5, UPPER, 23))
    out.add("楼上走廊北", (SPINE_X + 1.5, UPPER, 49))
    out.edge(spine_r[4], "火警楼梯下")
    out.chain(["火警楼梯下", "火警楼梯上", "楼上走廊南", "楼上走廊北"])

    def corridor_for(room):
        x0, z0, x1, z1, y, dept = ROOMS[room]
        if y > 0:
            return "楼上走廊南" if room == "火警装备室" else "楼上走廊北"
        spine = spine_l if dept == "police" else spine_r
        if dept == "shared":
            spine = spine_l
        cz = (z0 + z1) / 2
        return min(spine, key=lambda n: abs(out.nodes[n][2] - cz))

    # each room: detection point at the door, on both graphs, tied to the corridor
    for b in buildings:
        room = b["ID"]
        name = DETECT.get(room, room + "检测点")
        both(name, door_of(room))
        out.edge(name, corridor_for(room))

    def star(room, names_positions, hub=None):
        hub = hub or DETECT.get(room, room + "检测点")
        for name, pos in names_positions:
            ind.add(name, pos)
            ind.edge(hub, name)

    def queue(room, fmt, x_from, z, graph=ind, hub=None):
        hub = hub or DETECT.get(room, room + "检测点")
        names = []
        for n in range(1, 6):
            pos = inside(room, x_from + 0.05 * (n - 1), z)
            graph.add(fmt % n, pos)
            names.append(fmt % n)
        graph.edge(hub, names[-1])
        graph.chain(list(reversed(names)))
        return names

    # tea room
    queue("茶水间", "茶水间交互点1排队点%d", 0.55, 0.3)
    star("茶水间", [("茶水间交互点1", inside("茶水间", 0.5, 0.7))])
    ind.edge("茶水间交互点1", "茶水间交互点1排队点1")
    # canteen: two lanes, corners per table, tables, slot nodes
    ind.add("餐厅警察检测点", inside("餐厅", 0.2, 0.05))
    ind.add("餐厅火警检测点", inside("餐厅", 0.8, 0.05))
    ind.edge("餐厅检测点", "餐厅警察检测点")
    ind.edge("餐厅检测点", "餐厅火警检测点")
    queue("餐厅", "餐厅警察排队点%d", 0.05, 0.15, hub="餐厅警察检测点")
    queue("餐厅", "餐厅火警排队点%d", 0.75, 0.15, hub="餐厅火警检测点")
    for t in range(1, 7):
        fx = 0.2 + 0.3 * ((t - 1) % 3)
        fz = 0.45 + 0.3 * ((t - 1) // 3)
        corner = "餐厅拐角点%d" % t
        ind.add(corner, inside("餐厅", fx, fz - 0.12))
        ind.edge("餐厅警察检测点", corner)
        ind.edge("餐厅火警检测点", corner)
        for s in (2 * t - 1, 2 * t):
            off = -0.04 if s % 2 else 0.04
            ind.add("餐桌交互点%d" % s, inside("餐厅", fx + off, fz))
            ind.add("餐厅交互点%d" % s, inside("餐厅", fx + off, fz + 0.05))
            ind.edge(corner, "餐桌交互点%d" % s)
            ind.edge("餐桌交互点%d" % s, "餐厅交互点%d" % s)
    # dispatch desks and operators
    star("接线区域", [("接线室交互点%d" % a, inside("接线区域", 0.2 + 0.3 * ((a - 1) % 3), 0.3 + 0.25 * ((a - 1) // 3)))
                    for a in range(1, 10)] +
         [("接线员交互中间点", inside("接线区域", 0.5, 0.15))])
    # where an operator stands up from desk a, between the door and the desk
    for a in range(1, 10):
        ind.add("接线员交互中间点%d" % a, inside("接线区域", 0.2 + 0.3 * ((a - 1) % 3), 0.2 + 0.25 * ((a - 1) // 3)))
        ind.edge("接线室检测点", "接线员交互中间点%d" % a)
        ind.edge("接线员交互中间点%d" % a, "接线室交互点%d" % a)
    both("接线员生成点", inside("接线区域", 0.05, 0.05))
    out.edge("接线员生成点", spine_l[6])
    ind.edge("接线员生成点", "接线员交互中间点")
    # reception: counters 1-3 with their queues (outdoor), the hall corner
    for c in range(1, 4):
        both("前台交互点%d" % c, inside("大厅", 0.25 * c, 0.75))
        names = []
        for n in range(1, 6):
            name = "前台交互点%d排队点%d" % (c, n)
            out.add(name, inside("大厅", 0.25 * c, 0.65 - 0.1 * n))
            names.append(name)
        out.chain(["前台交互点%d" % c] + names)
        out.edge(names[-1], "大厅检测点")
    out.add("警察大厅拐弯点", inside("大厅", 0.05, 0.5))
    out.edge("警察大厅拐弯点", "大厅检测点")
    out.edge("警察大厅拐弯点", spine_l[3])
    # washrooms
    for dept, room, mid in (("火警", "火警厕所", "火警厕所间中间点"), ("警察", "警察厕所", "警察厕所中间点")):
        queue(room, dept + "厕所排队点%d", 0.3, 0.05)
        star(room, [(dept + "厕所过道", inside(room, 0.5, 0.5))])
        for a in range(1, 9):
            ind.add(mid + "%d" % a, inside(room, 0.1 + 0.1 * a, 0.75))
            ind.add(dept + "厕所间交互点%d" % a, inside(room, 0.1 + 0.1 * a, 0.92))
            ind.edge(dept + "厕所过道", mid + "%d" % a)
            ind.edge(mid + "%d" % a, dept + "厕所间交互点%d" % a)
        for a in range(1, 5):
            ind.add(dept + "厕所洗澡交互点%d" % a, inside(room, 0.15 + 0.2 * a, 0.3))
            ind.edge(dept + "厕所过道", dept + "厕所洗澡交互点%d" % a)
    # lounges
    for dept, room in (("火警", "火警休息室"), ("警察", "警察休息室")):
        hub = DETECT[room]
        ind.add(dept + "休息室拐角点1", inside(room, 0.3, 0.3))
        ind.add(dept + "休息室拐角点2", inside(room, 0.7, 0.3))
        ind.add(dept + "休息室散步点", inside(room, 0.5, 0.5))
        ind.chain([hub, dept + "休息室拐角点1", dept + "休息室散步点", dept + "休息室拐角点2"])
        # stroll points 1-7 in a loose ring round the middle of the room
        for w in range(1, 8):
            fx = 0.3 + 0.4 * ((w - 1) % 4) / 3.0
            fz = 0.4 if w <= 4 else 0.6
            ind.add(dept + "休息室散步点%d" % w, inside(room, fx, fz))
            ind.edge(dept + "休息室散步点", dept + "休息室散步点%d" % w)
        for a in range(1, 9):
            seat = inside(room, 0.1 + 0.1 * a, 0.15)
            ind.add(dept + "休息室座位点%d" % a, seat)
            ind.add(dept + "休息室座椅交互点%d" % a, (seat[0], seat[1], seat[2] + 1))
            ind.edge(dept + "休息室拐角点1", dept + "休息室座位点%d" % a)
            ind.edge(dept + "休息室座位点%d" % a, dept + "休息室座椅交互点%d" % a)
        for bed in range(1, 5):
            ind.add(dept + "休息室上床点%d" % bed, inside(room, 0.15 + 0.2 * bed, 0.85))
            ind.edge(dept + "休息室拐角点2", dept + "休息室上床点%d" % bed)
            for s in (2 * bed - 1, 2 * bed):
                ind.add(dept + "休息室床交互点%d" % s, inside(room, 0.12 + 0.2 * bed + 0.06 * (s % 2), 0.9))
                ind.edge(dept + "休息室上床点%d" % bed, dept + "休息室床交互点%d" % s)
    for k in (1, 2):
        ind.add("火警休息室桌面足球交互点%d" % k, inside("火警休息室", 0.5, 0.6 + 0.1 * k))
        ind.edge("火警休息室散步点", "火警休息室桌面足球交互点%d" % k)
    ind.add("篮球交互点", inside("警察休息室", 0.5, 0.7))
    ind.edge("警察休息室散步点", "篮球交互点")
    # equipment rooms
    for dept, room in (("火警", "火警装备室"), ("警察", "警察装备室")):
        queue(room, dept + "更衣室排队点%d", 0.3, 0.1)
        for c in range(1, 17):
            ind.add(dept + "更衣室交互点%d" % c, inside(room, 0.05 + 0.055 * c, 0.85))
            ind.edge(DETECT[room], dept + "更衣室交互点%d" % c)
    queue("警察装备室", "警察更衣室卸装排队点%d", 0.6, 0.3)
    # lift: the car stands at the lift places; its travel is the edge between the two floors
    # the lift shaft stands at LIFT below the equipment room; its queue waits on the ground
    both("火警电梯口", (LIFT[0] - 4, 0, LIFT[1]))
    out.edge("火警电梯口", spine_r[4])
    names = []
    for n in range(1, 6):
        ind.add("火警电梯排队点%d" % n, (LIFT[0] - 5 - 2.0 * n, 0, LIFT[1] - 3))
        names.append("火警电梯排队点%d" % n)
    ind.edge("火警电梯口", names[-1])
    ind.chain(list(reversed(names)))
    for k in range(1, 5):
        lo = ind.add("火警更衣室电梯站位下%d" % k, (LIFT[0] - 0.8 + 1.6 * ((k - 1) % 2), 0, LIFT[1] - 0.8 + 1.6 * ((k - 1) // 2)))
        hi = ind.add("火警更衣室电梯站位上%d" % k, (LIFT[0] - 0.8 + 1.6 * ((k - 1) % 2), UPPER, LIFT[1] - 0.8 + 1.6 * ((k - 1) // 2)))
        ind.edge("火警电梯排队点1", lo)
        ind.edge(lo, hi)  # the lift's travel
        ind.edge(hi, DETECT["火警装备室"])
    # poles 1-4 (upstairs); the slide ends at the fire stalls' appear points
    for p in range(1, 5):
        ind.add("火警更衣室滑杆交互点上%d" % p, inside("火警装备室", 0.2 * p, 0.05))
        ind.edge("火警更衣室交互点%d" % (4 * p), "火警更衣室滑杆交互点上%d" % p)
    # crews: where hired figures appear, the walkway in front of each garage (outdoor)
    for dept, room in (("警察", "警察车库"), ("火警", "火警车库")):
        x = room_centre(room)[0]
        out.add(dept + "出生点", (x, 0, -28.5))
        out.add(dept + "车库走道", (x, 0, -32))
        out.edge(dept + "出生点", spine_l[2] if dept == "警察" else spine_r[2])
        out.edge(dept + "车库走道", dept + "出生点")
    out.add("警察回去拐点1", (-14, 0, -28.5))
    out.edge("警察回去拐点1", spine_l[2])
    out.edge("警察回去拐点1", "警察车库走道")
    # the road (vehicle graph), west to east; the police leave west, the fire crews east
    road = ["路%d" % i for i in range(11)]
    for i in range(11):
        veh.add(road[i], (-90 + 18 * i, 0, ROAD_Z))
    veh.chain(road)

    def road_near(x):
        return min(road, key=lambda n: abs(veh.nodes[n][0] - x))

    for dept, room, west in (("警察", "警察车库", True), ("火警", "火警车库", False)):
        x0, z0, x1, z1, _, _ = ROOMS[room]
        gx = (x0 + x1) / 2
        cam_stop = "警察镜头停止点" if west else "镜头停止点"
        veh.add(dept + "出发点", (gx - 6, 0, z0 - 3))       # exit of the garage onto the road
        veh.add(dept + "回来点", (gx + 6, 0, z0 - 3))       # entrance from the road
        veh.add(cam_stop, (gx + (-30 if west else 30), 0, ROAD_Z - 3))
        veh.add(dept + "消失点", ((-100 if west else 100), 0, ROAD_Z - 3))
        veh.add(dept + "出现点", ((-100 if west else 100), 0, ROAD_Z + 3))
        veh.edge(dept + "出发点", road_near(gx - 6))
        veh.edge(dept + "回来点", road_near(gx + 6))
        veh.edge(cam_stop, road_near(gx + (-30 if west else 30)))
        veh.edge(dept + "消失点", road[0] if west else road[-1])
        veh.edge(dept + "出现点", road[0] if west else road[-1])
        if west:
            veh.add("警察镜头跟踪点", (-70, 0, ROAD_Z + 3))
            veh.edge("警察镜头跟踪点", "警察出现点")
            veh.edge("警察镜头跟踪点", road_near(-70))
        for s in range(1, 9):
            sx, sz = stall_pos(room, s)
            veh.add(dept + "车位%d" % s, (sx, 0, sz))
            veh.add(dept + "出发中间点%d" % s, (sx, 0, sz - 3.5))
            veh.edge(dept + "车位%d" % s, dept + "出发中间点%d" % s)
            veh.edge(dept + "出发中间点%d" % s, dept + "出发点")
            veh.edge(dept + "出发中间点%d" % s, dept + "回来点")
            if dept == "警察":
                out.add("警察车位%d下车点" % s, (sx - 2.5, 0, sz + 1))
                out.add("警察车位%d回来下车点" % s, (sx + 2.5, 0, sz + 1))
                out.edge("警察车位%d下车点" % s, "警察车库走道")
                out.edge("警察车位%d回来下车点" % s, "警察车库走道")
                for k in range(1, 5):
                    out.add("警察车位%d警察下车点%d" % (s, k), (sx + (-1.5 if k % 2 else 1.5), 0, sz + (k - 2.5)))
                    out.edge("警察车位%d警察下车点%d" % (s, k), "警察车位%d下车点" % s)
                    out.edge("警察车位%d警察下车点%d" % (s, k), "警察车位%d回来下车点" % s)
            else:
                out.add("火警车位%d火警出现点" % s, (sx, 0, sz + 3.5))
                out.edge("火警车位%d火警出现点" % s, "火警车库走道")
                for k in (1, 2, 3, 4):
                    out.add("火警车位%d火警上车点%d" % (s, k),
                            (sx + (-1.5 if k % 2 else 1.5), 0, sz + (0 if k <= 2 else -2.0)))
                    out.edge("火警车位%d火警出现点" % s, "火警车位%d火警上车点%d" % (s, k))
    # repair bay: three points k = 1..3 with their middle nodes, reached from both entrances
    veh.add("修车位门口", (0, 0, ROAD_Z + ROAD_HALF + 1))
    veh.edge("修车位门口", road_near(0))
    for k in (1, 2, 3):
        mid = veh.add("火警修车点中间点%d" % k, inside("修车位", 0.25 * k, 0.15))
        veh.add("修车点%d" % k, inside("修车位", 0.25 * k, 0.5))
        veh.edge("修车位门口", mid)
        veh.edge(mid, "修车点%d" % k)
        veh.edge(mid, "警察回来点")
        veh.edge(mid, "火警回来点")
    # escort vehicle
    veh.add("押运车出现点", (-100, 0, ROAD_Z))
    veh.add("押运车等待点", (-20, 0, ROAD_Z + 3))
    veh.add("押运车消失点", (100, 0, ROAD_Z))
    veh.edge("押运车出现点", road[0])
    veh.edge("押运车等待点", road_near(-20))
    veh.edge("押运车消失点", road[-1])
    # criminals: waiting spot, chairs 1-16 with their interaction nodes, the corners, the rooms
    out.add("警察等车点", (-19, 0, -28.5))
    out.edge("警察等车点", "警察出生点")
    out.add("犯人上车点", (-20, 0, ROAD_Z + ROAD_HALF))
    out.add("犯人消失点", (-16, 0, ROAD_Z + ROAD_HALF))
    out.chain(["警察等车点", "犯人上车点", "犯人消失点"])
    for k in range(1, 5):
        ind.add("警察拐角点%d" % k, inside("警察审讯室", 0.9, 0.2 * k))
    ind.edge("警察审讯室检测点", "警察拐角点4")
    ind.chain(["警察拐角点1", "警察拐角点2", "警察拐角点3", "警察拐角点4"])
    for c in range(1, 17):
        grp = (c - 1) // 4 + 1
        ind.add("犯人座位点%d" % c, inside("警察审讯室", 0.52 + 0.025 * ((c - 1) % 4), 0.2 * min(grp, 4) - 0.05))
        ind.add("犯人交互点%d" % c, inside("警察审讯室", 0.52 + 0.025 * ((c - 1) % 4), 0.2 * min(grp, 4) + 0.03))
        ind.edge("犯人交互点%d" % c, "犯人座位点%d" % c)
        ind.edge("犯人交互点%d" % c, "警察拐角点%d" % min(grp, 4))
    ind.add("审讯室警察站立点", inside("警察审讯室", 0.45, 0.5))
    ind.edge("审讯室警察站立点", "警察拐角点4")
    for n in range(1, 6):
        fx = 0.08 * n
        ind.add("审讯室站立点%d" % n, inside("警察审讯室", fx, 0.9))
        ind.add("审讯室%d警察交互点" % n, inside("警察审讯室", fx, 0.6))
        ind.add("审讯室%d犯人交互点" % n, inside("警察审讯室", fx, 0.45))
        ind.add("审讯室%d击打点" % n, inside("警察审讯室", fx, 0.52))
        ind.edge("警察拐角点4", "审讯室%d警察交互点" % n)
        ind.edge("警察拐角点4", "审讯室%d犯人交互点" % n)
        ind.edge("审讯室%d警察交互点" % n, "审讯室站立点%d" % n)
        ind.edge("审讯室%d警察交互点" % n, "审讯室%d击打点" % n)
    # staff walkers: one point per room, on a staff ring through the corridors
    ring = []
    for i, z in enumerate(zs):
        ring.append(staff.add("员工走廊西%d" % i, (-22, 0, z)))
    for i, z in reversed(list(enumerate(zs))):
        ring.append(staff.add("员工走廊东%d" % i, (22, 0, z)))
    staff.chain(ring)
    staff.add("员工楼上", (SPINE_X + 1.5, UPPER, 36))
    staff.edge("员工走廊东4", "员工楼上")
    for b in buildings:
        room = b["ID"]
        p = inside(room, 0.5, 0.5)
        staff.add(room + "员工点", p)
        staff.add(room + "员工点终点", (p[0] + 2.0, p[1], p[2] - 2.0))
        staff.edge(room + "员工点", room + "员工点终点")
        if ROOMS[room][4] > 0:
            staff.edge(room + "员工点", "员工楼上")
        else:
            near = min(ring, key=lambda n: (staff.nodes[n][0] - p[0]) ** 2 + (staff.nodes[n][2] - p[2]) ** 2)
            staff.edge(room + "员工点", near)
    # Figures cross rooms on either graph (an "indoor" leg may go from one room's door to another
    # room's queue): Outdoor and Indoor each hold the whole walking network, so a route is
    # walkable whichever of the two it is asked on.
    out_only = [n for n in out.order if n not in ind.nodes]
    out_edges = list(out.edges)
    for name in ind.order:
        if name not in out.nodes:
            out.add(name, ind.nodes[name])
    for a, b in ind.edges:
        out.edge(a, b)
    for name in out_only:
        ind.add(name, out.nodes[name])
    ind_edges = set(map(tuple, ind.edges))
    for a, b in out_edges:
        if (a, b) not in ind_edges:
            ind.edge(a, b)
    return {"graphs": [out.json(), ind.json(), veh.json(), staff.json()], "links": links}


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":")) + "\n"


def main(argv):
    buildings = load("Building.json")
    equipment = load("Equipment.json")
    outputs = {OUT_MAP: dump(build_map(buildings, equipment)), OUT_NAV: dump(build_nav(buildings))}
    if "--check" in argv:
        bad = False
        for path, text in outputs.items():
            try:
                with open(path, encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                print("differs from the generator: %s" % os.path.relpath(path, ROOT))
                bad = True
        return 1 if bad else 0
    for path, text in outputs.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
