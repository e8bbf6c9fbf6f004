#!/usr/bin/env python3
"""Siren Station content generator.

Writes every balancing table under assets/JsonData/ and the two configuration objects under
assets/Configs/ from the curves at the top of this file, after checking the invariants the game
code relies on (key sets, list lengths, room/equipment agreement, the starter station, localisation
coverage, the task/rank chain).

    python3 tools/gen_tables.py            regenerate the files
    python3 tools/gen_tables.py --check    exit 1 if a committed file differs from the curves
    python3 tools/gen_tables.py --report   print the pacing figures quoted in docs/balancing.md

Standard library only; deterministic (the economy walk uses its own seeded generator).
"""

import argparse
import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# =================================================================================================
# CURVES AND CONSTANTS — every balancing decision lives here; one edit changes one curve.
# =================================================================================================

# --- wallet -------------------------------------------------------------------------------------
FRESH_MONEY = 500            # what a wiped store holds (the wallet default)
STARTER_MONEY = 2000         # the developer starter station sets this before buying

# --- equipment prices ---------------------------------------------------------------------------
# Every piece of equipment sits on a "value step" s; its unlock price is PRICE_BASE * PRICE_STEP**s.
PRICE_BASE = 50.0
PRICE_STEP = 1.5
RANK_STEP_OFFSET = {1: 0.0, 2: 14.0, 3: 28.0}   # steps added for room-rank 2 and 3 equipment
ITEM_STEP_SPREAD = 0.8       # steps between neighbouring pieces of one room and rank
# Rooms start at different steps, so the station opens up gradually (rank-1 step of the room).
ROOM_STEP_BASE = {
    "接线区域": 0.0, "火警车库": 0.0, "警察车库": 0.6, "火警装备室": 0.8, "餐厅": 1.0,
    "火警厕所": 1.6, "警察审讯室": 1.8, "警察装备室": 2.0, "警察厕所": 2.6, "茶水间": 2.8,
    "修车位": 3.6, "火警休息室": 3.8, "警察休息室": 4.4, "大厅": 4.8,
}
# Upgrade price of level L -> L+1 is unlock * growth**L; growth depends on the number of levels.
LEVEL_GROWTH = {10: 1.30, 12: 1.27, 15: 1.24, 20: 1.20}

# --- payback: how long a purchase takes to pay for itself (minutes, before rank bonus) ----------
PAYBACK_BASE_MIN = 15.0      # a purchase of PAYBACK_PRICE pays back in this many minutes
PAYBACK_PRICE = 50.0
PAYBACK_EXP = 0.55           # payback grows with price**PAYBACK_EXP (later buys pay back slower)
ROOM_INCOME_FACTOR = 2.0     # the income formula doubles every room's equipment income

# --- garages --------------------------------------------------------------------------------------
STALL_LEVELS = 20
STALL_STEP = {1: 0.8, 2: 2.6}          # rank-1 stalls: value steps of stall 1 and 2
STALL_SPREAD_HIGH = 1.4                # steps between stalls 3..8 (inside their rank)
CREWS_PER_STALL = 2                    # Number of a stall: two hires crew one vehicle
# Vehicle income per level is sized for the crews that will share it (the vehicle formula
# multiplies it by the crews at work in both garages): stall i counts as crewed_estimate(i) crews.
def crewed_estimate(stall_index):
    return 2.0 * stall_index            # vehicles pay back twice as fast as furniture

# --- rooms: interaction times, hiring -----------------------------------------------------------
DEFAULT_TIME = {            # seconds of one interaction before reductions
    "接线区域": 16, "茶水间": 10, "餐厅": 15, "火警装备室": 8, "火警厕所": 12, "火警休息室": 10,
    "火警车库": 60, "修车位": 20, "警察休息室": 10, "警察厕所": 12, "警察装备室": 8,
    "警察审讯室": 20, "警察车库": 60, "大厅": 8,
}
TIME_CUT_AT_MAX = 0.45       # all of a room's equipment at max level takes this share off its time
HIRING = {                  # room -> (recruit price, salary per worker per income minute)
    "接线区域": (50, 0.5), "警察审讯室": (60, 1.0), "火警车库": (80, 1.0), "警察车库": (80, 1.0),
}
ROOM_UNLOCK_STEPS = 10.0     # a room's own unlock price (research panel) sits this far above its base

# --- diamond-priced decorations (not counted for room rank) -------------------------------------
DECOR_UNLOCK_DIAMONDS = 30
DECOR_UPGRADE_DIAMONDS = 10  # first upgrade; each further one costs DECOR_GROWTH times more
DECOR_GROWTH = 1.25
DECOR_INCOME_STEP = 14.0     # income of a decoration is sized like money equipment of this step

# --- research ------------------------------------------------------------------------------------
RESEARCH_SUFFIXES = ["Rank2", "Rank3", "收益1", "收益2", "效率1", "效率2"]
RESEARCH_VALUE = {"Rank2": 0.0, "Rank3": 0.0, "收益1": 10.0, "收益2": 20.0, "效率1": 10.0, "效率2": 15.0}
RESEARCH_INDEX = {"Rank2": 0, "收益1": 1, "效率1": 2, "Rank3": 3, "收益2": 4, "效率2": 5}
RESEARCH_PREREQ = {"Rank3": "Rank2", "收益2": "收益1", "效率2": "效率1"}
# price: the value step the research is priced at (relative to the room's rank-1 step) ...
RESEARCH_STEP = {"Rank2": 8.5, "Rank3": 20.5, "收益1": 4.0, "收益2": 15.0, "效率1": 3.0, "效率2": 13.5}
# ... and its duration in seconds (stretched by up to RESEARCH_TIME_ROOM_STRETCH for later rooms)
RESEARCH_SECONDS = {"Rank2": 300, "Rank3": 1800, "收益1": 120, "收益2": 1200, "效率1": 60, "效率2": 900}
RESEARCH_TIME_ROOM_STRETCH = 1.0

# --- headquarters rank (prestige) ---------------------------------------------------------------
MAX_RANK = 50
def rank_increase(r):        # fraction added to the income multiplier
    return round(0.05 * (r - 1) + 0.001 * (r - 1) ** 2, 2)
def rank_calls(r):           # calls per minute
    return 2 + int(round(10 * ((r - 1) / 49.0) ** 0.8))
def rank_add_offline(r):     # seconds added to the 10 h offline cap, in half hours
    return 1800 * int((r - 1) * 20 / 49)
def rank_criminal_kinds(r):  # criminal kinds in play: one per rank up to 10, then one every 4
    return r if r <= 10 else min(20, 10 + (r - 10) // 4)

# When the reference player (the pacing walk below) should reach each rank: (rank, seconds).
# Between anchors the time grows geometrically. The facility score each rank asks for is read off
# a walk that follows this schedule, so the money curve and the rank curve stay in step.
RANK_SCHEDULE = [(1, 0), (2, 10 * 60), (3, 40 * 60), (5, 6 * 3600), (10, 36 * 3600), (20, 7 * 86400),
                 (30, 17 * 86400), (40, 31 * 86400), (50, 50 * 86400)]
FACILITY_CAP = 0.92          # no rank asks for more than this share of the station's total levels
def events_needed(r):
    return 8 + 4 * r
def orders_needed(r):
    return 1 + (r - 3) // 6
def staff_needed(r):
    return max(1, int(round(0.08 * r ** 1.55)))
def medals_needed(r):
    return r // 5 - 1
def tasks_needed(r):
    return 5 * r - 3 if r <= 40 else 205
def requirement_types(r):
    F, S, O, D, T, E = 1, 2, 3, 4, 5, 6
    if r == 1:
        return [F, T, E]
    if r == 2:
        return [F, T, E, S]
    if r >= 10 and r % 5 == 0:
        extra = [D, S]
    else:
        extra = {0: [E, O], 1: [E, S], 2: [O, S], 3: [E, O]}[r % 4]
    return [F, T] + extra

# --- tasks -----------------------------------------------------------------------------------------
TASK_STAGES = 41
TASKS_PER_STAGE = 5
TASK_REWARD_MINUTES = 3.0    # a task pays this many minutes of the income expected at its stage
TASK_DIAMOND_BASE = 5        # headquarters tasks pay diamonds: base + stage // 4
# The chain opens with goals the first tutorial chapter (or the starter) meets at once.
TASK_OPENING = [("火警厕所单间_2", 1), ("火警车库_2", 1)]

# --- staff cards ---------------------------------------------------------------------------------
STAFF_MAX_LEVEL = 10
STAFF_PATCHES = {
    1: [10, 10, 15, 20, 30, 40, 55, 70, 90, 120],
    2: [10, 15, 20, 30, 40, 55, 70, 90, 115, 150],
    3: [15, 20, 30, 40, 55, 70, 90, 115, 150, 190],
    4: [20, 25, 35, 50, 65, 85, 110, 140, 180, 230],
}
STAFF_PRICE_BASE = {1: 10, 2: 15, 3: 25, 4: 40}    # diamonds for level 1 -> 2, then x1.35 per level
STAFF_PRICE_GROWTH = 1.35
STAFF_BUFF_BASE = {1: 4, 2: 6, 3: 9, 4: 12}         # percent at level 1
STAFF_BUFF_STEP = {1: 2, 2: 3, 3: 4, 4: 5}          # percent per level
STAFF_BUFF_TYPE_FACTOR = {1: 1.0, 2: 1.0, 3: 2.0}   # income cards give twice the percentage
STAFF_STRENGTH_BASE = {1: 6.0, 2: 10.0, 3: 16.0, 4: 26.0}
STAFF_STRENGTH_GROWTH = 1.28
STAFF_ATTACK_RATE = {1: 1.0, 2: 1.1, 3: 1.2, 4: 1.3}
STAFF_CRIT_CHANCE = {1: 5, 2: 10, 3: 15, 4: 20}
DAMAGE_PER_STRENGTH = 0.6    # damage / attack rate per point of strength: equal strength wins in ~28 s

# --- combat drill --------------------------------------------------------------------------------
def drill_strength(tier, level):
    return int(round(8 * 1.17 ** (level - 1) * 1.35 ** (tier - 1)))
def drill_staff_limit(tier, level):
    if tier == 1:
        return 2 if level <= 5 else 3
    if tier <= 3:
        return 3 if level <= 5 else 4
    if tier <= 6:
        return 4 if level <= 5 else 5
    return 5
DRILL_REWARD_PATTERN = [4, 5, 4, 1, 4, 5, 4, 1, 5]   # reward kinds of levels 1-9; level 10 a chest

# --- rewards ---------------------------------------------------------------------------------------
DAILY = [  # per day: (reward type, amount) for week 1, then the alternating later weeks
    [(1, 5), (1, 15), (1, 20)],
    [(2, 10), (2, 15), (2, 15)],
    [(1, 20), (1, 30), (1, 30)],
    [(2, 15), (2, 20), (2, 20)],
    [(1, 40), (1, 60), (1, 60)],
    [(2, 20), (2, 30), (2, 30)],
    [(2, 50), (2, 60), (2, 80)],
]
ONLINE = [  # minutes played today, then (reward type, amount) per cycle
    (5, [(1, 5), (1, 8), (1, 10)]),
    (15, [(2, 5), (2, 8), (2, 10)]),
    (30, [(1, 15), (1, 20), (1, 25)]),
    (60, [(2, 15), (2, 20), (2, 25)]),
]
def criminal_reward(n):      # diamonds for the first catch of criminal kind n
    return 5 * n

# --- the player profile of the pacing walk (docs/balancing.md) ----------------------------------
SESSION_HOURS = [0, 3, 6, 9, 12]   # sessions start these many hours into every day ...
SESSION_MINUTES = 20               # ... and last this long (the first one of day 1 lasts longer)
FIRST_SESSION_MINUTES = 60
DIAMOND_ADS_PER_SESSION = 2        # the 20-diamond bonus the player takes per session
FREE_CHESTS_PER_DAY = 5
MISSION_OVERHEAD_S = 50            # walking, dressing, eating around a mission
CALLS_PER_OPERATOR_MIN = 2.0
WALK_HORIZON_DAYS = 120
RESEARCH_SKIP_RESERVE = 2          # finishes a rank permit with diamonds when holding twice its cost

# =================================================================================================
# KEYS — the enumerations' config keys, letter for letter.
# =================================================================================================

BUILDING_KEYS = ["接线区域", "茶水间", "餐厅", "火警装备室", "火警厕所", "火警休息室", "火警车库",
                 "修车位", "警察休息室", "警察厕所", "警察装备室", "警察审讯室", "警察车库", "大厅"]
BUILDING_IDENT = ["DispatchArea", "TeaRoom", "Canteen", "FireEquipmentRoom", "FireWashroom",
                  "FireLounge", "FireGarage", "RepairBay", "PoliceLounge", "PoliceWashroom",
                  "PoliceEquipmentRoom", "InterrogationRoom", "PoliceGarage", "Hall"]
RESEARCH_UI_ORDER = ["接线区域", "火警装备室", "火警休息室", "火警厕所", "火警车库", "修车位", "茶水间",
                     "餐厅", "警察装备室", "警察休息室", "警察厕所", "警察车库", "警察审讯室", "大厅"]
REQUIREMENT_KEYS = {1: "设施评分", 2: "员工评分", 3: "订单数量", 4: "演习等级", 5: "任务数量", 6: "事件数量"}


def _run(fmt, a, b):
    return [fmt.format(i) for i in range(a, b + 1)]


# (key, room) in EquipmentID order 1..154
EQUIPMENT_KEYS = (
    [(k, "接线区域") for k in _run("接线区域接线桌_{}", 1, 9) + ["接线区域屏幕"]
     + _run("接线区域盆栽_{}", 1, 2) + ["接线区域装饰"]]
    + [(k, "茶水间") for k in ["茶水间吧台", "茶水间桌椅", "茶水间盆栽"]]
    + [(k, "餐厅") for k in _run("餐厅桌椅_{}", 1, 6) + _run("餐厅冰箱_{}", 1, 2)
       + ["餐厅厨房", "餐厅储藏柜", "餐厅装饰", "餐厅自助餐台"]]
    + [(k, "火警装备室") for k in _run("火警储物柜_{}", 1, 4)
       + ["火警长凳", "火警电梯", "火警收音机桌子", "火警装备室装饰"]]
    + [(k, "火警厕所") for k in _run("火警厕所单间_{}", 1, 8) + _run("火警洗澡间_{}", 1, 4)
       + _run("火警洗手池_{}", 1, 2) + ["火警厕所装饰", "火警肥皂格子"]]
    + [(k, "火警休息室") for k in _run("火警床_{}", 1, 4) + _run("火警座椅_{}", 1, 8)
       + ["火警电视", "火警奖杯台", "火警休息室装饰", "火警桌面足球"]]
    + [(k, "火警车库") for k in _run("火警车库_{}", 1, 8) + ["火警车库装饰"]]
    + [(k, "修车位") for n in (1, 2, 3) for k in
       ["修车位{}_轮胎".format(n), "修车位{}_洗车".format(n), "修车位{0}_修车点_{0}".format(n),
        "修车位{}_修车".format(n)]]
    + [("修车位装饰", "修车位")]
    + [(k, "警察休息室") for k in _run("警察床_{}", 1, 4) + _run("警察座椅_{}", 1, 8)
       + ["警察电视", "警察奖杯台", "警察休息室装饰", "警察投篮机"]]
    + [(k, "警察厕所") for k in _run("警察厕所单间_{}", 1, 8) + _run("警察洗澡间_{}", 1, 4)
       + _run("警察洗手池_{}", 1, 2) + ["警察厕所装饰", "警察肥皂格子"]]
    + [(k, "警察装备室") for k in _run("警察储物柜_{}", 1, 4)
       + ["警察冲锋枪", "警察刀棍", "警察手枪", "警察装备", "警察盆栽1", "警察盆栽2", "警察装备室装饰"]]
    + [(k, "警察审讯室") for k in _run("审讯室{}", 1, 5) + ["审讯室环境物"]]
    + [(k, "警察车库") for k in _run("警察车库_{}", 1, 8)]
    + [(k, "大厅") for k in _run("前台{}", 1, 3) + ["大厅柜子", "大厅打印机", "大厅架子", "大厅档案柜"]]
)

STAFF_KEYS = ["staff_%d" % n for n in range(1, 13)]
TASK_KEYS = ["task_%d" % n for n in range(1, 206)]
MAP_KEYS = ["板块%d" % n for n in range(1, 51)]
HQ_KEYS = ["Rank%d" % n for n in range(1, 51)]
RANK_REQ_KEYS = ["Rank_%d" % n for n in range(1, 51)]
DAILY_KEYS = ["daily_%d" % n for n in range(1, 8)]
ONLINE_KEYS = ["online_%d" % n for n in range(1, 5)]
CRIMINAL_KEYS = ["犯人%d" % n for n in range(1, 21)]
COMBAT_KEYS = ["level%d_%d" % ((n - 1) // 10 + 1, (n - 1) % 10 + 1) for n in range(1, 111)]
REPORT_KEYS = ["Firefight_%d" % n for n in range(1, 101)] + ["Police_%d" % n for n in range(1, 101)]
RESEARCH_ITEM_KEYS = [room + sfx for room in RESEARCH_UI_ORDER for sfx in RESEARCH_SUFFIXES]

# The starter station of the developer set-up (flags only, then purchases and hires in this order)
STARTER_FLAGGED = [134, 1, 2, 3, 17, 37, 38, 29]
STARTER_UNLOCKS = [140, 69]
STARTER_HIRES = [("火警车库", 2), ("警察车库", 2), ("接线区域", 3), ("警察审讯室", 1)]
STARTER_STAFF = ("staff_9", 10)
STARTER_LATE_UNLOCK = 80
# A new station (wiped store) already has these: one seat per role so every routine can run.
DEFAULT_UNLOCKED = [1, 14, 17, 29, 37, 107, 123, 134, 148]
# What the first tutorial chapter buys out of the 500 a wiped store holds.
TUTORIAL_BUYS = [("unlock", 69), ("hire", "火警车库"), ("hire", "接线区域"), ("unlock", 38)]

# =================================================================================================
# ERRORS
# =================================================================================================


class InvariantError(Exception):
    pass


def require(cond, message):
    if not cond:
        raise InvariantError(message)


# =================================================================================================
# NUMBERS
# =================================================================================================

def f32(x):
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def nice(x):
    """Rounds a price to two or three significant digits that a 32-bit float holds exactly."""
    if x <= 0:
        return 0
    if x < 100:
        return int(round(x))
    digits = 3 if x < 1e6 else 2
    e = int(math.floor(math.log10(x))) - (digits - 1)
    v = int(round(x / 10 ** e)) * 10 ** e
    while f32(v) != v:
        e += 1
        v = int(round(x / 10 ** e)) * 10 ** e
    return v


def income_value(x):
    """Income entries: one decimal below 100 per minute, whole numbers above."""
    if x < 100:
        return max(0.1, round(x, 1))
    return float(int(round(x)))


def unit_price(step):
    return PRICE_BASE * PRICE_STEP ** step


def payback_minutes(price):
    return PAYBACK_BASE_MIN * (max(price, PAYBACK_PRICE) / PAYBACK_PRICE) ** PAYBACK_EXP


def income_for(price):
    """Income per minute (table value, before the room factor) that pays `price` back on the curve."""
    return price / (ROOM_INCOME_FACTOR * payback_minutes(price))


# =================================================================================================
# EQUIPMENT CATALOGUE
# =================================================================================================

# kind -> max level, slots (Interactive), workers (Number), earns income, weight of its time cut,
#         icon, description key
KINDS = {
    "desk":       (15, 1, 1, True, 1.0, "Icon_desk"),
    "screen":     (15, 0, 0, True, 3.0, "Icon_screen"),
    "plant":      (10, 0, 0, True, 0.0, "Icon_plant"),
    "decor":      (10, 0, 0, True, 0.0, "Icon_decor"),
    "teabar":     (15, 1, 0, True, 2.0, "Icon_teabar"),
    "teatables":  (15, 0, 0, True, 1.0, "Icon_teatables"),
    "dining":     (15, 2, 0, True, 0.5, "Icon_dining"),
    "fridge":     (12, 0, 0, True, 1.0, "Icon_fridge"),
    "kitchen":    (15, 0, 0, True, 2.0, "Icon_kitchen"),
    "pantry":     (12, 0, 0, True, 1.0, "Icon_pantry"),
    "buffet":     (15, 0, 0, True, 2.0, "Icon_buffet"),
    "locker":     (15, 4, 0, True, 1.0, "Icon_locker"),
    "bench":      (12, 0, 0, True, 1.0, "Icon_bench"),
    "lift":       (15, 0, 0, True, 1.0, "Icon_lift"),
    "radio":      (12, 0, 0, True, 1.0, "Icon_radio"),
    "toilet":     (10, 1, 0, True, 0.5, "Icon_toilet"),
    "shower":     (12, 1, 0, True, 0.5, "Icon_shower"),
    "sink":       (10, 0, 0, True, 1.0, "Icon_sink"),
    "soap":       (10, 0, 0, True, 1.0, "Icon_soap"),
    "bed":        (12, 2, 0, True, 0.0, "Icon_bed"),
    "seat":       (10, 1, 0, True, 0.0, "Icon_seat"),
    "tv":         (15, 0, 0, True, 0.0, "Icon_tv"),
    "trophy":     (12, 0, 0, True, 0.0, "Icon_trophy"),
    "foosball":   (12, 2, 0, True, 0.0, "Icon_foosball"),
    "basketball": (12, 1, 0, True, 0.0, "Icon_basketball"),
    "stall":      (STALL_LEVELS, 0, CREWS_PER_STALL, False, 1.0, "Icon_stall"),
    "tyre":       (12, 0, 0, True, 1.0, "Icon_tyre"),
    "carwash":    (12, 0, 0, True, 1.0, "Icon_carwash"),
    "repairpoint": (10, 1, 0, True, 1.0, "Icon_repairpoint"),
    "toolbench":  (12, 0, 0, True, 1.0, "Icon_toolbench"),
    "weapon":     (12, 0, 0, True, 1.0, "Icon_weapon"),
    "gear":       (15, 0, 0, True, 1.0, "Icon_gear"),
    "cell":       (15, 0, 1, True, 1.0, "Icon_cell"),
    "evidence":   (12, 0, 0, True, 1.0, "Icon_evidence"),
    "frontdesk":  (15, 0, 0, True, 1.0, "Icon_frontdesk"),
    "office":     (12, 0, 0, True, 0.5, "Icon_office"),
}


def classify(key):
    """-> (kind, room rank) of an equipment key."""
    num = int(key[-1]) if key[-1].isdigit() else 0
    by_num = lambda a, b: 1 if num <= a else (2 if num <= b else 3)
    if key.endswith("装饰"):
        return "decor", 1
    if key.startswith("接线区域接线桌_"):
        return "desk", by_num(3, 6)
    if key == "接线区域屏幕":
        return "screen", 1
    if key.startswith("接线区域盆栽_"):
        return "plant", num
    if key == "茶水间吧台":
        return "teabar", 1
    if key == "茶水间桌椅":
        return "teatables", 2
    if key == "茶水间盆栽":
        return "plant", 3
    if key.startswith("餐厅桌椅_"):
        return "dining", by_num(2, 4)
    if key.startswith("餐厅冰箱_"):
        return "fridge", num
    if key == "餐厅厨房":
        return "kitchen", 1
    if key == "餐厅储藏柜":
        return "pantry", 2
    if key == "餐厅自助餐台":
        return "buffet", 3
    if "储物柜_" in key:
        return "locker", {1: 1, 2: 1, 3: 2, 4: 3}[num]
    if key == "火警长凳":
        return "bench", 1
    if key == "火警电梯":
        return "lift", 2
    if key == "火警收音机桌子":
        return "radio", 3
    if "厕所单间_" in key:
        return "toilet", by_num(3, 6)
    if "洗澡间_" in key:
        return "shower", {1: 1, 2: 2, 3: 3, 4: 3}[num]
    if "洗手池_" in key:
        return "sink", num
    if "肥皂格子" in key:
        return "soap", 3
    if key.startswith(("火警床_", "警察床_")):
        return "bed", {1: 1, 2: 2, 3: 2, 4: 3}[num]
    if "座椅_" in key:
        return "seat", by_num(3, 6)
    if key.endswith("电视"):
        return "tv", 1
    if key.endswith("奖杯台"):
        return "trophy", 2
    if key == "火警桌面足球":
        return "foosball", 2
    if key == "警察投篮机":
        return "basketball", 2
    if key.startswith(("火警车库_", "警察车库_")):
        return "stall", by_num(2, 5)
    if key.startswith("修车位"):
        bay = int(key[3])
        kind = {"轮胎": "tyre", "洗车": "carwash", "修车": "toolbench"}.get(key.split("_")[1], "repairpoint")
        return kind, bay
    if key in ("警察刀棍", "警察手枪"):
        return "weapon", 1
    if key == "警察装备":
        return "gear", 2
    if key == "警察冲锋枪":
        return "weapon", 3
    if key.startswith("警察盆栽"):
        return "plant", num + 1
    if key.startswith("审讯室") and key[-1].isdigit():
        return "cell", by_num(2, 4)
    if key == "审讯室环境物":
        return "evidence", 1
    if key.startswith("前台"):
        return "frontdesk", num
    if key in ("大厅柜子", "大厅打印机"):
        return "office", 1
    if key == "大厅架子":
        return "office", 2
    if key == "大厅档案柜":
        return "office", 3
    raise InvariantError("no equipment kind for " + key)


class Item:
    """One equipment row with its design attributes."""

    def __init__(self, eid, key, room):
        self.eid, self.key, self.room = eid, key, room
        self.kind, self.rank = classify(key)
        spec = KINDS[self.kind]
        self.max_level, self.slots, self.workers, self.earns, self.time_weight, self.icon = spec
        self.diamond = self.kind == "decor"
        self.is_stall = self.kind == "stall"
        self.number = int(key[-1]) if key[-1].isdigit() else 0


def build_catalogue():
    items = [Item(i + 1, k, r) for i, (k, r) in enumerate(EQUIPMENT_KEYS)]
    by_room = {b: [it for it in items if it.room == b] for b in BUILDING_KEYS}
    for room, its in by_room.items():
        # listing order: rank by rank, money equipment in key order, decorations last
        ordered = sorted(its, key=lambda it: (it.diamond, it.rank, it.eid))
        for seq, it in enumerate(ordered, 1):
            it.sequence = seq
        for rank in (1, 2, 3):
            group = [it for it in ordered if it.rank == rank and not it.diamond]
            for pos, it in enumerate(group):
                if it.is_stall:
                    if rank == 1:
                        it.step = STALL_STEP[it.number]
                    else:
                        it.step = STALL_STEP[2] + RANK_STEP_OFFSET[rank] + STALL_SPREAD_HIGH * pos
                    if it.room == "警察车库":
                        it.step += ROOM_STEP_BASE["警察车库"]
                else:
                    it.step = ROOM_STEP_BASE[room] + RANK_STEP_OFFSET[rank] + ITEM_STEP_SPREAD * pos
        for it in ordered:
            if it.diamond:
                it.step = DECOR_INCOME_STEP + ROOM_STEP_BASE[room]
    for it in items:
        price_item(it)
    for garage in ("火警车库", "警察车库"):
        stalls = sorted((it for it in by_room[garage] if it.is_stall), key=lambda it: it.number)
        for prev, it in zip(stalls, stalls[1:]):
            # a later stall never earns less than the one before it at the same level
            it.car_income = [max(a, b) for a, b in zip(it.car_income, prev.car_income)]
    for room in BUILDING_KEYS:
        assign_times(room, by_room[room])
    return items, by_room


def price_item(it):
    m = it.max_level
    if it.diamond:
        it.unlock = DECOR_UNLOCK_DIAMONDS
        it.upgrades = [int(round(DECOR_UPGRADE_DIAMONDS * DECOR_GROWTH ** (L - 1))) for L in range(1, m + 1)]
        money_equiv_unlock = unit_price(it.step)
        it.default_income = max(1, int(round(income_for(money_equiv_unlock))))
        g = LEVEL_GROWTH[m]
        it.add_income = [income_value(income_for(money_equiv_unlock * g ** L)) for L in range(1, m + 1)]
        it.car_income = []
        return
    g = LEVEL_GROWTH[m]
    u = unit_price(it.step)
    it.unlock = nice(u)
    it.upgrades = [nice(u * g ** L) for L in range(1, m + 1)]
    if it.is_stall:
        it.default_income = 0
        it.add_income = [0.0] * m
        crews = crewed_estimate(it.number)
        prices = [it.unlock] + it.upgrades[:-1]
        it.car_income = [income_value(p / (payback_minutes(p) * crews)) for p in prices]
    else:
        it.default_income = max(1, int(round(income_for(it.unlock))))
        it.add_income = [income_value(income_for(p)) for p in it.upgrades]
        it.car_income = []


def assign_times(room, its):
    budget = DEFAULT_TIME[room] * TIME_CUT_AT_MAX
    timed = [it for it in its if it.time_weight > 0 and not it.diamond]
    total_w = sum(it.time_weight for it in timed)
    for it in its:
        if it in timed:
            per_level = math.floor(budget * it.time_weight / total_w / it.max_level * 100) / 100.0
            it.reduce = [per_level] * it.max_level
        else:
            it.reduce = [0.0] * it.max_level
        msgs = []
        if it.is_stall:
            msgs = [4, 2, 1]
        else:
            if it.earns:
                msgs.append(3)
            if any(it.reduce):
                msgs.append(1)
        it.messages = msgs


# =================================================================================================
# LOCALISATION TEXTS
# =================================================================================================

ROOM_TEXT = {   # key -> (English name, Chinese name, English description, Chinese description)
    "接线区域": ("Dispatch Center", "接线区域", "Operators answer emergency calls here and send out the crews.",
             "接线员在这里接听报警电话，并派出出警小队。"),
    "茶水间": ("Break Room", "茶水间", "Operators recharge here with a cup of tea between calls.",
            "接线员在接警间隙来这里喝杯茶，恢复精力。"),
    "餐厅": ("Canteen", "餐厅", "Crews grab a hot meal here after a call-out.", "出警归来的队员在这里吃顿热饭。"),
    "火警装备室": ("Fire Gear Room", "消防装备室", "Firefighters suit up here, then slide down the pole.",
              "消防员在这里穿戴装备，然后滑杆下楼。"),
    "火警厕所": ("Fire Washroom", "消防卫生间", "Firefighters wash off the smoke here after a call.",
             "消防员出警回来在这里洗去一身烟尘。"),
    "火警休息室": ("Fire Lounge", "消防休息室", "Firefighters rest here until the next alarm sounds.",
              "消防员在这里休息，等待下一次警报。"),
    "火警车库": ("Fire Garage", "消防车库", "Every stall houses a fire truck. More trucks, more missions, more money.",
             "每个车位停放一辆消防车。车越多，出警越多，收入越高。"),
    "修车位": ("Repair Bay", "维修区", "Mechanics fix the vehicles that come back damaged.",
            "机修工在这里修理出勤受损的车辆。"),
    "警察休息室": ("Police Lounge", "警察休息室", "Officers relax here between patrols.", "警员在巡逻间隙来这里放松。"),
    "警察厕所": ("Police Washroom", "警察卫生间", "Officers freshen up here after a patrol.", "警员巡逻归来在这里洗漱。"),
    "警察装备室": ("Police Armory", "警察装备室", "Officers collect their gear here before heading out.",
              "警员出发前在这里领取装备。"),
    "警察审讯室": ("Interrogation Wing", "审讯室", "Suspects are questioned here, then charged or released.",
              "嫌疑人在这里接受审讯，随后被起诉或释放。"),
    "警察车库": ("Police Garage", "警察车库", "Every stall houses a patrol wagon.", "每个车位停放一辆警车。"),
    "大厅": ("Lobby", "大厅", "Arrested suspects are booked in at the front desks.", "被捕的嫌疑人在前台登记入册。"),
}

EMPLOYEE_TEXT = {
    "接线区域": ("接线员", "Operator", "接线员"),
    "警察审讯室": ("审讯员", "Interrogator", "审讯员"),
    "火警车库": ("消防小队", "Fire crew", "消防小队"),
    "警察车库": ("巡逻小队", "Patrol squad", "巡逻小队"),
}

KIND_DES = {  # kind -> (English, Chinese) description
    "desk": ("Seats one operator. Better desks bring better phones and faster calls.",
             "可容纳一名接线员。升级后电话更好，接警更快。"),
    "screen": ("The big wall map. Upgrades speed up every call in the room.", "调度大屏。升级后全场接警更快。"),
    "plant": ("A touch of green that keeps the staff cheerful.", "一抹绿色，让员工心情愉快。"),
    "decor": ("Premium decorations bought with diamonds. They add income but do not count towards the room's rank.",
              "用钻石购买的高级装饰，能增加收入，但不计入房间等级进度。"),
    "teabar": ("Where operators brew their tea. Upgrades shorten every break.", "接线员泡茶的地方。升级后休息时间更短。"),
    "teatables": ("Somewhere to sit with a cuppa.", "端着茶坐一坐的地方。"),
    "dining": ("Seats two hungry crew members.", "可坐两名饥肠辘辘的队员。"),
    "fridge": ("Keeps the ingredients fresh and meals quick.", "保持食材新鲜，出餐更快。"),
    "kitchen": ("The heart of the canteen. Upgrades serve meals faster.", "餐厅的核心。升级后出餐更快。"),
    "pantry": ("More storage, fewer trips to the store.", "更多储物空间，少跑几趟超市。"),
    "buffet": ("Help-yourself counter for the busiest hours.", "高峰时段的自助取餐台。"),
    "locker": ("Holds the gear of a four-person crew.", "存放一支四人小队的装备。"),
    "bench": ("A bench to pull the boots on quicker.", "坐下来更快地穿上靴子。"),
    "lift": ("Brings returning firefighters back upstairs.", "把归队的消防员送回楼上。"),
    "radio": ("Keeps the crew in touch while they dress.", "让队员穿装备时也保持通讯。"),
    "toilet": ("One cubicle, one visitor at a time.", "一个隔间，一次一人。"),
    "shower": ("Washes off the smoke and the dust.", "洗去烟尘。"),
    "sink": ("Clean hands, quicker visits.", "洗手更快，进出更快。"),
    "soap": ("Well-stocked shelves speed everyone up.", "备品充足，人人更快。"),
    "bed": ("A bunk where two crew members can nap.", "可供两名队员小憩的双层床。"),
    "seat": ("A comfy seat to wait for the next call.", "舒适的座椅，等待下一次出警。"),
    "tv": ("The lounge's favourite screen.", "休息室最受欢迎的电视。"),
    "trophy": ("Shows off the station's awards.", "展示警局获得的荣誉。"),
    "foosball": ("Two players can blow off steam here.", "两名队员可以在这里放松一下。"),
    "basketball": ("Shoot some hoops between patrols.", "巡逻间隙投几个篮。"),
    "stall": ("Parks one vehicle. Upgrades raise the vehicle's income and shorten every mission.",
              "停放一辆车。升级后车辆收入更高，出警时间更短。"),
    "tyre": ("Fresh tyres for the fleet.", "为车队准备的新轮胎。"),
    "carwash": ("Sends every vehicle out sparkling.", "让每辆车都干干净净地出发。"),
    "repairpoint": ("A lift where one damaged vehicle is repaired.", "一次可修理一辆受损车辆的维修点。"),
    "toolbench": ("The mechanic's tools. Upgrades speed up repairs.", "机修工的工具台。升级后维修更快。"),
    "weapon": ("Standard issue for every patrol.", "每次巡逻的标准配备。"),
    "gear": ("Vests, radios and cuffs, ready to grab.", "防弹衣、对讲机和手铐，随手可取。"),
    "cell": ("One interrogator works in each room. Better rooms get answers faster.",
             "每个房间配一名审讯员。升级后审讯更快。"),
    "evidence": ("Evidence close at hand shortens every interrogation.", "证物就在手边，审讯更快。"),
    "frontdesk": ("Books arrested suspects in.", "为被捕的嫌疑人办理登记。"),
    "office": ("Paperwork, sorted.", "文书工作，井井有条。"),
}


def equipment_text(key):
    """-> (English, Chinese) name of an equipment key."""
    num = key[-1] if key[-1].isdigit() else ""
    fixed = {
        "接线区域屏幕": ("Dispatch Wall Screen", "调度大屏"), "接线区域装饰": ("Dispatch Decorations", "接线区域装饰"),
        "茶水间吧台": ("Tea Bar", "茶水吧台"), "茶水间桌椅": ("Break Tables", "茶水间桌椅"),
        "茶水间盆栽": ("Break Room Plant", "茶水间盆栽"), "餐厅厨房": ("Kitchen", "厨房"),
        "餐厅储藏柜": ("Pantry Cabinet", "储藏柜"), "餐厅装饰": ("Canteen Decorations", "餐厅装饰"),
        "餐厅自助餐台": ("Buffet Counter", "自助餐台"), "火警长凳": ("Changing Bench", "更衣长凳"),
        "火警电梯": ("Crew Lift", "消防电梯"), "火警收音机桌子": ("Radio Desk", "无线电台"),
        "火警装备室装饰": ("Gear Room Decorations", "消防装备室装饰"), "火警厕所装饰": ("Washroom Decorations", "消防卫生间装饰"),
        "火警肥皂格子": ("Soap Shelf", "肥皂架"), "火警电视": ("Lounge TV", "电视"), "火警奖杯台": ("Trophy Cabinet", "奖杯柜"),
        "火警休息室装饰": ("Lounge Decorations", "消防休息室装饰"), "火警桌面足球": ("Foosball Table", "桌上足球"),
        "火警车库装饰": ("Garage Decorations", "消防车库装饰"), "修车位装饰": ("Repair Bay Decorations", "维修区装饰"),
        "警察电视": ("Lounge TV", "电视"), "警察奖杯台": ("Trophy Cabinet", "奖杯柜"),
        "警察休息室装饰": ("Lounge Decorations", "警察休息室装饰"), "警察投篮机": ("Basketball Arcade", "投篮机"),
        "警察厕所装饰": ("Washroom Decorations", "警察卫生间装饰"), "警察肥皂格子": ("Soap Shelf", "肥皂架"),
        "警察冲锋枪": ("SMG Rack", "冲锋枪架"), "警察刀棍": ("Baton Rack", "警棍架"), "警察手枪": ("Pistol Locker", "手枪柜"),
        "警察装备": ("Tactical Gear", "战术装备"), "警察装备室装饰": ("Armory Decorations", "警察装备室装饰"),
        "审讯室环境物": ("Evidence Lockers", "证物柜"), "大厅柜子": ("Lobby Cabinet", "大厅柜子"),
        "大厅打印机": ("Printer", "打印机"), "大厅架子": ("Notice Shelf", "资料架"), "大厅档案柜": ("Filing Cabinet", "档案柜"),
    }
    if key in fixed:
        return fixed[key]
    runs = [
        ("接线区域接线桌_", "Dispatch Desk {}", "接线桌{}"), ("接线区域盆栽_", "Potted Plant {}", "盆栽{}"),
        ("餐厅桌椅_", "Dining Table {}", "餐桌{}"), ("餐厅冰箱_", "Fridge {}", "冰箱{}"),
        ("火警储物柜_", "Fire Locker {}", "消防储物柜{}"), ("警察储物柜_", "Police Locker {}", "警用储物柜{}"),
        ("火警厕所单间_", "Toilet Stall {}", "厕所隔间{}"), ("警察厕所单间_", "Toilet Stall {}", "厕所隔间{}"),
        ("火警洗澡间_", "Shower {}", "淋浴间{}"), ("警察洗澡间_", "Shower {}", "淋浴间{}"),
        ("火警洗手池_", "Sink {}", "洗手池{}"), ("警察洗手池_", "Sink {}", "洗手池{}"),
        ("火警床_", "Bunk Bed {}", "双层床{}"), ("警察床_", "Bunk Bed {}", "双层床{}"),
        ("火警座椅_", "Armchair {}", "沙发椅{}"), ("警察座椅_", "Armchair {}", "沙发椅{}"),
        ("火警车库_", "Fire Truck Stall {}", "消防车位{}"), ("警察车库_", "Patrol Wagon Stall {}", "警车车位{}"),
        ("警察盆栽", "Potted Plant {}", "盆栽{}"), ("审讯室", "Interrogation Room {}", "审讯室{}"),
        ("前台", "Front Desk {}", "前台{}"),
    ]
    for prefix, en, zh in runs:
        if key.startswith(prefix) and num:
            return en.format(num), zh.format(num)
    if key.startswith("修车位"):
        bay = key[3]
        part = key.split("_")[1]
        names = {"轮胎": ("Tyre Rack (Bay {})", "{}号维修位轮胎架"), "洗车": ("Car Wash (Bay {})", "{}号维修位洗车机"),
                 "修车": ("Tool Station (Bay {})", "{}号维修位工具台"), "修车点": ("Repair Lift {}", "{}号维修点")}
        en, zh = names[part]
        return en.format(bay), zh.format(bay)
    raise InvariantError("no name for equipment " + key)


STAFF_CARDS = [  # name key (English), Chinese, rarity, bonus type, rooms
    ("Ava Brooks", "艾娃·布鲁克斯", 1, 3, ["接线区域", "大厅"]),
    ("Leo Martinez", "利奥·马丁内斯", 1, 2, ["火警装备室", "警察装备室"]),
    ("Nora Kim", "诺拉·金", 1, 3, ["餐厅", "茶水间"]),
    ("Sam Okafor", "萨姆·奥卡福", 1, 2, ["火警厕所", "警察厕所", "修车位"]),
    ("Ruby Hale", "露比·黑尔", 1, 1, ["火警休息室", "警察休息室"]),
    ("Victor Reyes", "维克多·雷耶斯", 2, 3, ["警察审讯室", "接线区域"]),
    ("Iris Novak", "艾瑞丝·诺瓦克", 2, 1, ["警察车库", "修车位"]),
    ("Owen Clarke", "欧文·克拉克", 2, 2, ["警察车库", "警察审讯室", "大厅"]),
    ("Maya Singh", "玛雅·辛格", 2, 1, ["火警车库", "火警装备室"]),
    ("Hugo Becker", "雨果·贝克尔", 3, 3, ["火警休息室", "警察休息室", "餐厅", "大厅"]),
    ("Chief Elena Ross", "埃琳娜·罗斯队长", 3, 2, ["火警车库", "警察车库", "接线区域"]),
    ("Commander Jack Steele", "杰克·斯蒂尔指挥官", 4, 3, list(BUILDING_KEYS)),
]
JOB_DES = {  # bonus type -> (key, English, Chinese)
    1: ("职业描述_降价", "Cuts equipment prices in the assigned room by **%.", "使所在房间的设施价格降低**%。"),
    2: ("职业描述_提速", "Cuts work time in the assigned room by **%.", "使所在房间的工作时间缩短**%。"),
    3: ("职业描述_增收", "Raises the assigned room's income by **%.", "使所在房间的收入提高**%。"),
}
JOB_ICON = {1: "Img_job_discount", 2: "Img_job_speed", 3: "Img_job_income"}

CRIMINALS = [  # name key (English), Chinese name, English description, Chinese description
    ("Pickpocket Pete", "扒手皮特", "Light fingers, heavy pockets.", "手指很轻，口袋很沉。"),
    ("Graffiti Gus", "涂鸦格斯", "Signs every wall in town.", "全城的墙上都有他的签名。"),
    ("Sneaky Sue", "鬼祟苏", "Never seen, always suspected.", "从没被看见，却总被怀疑。"),
    ("Shoplifter Shane", "顺手牵羊的肖恩", "Walks out of every shop with something extra.", "每次逛完商店都会多带点东西出来。"),
    ("Joyride Jimmy", "飙车吉米", "Borrows cars without asking.", "借车从不打招呼。"),
    ("Counterfeit Carl", "假币卡尔", "His banknotes smell of fresh ink.", "他的钞票还带着油墨味。"),
    ("Burglar Betty", "入室大盗贝蒂", "Knows every back door in the suburbs.", "熟悉郊区每一扇后门。"),
    ("Con Artist Connie", "骗子康妮", "Sells bridges she does not own.", "连不属于她的桥都敢卖。"),
    ("Arsonist Archie", "纵火犯阿奇", "The fire crews know his work all too well.", "消防员对他的手法再熟悉不过。"),
    ("Hacker Hana", "黑客哈娜", "Gets into any system with a smile.", "笑着就能侵入任何系统。"),
    ("Smuggler Sid", "走私犯希德", "Nothing in his van is what the label says.", "他车里的货从来名不副实。"),
    ("Safecracker Sal", "开锁王萨尔", "No lock has kept him out for long.", "没有哪把锁能挡住他太久。"),
    ("Getaway Gina", "逃亡车手吉娜", "The fastest wheels in the underworld.", "地下世界最快的车手。"),
    ("Forger Felix", "伪造者菲利克斯", "His signatures are better than the real ones.", "他仿的签名比真的还像。"),
    ("Bandit Boris", "劫匪鲍里斯", "Holds up armoured vans for fun.", "以抢劫运钞车为乐。"),
    ("Racketeer Rosa", "敲诈犯罗莎", "Everyone on her street pays protection.", "她那条街上人人都得交保护费。"),
    ("Jewel Thief Jade", "珠宝大盗杰德", "Collects diamonds that belong to others.", "专门收藏别人的钻石。"),
    ("Kingpin Klaus", "黑帮头目克劳斯", "Runs half the city's rackets.", "掌控着半座城市的黑色生意。"),
    ("Phantom Vex", "幻影维克斯", "A rumour with a rap sheet.", "一个有案底的传说。"),
    ("The Mastermind", "幕后主谋", "The one behind every other file.", "所有案件背后的那个人。"),
]

FIRE_ORIGINS = [  # (case code, English, Chinese)
    ("K", "A pan of oil caught fire in a downtown restaurant kitchen.", "市中心一家餐馆的厨房油锅起火。"),
    ("E", "An overloaded power strip set an office on fire.", "插线板超负荷，引燃了一间办公室。"),
    ("A", "Dry grass is burning along the railway embankment.", "铁路路基旁的枯草燃烧起来。"),
    ("B", "A fuel tanker is leaking at the petrol station.", "加油站的一辆油罐车发生泄漏。"),
    ("A", "Smoke is pouring from a third-floor apartment window.", "一栋公寓三楼窗户冒出浓烟。"),
    ("C", "Residents report a strong smell of gas in the stairwell.", "居民报告楼道里有浓烈的煤气味。"),
    ("A", "A cat is stuck at the top of a very tall tree.", "一只猫被困在一棵很高的树上。"),
    ("E", "Sparks are flying from a transformer on Elm Street.", "榆树街的一台变压器火花四溅。"),
    ("A", "A bonfire in a back garden got out of hand.", "后院的篝火失控了。"),
    ("B", "Two cars collided and one of them is smoking.", "两车相撞，其中一辆冒出浓烟。"),
    ("A", "The old warehouse by the harbour is on fire.", "港口边的旧仓库起火了。"),
    ("K", "Burnt toast has set off every alarm in the school.", "烤焦的面包触发了整所学校的火警。"),
    ("A", "A child's hand is stuck in a park railing.", "一个孩子的手卡在了公园栏杆里。"),
    ("E", "A phone charger overheated under a pillow.", "枕头下的手机充电器过热。"),
    ("A", "A lift is stuck between floors with six people inside.", "一部电梯卡在两层之间，里面有六个人。"),
    ("B", "Paint thinner is burning in a car repair shop.", "一家汽修店里的稀释剂燃烧起来。"),
    ("A", "Fireworks landed on a thatched roof.", "烟花落在了茅草屋顶上。"),
    ("C", "A barbecue gas bottle is hissing in a crowded park.", "人多的公园里，一个烧烤煤气罐正在漏气。"),
    ("A", "Flooding has trapped a family in their basement.", "洪水把一家人困在了地下室。"),
    ("E", "The cinema's projector room is full of smoke.", "电影院放映室里满是浓烟。"),
    ("A", "A delivery van is on fire in the tunnel.", "一辆送货车在隧道里起火。"),
    ("K", "A deep-fat fryer flared up at the county fair.", "县集市上的油炸锅突然蹿起火苗。"),
    ("A", "Hikers spotted a plume of smoke in the hills.", "徒步者在山里发现了一股烟柱。"),
    ("B", "A motorbike is burning outside the shopping mall.", "购物中心外一辆摩托车在燃烧。"),
    ("A", "A crane operator is stuck at the top of his crane.", "一名吊车司机被困在吊车顶端。"),
]
FIRE_RESULTS = [
    ("The fire was put out quickly. No one was hurt.", "火势被迅速扑灭，无人受伤。"),
    ("Everyone was evacuated safely and the building was saved.", "所有人安全疏散，建筑得以保全。"),
    ("The crew contained the blaze before it could spread.", "小队在火势蔓延前将其控制住。"),
    ("The area was made safe and handed back to the owners.", "现场排除了险情，交还给了业主。"),
    ("A minor injury was treated on the spot. All clear.", "一名轻伤者得到现场处置，警报解除。"),
    ("The rescue went by the book. The crowd applauded.", "救援行动干净利落，围观群众纷纷鼓掌。"),
    ("Damage was limited to one room thanks to the quick response.", "由于反应迅速，损失仅限于一个房间。"),
    ("The leak was sealed and the street reopened.", "泄漏被封堵，街道重新开放。"),
    ("Everyone got home safe. The crew got a thank-you cake.", "大家都平安回家，小队还收到了一个感谢蛋糕。"),
    ("The cause was found and the owner was given safety advice.", "查明了起因，并向业主提供了安全建议。"),
]
POLICE_ORIGINS = [  # (case code, English, Chinese)
    ("TH", "A handbag was snatched at the bus station.", "公交车站发生了一起抢包案。"),
    ("BG", "A burglar alarm is ringing at the jewellery store.", "珠宝店的防盗警报响个不停。"),
    ("TR", "A driver ran a red light and fled the scene.", "一名司机闯红灯后逃离现场。"),
    ("DS", "Neighbours report a loud fight in apartment 4B.", "邻居报告4B公寓里传来激烈的争吵声。"),
    ("TH", "Someone is siphoning fuel from parked cars.", "有人在偷停放车辆里的汽油。"),
    ("VD", "Vandals are spraying the new bridge.", "有人在新桥上乱涂乱画。"),
    ("FR", "A pensioner was tricked by a fake bank call.", "一位老人被冒充银行的电话骗了。"),
    ("MP", "A child has gone missing at the funfair.", "一个孩子在游乐场走失了。"),
    ("TH", "A bicycle thief was caught on camera.", "监控拍到了一名偷自行车的人。"),
    ("BG", "A shop window was smashed overnight.", "一家商店的橱窗在夜里被砸碎。"),
    ("TR", "A car is racing through the school zone.", "一辆车在学校区域内飙车。"),
    ("DS", "Football fans are brawling outside the stadium.", "球迷在体育场外大打出手。"),
    ("FR", "Fake concert tickets are being sold online.", "有人在网上出售假演唱会门票。"),
    ("TH", "A delivery robot was kidnapped from the square.", "广场上的送货机器人被人劫走了。"),
    ("BG", "Someone broke into the museum after hours.", "有人在闭馆后闯入了博物馆。"),
    ("VD", "Every tyre on Maple Street has been slashed.", "枫树街上所有车的轮胎都被扎破了。"),
    ("MP", "A tourist lost her passport and her way.", "一名游客丢了护照，还迷了路。"),
    ("DS", "A street performer and a shop owner are at blows.", "一名街头艺人和一位店主扭打起来。"),
    ("FR", "A man is selling 'magic' water door to door.", "有人挨家挨户推销“神奇”的水。"),
    ("TR", "A lorry has blocked the motorway on-ramp.", "一辆货车堵住了高速公路的入口匝道。"),
    ("TH", "Cash vanished from the charity box at the church.", "教堂慈善箱里的现金不翼而飞。"),
    ("BG", "Strange lights are moving inside the closed bank.", "已经关门的银行里有奇怪的灯光在移动。"),
    ("VD", "Someone released all the ducks from the city farm.", "有人把城市农场的鸭子全放跑了。"),
    ("DS", "A wedding party got out of hand at the hotel.", "酒店里的一场婚宴闹得不可收拾。"),
    ("FR", "Counterfeit notes turned up at the farmers' market.", "农贸市场上出现了假钞。"),
]
POLICE_RESULTS = [
    ("The suspect was arrested and the goods returned.", "嫌疑人被捕，财物物归原主。"),
    ("The patrol calmed things down. No charges were needed.", "巡逻队平息了事态，无需起诉。"),
    ("The culprit was caught two streets away.", "肇事者在两条街外被抓获。"),
    ("Witnesses helped the officers identify the offender.", "目击者帮助警员认出了违法者。"),
    ("The area was secured and the case handed to detectives.", "现场已封锁，案件移交给了侦探。"),
    ("The missing person was found safe and well.", "走失者被找到，平安无事。"),
    ("A warning was issued and the street is quiet again.", "警员发出了警告，街道恢复了平静。"),
    ("The offender was booked in at the station lobby.", "违法者已在警局大厅登记收押。"),
    ("CCTV footage closed the case within the hour.", "监控录像让案件在一小时内告破。"),
    ("The victims thanked the officers in person.", "受害者当面向警员道谢。"),
]
# Case codes: fire classes (A solids, B liquids, C gas, E electrical, K kitchen) appear in fire case
# numbers as they are; police codes (theft, burglary, traffic, disturbance, vandalism, fraud,
# missing person) likewise.
FIRE_CODES = ["A", "B", "C", "E", "K"]
POLICE_CODES = ["TH", "BG", "TR", "DS", "VD", "FR", "MP"]

RESEARCH_TEXT = {  # suffix -> (English name, Chinese name suffix, English des, Chinese des)
    "Rank2": ("Rank II Permit", "二级许可", "Allows this room to reach rank 2 and opens its rank 2 equipment.",
              "允许该房间升到2级，并开放2级设施。"),
    "Rank3": ("Rank III Permit", "三级许可", "Allows this room to reach rank 3 and opens its rank 3 equipment.",
              "允许该房间升到3级，并开放3级设施。"),
    "收益1": ("Revenue Boost I", "收益提升I", "Raises this room's income by {v}%.", "该房间收入提高{v}%。"),
    "收益2": ("Revenue Boost II", "收益提升II", "Raises this room's income by a further {v}%.", "该房间收入再提高{v}%。"),
    "效率1": ("Efficiency I", "效率提升I", "Work in this room takes {v}% less time.", "该房间工作时间缩短{v}%。"),
    "效率2": ("Efficiency II", "效率提升II", "Work in this room takes a further {v}% less time.", "该房间工作时间再缩短{v}%。"),
}

# Keys the game code shows to players (tips, labels, composed texts). Each one is used letter for
# letter by the code; the generator fails if any of them is missing from Localization.
CODE_TEXTS = {
    # tips
    # the level on an equipment tile, as short as a tile is narrow
    "等级缩写": ("Lv.", "Lv."),
    "当前不能招聘": ("Can't hire anyone right now", "当前不能招聘"),
    "还在招聘中，不能立马解雇": ("Still hiring, so no one can be dismissed yet", "还在招聘中，不能立马解雇"),
    "剩余最后一位员工，不能解雇": ("That's your last employee, you can't let them go", "剩余最后一位员工，不能解雇"),
    "需要升级满设备才能升级建筑": ("Max out every piece of equipment to upgrade this room", "需要升级满设备才能升级建筑"),
    "解锁或升级任意建筑的设施": ("Unlock or upgrade equipment in any room", "解锁或升级任意建筑的设施"),
    "当前已经满员了": ("The squad is already full", "当前已经满员了"),
    "需要至少一个人才能作战": ("Pick at least one member to fight", "需要至少一个人才能作战"),
    "今日演习已完成": ("Today's drill is done. Come back tomorrow!", "今日演习已完成，明天再来！"),
    "继续": ("Continue", "继续"),
    "返回": ("Back", "返回"),
    "金钱不足": ("Not enough money", "金钱不足"),
    "钻石不足": ("Not enough diamonds", "钻石不足"),
    # labels and composed texts ("**" and "##" are replaced by the code)
    "收入": ("income", "收入"),
    "薪水": ("wages", "薪水"),
    "最大**小时": ("Max **h", "最多**小时"),
    "满级": ("MAX", "满级"),
    "普通": ("Common", "普通"),
    "稀有": ("Rare", "稀有"),
    "史诗": ("Epic", "史诗"),
    "传说": ("Legendary", "传说"),
    "未分配地点": ("Unassigned", "未分配地点"),
    "建造**来解锁相关研究": ("Build the ** to unlock its research", "建造**来解锁相关研究"),
    "你需要": ("Requires **", "需要**"),
    "总部升至**级": ("Promote headquarters to rank **", "总部升至**级"),
    "新订单时间": ("New orders in **", "新订单：**后"),
    "史诗宝箱小写": ("Epic chest", "史诗宝箱"),
    "稀有宝箱小写": ("Rare chest", "稀有宝箱"),
    "分": ("min", "分"),
    "简单": ("Easy", "简单"),
    "中等": ("Medium", "中等"),
    "困难": ("Hard", "困难"),
    "极难": ("Extreme", "极难"),
    "对战系统标题": ("Drill", "演习"),
    "等级": ("Level", "等级"),
    "等级解锁": ("Case file #**: raise your HQ rank to unlock", "第**号档案：提升总部等级解锁"),
    "声望等级": ("Rank", "声望等级"),
    "完成所有": ("Tasks", "完成所有"),
    "事件速率": ("Incoming calls: ** per minute", "事件速率：每分钟**起"),
    "警车": ("Patrol wagon", "警车"),
    "消防车": ("Fire truck", "消防车"),
    # requirement names (the requirement enumeration's keys)
    "设施评分": ("Facility score", "设施评分"),
    "员工评分": ("Staff score", "员工评分"),
    "订单数量": ("Orders", "订单数量"),
    "演习等级": ("Drill medals", "演习等级"),
    "任务数量": ("Tasks completed", "任务数量"),
    "事件数量": ("Incidents handled", "事件数量"),
    # common panel labels, for the panel templates
    "领取": ("Claim", "领取"),
    "双倍领取": ("Claim x2", "双倍领取"),
    "免费": ("Free", "免费"),
    "购买": ("Buy", "购买"),
    "升级": ("Upgrade", "升级"),
    "解锁": ("Unlock", "解锁"),
    "招聘": ("Hire", "招聘"),
    "解雇": ("Dismiss", "解雇"),
    "前往": ("Go", "前往"),
    "关闭": ("Close", "关闭"),
    "确定": ("OK", "确定"),
    "取消": ("Cancel", "取消"),
    "离线收益": ("Offline earnings", "离线收益"),
    "你离开了": ("You were away for", "你离开了"),
    "每日奖励": ("Daily rewards", "每日奖励"),
    "在线奖励": ("Online rewards", "在线奖励"),
    "商店": ("Shop", "商店"),
    "普通宝箱": ("Common chest", "普通宝箱"),
    "稀有宝箱": ("Rare chest", "稀有宝箱"),
    "史诗宝箱": ("Epic chest", "史诗宝箱"),
    "传说宝箱": ("Legendary chest", "传说宝箱"),
    "员工": ("Staff", "员工"),
    "研究": ("Research", "研究"),
    "订单": ("Orders", "订单"),
    "图鉴": ("Most Wanted", "图鉴"),
    "事件报告": ("Incident reports", "事件报告"),
    "一键领取": ("Claim all", "一键领取"),
    # the report list's tabs and a case's state
    "消防": ("Fire", "消防"),
    "警察": ("Police", "警察"),
    "已完成": ("Done", "已完成"),
    "总部等级": ("Headquarters", "总部等级"),
    "晋升": ("Promote", "晋升"),
    "设置": ("Settings", "设置"),
    "音乐": ("Music", "音乐"),
    "音效": ("Sound", "音效"),
    "震动": ("Vibration", "震动"),
    "给我们评分": ("Enjoying Siren Station? Rate us!", "喜欢警笛站吗？给我们评分吧！"),
    "去评价": ("Rate", "去评价"),
    "以后再说": ("Later", "以后再说"),
    "接受": ("Accept", "接受"),
    "需要": ("Wanted", "需要"),
    "拒绝": ("Reject", "拒绝"),
    "进行中": ("In progress", "进行中"),
    "已完成": ("Done!", "已完成"),
    "政府补贴": ("Government grant", "政府补贴"),
    "警局奖金": ("Police bonus", "警局奖金"),
    "钻石奖励": ("Diamond bonus", "钻石奖励"),
    "收入翻倍": ("Income ×2", "收入翻倍"),
    "加速": ("Speed up", "加速"),
    "不了": ("No thanks", "不了，谢谢"),
    "看广告": ("Watch ad", "看广告"),
    "剩余时间": ("Time left", "剩余时间"),
    "胜利": ("Victory!", "胜利！"),
    "失败": ("Defeat", "失败"),
    "重试": ("Retry", "重试"),
    "开始": ("Start", "开始"),
    "新区域": ("New district unlocked!", "新区域已解锁！"),
    "升级建筑": ("Upgrade room", "升级建筑"),
    "加载中": ("Loading…", "加载中…"),
}

# Lines the tutorial chapters can show (their trees pick keys from here).
TUTORIAL_TEXTS = {
    "新手引导_1": ("Welcome, Chief! This is your new emergency station.", "欢迎你，局长！这是你的新应急警局。"),
    "新手引导_2": ("Calls come in at the dispatch center. Let's hire an operator to answer them.",
               "报警电话打到接线区域。我们先招聘一名接线员来接听。"),
    "新手引导_3": ("A fire! Buy the first truck stall and hire a fire crew.", "着火了！购买第一个消防车位，并招聘一支消防小队。"),
    "新手引导_4": ("Your crew suits up and slides down the pole. Watch them go!", "队员们穿好装备，滑杆下楼。看他们出发吧！"),
    "新手引导_5": ("After a mission they eat in the canteen or wash up. Keep them comfortable.",
               "出警回来后，队员会去餐厅吃饭或去卫生间洗漱。让他们舒舒服服的。"),
    "新手引导_6": ("Every room earns money. Upgrade equipment to earn more.", "每个房间都能赚钱。升级设施可以赚得更多。"),
    "新手引导_7": ("Complete tasks for extra rewards. Great work, Chief!", "完成任务可以获得额外奖励。干得好，局长！"),
    "警察引导_1": ("A police call! Open the police garage and hire a patrol squad.", "警情来了！打开警察车库，招聘一支巡逻小队。"),
    "警察引导_2": ("The patrol brought back a suspect. Hire an interrogator to question them.",
               "巡逻队带回了一名嫌疑人。招聘一名审讯员来审问。"),
    "警察引导_3": ("Guilty suspects are driven away. Each new face fills your Most Wanted album.",
               "有罪的嫌疑人会被押走。每抓到一种新罪犯，图鉴就会多一页。"),
    "修车引导_1": ("That truck came back damaged. Buy a repair lift to fix it.", "这辆消防车受损了。购买一个维修点来修理它。"),
    "修车引导_2": ("Repaired and ready to roll again!", "修好了，可以再次出发！"),
    "员工引导_1": ("Open a chest from the shop to recruit your first captain.", "在商店打开一个宝箱，招募你的第一位队长。"),
    "员工引导_2": ("Assign the captain to a room to boost it.", "把队长分配到房间里，提升房间能力。"),
    "员工引导_3": ("Captains also fight in the daily drill. Try the first level!", "队长们还可以参加每日演习。试试第一关吧！"),
    "图鉴引导_1": ("Your Most Wanted album is open. Claim diamonds for every criminal you catch.",
               "图鉴已开放。每抓到一种罪犯都可以领取钻石。"),
    "订单引导_1": ("The phone is ringing: orders pay extra for completed missions.", "电话响了：完成订单里的出警任务可以获得额外报酬。"),
    "小人引导_1": ("A bonus runner! Tap him to collect money.", "奖励小人出现了！点他来领钱。"),
}

TASK_DES = {  # task type -> (key, English, Chinese)
    1: ("任务_房间等级", "Raise the ** to rank ##", "将**提升到##级"),
    2: ("任务_设施等级", "Upgrade ** to level ##", "将**升到##级"),
    3: ("任务_总部等级", "Promote headquarters to rank ##", "总部升至##级"),
}
TASK_UNLOCK_DES = ("任务_解锁设施", "Unlock the **", "解锁**")
RESEARCH_GROUP_DES = ("研究页描述", "Research projects that improve the **.", "提升**的研究项目。")
DAILY_TEXT = ("Day {}", "第{}天")
AREA_TEXT = ("District {}", "第{}区")

LANGUAGE_COLUMNS = ["English", "Chinese", "ChineseTraditional", "German", "Spanish", "French", "Indonesian",
                    "Italian", "Japanese", "Korean", "Portuguese", "Russian", "Thai", "Turkish", "Vietnamese"]


# =================================================================================================
# TABLE BUILDERS
# =================================================================================================

class Content:
    def __init__(self):
        self.items, self.by_room = build_catalogue()
        self.item = {it.key: it for it in self.items}
        self.texts = {}          # localisation key -> (English, Chinese)
        self.tables = {}

    def text(self, key, en, zh):
        if key in self.texts and self.texts[key] != (en, zh):
            raise InvariantError("localisation key %s has two different texts" % key)
        self.texts[key] = (en, zh)
        return key


def build_buildings(c):
    rows = []
    for key in BUILDING_KEYS:
        en, zh, den, dzh = ROOM_TEXT[key]
        c.text(key, en, zh)
        des = c.text(key + "描述", den, dzh)
        recruit, salary = HIRING.get(key, (0, 0.0))
        emp = ""
        if key in EMPLOYEE_TEXT:
            ekey, een, ezh = EMPLOYEE_TEXT[key]
            emp = c.text(ekey, een, ezh)
        ordered = sorted(c.by_room[key], key=lambda it: it.sequence)
        rows.append({
            "ID": key,
            "Name": key,
            "Des": des,
            "Icon": "Icon_room_%d" % (BUILDING_KEYS.index(key) + 1),
            "Built": True,
            "UnlockPrice": nice(unit_price(ROOM_STEP_BASE[key] + ROOM_UNLOCK_STEPS)),
            "CostType": 1,
            "DefaultTime": DEFAULT_TIME[key],
            "Equipments": [it.key for it in ordered],
            "EmployeeName": emp,
            "EmployeeIcon": ("Icon_employee_%d" % (BUILDING_KEYS.index(key) + 1)) if key in HIRING else "",
            "RecruitPrice": recruit,
            "NeedEmployee": key in HIRING,
            "Salary": salary,
        })
    c.tables["Building"] = rows


def build_equipment(c):
    rows = []
    for it in c.items:
        en, zh = equipment_text(it.key)
        c.text(it.key, en, zh)
        den, dzh = KIND_DES[it.kind]
        des = c.text("设施描述_" + it.kind, den, dzh)
        rows.append({
            "ID": it.key,
            "Name": it.key,
            "Des": des,
            "Icon": it.icon,
            "UnlockPrice": it.unlock,
            "UpgradePrice": it.upgrades,
            "CostType": 2 if it.diamond else 1,
            "DefaultIncome": it.default_income,
            "AddInCome": it.add_income,
            "ReduceTime": it.reduce,
            "Number": it.workers,
            "BuidingID": it.room,
            "Messages": it.messages,
            "DefaultUnlock": it.eid in DEFAULT_UNLOCKED,
            "UnlockRank": it.rank,
            "Sequence": it.sequence,
            "CarIncome": it.car_income,
            "Interactive": it.slots,
        })
    c.tables["Equipment"] = rows


def research_price(room, sfx):
    return int(nice(unit_price(ROOM_STEP_BASE[room] + RESEARCH_STEP[sfx])))


def build_research(c):
    ui_rows, item_rows = [], []
    gen, gzh = RESEARCH_GROUP_DES[1], RESEARCH_GROUP_DES[2]
    gdes = c.text(RESEARCH_GROUP_DES[0], gen, gzh)
    max_base = max(ROOM_STEP_BASE.values())
    for p, room in enumerate(RESEARCH_UI_ORDER, 1):
        ui_rows.append({
            "ID": room, "StudyID": p, "UnlockID": p,
            "Conditions": {"Type": 2, "ID": room, "Target": 1},
            "Name": room, "Des": gdes, "IconName": "Icon_research_%d" % p,
        })
        room_en, room_zh = ROOM_TEXT[room][0], ROOM_TEXT[room][1]
        stretch = 1.0 + RESEARCH_TIME_ROOM_STRETCH * ROOM_STEP_BASE[room] / max_base
        for s, sfx in enumerate(RESEARCH_SUFFIXES, 1):
            rid = room + sfx
            en, zh_sfx, den, dzh = RESEARCH_TEXT[sfx]
            c.text(rid, "%s: %s" % (room_en, en), room_zh + zh_sfx)
            v = RESEARCH_VALUE[sfx]
            vtxt = ("%g" % v)
            des = c.text("研究描述_" + sfx, den.format(v=vtxt), dzh.format(v=vtxt))
            if sfx in RESEARCH_PREREQ:
                cond = {"Type": 1, "ID": room + RESEARCH_PREREQ[sfx], "Target": 1}
            else:
                cond = {"Type": 0, "ID": rid, "Target": 0}    # always met: first of its column
            item_rows.append({
                "ID": rid, "StudyID": p, "Name": rid, "Des": des,
                "IconName": "Icon_research_" + {"Rank2": "rank2", "Rank3": "rank3", "收益1": "income1",
                                                  "收益2": "income2", "效率1": "speed1", "效率2": "speed2"}[sfx],
                "Price": research_price(room, sfx),
                "Duration": int(round(RESEARCH_SECONDS[sfx] * stretch / 60.0)) * 60,
                "Condition": [cond], "StudyType": s,
                "BuildingID": {"Type": 2, "ID": room, "Target": 1},
                "Value": v, "Index": RESEARCH_INDEX[sfx],
            })
    c.tables["ResearchUI"] = ui_rows
    c.tables["ResearchItem"] = item_rows


def staff_stats(rarity, level):
    s = STAFF_STRENGTH_BASE[rarity] * STAFF_STRENGTH_GROWTH ** (level - 1)
    ar = STAFF_ATTACK_RATE[rarity] + 0.02 * (level - 1)
    dmg = DAMAGE_PER_STRENGTH * s * ar
    cc = STAFF_CRIT_CHANCE[rarity] + (level - 1)
    return round(s, 1), round(ar, 2), round(dmg, 1), round(dmg * 2, 1), float(cc)


def build_staff(c):
    rows = []
    for n, (name, zh, rarity, stype, rooms) in enumerate(STAFF_CARDS, 1):
        c.text(name, name, zh)
        jkey, jen, jzh = JOB_DES[stype]
        c.text(jkey, jen, jzh)
        L = range(1, STAFF_MAX_LEVEL + 1)
        buff = [float(round((STAFF_BUFF_BASE[rarity] + STAFF_BUFF_STEP[rarity] * (l - 1)) * STAFF_BUFF_TYPE_FACTOR[stype], 1))
                for l in L]
        stats = [staff_stats(rarity, l) for l in L]
        rows.append({
            "ID": "staff_%d" % n, "Name": name, "IconName": "Img_staff_%d" % n, "PrefabName": "Staff_%d" % n,
            "StaffType": stype, "JobIcon": JOB_ICON[stype], "JobDes": jkey, "DefaValue": buff,
            "Rarity": rarity, "Patches": list(STAFF_PATCHES[rarity]),
            "Prices": [int(round(STAFF_PRICE_BASE[rarity] * STAFF_PRICE_GROWTH ** (l - 1))) for l in L],
            "BuildingIds": list(rooms),
            "Strength": [s[0] for s in stats], "Damage": [s[2] for s in stats],
            "AttackRate": [s[1] for s in stats], "CritDamage": [s[3] for s in stats],
            "CritChance": [s[4] for s in stats],
        })
    c.tables["Staff"] = rows


def build_combat(c):
    rows = []
    for n, key in enumerate(COMBAT_KEYS, 1):
        tier, level = (n - 1) // 10 + 1, (n - 1) % 10 + 1
        if level == 10:
            reward = 3 if tier <= 5 else 2
            mult = 1 if tier < 9 else 2
        else:
            reward = DRILL_REWARD_PATTERN[level - 1]
            mult = {4: 2 + tier // 2, 5: 5 + tier, 1: 1}[reward]
        rows.append({
            "ID": key, "Strength": drill_strength(tier, level),
            "Danger": 1 if level <= 3 else (2 if level <= 6 else (3 if level <= 9 else 4)),
            "Reward": reward, "multiple": mult, "StaffLimit": drill_staff_limit(tier, level),
        })
    c.tables["Combat"] = rows


def build_criminals(c):
    rows = []
    for n, (name, zh, den, dzh) in enumerate(CRIMINALS, 1):
        c.text(name, name, zh)
        des = c.text("犯人描述_%d" % n, den, dzh)
        rows.append({"ID": "犯人%d" % n, "Name": name, "Des": des, "Icon": "Img_criminal_%d" % n,
                     "RewardType": 2, "Reward": criminal_reward(n)})
    c.tables["Criminal"] = rows


def reward_data(kind, num):
    return {"IconName": "Img_ty_cash5" if kind == 1 else "Img_ty_zuan6", "RewardType": kind, "RewardNum": num}


def build_rewards(c):
    rows = []
    for d, cycle in enumerate(DAILY, 1):
        des = c.text("第%d天" % d, DAILY_TEXT[0].format(d), DAILY_TEXT[1].format(d))
        rows.append({"ID": "daily_%d" % d, "Des": des, "RewardDatas": [reward_data(k, v) for k, v in cycle]})
    c.tables["DailyReward"] = rows
    rows = []
    for n, (minutes, cycle) in enumerate(ONLINE, 1):
        rows.append({"ID": "online_%d" % n, "TargetMinutes": minutes,
                     "RewardDatas": [reward_data(k, v) for k, v in cycle]})
    c.tables["OnlineReward"] = rows


def build_ranks(c):
    hq, maps = [], []
    for r in range(1, MAX_RANK + 1):
        hq.append({"ID": "Rank%d" % r, "AddOffline": rank_add_offline(r), "Increase": rank_increase(r),
                   "Call": rank_calls(r)})
        area = c.text("区域%d" % r, AREA_TEXT[0].format(r), AREA_TEXT[1].format(r))
        maps.append({"ID": "板块%d" % r, "Name": "Img_Area_%d" % r, "AreaName": area, "Prestige": r,
                     "Criminal": rank_criminal_kinds(r)})
    c.tables["HeadquartersRank"] = hq
    c.tables["Map"] = maps


def facility_max(c):
    return sum(it.max_level for it in c.items)


def rank_target_time(r):
    for (r0, t0), (r1, t1) in zip(RANK_SCHEDULE, RANK_SCHEDULE[1:]):
        if r0 <= r <= r1:
            if t0 == 0:
                return t1 * (r - r0) / float(r1 - r0)
            return t0 * (t1 / float(t0)) ** ((r - r0) / float(r1 - r0))
    raise InvariantError("rank %d is outside the schedule" % r)


def facility_needed(c, r):
    return c.facility_fit[r]


def fit_facility(c, walk):
    """Facility score to leave rank r: what the scheduled walk holds when rank r + 1 is due."""
    fit = {}
    log = walk.facility_log
    cap = int(facility_max(c) * FACILITY_CAP)
    prev = 0
    for r in range(1, MAX_RANK):
        due = rank_target_time(r + 1)
        have = [f for t, f in log if t <= due]
        value = min(cap, have[-1] if have else log[0][1])
        prev = max(prev, value)
        fit[r] = prev
    fit[MAX_RANK] = fit[MAX_RANK - 1]
    c.facility_fit = fit


def requirement_count(c, kind, r):
    return {1: lambda: facility_needed(c, r), 2: lambda: staff_needed(r), 3: lambda: orders_needed(r),
            4: lambda: medals_needed(r), 5: lambda: tasks_needed(r), 6: lambda: events_needed(r)}[kind]()


def build_rank_requirements(c):
    rows = []
    for r in range(1, MAX_RANK + 1):
        types = requirement_types(min(r, MAX_RANK - 1))
        rows.append({"ID": "Rank_%d" % r, "RankRequirmentTypes": types,
                     "RequirmentCounts": [requirement_count(c, t, min(r, MAX_RANK - 1)) for t in types]})
    c.tables["RankRequirment"] = rows


def build_reports(c):
    rows = []
    for code in FIRE_CODES + POLICE_CODES:
        c.text(code, code, code)
    for i, (code, en, zh) in enumerate(FIRE_ORIGINS, 1):
        c.text("火警起因_%d" % i, en, zh)
    for i, (en, zh) in enumerate(FIRE_RESULTS, 1):
        c.text("火警结果_%d" % i, en, zh)
    for i, (code, en, zh) in enumerate(POLICE_ORIGINS, 1):
        c.text("警情起因_%d" % i, en, zh)
    for i, (en, zh) in enumerate(POLICE_RESULTS, 1):
        c.text("警情结果_%d" % i, en, zh)
    for service, origins, results, okey, rkey, ptype, prefix in (
            ("fire", FIRE_ORIGINS, FIRE_RESULTS, "火警起因_%d", "火警结果_%d", 0, "Firefight_%d"),
            ("police", POLICE_ORIGINS, POLICE_RESULTS, "警情起因_%d", "警情结果_%d", 1, "Police_%d")):
        for n in range(1, 101):
            o = (n - 1) % len(origins)
            res = ((n - 1) // len(origins) * 3 + o) % len(results)
            rows.append({"ID": prefix % n, "CasesType": origins[o][0], "Origin": okey % (o + 1),
                         "Result": rkey % (res + 1), "PoliceType": ptype})
    c.tables["PoliceReport"] = rows


def build_localization(c):
    for key, (en, zh) in list(CODE_TEXTS.items()) + list(TUTORIAL_TEXTS.items()):
        c.text(key, en, zh)
    for t, (key, en, zh) in TASK_DES.items():
        c.text(key, en, zh)
    c.text(*TASK_UNLOCK_DES)
    for key, (en, zh) in __import__("panels_rewards").TEXTS.items():  # the reward and shop panels
        c.text(key, en, zh)
    rows = []
    for key in sorted(c.texts):
        en, zh = c.texts[key]
        row = {"Key": key}
        for col in LANGUAGE_COLUMNS:
            row[col] = en if col == "English" else (zh if col == "Chinese" else "")
        rows.append(row)
    c.tables["Localization"] = rows


# =================================================================================================
# ECONOMY MODEL (the game's formulas, used by the starter check and the pacing walk)
# =================================================================================================

class Station:
    """The progression state of one station, with the income formulas of the game."""

    def __init__(self, c):
        self.c = c
        self.level = {it.key: 1 for it in c.items}
        self.unlocked = {it.key: it.eid in DEFAULT_UNLOCKED for it in c.items}
        self.employed = {it.key: False for it in c.items}
        self.rank = {b: 1 for b in BUILDING_KEYS}
        self.employees = {b: 0 for b in BUILDING_KEYS}
        self.research = {rid: 0 for rid in RESEARCH_ITEM_KEYS}
        self.prestige = 1
        self.money = float(FRESH_MONEY)
        self.diamond = 0.0
        self.staff_level = {k: 0 for k in STAFF_KEYS}
        self.staff_patch = {k: 0 for k in STAFF_KEYS}
        self.staff_cum = {k: 0 for k in STAFF_KEYS}
        self.building_row = {r["ID"]: r for r in c.tables["Building"]}
        self.staff_row = {r["ID"]: r for r in c.tables["Staff"]}
        self.research_row = {r["ID"]: r for r in c.tables["ResearchItem"]}

    # --- equipment ---
    def item_income(self, it):
        if not self.unlocked[it.key] or not it.earns:
            return 0.0
        return it.default_income + sum(it.add_income[:self.level[it.key] - 1])

    def item_car(self, it):
        if not self.unlocked[it.key] or not it.car_income:
            return 0.0
        return sum(it.car_income[:self.level[it.key]])

    def item_reduce(self, it):
        if not self.unlocked[it.key]:
            return 0.0
        return sum(it.reduce[:self.level[it.key]])

    def price(self, it):
        return it.upgrades[self.level[it.key] - 1] if self.unlocked[it.key] else it.unlock

    def available(self, it):
        return self.rank[it.room] >= it.rank

    # --- rooms ---
    def increase(self):
        return self.c.tables["HeadquartersRank"][self.prestige - 1]["Increase"]

    def room_income(self, room):
        s = sum(self.item_income(it) for it in self.c.by_room[room])
        r1 = RESEARCH_VALUE["收益1"] if self.research[room + "收益1"] > 0 else 0.0
        r2 = RESEARCH_VALUE["收益2"] if self.research[room + "收益2"] > 0 else 0.0
        return (r1 + 100 + r2) / 100.0 * s

    def car_money(self, room):
        s = sum(self.item_car(it) for it in self.c.by_room[room])
        return s * 2 * (1 + self.increase())

    def self_count(self, room):
        return sum(1 for it in self.c.by_room[room] if self.unlocked[it.key] and 4 in it.messages)

    def max_employees(self, room):
        return sum(it.workers for it in self.c.by_room[room] if self.unlocked[it.key])

    def all_income(self):
        rooms = sum(self.room_income(b) for b in BUILDING_KEYS)
        g = self.car_money("火警车库") + self.car_money("警察车库")
        crewed = min(2 * (self.self_count("火警车库") + self.self_count("警察车库")),
                     self.employees["火警车库"] + self.employees["警察车库"])
        v = math.trunc(g * 0.5 * crewed)
        return rooms * 2 * (1 + self.increase()) + v

    def all_salary(self):
        total = 0.0
        for b in BUILDING_KEYS:
            row = self.building_row[b]
            mult = 4 if b in ("火警车库", "警察车库") else 1
            total += row["Salary"] * self.employees[b] * mult
        return total

    def interaction_time(self, room):
        t = DEFAULT_TIME[room] - sum(self.item_reduce(it) for it in self.c.by_room[room])
        e1 = RESEARCH_VALUE["效率1"] if self.research[room + "效率1"] > 0 else 0.0
        e2 = RESEARCH_VALUE["效率2"] if self.research[room + "效率2"] > 0 else 0.0
        return t * (100 - e1 - e2) / 100.0

    def rate(self, room):
        counted = [it for it in self.c.by_room[room] if it.rank <= self.rank[room] and not it.diamond]
        if not counted:
            return 0.0
        return sum(self.level[it.key] for it in counted if self.unlocked[it.key]) / float(
            sum(it.max_level for it in counted))

    def can_rank_up(self, room):
        r = self.rank[room]
        if r >= 3 or self.rate(room) != 1.0:
            return False
        return self.research[room + ("Rank2" if r == 1 else "Rank3")] > 0

    def facility_score(self):
        return sum(self.level[k] for k, u in self.unlocked.items() if u)

    def staff_score(self):
        return sum(self.staff_level.values())

    # --- operations the starter and the walk use (the game's tests, then the game's effects) ---
    def do_unlock(self, it, step):
        balance = self.money if not it.diamond else self.diamond
        require(not self.unlocked[it.key], "%s: %s is unlocked already" % (step, it.key))
        require(balance >= it.unlock, "%s: 不能解锁：%s (price %s, money %.0f)" % (step, it.key, it.unlock, balance))
        if it.diamond:
            self.diamond -= it.unlock
        else:
            self.money -= it.unlock
        self.unlocked[it.key] = True

    def hire(self, room, step):
        row = self.building_row[room]
        can = self.employees[room] != self.max_employees(room) and self.money >= row["RecruitPrice"]
        require(can, "%s: 当前不能招聘 at %s (employees %d of %d, money %.0f, price %s)" % (
            step, room, self.employees[room], self.max_employees(room), self.money, row["RecruitPrice"]))
        if room not in ("火警车库", "警察车库"):
            free = [k for k in row["Equipments"] if self.unlocked[k] and not self.employed[k]]
            require(free, "%s: no free equipment to staff at %s" % (step, room))
            self.employed[free[0]] = True
        self.employees[room] += 1
        self.money -= row["RecruitPrice"]

    def add_patch(self, sid, count):
        self.staff_patch[sid] += count
        self.staff_cum[sid] += count
        need = self.staff_row[sid]["Patches"][0]
        if self.staff_level[sid] == 0 and self.staff_patch[sid] >= need:
            self.staff_patch[sid] -= need
            self.staff_level[sid] = 1


def eq_by_id(c, eid):
    return c.items[eid - 1]


def starter_station(c):
    """Walks the developer starter set-up on these tables; any refused step aborts."""
    st = Station(c)
    st.money = float(STARTER_MONEY)
    for eid in STARTER_FLAGGED:
        st.unlocked[eq_by_id(c, eid).key] = True
    for eid in STARTER_UNLOCKS:
        st.do_unlock(eq_by_id(c, eid), "starter set-up")
    for room, times in STARTER_HIRES:
        for _ in range(times):
            st.hire(room, "starter set-up")
    st.add_patch(*STARTER_STAFF)
    st.do_unlock(eq_by_id(c, STARTER_LATE_UNLOCK), "starter set-up")
    return st


def tutorial_station(c):
    st = Station(c)
    for op, arg in TUTORIAL_BUYS:
        if op == "unlock":
            st.do_unlock(eq_by_id(c, arg), "first tutorial chapter")
        else:
            st.hire(arg, "first tutorial chapter")
    return st


# =================================================================================================
# PACING WALK — a deterministic player: plays sessions, always buys the cheapest thing on offer
# =================================================================================================

class Rng:
    """xorshift64*, so the walk is the same on every Python."""

    def __init__(self, seed):
        self.s = seed & 0xFFFFFFFFFFFFFFFF or 1

    def next(self):
        x = self.s
        x ^= (x >> 12)
        x ^= (x << 25) & 0xFFFFFFFFFFFFFFFF
        x ^= (x >> 27)
        self.s = x
        return ((x * 0x2545F4914F6CDD1D) & 0xFFFFFFFFFFFFFFFF) >> 11

    def uniform(self):
        return self.next() / float(1 << 53)

    def below(self, n):
        return int(self.uniform() * n)


class Walk:
    def __init__(self, c, tasks=None, record=False, scheduled=False):
        self.c = c
        self.scheduled = scheduled             # ranks follow RANK_SCHEDULE instead of the requirements
        self.facility_log = []                 # (time, facility score) after every active tick
        self.st = starter_station(c)
        self.tasks = tasks                     # None: the task chain is ignored (first pass)
        self.record = record
        self.t = 0.0                           # seconds since the first launch
        self.rng = Rng(20240611)
        self.researching = None                # (research id, finish time)
        self.events = 0
        self.orders = 0
        self.order_progress = 0.0
        self.order_wait = 0.0
        self.medals = 0
        self.tasks_done = 0
        self.stage = 1
        self.task_claimed = set()
        self.milestones = []                   # (time, kind, target, value)
        self.rank_time = {1: 0.0}
        self.snapshots = {}
        self.last_purchase = 0.0
        self.waits = []
        self.chest_opened = False
        self.day_done = -1
        self.online_minutes = 0.0
        self.online_claimed = 0
        self.daily_streak = 0
        self.active_minutes = 0.0
        self.chests_today = 0
        self.session_start = 0.0
        self.purchases = 0
        self.session_log = []                  # (day, purchases in the session, longest wait in it)

    # --- helpers ---
    def gross(self):
        return self.st.all_income()

    def net(self):
        return self.st.all_income() - self.st.all_salary()

    def log(self, kind, target, value):
        if self.record:
            self.milestones.append((self.t, kind, target, value, self.gross()))

    # --- purchases ---
    def offers(self):
        st = self.st
        out = []
        for it in self.c.items:
            if it.diamond or not st.available(it):
                continue
            if st.unlocked[it.key] and st.level[it.key] >= it.max_level:
                continue
            out.append((st.price(it), 0, it))
        for room, (price, _) in HIRING.items():
            if st.employees[room] < st.max_employees(room):
                out.append((float(price), 1, room))
        if self.researching is None:
            for rid in RESEARCH_ITEM_KEYS:
                if st.research[rid] > 0:
                    continue
                row = st.research_row[rid]
                cond = row["Condition"][0]
                if st.research[cond["ID"]] < cond["Target"]:
                    continue
                out.append((float(row["Price"]), 2, rid))
        return out

    def rank_research(self):
        """A room waiting only for its rank permit gets the research slot first."""
        st = self.st
        if self.researching is not None:
            return
        for room in BUILDING_KEYS:
            r = st.rank[room]
            if r >= 3 or st.rate(room) != 1.0:
                continue
            rid = room + ("Rank2" if r == 1 else "Rank3")
            row = st.research_row[rid]
            cond = row["Condition"][0]
            if st.research[rid] > 0 or st.research[cond["ID"]] < cond["Target"] or st.money < row["Price"]:
                continue
            st.money -= row["Price"]
            self.researching = (rid, self.t + row["Duration"])
            cost = int(math.ceil(row["Duration"] / 60.0))
            if st.diamond >= RESEARCH_SKIP_RESERVE * cost:
                st.diamond -= cost
                self.researching = (rid, self.t)
                self.finish_research()
            return

    def buy_all(self):
        st = self.st
        bought = False
        self.rank_research()
        while True:
            offers = self.offers()
            if not offers:
                break
            price, kind, what = min(offers, key=lambda o: (o[0], o[1]))
            if st.money < price:
                break
            st.money -= price
            bought = True
            if kind == 0:
                it = what
                if st.unlocked[it.key]:
                    st.level[it.key] += 1
                else:
                    st.unlocked[it.key] = True
                self.log("equipment", it.key, st.level[it.key])
            elif kind == 1:
                st.employees[what] += 1
            else:
                row = st.research_row[what]
                self.researching = (what, self.t + row["Duration"])
            self.rank_rooms()
            self.rank_research()
        if bought:
            if self.t > self.last_purchase and self.last_purchase >= self.session_start:
                self.waits.append((self.t - self.last_purchase, self.t))
            self.last_purchase = self.t
            self.purchases += 1

    def rank_rooms(self):
        st = self.st
        for room in BUILDING_KEYS:
            while st.can_rank_up(room):
                st.rank[room] += 1
                self.log("room", room, st.rank[room])

    def finish_research(self):
        if self.researching and self.t >= self.researching[1]:
            self.st.research[self.researching[0]] += 1
            self.researching = None
            self.rank_rooms()

    # --- headquarters ---
    def requirement_value(self, kind):
        st = self.st
        return {1: st.facility_score(), 2: st.staff_score(), 3: self.orders, 4: self.medals,
                5: self.tasks_done if self.tasks is not None else 10 ** 9, 6: self.events}[kind]

    def try_promote(self):
        st = self.st
        if self.scheduled:
            while st.prestige < MAX_RANK and self.t >= rank_target_time(st.prestige + 1):
                st.prestige += 1
                self.events = 0
                self.orders = 0
                self.rank_time[st.prestige] = self.t
                self.log("prestige", "", st.prestige)
            return
        rows = self.c.tables["RankRequirment"]
        while st.prestige < MAX_RANK:
            row = rows[st.prestige - 1]
            if not all(self.requirement_value(k) >= n
                       for k, n in zip(row["RankRequirmentTypes"], row["RequirmentCounts"])):
                return
            st.prestige += 1
            self.events = 0
            self.orders = 0
            self.rank_time[st.prestige] = self.t
            self.log("prestige", "", st.prestige)

    # --- tasks ---
    def claim_tasks(self):
        if self.tasks is None:
            return
        st = self.st
        while self.stage <= TASK_STAGES:
            stage_tasks = [t for t in self.tasks if t["StateID"] == self.stage]
            for t in stage_tasks:
                if t["ID"] in self.task_claimed:
                    continue
                if task_progress(st, t) >= t["NeedCount"]:
                    self.task_claimed.add(t["ID"])
                    self.tasks_done += 1
                    if t["RewardType"] == 1:
                        st.money += t["Reward"]
                    else:
                        st.diamond += t["Reward"]
            if all(t["ID"] in self.task_claimed for t in stage_tasks):
                st.diamond += 3
                self.stage += 1
            else:
                return

    # --- staff cards and the drill ---
    def open_chest(self, level):
        st = self.st
        total, parts = {1: (10, 2 if self.chest_opened else 1), 2: (15, 3), 3: (30, 3), 4: (20, 1)}[level]
        odds = {1: (70, 95, 100), 2: (40, 90, 98), 3: (10, 50, 90), 4: (0, 0, 0)}[level]
        gains = {}
        left = total
        for p in range(parts):
            amount = left if p == parts - 1 else max(1, 1 + self.rng.below(max(1, left - 2)))
            left -= amount
            if not self.chest_opened:
                sid = "staff_9"
                self.chest_opened = True
            else:
                roll = 1 + self.rng.below(100)
                rarity = 1 if roll <= odds[0] else (2 if roll <= odds[1] else (3 if roll <= odds[2] else 4))
                sid = self.draw_card(rarity)
            if sid:
                gains[sid] = gains.get(sid, 0) + amount
        for sid, n in gains.items():
            st.add_patch(sid, n)
        st.money += self.gross() * {1: 2, 2: 15, 3: 30, 4: 120}[level]

    def draw_card(self, rarity):
        st = self.st
        while rarity <= 4:
            pool = [r["ID"] for r in self.c.tables["Staff"] if r["Rarity"] == rarity
                    and st.staff_cum[r["ID"]] < sum(r["Patches"])]
            if pool:
                return pool[self.rng.below(len(pool))]
            rarity += 1
        return None

    def level_cards(self):
        st = self.st
        while True:
            best = None
            for sid in STAFF_KEYS:
                L = st.staff_level[sid]
                row = st.staff_row[sid]
                if L == 0 or L >= len(row["Patches"]):
                    continue
                need, price = row["Patches"][L], row["Prices"][L - 1]
                if st.staff_patch[sid] >= need and st.diamond >= price:
                    if best is None or price < best[0]:
                        best = (price, sid, need)
            if best is None:
                return
            price, sid, need = best
            st.diamond -= price
            st.staff_patch[sid] -= need
            st.staff_level[sid] += 1

    def drill(self):
        st = self.st
        cards = [st.staff_row[s] for s in STAFF_KEYS if st.staff_level[s] > 0]
        if not cards:
            return
        tier = min(10, self.medals) + 1
        for level in range(1, 11):
            row = self.c.tables["Combat"][(tier - 1) * 10 + level - 1]
            best = sorted(cards, key=lambda r: -r["Strength"][st.staff_level[r["ID"]] - 1])[:row["StaffLimit"]]
            per_tick = 0.0
            for r in best:
                L = st.staff_level[r["ID"]] - 1
                cc = r["CritChance"][L] / 100.0
                per_tick += (r["Damage"][L] * (1 - cc) + r["CritDamage"][L] * cc) / r["AttackRate"][L]
            if per_tick * 30 < row["Strength"] * 20:
                return
            kind, mult = row["Reward"], row["multiple"]
            if kind == 1:
                self.open_chest(1)
            elif kind == 3:
                self.open_chest(2)
            elif kind == 2:
                self.open_chest(3)
            elif kind == 4:
                st.money += self.gross() * mult
            elif kind == 5:
                st.diamond += mult
        self.medals += 1

    # --- one day's fixed rewards ---
    def start_of_day(self, day):
        st = self.st
        kind, num = DAILY[self.daily_streak % 7][min(self.daily_streak // 7, 2) if self.daily_streak >= 7 else 0]
        if kind == 1:
            st.money += self.gross() * num
        else:
            st.diamond += num
        self.daily_streak += 1
        self.online_minutes = 0.0
        self.online_claimed = 0
        self.chests_today = 0
        self.level_cards()
        self.drill()
        self.level_cards()

    def online_tick(self, minutes):
        st = self.st
        self.online_minutes += minutes
        while self.online_claimed < 4 and self.online_minutes >= ONLINE[self.online_claimed][0]:
            kind, num = ONLINE[self.online_claimed][1][0]
            if kind == 1:
                st.money += self.gross() * num
            else:
                st.diamond += num
            self.online_claimed += 1

    # --- missions: incidents, report pay and order runs per active tick ---
    def missions(self, seconds):
        st = self.st
        calls = self.c.tables["HeadquartersRank"][st.prestige - 1]["Call"]
        answer = min(calls, CALLS_PER_OPERATOR_MIN * st.employees["接线区域"])
        done = 0.0
        pay = 0.0
        for garage in ("火警车库", "警察车库"):
            cycle = st.interaction_time(garage) + MISSION_OVERHEAD_S
            capacity = st.employees[garage] * 60.0 / cycle
            per_min = min(answer / 2.0, capacity)
            n = per_min * seconds / 60.0
            done += n
            pay += n * math.trunc(st.car_money(garage))
        self.events += done
        st.money += pay
        if st.prestige >= 3:
            if self.order_wait > 0:
                self.order_wait -= seconds
            else:
                base = max(st.self_count("火警车库"), st.self_count("警察车库"), 1)
                self.order_progress += done / 2.0
                if self.order_progress >= base * 3:
                    self.order_progress = 0.0
                    self.orders += 1
                    st.money += self.gross() * 2.5
                    self.order_wait = 120.0

    # --- the walk ---
    def sessions(self):
        day = 0
        while day < WALK_HORIZON_DAYS:
            for i, h in enumerate(SESSION_HOURS):
                length = FIRST_SESSION_MINUTES if (day == 0 and i == 0) else SESSION_MINUTES
                yield day, i, (day * 24 + h) * 3600.0, length * 60.0
            day += 1

    def snapshot(self, label):
        st = self.st
        self.snapshots[label] = {
            "t": self.t, "money": st.money, "gross": self.gross(), "net": self.net(),
            "prestige": st.prestige, "facility": st.facility_score(), "ranks": dict(st.rank),
            "stalls": st.self_count("火警车库") + st.self_count("警察车库"),
            "staff": st.staff_score(), "medals": self.medals, "tasks": self.tasks_done,
            "diamond": st.diamond,
            "rooms": sum(st.room_income(b) for b in BUILDING_KEYS) * 2 * (1 + st.increase()),
        }

    def run(self, until_rank=MAX_RANK):
        st = self.st
        marks = [(60, "minute 1"), (600, "minute 10"), (3600, "minute 60")]
        day_marks = {1: "day 1", 7: "week 1", 30: "day 30"}
        self.snapshot("start")
        left_at = None
        leave_gross = 0.0
        for day, idx, start, length in self.sessions():
            if left_at is not None:
                away = start - left_at
                for d, label in day_marks.items():
                    if left_at < d * 86400 <= start and label not in self.snapshots:
                        self.t = d * 86400
                        self.snapshot(label)
                cap = 36000 + self.c.tables["HeadquartersRank"][st.prestige - 1]["AddOffline"]
                minutes = int(min(away, cap)) // 60
                st.money += math.trunc(minutes * 0.15 * leave_gross)
                self.t = start
                self.finish_research()
            self.t = start
            if day != self.day_done:
                self.day_done = day
                self.start_of_day(day)
            st.diamond += 20 * DIAMOND_ADS_PER_SESSION
            self.session_start = start
            self.last_purchase = start
            bought_before = self.purchases
            waits_before = len(self.waits)
            if self.chests_today < FREE_CHESTS_PER_DAY:
                self.chests_today += 1
                self.open_chest(1)
                self.level_cards()
            end = start + length
            tick = 30.0
            while self.t < end:
                self.t += tick
                self.finish_research()
                st.money += 0.5 * self.net()
                self.missions(tick)
                self.online_tick(tick / 60.0)
                self.active_minutes += tick / 60.0
                self.buy_all()
                self.claim_tasks()
                self.level_cards()
                self.try_promote()
                self.facility_log.append((self.t, st.facility_score()))
                for m, label in marks:
                    if label not in self.snapshots and self.t >= m:
                        self.snapshot(label)
                if st.prestige >= until_rank:
                    self.snapshot("end")
                    return self
            left_at = end
            leave_gross = self.gross()
            waits = [w for w, _ in self.waits[waits_before:]] + [end - self.last_purchase]
            self.session_log.append((day, self.purchases - bought_before, max(waits)))
        self.snapshot("end")
        return self


def task_progress(st, t):
    if t["Type"] == 1:
        return st.rank[t["TargetID"]]
    if t["Type"] == 2:
        return st.level[t["TargetID"]] if st.unlocked[t["TargetID"]] else 0
    if t["Type"] == 3:
        return st.prestige
    return 0


# =================================================================================================
# TASKS — picked along the first pacing walk, so every goal lies on the natural path
# =================================================================================================

def build_tasks(c, first_walk):
    ms = first_walk.milestones
    rank_time = first_walk.rank_time
    tasks = []
    used = set()
    last_level_task = {}
    stage_end = []
    horizon = first_walk.t
    for k in range(1, TASK_STAGES + 1):
        stage_end.append(rank_time.get(k + 1, horizon))
    for k in range(1, TASK_STAGES + 1):
        t0 = 0.0 if k == 1 else stage_end[k - 2]
        t1 = stage_end[k - 1]
        window = [m for m in ms if t0 < m[0] <= t1 or (k == 1 and m[0] <= t1)]
        want = TASKS_PER_STAGE - (1 if k >= 2 else 0)
        picks = []
        rooms_used = set()
        if k == 1:
            for key, lvl in TASK_OPENING:
                picks.append((2, key, lvl, c.item[key].room))
                last_level_task[key] = lvl
        gross = max([m[4] for m in window] or [first_walk.snapshots["start"]["gross"]])
        # room ranks reached in this stage first
        for m in window:
            if m[1] == "room" and ("room", m[2], m[3]) not in used and len(picks) < want:
                picks.append((1, m[2], m[3], m[2]))
                used.add(("room", m[2], m[3]))
                rooms_used.add(m[2])
        # then the highest equipment levels reached in the window, one per room, biggest spend first
        best = {}
        for m in window:
            if m[1] != "equipment":
                continue
            it = c.item[m[2]]
            best[it.key] = (m[3], m[0])
        cand = []
        for key, (lvl, when) in best.items():
            it = c.item[key]
            if lvl <= last_level_task.get(key, 0) or lvl < 2:
                continue
            cand.append((-it.upgrades[lvl - 2], key, lvl))
        cand.sort()
        for _, key, lvl in cand:
            if len(picks) >= want:
                break
            room = c.item[key].room
            if room in rooms_used:
                continue
            picks.append((2, key, lvl, room))
            rooms_used.add(room)
            last_level_task[key] = lvl
        for _, key, lvl in cand:
            if len(picks) >= want:
                break
            if any(p[1] == key for p in picks):
                continue
            picks.append((2, key, lvl, c.item[key].room))
            last_level_task[key] = lvl
        require(len(picks) == want, "task stage %d: only %d goals on the path" % (k, len(picks)))
        reward = int(min(2e9, nice(gross * TASK_REWARD_MINUTES)))
        for typ, target, need, room in picks:
            tasks.append((k, typ, target, need, 1, max(reward, 50), room))
        if k >= 2:
            tasks.append((k, 3, "", k, 2, TASK_DIAMOND_BASE + k // 4, ""))
    rows = []
    for n, (k, typ, target, need, rtype, reward, room) in enumerate(tasks, 1):
        des = TASK_UNLOCK_DES[0] if (typ == 2 and need == 1) else TASK_DES[typ][0]
        rows.append({"ID": "task_%d" % n, "Des": des, "Type": typ, "TargetID": target,
                     "NeedCount": need, "RewardType": rtype, "Reward": reward, "BuildingID": room,
                     "StateID": k})
    c.tables["Task"] = rows


# =================================================================================================
# INVARIANTS
# =================================================================================================

def check_invariants(c, walk):
    t = c.tables
    counts = {"Building": 14, "Equipment": 154, "Combat": 110, "Criminal": 20, "DailyReward": 7,
              "HeadquartersRank": 50, "Map": 50, "OnlineReward": 4, "PoliceReport": 200, "RankRequirment": 50,
              "ResearchItem": 84, "ResearchUI": 14, "Staff": 12, "Task": 205}
    for name, n in counts.items():
        require(len(t[name]) == n, "%s has %d rows, the game expects %d" % (name, len(t[name]), n))
    expect_ids = {
        "Building": BUILDING_KEYS, "Equipment": [k for k, _ in EQUIPMENT_KEYS], "Combat": COMBAT_KEYS,
        "Criminal": CRIMINAL_KEYS, "DailyReward": DAILY_KEYS, "HeadquartersRank": HQ_KEYS, "Map": MAP_KEYS,
        "OnlineReward": ONLINE_KEYS, "PoliceReport": REPORT_KEYS, "RankRequirment": RANK_REQ_KEYS,
        "ResearchItem": RESEARCH_ITEM_KEYS, "ResearchUI": RESEARCH_UI_ORDER, "Staff": STAFF_KEYS, "Task": TASK_KEYS,
    }
    for name, ids in expect_ids.items():
        got = [r["ID"] for r in t[name]]
        for i, (a, b) in enumerate(zip(got, ids)):
            require(a == b, "%s row %d has ID %r, the enumeration key is %r" % (name, i + 1, a, b))
    # equipment rows
    rooms = {r["ID"]: r for r in t["Building"]}
    for r in t["Equipment"]:
        rid = r["ID"]
        n = len(r["UpgradePrice"])
        require(r["BuidingID"] in rooms, "Equipment %s names unknown room %s" % (rid, r["BuidingID"]))
        require(len(r["AddInCome"]) == n, "Equipment %s: AddInCome length %d != %d levels" % (rid, len(r["AddInCome"]), n))
        require(len(r["ReduceTime"]) == n, "Equipment %s: ReduceTime length != %d levels" % (rid, n))
        require(r["CarIncome"] == [] or len(r["CarIncome"]) == n, "Equipment %s: CarIncome length != levels" % rid)
        require(1 <= r["UnlockRank"] <= 3, "Equipment %s: UnlockRank out of 1..3" % rid)
        require(r["CostType"] in (1, 2), "Equipment %s: CostType %r" % (rid, r["CostType"]))
        require(all(f32(p) == p for p in r["UpgradePrice"] + [r["UnlockPrice"]]),
                "Equipment %s: a price is not exact in 32-bit float" % rid)
        require(all(b >= a for a, b in zip(r["UpgradePrice"], r["UpgradePrice"][1:])),
                "Equipment %s: upgrade prices fall" % rid)
        require(r["DefaultIncome"] < 2 ** 31, "Equipment %s: DefaultIncome beyond int32" % rid)
        if r["DefaultUnlock"]:
            require(r["UnlockRank"] == 1 and r["CostType"] == 1, "Equipment %s: default unlock above rank 1" % rid)
        if r["BuidingID"] == "接线区域" and rid.startswith("接线区域接线桌_"):
            require(n >= 14, "Equipment %s: dispatch desks must reach level 14 (headset tier)" % rid)
        if rid.startswith("审讯室") and rid[-1].isdigit():
            require(n > 10, "Equipment %s: interrogation rooms must go above level 10" % rid)
    garages = ("火警车库", "警察车库")
    for g in garages:
        stalls = [r for r in t["Equipment"] if r["BuidingID"] == g and r["CarIncome"]]
        require(len(stalls) == 8, "%s has %d stalls" % (g, len(stalls)))
        for r in stalls:
            require(len(r["UpgradePrice"]) == STALL_LEVELS, "stall %s: %d levels, vehicles have 20 looks" % (
                r["ID"], len(r["UpgradePrice"])))
            require(r["CostType"] == 1 and r["Number"] == 2 and 4 in r["Messages"],
                    "stall %s: needs CostType 1, Number 2 and Messages with 4" % r["ID"])
        for i in (1, 2):
            r = next(x for x in stalls if x["ID"] == "%s_%d" % (g, i))
            require(r["UnlockRank"] == 1, "stall %s must be buyable at room rank 1" % r["ID"])
        for r in t["Equipment"]:
            if r["BuidingID"] == g and not r["CarIncome"]:
                require(4 not in r["Messages"] and "_" not in r["ID"], "%s: non-stall %s looks like a vehicle" % (g, r["ID"]))
    for n in (1, 2, 3):
        pid = "修车位%d_修车点_%d" % (n, n)
        row = next(r for r in t["Equipment"] if r["ID"] == pid)
        require(row["Interactive"] == 1, "repair point %s needs exactly one slot" % pid)
    for r in t["Equipment"]:
        if r["BuidingID"] == "修车位" and "修车点" not in r["ID"]:
            require(r["Interactive"] == 0, "repair bay item %s must not hand out slots" % r["ID"])
    slot_rules = [("餐厅桌椅_", 2), ("储物柜_", 4), ("厕所单间_", 1), ("洗澡间_", 1), ("床_", 2), ("座椅_", 1),
                  ("洗手池_", 0), ("茶水间吧台", 1), ("茶水间桌椅", 0), ("警察投篮机", 1), ("火警桌面足球", 2)]
    for r in t["Equipment"]:
        for frag, slots in slot_rules:
            if frag in r["ID"]:
                require(r["Interactive"] == slots, "%s: Interactive %d, its seats/beds/lockers need %d" % (
                    r["ID"], r["Interactive"], slots))
        if r["BuidingID"] in ("火警休息室", "警察休息室") and r["Interactive"] == 2:
            require("床_" in r["ID"] or "足球" in r["ID"], "%s would be taken for a bed" % r["ID"])
        if r["BuidingID"] in ("餐厅", "火警装备室", "警察装备室", "火警厕所", "警察厕所", "火警休息室", "警察休息室") \
                and r["Interactive"] > 0 and not r["ID"][-1].isdigit() and "足球" not in r["ID"] and "投篮机" not in r["ID"]:
            raise InvariantError("%s hands out slots but has no number for its nodes" % r["ID"])
    # rooms
    for b in t["Building"]:
        members = [r for r in t["Equipment"] if r["BuidingID"] == b["ID"]]
        want = [r["ID"] for r in sorted(members, key=lambda r: r["Sequence"])]
        require(set(b["Equipments"]) == {r["ID"] for r in members},
                "Building %s: Equipments and the rows naming the room differ" % b["ID"])
        require(b["Equipments"] == want, "Building %s: Equipments not in Sequence order" % b["ID"])
        require(len(set(r["Sequence"] for r in members)) == len(members), "Building %s: duplicate Sequence" % b["ID"])
        require(b["Built"], "Building %s must be built in a new station" % b["ID"])
        require(b["NeedEmployee"] == (b["ID"] in HIRING), "Building %s: NeedEmployee" % b["ID"])
        counted = [r for r in members if r["CostType"] != 2]
        require(counted, "Building %s: no equipment counts for its rank" % b["ID"])
        for rank in (1, 2, 3):
            require(any(r["UnlockRank"] == rank for r in counted), "Building %s: nothing to buy at rank %d" % (b["ID"], rank))
        cut = sum(sum(r["ReduceTime"]) for r in members)
        require(cut < b["DefaultTime"] * 0.5, "Building %s: reductions reach %.2f of %s s" % (b["ID"], cut, b["DefaultTime"]))
        if b["NeedEmployee"]:
            require(sum(r["Number"] for r in members) > 0, "Building %s: hires but has no capacity" % b["ID"])
    # research
    ri = {r["ID"]: r for r in t["ResearchItem"]}
    for room in BUILDING_KEYS:
        for sfx in RESEARCH_SUFFIXES:
            require(room + sfx in ri, "research %s%s missing" % (room, sfx))
    for p, ui in enumerate(t["ResearchUI"], 1):
        group = [r for r in t["ResearchItem"] if r["StudyID"] == ui["StudyID"]]
        require(len(group) == 6, "research page %s has %d items" % (ui["ID"], len(group)))
        require(sorted(r["Index"] for r in group) == list(range(6)), "research page %s: Index not 0..5" % ui["ID"])
        require(all(r["BuildingID"]["ID"] == ui["ID"] for r in group), "research page %s: item of another room" % ui["ID"])
        require(ui["Conditions"]["ID"] in rooms, "research page %s: condition names no room" % ui["ID"])
    for r in t["ResearchItem"]:
        cond = r["Condition"][0]
        require(cond["ID"] in ri, "research %s: prerequisite %s unknown" % (r["ID"], cond["ID"]))
        if cond["Target"] > 0:
            require(ri[cond["ID"]]["StudyID"] == r["StudyID"] and ri[cond["ID"]]["Index"] == r["Index"] - 3,
                    "research %s: prerequisite is not the node above it" % r["ID"])
        require(0 < r["Price"] < 2 ** 31, "research %s: price out of int range" % r["ID"])
    require(RESEARCH_VALUE["效率1"] + RESEARCH_VALUE["效率2"] < 50, "efficiency research takes half the time or more")
    # staff
    for r in t["Staff"]:
        n = len(r["Patches"])
        for f in ("DefaValue", "Prices", "Strength", "Damage", "AttackRate", "CritDamage", "CritChance"):
            require(len(r[f]) == n, "Staff %s: %s has %d entries for %d levels" % (r["ID"], f, len(r[f]), n))
        require(all(b in rooms for b in r["BuildingIds"]), "Staff %s names an unknown room" % r["ID"])
        if r["StaffType"] in (1, 2):
            require(max(r["DefaValue"]) < 60, "Staff %s: a %d%% cut is too deep" % (r["ID"], max(r["DefaValue"])))
    s9 = next(r for r in t["Staff"] if r["ID"] == "staff_9")
    require("火警车库" in s9["BuildingIds"], "staff_9 (the first card) must work in the fire garage")
    require(s9["Patches"][0] <= STARTER_STAFF[1], "staff_9 needs more than the starter's fragments")
    for room in BUILDING_KEYS:
        require(any(room in r["BuildingIds"] for r in t["Staff"]), "no staff card can work in " + room)
    # ranks and maps
    hq, mp = t["HeadquartersRank"], t["Map"]
    for a, b in zip(hq, hq[1:]):
        require(b["Call"] >= a["Call"] and b["Increase"] >= a["Increase"] and b["AddOffline"] >= a["AddOffline"],
                "HeadquartersRank %s: a bonus falls" % b["ID"])
    require(hq[-1]["Call"] > hq[0]["Call"] and hq[-1]["Increase"] > 0 and hq[-1]["AddOffline"] > 0,
            "HeadquartersRank bonuses do not rise")
    require(all(r["Call"] > 0 for r in hq), "a rank with no calls")
    crim = [r["Criminal"] for r in mp]
    require(crim[0] >= 1 and crim[-1] == 20 and all(b >= a for a, b in zip(crim, crim[1:])),
            "Map.Criminal must rise from 1 to 20")
    for r in t["RankRequirment"]:
        require(len(r["RankRequirmentTypes"]) == len(r["RequirmentCounts"]), "%s: lists differ in length" % r["ID"])
        require(all(k in REQUIREMENT_KEYS for k in r["RankRequirmentTypes"]), "%s: unknown requirement" % r["ID"])
    reqs = t["RankRequirment"]
    for i, r in enumerate(reqs[:-1], 1):
        d = dict(zip(r["RankRequirmentTypes"], r["RequirmentCounts"]))
        if 1 in d:
            require(d[1] <= facility_max(c), "%s: facility score beyond the station" % r["ID"])
        if 5 in d:
            require(d[5] <= 205, "%s: more tasks than exist" % r["ID"])
        if 3 in d:
            require(i >= 3, "%s: orders are asked before the order phone exists (rank 3)" % r["ID"])
        if 2 in d:
            require(d[2] <= sum(len(s["Patches"]) for s in t["Staff"]), "%s: staff score beyond the cards" % r["ID"])
    # tasks: stages of five, real targets, reachable levels, no deadlock with the rank chain
    items = {r["ID"]: r for r in t["Equipment"]}
    stages = {}
    for r in t["Task"]:
        stages.setdefault(r["StateID"], []).append(r)
        require(r["Type"] in (1, 2, 3), "%s: type %r" % (r["ID"], r["Type"]))
        # the strip's fill divides by NeedCount; the reward icon is money (1) or diamonds (2)
        require(r["NeedCount"] >= 1, "%s: NeedCount %r" % (r["ID"], r["NeedCount"]))
        require(r["RewardType"] in (1, 2), "%s: RewardType %r" % (r["ID"], r["RewardType"]))
        if r["Type"] == 1:
            require(r["TargetID"] in rooms and 1 <= r["NeedCount"] <= 3, "%s: room rank target" % r["ID"])
        elif r["Type"] == 2:
            require(r["TargetID"] in items, "%s: unknown equipment %s" % (r["ID"], r["TargetID"]))
            require(r["NeedCount"] <= len(items[r["TargetID"]]["UpgradePrice"]), "%s: level beyond max" % r["ID"])
            require(r["BuildingID"] == items[r["TargetID"]]["BuidingID"], "%s: BuildingID" % r["ID"])
        else:
            require(2 <= r["NeedCount"] <= MAX_RANK, "%s: rank target" % r["ID"])
        require(r["Des"] in c.texts, "%s: description key missing" % r["ID"])
        require(0 < r["Reward"] < 2 ** 31, "%s: reward" % r["ID"])
    require(sorted(stages) == list(range(1, TASK_STAGES + 1)), "task stages are not 1..%d" % TASK_STAGES)
    require(all(len(v) == TASKS_PER_STAGE for v in stages.values()), "a task stage without five tasks")
    done = 0
    for k in sorted(stages):
        for r in stages[k]:
            if r["Type"] == 3:
                for leave in range(1, r["NeedCount"]):
                    d = dict(zip(reqs[leave - 1]["RankRequirmentTypes"], reqs[leave - 1]["RequirmentCounts"]))
                    require(d.get(5, 0) <= done + TASKS_PER_STAGE - 1,
                            "%s (rank %d) waits for tasks only later stages give" % (r["ID"], r["NeedCount"]))
        done += len(stages[k])
    # reports
    for r in t["PoliceReport"]:
        require(r["PoliceType"] == (0 if r["ID"].startswith("Firefight_") else 1), "%s: PoliceType" % r["ID"])
    # localisation: every key a table uses, every key the code uses
    keys = {r["Key"] for r in t["Localization"]}
    used = []
    for r in t["Building"]:
        used += [r["Name"], r["Des"]] + ([r["EmployeeName"]] if r["EmployeeName"] else [])
    for r in t["Equipment"]:
        used += [r["Name"], r["Des"]]
    for r in t["Staff"]:
        used += [r["Name"], r["JobDes"]]
    for r in t["Criminal"]:
        used += [r["Name"], r["Des"]]
    for r in t["PoliceReport"]:
        used += [r["CasesType"], r["Origin"], r["Result"]]
    for r in t["ResearchItem"] + t["ResearchUI"]:
        used += [r["Name"], r["Des"]]
    for r in t["Task"] + t["DailyReward"]:
        used.append(r["Des"])
    used += list(CODE_TEXTS) + list(REQUIREMENT_KEYS.values())
    for k in used:
        require(k in keys, "localisation key %r is used but has no row" % k)
    for r in t["Localization"]:
        require(r["English"].strip() and r["Chinese"].strip(), "localisation %r lacks English or Chinese" % r["Key"])
    # the starter station and the first tutorial chapter
    st = starter_station(c)
    require(st.staff_level["staff_9"] == 1, "starter: staff_9 does not unlock with its fragments")
    require(st.all_income() - st.all_salary() > 0, "starter: the station loses money")
    tutorial_station(c)
    # the pacing walk reaches the top rank
    require(walk.st.prestige == MAX_RANK, "the pacing walk stops at rank %d within %d days" % (
        walk.st.prestige, WALK_HORIZON_DAYS))


# =================================================================================================
# OUTPUT
# =================================================================================================

def dump(rows):
    return json.dumps(rows, ensure_ascii=False, indent=2) + "\n"


def clean_numbers(obj):
    """Writes integral floats as ints so the files read cleanly (the loader takes either)."""
    if isinstance(obj, list):
        return [clean_numbers(x) for x in obj]
    if isinstance(obj, dict):
        return {k: clean_numbers(v) for k, v in obj.items()}
    if isinstance(obj, float) and obj.is_integer() and abs(obj) < 2 ** 53:
        return int(obj)
    return obj


FLOAT_FIELDS = {"AddInCome", "ReduceTime", "CarIncome", "DefaValue", "Strength", "Damage", "AttackRate",
                "CritDamage", "CritChance", "Salary", "Increase", "Value"}


def generate():
    c = Content()
    build_buildings(c)
    build_equipment(c)
    build_research(c)
    build_staff(c)
    build_combat(c)
    build_criminals(c)
    build_rewards(c)
    build_ranks(c)
    build_reports(c)
    first = Walk(c, tasks=None, record=True, scheduled=True).run(until_rank=MAX_RANK)
    fit_facility(c, first)
    build_rank_requirements(c)
    build_tasks(c, first)
    walk = Walk(c, tasks=c.tables["Task"], record=True).run()
    build_localization(c)
    check_invariants(c, walk)
    files = {}
    order = ["Building", "Combat", "Criminal", "DailyReward", "Equipment", "HeadquartersRank", "Map",
             "OnlineReward", "PoliceReport", "RankRequirment", "ResearchItem", "ResearchUI", "Staff", "Task",
             "Localization"]
    for name in order:
        files["assets/JsonData/%s.json" % name] = dump(clean_numbers(c.tables[name]))
    files["assets/Configs/GameConfig.json"] = "{}\n"
    files["assets/Configs/TestConfig.json"] = dump(
        {"ShowTestButton": False, "AdOpen": True, "ShowFPS": False, "ShowConsole": False})
    return c, walk, files


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare with the committed files")
    ap.add_argument("--report", action="store_true", help="print the pacing figures")
    args = ap.parse_args(argv)
    try:
        c, walk, files = generate()
    except InvariantError as e:
        print("gen_tables: invariant failed: %s" % e, file=sys.stderr)
        return 2
    if args.report:
        print_report(c, walk)
        return 0
    if args.check:
        bad = []
        for rel, text in files.items():
            path = os.path.join(ROOT, rel)
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append(rel + " differs")
            except FileNotFoundError:
                bad.append(rel + " is missing")
        if bad:
            print("gen_tables --check: the committed tables do not match tools/gen_tables.py:", file=sys.stderr)
            for b in bad:
                print("  " + b, file=sys.stderr)
            print("run python3 tools/gen_tables.py and commit the result", file=sys.stderr)
            return 1
        print("gen_tables --check: %d files match" % len(files))
        return 0
    for rel, text in files.items():
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    print("gen_tables: wrote %d files" % len(files))
    return 0


# =================================================================================================
# REPORT
# =================================================================================================

def fmt_money(x):
    for unit, div in (("B", 1e9), ("M", 1e6), ("K", 1e3)):
        if abs(x) >= div:
            return "%.2f%s" % (x / div, unit)
    return "%.0f" % x


def fmt_time(s):
    if s < 3600:
        return "%.1f min" % (s / 60.0)
    if s < 86400 * 2:
        return "%.1f h" % (s / 3600.0)
    return "%.1f days" % (s / 86400.0)


def print_curves(c):
    print("Payback (minutes, before the rank bonus) of a purchase costing:")
    print("  " + ",  ".join("%s: %.0f" % (fmt_money(p), payback_minutes(p)) for p in (50, 1e3, 1e5, 1e7, 1e9)))
    print("Sample equipment (unlock / last upgrade / income per minute at max, table value before x2):")
    for key in ("接线区域接线桌_1", "接线区域接线桌_6", "接线区域接线桌_9", "餐厅厨房", "审讯室5", "大厅档案柜"):
        it = c.item[key]
        print("  %-14s %2d levels, unlock %8s, last %8s, income %8s/min" % (
            equipment_text(key)[0], it.max_level, fmt_money(it.unlock), fmt_money(it.upgrades[-2]),
            fmt_money(it.default_income + sum(it.add_income[:-1]))))
    for key in ("火警车库_1", "火警车库_2", "火警车库_5", "火警车库_8", "警察车库_8"):
        it = c.item[key]
        print("  %-20s unlock %8s, last %8s, vehicle income %8s/min at max" % (
            equipment_text(key)[0], fmt_money(it.unlock), fmt_money(it.upgrades[-2]), fmt_money(sum(it.car_income))))
    rr = {r["ID"]: r for r in c.tables["ResearchItem"]}
    for sfx in RESEARCH_SUFFIXES:
        prices = [rr[room + sfx]["Price"] for room in RESEARCH_UI_ORDER]
        mins = [rr[room + sfx]["Duration"] // 60 for room in RESEARCH_UI_ORDER]
        print("  research %-16s price %8s .. %8s, %3d .. %3d min" % (
            RESEARCH_TEXT[sfx][0], fmt_money(min(prices)), fmt_money(max(prices)), min(mins), max(mins)))
    print("Headquarters rank: rank / income bonus / calls per min / offline cap / criminal kinds / requirements")
    hq, mp, req = c.tables["HeadquartersRank"], c.tables["Map"], c.tables["RankRequirment"]
    for r in (1, 2, 3, 5, 10, 15, 20, 30, 40, 49, 50):
        q = req[r - 1]
        reqs = ", ".join("%s %d" % (CODE_TEXTS[REQUIREMENT_KEYS[k]][0].lower(), n)
                         for k, n in zip(q["RankRequirmentTypes"], q["RequirmentCounts"]))
        print("  %2d  +%3.0f%%  %2d/min  %4.1f h  %2d  %s" % (
            r, hq[r - 1]["Increase"] * 100, hq[r - 1]["Call"], (36000 + hq[r - 1]["AddOffline"]) / 3600.0,
            mp[r - 1]["Criminal"], reqs if r < MAX_RANK else "(top rank)"))


def print_report(c, walk):
    print_curves(c)
    print()
    st0 = starter_station(c)
    print("Starter station (developer set-up): money left %s, income %s/min, wages %s/min, net %s/min" % (
        fmt_money(st0.money), fmt_money(st0.all_income()), fmt_money(st0.all_salary()),
        fmt_money(st0.all_income() - st0.all_salary())))
    tu = tutorial_station(c)
    print("First tutorial chapter: spends %s of %s; income afterwards %s/min" % (
        fmt_money(FRESH_MONEY - tu.money), fmt_money(FRESH_MONEY), fmt_money(tu.all_income() - tu.all_salary())))
    print()
    print("Pacing walk (%d sessions a day: %s h, %d min each, first %d min; cheapest purchase first)" % (
        len(SESSION_HOURS), ",".join(str(h) for h in SESSION_HOURS), SESSION_MINUTES, FIRST_SESSION_MINUTES))
    for label in ("start", "minute 1", "minute 10", "minute 60", "day 1", "week 1", "day 30", "end"):
        s = walk.snapshots.get(label)
        if not s:
            continue
        ranks = s["ranks"]
        r2n = sum(1 for v in ranks.values() if v >= 2)
        r3n = sum(1 for v in ranks.values() if v >= 3)
        print("  %-10s t=%-10s income %9s/min  net %9s/min  HQ rank %2d  facility %4d  rooms at rank 2+/3: %2d/%2d  "
              "vehicles %2d  staff %2d  medals %d  tasks %3d" % (
                  label, fmt_time(s["t"]), fmt_money(s["gross"]), fmt_money(s["net"]), s["prestige"],
                  s["facility"], r2n, r3n, s["stalls"], s["staff"], s["medals"], s["tasks"]))
    print()
    print("Where the income comes from (rooms / vehicles):")
    print("  " + ";  ".join("%s %.0f%% / %.0f%%" % (label, 100 * s["rooms"] / s["gross"], 100 - 100 * s["rooms"] / s["gross"])
                           for label, s in ((l, walk.snapshots[l]) for l in ("start", "minute 60", "day 1", "week 1", "end"))))
    print()
    print("Headquarters rank reached at:")
    line = []
    for r in (2, 3, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50):
        if r in walk.rank_time:
            line.append("%d: %s" % (r, fmt_time(walk.rank_time[r])))
    print("  " + ";  ".join(line))
    waits = [w for w, t in walk.waits if t < 3600]
    if waits:
        print("Longest wait between purchases in the first hour: %.0f s" % max(waits))
    print("Sessions (purchases per session / longest stretch without one):")
    for d in (0, 1, 2, 6, 13, 29):
        logs = [x for x in walk.session_log if x[0] == d]
        if logs:
            print("  day %2d: %s" % (d + 1, ", ".join("%d / %.0f min" % (n, w / 60.0) for _, n, w in logs)))
    stalls = [(m[0], m[2]) for m in walk.milestones if m[1] == "equipment" and m[3] == 1 and c.item[m[2]].is_stall]
    print("Vehicles bought: " + ", ".join("%s at %s" % (equipment_text(k)[0], fmt_time(t)) for t, k in stalls))
    print("Max facility score %d; total station price %s" % (
        facility_max(c), fmt_money(sum(it.unlock + sum(it.upgrades[:-1]) for it in c.items if not it.diamond))))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
