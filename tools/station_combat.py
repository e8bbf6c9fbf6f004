"""The combat drill's set in the diorama, built with gen_station's blocks.

gen_station.py imports this module and appends what `combat_set()` answers to the map's children.

A firing range south of the land, out of the station camera's way; only the combat camera
"ComBatCamera" looks at it (switched on for the line-up picker and the fight). The line-up stands
at the south edge on "警察战斗点_1" … "_N" (N = the largest StaffLimit of the drill's table), the
squad of three at the north on "敌人战斗点_1" … "_3". A figure stands on its point as its child:
the points are turned 180°, so a fighter (local heading 180°) faces north, an enemy (0°) south.
The picker's seat markers ("Seat_i") and staff walker figures ("SeatNpc_i", StaffNPC copies, facing
the camera) wait in a row at the back of the range ("CombatSeats"), above the picker's card list on
the screen; all hidden until the picker shows them. "TX_Pr_waiwei" holds the fight's ambient effects
(smoke over the range).
"""
import copy
import json
import math
import os

from gen_prefabs import staff_npc
from gen_station import DATA, mesh, node, prim

SET_POS = (0.0, 0.0, -112.0)  # the range's centre in the world
FIGHTER_Z = -2.0              # the line-up's row, local to the set
ENEMY_Z = 3.0                 # the squad's row
FIGHTER_GAP = 1.6
ENEMY_X = (-1.5, 0.0, 1.5)
SEAT_Z = 9.0                  # the picker's row of seats
WALL_Z = 12.5
# The combat camera: tipped down, looking north; its view centre lies north of the squad so that
# both rows show in the lower half of a portrait screen (the HUD's strip and task list are above).
CAMERA_PITCH = 40.0
CAMERA_HEIGHT = 30.0
CAMERA_SIZE = 7.5
VIEW_CENTRE_Z = 5.0
FLOOR = "#A9A496"
LINE = "#F4F1E6"


def seats():
    with open(os.path.join(DATA, "Combat.json"), encoding="utf-8") as f:
        return max(row["StaffLimit"] for row in json.load(f))


def fighter_x(i, count):
    """Seat i from the middle outwards (1 middle, 2 left of it, 3 right, …), so that any line-up
    stands centred on the range."""
    slots = sorted(range(count), key=lambda k: (abs(k - (count - 1) / 2.0), k))
    return (slots[i - 1] - (count - 1) / 2.0) * FIGHTER_GAP


def seat_walker(i):
    """A staff walker standing on seat i: a copy of the StaffNPC template, its figures hidden."""
    npc = copy.deepcopy(staff_npc())
    npc["name"] = "SeatNpc_%d" % i
    npc["active"] = False
    # Pooled walkers carry their head bubble; a seat's figure needs none.
    npc["children"] = [c for c in npc["children"] if c["name"] != "HeadTips"]
    return npc


def fighter_point(i, count):
    return node("警察战斗点_%d" % i, pos=(fighter_x(i, count), 0, FIGHTER_Z), rot=(0, 180, 0))


def seat_row(count):
    kids = []
    for i in range(1, count + 1):
        x = fighter_x(i, count)
        kids.append(node("Seat_%d" % i, pos=(x, 0, 0), active=False, children=[
            prim("ring", "cylinder", (0, 0.03, 0), (1.3, 0.04, 1.3), "#39C6E6", castShadows=False),
            prim("plate", "cylinder", (0, 0.05, 0), (1.0, 0.04, 1.0), "#E8F6FA", castShadows=False)]))
        walker = seat_walker(i)
        walker["transform"] = {"position": [x, 0.06, 0], "rotation": [0, 180, 0]}
        kids.append(walker)
    return node("CombatSeats", pos=(0, 0, SEAT_Z), children=kids)


def enemy_point(i):
    return node("敌人战斗点_%d" % i, pos=(ENEMY_X[i - 1], 0, ENEMY_Z), rot=(0, 180, 0))


def cover():
    """Sandbags before the line-up, crates and barrels before the squad, a back wall with
    targets."""
    kids = []
    for k in range(6):
        kids.append(prim("sandbag_%d" % k, "box", (-4.5 + 1.8 * k, 0.22, FIGHTER_Z + 1.1), (1.5, 0.44, 0.55),
                         "#B59B6A"))
    for k, x in enumerate((-3.0, 3.0)):
        kids.append(prim("crate_%d" % k, "box", (x, 0.45, ENEMY_Z - 0.9), (0.9, 0.9, 0.9), "#9C6B3E"))
    for k, x in enumerate((-0.75, 0.75)):
        kids.append(prim("barrel_%d" % k, "cylinder", (x, 0.4, ENEMY_Z - 1.0), (0.55, 0.8, 0.55), "#3B6FB6"))
    kids.append(prim("backwall", "box", (0, 1.3, WALL_Z), (16, 2.6, 0.5), "#8C8F96"))
    kids.append(prim("backwall_top", "box", (0, 2.65, WALL_Z), (16.2, 0.12, 0.6), "#6E7178"))
    for k in range(5):
        x = -6.0 + 3.0 * k
        kids.append(node("target_%d" % k, pos=(x, 1.5, WALL_Z - 0.3), children=[
            prim("board", "box", (0, 0, 0), (1.2, 1.6, 0.06), "#F4F1E6"),
            node("ring", pos=(0, 0.1, -0.04), rot=(90, 0, 0), components=[mesh("cylinder", (0.8, 0.02, 0.8), "#C8382B")]),
            node("bull", pos=(0, 0.1, -0.06), rot=(90, 0, 0), components=[mesh("cylinder", (0.3, 0.02, 0.3), "#1E1E1E")])]))
    return kids


def floor():
    kids = [prim("range_floor", "box", (0, -0.1, 3.5), (18, 0.2, 24), FLOOR, castShadows=False)]
    for k, z in enumerate((FIGHTER_Z - 0.9, ENEMY_Z + 0.9, SEAT_Z - 1.0)):
        kids.append(prim("range_line_%d" % k, "box", (0, 0.01, z), (14, 0.02, 0.12), LINE, castShadows=False))
    return kids


def waiwei():
    """The fight's ambient effects: smoke drifting over the range while the fight runs."""
    return node("TX_Pr_waiwei", pos=(0, 0, 0), children=[
        node("smoke_%d" % k, pos=(x, 0.3, z), children=[node("Particle", components=[{"type": "ParticleFx"}])])
        for k, (x, z) in enumerate(((-4.0, 0.5), (4.0, 1.5), (0.0, 4.5)))])


def combat_camera():
    back = CAMERA_HEIGHT / math.tan(math.radians(CAMERA_PITCH))
    lens = {"type": "Camera", "settings": {"size": CAMERA_SIZE, "cullingMask": -1, "enabled": False}}
    return node("ComBatCamera", pos=(0, CAMERA_HEIGHT, VIEW_CENTRE_Z - back), rot=(CAMERA_PITCH, 0, 0),
                components=[lens])


def combat_set():
    count = seats()
    kids = floor() + cover()
    kids += [fighter_point(i, count) for i in range(1, count + 1)]
    kids += [enemy_point(i) for i in (1, 2, 3)]
    kids += [seat_row(count), waiwei(), combat_camera()]
    return [node("CombatSet", pos=SET_POS, children=kids)]
