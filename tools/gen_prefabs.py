#!/usr/bin/env python3
"""Generates the pool templates of the station's people and vehicles (assets/Prefabs/*.json):
the officers, firefighters, operators, interrogators, criminals and staff walkers, and the patrol
wagon, fire truck and escort vehicle, each with its behaviour components and its geometry.

    tools/gen_prefabs.py            write the files
    tools/gen_prefabs.py --check    regenerate in memory; exit 1 naming the file that differs

Deterministic: the output depends only on this file.

A figure stands on its origin (its feet), +z forward, about 1.9 units tall. Its limbs are child
objects whose origins are the joints the client's poses turn them about:

    model (Animator)              the figure as posed; every look hangs below it
      Mod_shadow_juese            the blob shadow (drawn where the light casts no shadow map)
      look_…                      one look (a body): hips, torso, head_N, arm_L/R, leg_L/R
        arm_L / arm_R             shoulder joints; forearm_L / forearm_R below them (elbows)
        leg_L / leg_R             hip joints; shin_L / shin_R below them (knees)
        head_N                    neck joints, one per head variant

A vehicle drives along +z; its wheels are objects named "wheel…" (the client turns them as it
rolls), its light bars "lightbar_red…" / "lightbar_blue…" (flashing while on a mission), its
headlights "headlight…".
"""
import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "assets", "Prefabs")


def r3(v):
    return [round(float(x), 3) for x in v]


def node(name, pos=None, children=None, components=None, active=True, rot=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    t = {}
    if pos is not None:
        t["position"] = r3(pos)
    if rot is not None:
        t["rotation"] = r3(rot)
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(shape, size, color, **extra):
    s = {"shape": shape, "size": r3(size), "color": color}
    s.update(extra)
    return {"type": "MeshRenderer", "settings": s}


def prim(name, shape, pos, size, color, rot=None, **extra):
    return node(name, pos=pos, rot=rot, components=[mesh(shape, size, color, **extra)])


def effect(name):
    """An effect the agent plays by name, with its particle system below it."""
    return node(name, children=[node("Particle", components=[{"type": "ParticleFx"}])])


# ---------------------------------------------------------------------------------------------
# Figures
# ---------------------------------------------------------------------------------------------
SKIN = ["#F1C9A5", "#D9A27A", "#9C6B4A"]
HAIR = ["#3B2A1E", "#8A5A2B", "#1E1E1E", "#C99A4B"]
SHOE = "#2A2A2E"
HIP_Y = 0.92      # hip joints
SHOULDER_Y = 1.42
NECK_Y = 1.52

# Clips every person's animator holds (the simulation waits on these lengths).
PERSON_CLIPS = [
    ("walk", 1.0), ("run", 0.8), ("idle", 2.0), ("idle_1", 2.0), ("sit", 1.2), ("lie", 2.0),
    ("eat", 2.0), ("shower", 2.0), ("basketball", 1.5), ("slide", 1.0), ("catchPhone", 1.0),
    ("onPhone", 2.0), ("finishPhone", 1.0), ("Interrogate", 2.0), ("hit", 1.0), ("sit_2", 1.2),
    ("sit_3", 1.2), ("sit_4", 1.2), ("guilt", 1.0), ("guilt_1", 1.0), ("struggle", 1.5),
    ("electrocution", 1.5),
]


def clips(pairs):
    return [{"name": n, "length": l} for n, l in pairs]


def head(index, skin, hair, woman, hat=None, towel=False):
    """A head on its neck joint: the face, the hair (longer for a woman), a hat for the duty
    head, a towel for a bathing one."""
    kids = [
        prim("neck", "box", (0, 0.04, 0), (0.16, 0.1, 0.16), skin),
        prim("face", "sphere", (0, 0.27, 0), (0.42, 0.44, 0.42), skin),
        prim("eye_L", "box", (-0.08, 0.3, 0.2), (0.05, 0.06, 0.03), "#202020"),
        prim("eye_R", "box", (0.08, 0.3, 0.2), (0.05, 0.06, 0.03), "#202020"),
    ]
    if towel:
        kids.append(prim("towel", "box", (0, 0.47, -0.02), (0.44, 0.14, 0.44), "#FFFFFF"))
    elif hat is not None:
        kids += hat
    else:
        kids.append(prim("hair", "box", (0, 0.43, -0.03), (0.44, 0.14, 0.42), hair))
        if woman:
            kids.append(prim("hair_back", "box", (0, 0.22, -0.17), (0.42, 0.36, 0.12), hair))
        elif index == 1:
            kids.append(prim("fringe", "box", (0, 0.42, 0.17), (0.36, 0.07, 0.1), hair))
    return node("head_%d" % index, pos=(0, NECK_Y, 0), children=kids)


def arm(side, sleeve, skin, cuff=None):
    x = -0.37 if side == "L" else 0.37
    fore = [prim("forearm", "box", (0, -0.2, 0), (0.17, 0.36, 0.17), cuff or sleeve),
            prim("hand", "box", (0, -0.43, 0.01), (0.15, 0.14, 0.15), skin)]
    return node("arm_" + side, pos=(x, SHOULDER_Y, 0), children=[
        prim("upper", "box", (0, -0.17, 0), (0.19, 0.38, 0.19), sleeve),
        node("forearm_" + side, pos=(0, -0.34, 0), children=fore),
    ])


def leg(side, trousers, shoe, skin=None):
    x = -0.14 if side == "L" else 0.14
    shin = [prim("calf", "box", (0, -0.2, 0), (0.21, 0.4, 0.21), skin or trousers),
            prim("shoe", "box", (0, -0.42, 0.05), (0.22, 0.1, 0.32), shoe)]
    return node("leg_" + side, pos=(x, HIP_Y, 0), children=[
        prim("thigh", "box", (0, -0.22, 0), (0.24, 0.46, 0.24), trousers),
        node("shin_" + side, pos=(0, -0.46, 0), children=shin),
    ])


def body(name, shirt, trousers, skin, heads, woman=False, extras=(), sleeve=None, bare_legs=False,
         shoe=SHOE, active=True):
    """One look: hips and torso with the limbs and head variants on their joints."""
    w = 0.58 if woman else 0.64
    torso = [
        prim("chest", "box", (0, 1.2, 0), (w, 0.58, 0.34), shirt),
        prim("hips", "box", (0, HIP_Y, 0), (w - 0.04, 0.2, 0.32), trousers),
    ]
    torso += list(extras)
    kids = torso + [
        arm("L", sleeve or shirt, skin), arm("R", sleeve or shirt, skin),
        leg("L", trousers, shoe, skin if bare_legs else None),
        leg("R", trousers, shoe, skin if bare_legs else None),
    ] + heads
    return node(name, children=kids, active=active)


def shadow():
    return prim("Mod_shadow_juese", "cylinder", (0, 0.02, 0), (0.95, 0.02, 0.95), "#1B2A1466",
                castShadows=False, receiveShadows=False)


def police_cap():
    return [prim("cap", "cylinder", (0, 0.47, 0), (0.46, 0.14, 0.46), "#1D2F4F"),
            prim("visor", "box", (0, 0.41, 0.2), (0.34, 0.04, 0.16), "#111111"),
            prim("badge", "box", (0, 0.48, 0.23), (0.09, 0.08, 0.02), "#F2C230")]


def fire_helmet():
    return [prim("helmet", "sphere", (0, 0.44, -0.01), (0.5, 0.3, 0.52), "#F2C230"),
            prim("brim", "cylinder", (0, 0.37, -0.02), (0.6, 0.04, 0.62), "#E0A800"),
            prim("crest", "box", (0, 0.58, 0), (0.06, 0.06, 0.42), "#C8382B")]


def soldier_looks(shirt, trousers, duty_hat, trim, vest=None):
    """The four looks of an officer or firefighter: man / woman in uniform (heads 0-2 plain,
    3 the duty head) and man / woman bathing (three heads with towels)."""
    looks = []
    for woman in (False, True):
        g = "woman" if woman else "man"
        skin = SKIN[1] if woman else SKIN[0]
        extras = [prim("collar", "box", (0, 1.47, 0.02), (0.3, 0.08, 0.3), trim),
                  prim("belt", "box", (0, 1.0, 0), (0.62 if not woman else 0.56, 0.07, 0.36), "#222222")]
        if vest:
            extras.append(prim("stripe", "box", (0, 1.12, 0.175), (0.6 if not woman else 0.54, 0.07, 0.02), vest))
        else:
            extras.append(prim("badge", "box", (0.15, 1.3, 0.175), (0.1, 0.1, 0.02), "#F2C230"))
        heads = [head(i, skin, HAIR[i + (1 if woman else 0)], woman) for i in range(3)]
        heads.append(head(3, skin, HAIR[0], woman, hat=duty_hat()))
        for h in heads[1:]:
            h["active"] = False
        looks.append(body("look_%s_uniform" % g, shirt, trousers, skin, heads, woman, extras,
                          active=not woman))
        bheads = [head(i, skin, HAIR[i], woman, towel=True) for i in range(3)]
        for h in bheads[1:]:
            h["active"] = False
        looks.append(body("look_%s_bath" % g, "#FFFFFF" if woman else skin, "#4FA3D9", skin, bheads,
                          woman, sleeve=skin, bare_legs=True, shoe="#F5F5F5", active=False))
    return looks


def plain_looks(shirts, trousers, extras_of=lambda woman: []):
    """Man and woman looks with three plain heads each."""
    looks = []
    for woman, shirt in zip((False, True), shirts):
        g = "woman" if woman else "man"
        skin = SKIN[2] if woman else SKIN[0]
        heads = [head(i, skin, HAIR[(i + 2 * woman) % 4], woman) for i in range(3)]
        for h in heads[1:]:
            h["active"] = False
        looks.append(body("look_" + g, shirt, trousers, skin, heads, woman, extras_of(woman),
                          active=not woman))
    return looks


def person(name, settings, tree, looks, props=(), clip_list=PERSON_CLIPS, head_tips=True):
    comps = [{"type": name, "settings": settings}]
    if tree:
        comps.append({"type": "AgentTree", "settings": {"tree": tree}})
    model = node("model", components=[{"type": "Animator", "settings": {
        "speed": 1, "clips": clips(clip_list)}}], children=[shadow()] + looks + list(props))
    # The speed-up trail the agent plays by name while a speed-up runs.
    kids = [model, effect("TX_Pr_SpeedUp")]
    if head_tips:
        kids.append(node("HeadTips", pos=(0, 2.55, 0), components=[{"type": "HeadTips"}]))
    return {"name": name, "components": comps, "children": kids}


def walker(speed):
    return {"MoveSpeed": speed, "Walk": "walk", "Idle": "idle", "Idle_1": "idle_1"}


def police_npc():
    props = [
        node("spontoon", pos=(0.37, 0.95, 0.1), rot=(12, 0, 0), active=False,
                           children=[prim("stick", "cylinder", (0, 0, 0), (0.08, 0.62, 0.08), "#161616"),
                                     prim("grip", "cylinder", (0, -0.22, 0.0), (0.1, 0.16, 0.1), "#3A3A3A")]),
        prim("fork", "box", (0.3, 1.05, 0.45), (0.05, 0.04, 0.3), "#D0D0D0"),
        prim("ball", "sphere", (0, 2.3, 0.35), (0.34, 0.34, 0.34), "#E8772E"),
        node("shower", pos=(0, 2.6, 0.1), children=[
            prim("head", "cylinder", (0, 0, 0), (0.4, 0.08, 0.4), "#B8C4CC"),
            prim("water", "cylinder", (0, -1.2, 0), (0.5, 2.3, 0.5), "#9FD6FF55", castShadows=False)]),
    ]
    for p in props:
        p["active"] = False
    looks = soldier_looks("#2F5D9E", "#1D2F4F", police_cap, "#8FB8F0")
    return person("PoliceNpc", walker(2.5), "PoliceNpc", looks, props)


def fire_npc():
    props = [
        prim("fork", "box", (0.3, 1.05, 0.45), (0.05, 0.04, 0.3), "#D0D0D0"),
        node("shower", pos=(0, 2.6, 0.1), children=[
            prim("head", "cylinder", (0, 0, 0), (0.4, 0.08, 0.4), "#B8C4CC"),
            prim("water", "cylinder", (0, -1.2, 0), (0.5, 2.3, 0.5), "#9FD6FF55", castShadows=False)]),
    ]
    for p in props:
        p["active"] = False
    looks = soldier_looks("#C8382B", "#3A2A22", fire_helmet, "#F4A23A", vest="#F2E34A")
    return person("FireNPC", walker(2.5), "FireNPC", looks, props)


def operator_npc():
    def extras(woman):
        return [prim("lanyard", "box", (0, 1.25, 0.175), (0.12, 0.16, 0.02), "#3CCB5A")]
    looks = plain_looks(["#F5F1E6", "#7CC3C7"], "#3C4A5C", extras)
    return person("OperatorNPC", walker(2.5), "Operator", looks)


def interrogator_npc():
    def extras(woman):
        return [prim("tie", "box", (0, 1.25, 0.175), (0.08, 0.34, 0.02), "#7A1E2C"),
                prim("collar", "box", (0, 1.47, 0.02), (0.3, 0.08, 0.3), "#FFFFFF")]
    looks = plain_looks(["#3E4452", "#4A4F5E"], "#23262E", extras)
    props = [node("spontoon", pos=(0.37, 0.95, 0.1), rot=(12, 0, 0), active=False,
                  children=[prim("stick", "cylinder", (0, 0, 0), (0.08, 0.62, 0.08), "#161616")])]
    return person("InterrogatorNPC", walker(2.5), "Interrogator", looks, props)


def criminal_npc():
    def extras(woman):
        return [prim("stripe_a", "box", (0, 1.1, 0.172), (0.6, 0.06, 0.02), "#1E1E1E"),
                prim("stripe_b", "box", (0, 1.28, 0.172), (0.6, 0.06, 0.02), "#1E1E1E")]
    looks = plain_looks(["#F08A24", "#F08A24"], "#E06A14", extras)
    # The handcuffs: shown behind the back while the hands are held there (the pose's cuffed arms).
    props = [node("cuffs", pos=(0, 0.98, -0.26), children=[
        prim("ring_L", "cylinder", (-0.07, 0, 0), (0.1, 0.05, 0.1), "#C0C6CC"),
        prim("ring_R", "cylinder", (0.07, 0, 0), (0.1, 0.05, 0.1), "#C0C6CC")])]
    return person("CriminalNPC", walker(2.0), "Criminal", looks, props)


STAFF_SHIRTS = ["#E86A5C", "#5CA8E8", "#7BC86C", "#E8C35C", "#A77BE8", "#5CD6C0",
                "#E88EC0", "#8E9AA8", "#F0A050", "#6C7BE8", "#C8E85C", "#B0705C"]


def staff_npc():
    figures = []
    for i, shirt in enumerate(STAFF_SHIRTS):
        woman = i % 2 == 1
        skin = SKIN[i % 3]
        heads = [head(0, skin, HAIR[i % 4], woman)]
        figures.append(body("Staff_%d" % (i + 1), shirt, ["#3C4A5C", "#5C4A3C", "#2E3A2E"][i % 3],
                            skin, heads, woman, active=False))
    model = node("model", components=[{"type": "Animator", "settings": {
        "speed": 1, "clips": clips([("walk", 1.0), ("idle", 2.0)])}}],
        children=[shadow(), node("figures", children=figures)])
    return {"name": "StaffNPC", "components": [{"type": "StaffNPC", "settings": walker(1.5)}],
            "children": [model, effect("TX_Pr_SpeedUp"),
                         node("HeadTips", pos=(0, 2.55, 0), components=[{"type": "HeadTips"}])]}


# ---------------------------------------------------------------------------------------------
# Vehicles
# ---------------------------------------------------------------------------------------------
BROKEN_TINT = 0.45


def darken(hex_colour, k):
    v = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    grey = sum(v) / 3
    v = [int(round((c * 0.5 + grey * 0.5) * k)) for c in v]
    return "#%02X%02X%02X" % tuple(max(0, min(255, c)) for c in v) + hex_colour[7:]


def wheels(half_w, zs, r, width, hub):
    out = []
    for i, z in enumerate(zs):
        for side, x in (("L", -half_w), ("R", half_w)):
            out.append(node("wheel_%d%s" % (i, side), pos=(x, r, z), children=[
                prim("tyre", "cylinder", (0, 0, 0), (2 * r, width, 2 * r), "#1C1C1C", rot=(0, 0, 90)),
                prim("hub", "box", (0.0, 0, 0), (width + 0.04, r * 0.9, r * 0.35), hub),
            ]))
    return out


def vehicle_body(name, spec, broken=False, active=False):
    """A body model from its spec: the chassis, cabin, windows, stripes, lights and wheels;
    broken looks are greyed, dented (a tilted bonnet, a sagging bumper) and sooty."""
    k = BROKEN_TINT if broken else 1.0
    c = (lambda col: darken(col, k * 1.6)) if broken else (lambda col: col)
    L, W, H = spec["length"], spec["width"], spec["height"]
    r = spec["wheel"]
    kids = [
        prim("chassis", "box", (0, r + H * 0.28, 0), (W, H * 0.56, L), c(spec["body"])),
        prim("cabin", "box", (0, r + H * 0.56 + spec["cabin_h"] / 2, spec["cabin_z"]),
             (W * 0.94, spec["cabin_h"], spec["cabin_len"]), c(spec["roof"])),
        prim("windscreen", "box", (0, r + H * 0.56 + spec["cabin_h"] * 0.5,
                                   spec["cabin_z"] + spec["cabin_len"] / 2 + 0.01),
             (W * 0.8, spec["cabin_h"] * 0.62, 0.04), "#2B3A4A" if broken else "#8FD3F4"),
        prim("window_L", "box", (-W * 0.47 - 0.01, r + H * 0.56 + spec["cabin_h"] * 0.5, spec["cabin_z"]),
             (0.04, spec["cabin_h"] * 0.55, spec["cabin_len"] * 0.7), "#2B3A4A" if broken else "#8FD3F4"),
        prim("window_R", "box", (W * 0.47 + 0.01, r + H * 0.56 + spec["cabin_h"] * 0.5, spec["cabin_z"]),
             (0.04, spec["cabin_h"] * 0.55, spec["cabin_len"] * 0.7), "#2B3A4A" if broken else "#8FD3F4"),
        prim("stripe_L", "box", (-W / 2 - 0.01, r + H * 0.3, 0), (0.03, 0.22, L * 0.9), c(spec["stripe"])),
        prim("stripe_R", "box", (W / 2 + 0.01, r + H * 0.3, 0), (0.03, 0.22, L * 0.9), c(spec["stripe"])),
        prim("bumper_front", "box", (0, r + 0.1, L / 2 + 0.08), (W * 1.02, 0.28, 0.2), c(spec["trim"]),
             rot=(0, 0, 9) if broken else None),
        prim("bumper_back", "box", (0, r + 0.1, -L / 2 - 0.08), (W * 1.02, 0.28, 0.2), c(spec["trim"])),
        prim("headlight_L", "box", (-W * 0.34, r + H * 0.4, L / 2 + 0.02), (0.36, 0.2, 0.06),
             "#3A3A2A" if broken else "#FFF6C8", brightness=1.0 if broken else 1.6),
        prim("headlight_R", "box", (W * 0.34, r + H * 0.4, L / 2 + 0.02), (0.36, 0.2, 0.06),
             "#3A3A2A" if broken else "#FFF6C8", brightness=1.0 if broken else 1.6),
        prim("taillight_L", "box", (-W * 0.36, r + H * 0.4, -L / 2 - 0.02), (0.3, 0.18, 0.06), "#D81E1E"),
        prim("taillight_R", "box", (W * 0.36, r + H * 0.4, -L / 2 - 0.02), (0.3, 0.18, 0.06), "#D81E1E"),
    ]
    for i, (shape, pos, size, colour) in enumerate(spec.get("extras", [])):
        kids.append(prim("trim_%d" % i, shape, pos, size, c(colour)))
    if broken:
        # A raised, bent bonnet, soot patches and a missing hub cap.
        kids.append(prim("bonnet", "box", (0, r + H * 0.62, L / 2 - 0.7), (W * 0.9, 0.08, 1.2), c(spec["body"]),
                         rot=(-22, 6, 0)))
        kids.append(prim("soot_a", "box", (-W * 0.2, r + H * 0.57, L * 0.1), (W * 0.5, 0.03, L * 0.3), "#202020"))
        kids.append(prim("soot_b", "box", (W / 2 + 0.02, r + H * 0.2, -L * 0.2), (0.03, H * 0.3, L * 0.25), "#262626"))
        kids.append(prim("dent", "sphere", (W / 2 - 0.05, r + H * 0.35, L * 0.2), (0.3, 0.5, 0.9), c(spec["body"])))
    zs = [L / 2 - spec["wheel_front"], -L / 2 + spec["wheel_back"]]
    kids += wheels(W / 2, zs, r, 0.34, "#B0B6BC" if not broken else "#5A5A5A")
    return node(name, children=kids, active=active)


# Patrol wagon tiers: white van → two-tone → larger SUV → armoured → dark premium with gold.
WAGON_TIERS = [
    dict(length=5.2, width=2.3, height=1.6, wheel=0.45, wheel_front=1.0, wheel_back=1.0,
         body="#F4F6F8", roof="#F4F6F8", stripe="#2F6FD6", trim="#7A8088",
         cabin_h=0.8, cabin_len=3.2, cabin_z=-0.3),
    dict(length=5.4, width=2.4, height=1.65, wheel=0.47, wheel_front=1.0, wheel_back=1.05,
         body="#F4F6F8", roof="#2F5D9E", stripe="#2F6FD6", trim="#3A3F46",
         cabin_h=0.85, cabin_len=3.4, cabin_z=-0.2,
         extras=[("box", (0, 0.55, 0), (2.46, 0.18, 5.0), "#2F5D9E")]),
    dict(length=5.8, width=2.5, height=1.8, wheel=0.52, wheel_front=1.1, wheel_back=1.1,
         body="#2F5D9E", roof="#F4F6F8", stripe="#F4F6F8", trim="#2A2E34",
         cabin_h=0.95, cabin_len=3.8, cabin_z=-0.3,
         extras=[("box", (0, 0.6, 2.6), (2.3, 0.5, 0.3), "#1C1C1C")]),
    dict(length=6.0, width=2.6, height=2.0, wheel=0.56, wheel_front=1.15, wheel_back=1.15,
         body="#1D3F73", roof="#1D3F73", stripe="#8FB8F0", trim="#C8CDD2",
         cabin_h=1.0, cabin_len=4.2, cabin_z=-0.4,
         extras=[("box", (0, 0.75, 3.05), (2.5, 0.7, 0.15), "#C8CDD2"),
                 ("box", (-1.32, 1.3, -0.4), (0.08, 0.5, 4.4), "#C8CDD2"),
                 ("box", (1.32, 1.3, -0.4), (0.08, 0.5, 4.4), "#C8CDD2")]),
    dict(length=6.2, width=2.7, height=2.0, wheel=0.58, wheel_front=1.2, wheel_back=1.2,
         body="#141E33", roof="#141E33", stripe="#F2C230", trim="#F2C230",
         cabin_h=1.05, cabin_len=4.4, cabin_z=-0.4,
         extras=[("box", (0, 0.8, 3.15), (2.6, 0.7, 0.15), "#F2C230"),
                 ("box", (0, 2.7, -0.4), (2.2, 0.08, 3.8), "#F2C230"),
                 ("sphere", (0, 1.3, 3.05), (0.5, 0.5, 0.12), "#F2C230")]),
]

# Fire truck tiers: small pumper → engine with a body box → tall engine with a cab step → aerial
# rig. They park side by side 6.25 apart, so none is longer than 6.
TRUCK_TIERS = [
    dict(length=5.3, width=2.5, height=2.0, wheel=0.5, wheel_front=1.0, wheel_back=1.1,
         body="#D9482E", roof="#D9482E", stripe="#F4F6F8", trim="#B8BEC4",
         cabin_h=0.9, cabin_len=1.8, cabin_z=1.65),
    dict(length=5.5, width=2.6, height=2.1, wheel=0.54, wheel_front=1.05, wheel_back=1.15,
         body="#D9482E", roof="#F4F6F8", stripe="#F2C230", trim="#C8CDD2",
         cabin_h=0.95, cabin_len=2.0, cabin_z=1.65,
         extras=[("box", (0, 1.9, -0.9), (2.4, 0.5, 3.4), "#B8281E")]),
    dict(length=5.7, width=2.7, height=2.3, wheel=0.58, wheel_front=1.1, wheel_back=1.2,
         body="#C8382B", roof="#F4F6F8", stripe="#F2C230", trim="#E0E4E8",
         cabin_h=1.05, cabin_len=2.2, cabin_z=1.65,
         extras=[("box", (0, 2.1, -0.9), (2.5, 0.6, 3.4), "#A82018"),
                 ("box", (0, 0.35, 2.95), (2.6, 0.2, 0.4), "#E0E4E8")]),
    dict(length=5.9, width=2.8, height=2.4, wheel=0.6, wheel_front=1.15, wheel_back=1.25,
         body="#B8281E", roof="#F2C230", stripe="#F4F6F8", trim="#F2C230",
         cabin_h=1.1, cabin_len=2.3, cabin_z=1.7,
         extras=[("box", (0, 2.25, -0.9), (2.6, 0.6, 3.6), "#8E1F17"),
                 ("cylinder", (0, 2.8, -1.6), (1.2, 0.4, 1.2), "#F2C230"),
                 ("box", (0, 0.35, 3.05), (2.7, 0.2, 0.4), "#F2C230")]),
]

ESCORT = dict(length=5.6, width=2.4, height=2.2, wheel=0.48, wheel_front=1.0, wheel_back=1.0,
              body="#3E4A3A", roof="#2E3A2A", stripe="#F2C230", trim="#22281F",
              cabin_h=1.0, cabin_len=1.6, cabin_z=1.8,
              extras=[("box", (0, 2.0, -0.9), (2.3, 1.1, 3.6), "#46523F"),
                      ("box", (-1.16, 2.1, -0.9), (0.04, 0.3, 1.4), "#1E1E1E"),
                      ("box", (1.16, 2.1, -0.9), (0.04, 0.3, 1.4), "#1E1E1E")])


def light_bar(y, z, width, tier):
    """The roof light bar: red and blue halves on a dark base; larger from tier 2."""
    w = width * (0.5 + 0.1 * tier)
    return [prim("lightbar_base", "box", (0, y, z), (w + 0.1, 0.1, 0.42), "#2A2A2A"),
            prim("lightbar_red", "box", (-w / 4, y + 0.12, z), (w / 2, 0.18, 0.36), "#E8281E"),
            prim("lightbar_blue", "box", (w / 4, y + 0.12, z), (w / 2, 0.18, 0.36), "#1E5AE8")]


def wagon_accessories(level):
    """Everything a patrol wagon of this level carries: each level adds one piece."""
    roof = 0.47 + 1.6 * 0.56 + 0.85 + 0.05
    kit = [
        ("box", (0, roof - 0.3, 2.75), (0.9, 0.3, 0.1), "#1E1E1E"),                 # 2 grille badge
        ("cylinder", (1.0, roof + 0.35, -2.0), (0.05, 0.8, 0.05), "#1E1E1E"),        # 3 antenna
        ("box", (-1.25, 1.6, 2.0), (0.16, 0.12, 0.3), "#E0E4E8"),                   # 4 mirror L
        ("box", (1.25, 1.6, 2.0), (0.16, 0.12, 0.3), "#E0E4E8"),                    # 5 mirror R
        ("box", (0, 0.7, 2.95), (1.8, 0.5, 0.12), "#2A2A2A"),                        # 6 push bar
        ("box", (-0.8, roof + 0.08, 1.2), (0.3, 0.16, 0.3), "#F4F4E0"),             # 7 spotlight
        ("box", (0, roof + 0.04, -1.6), (1.8, 0.06, 1.6), "#3A3F46"),                # 8 roof rack
        ("box", (-1.26, 1.0, -0.8), (0.04, 0.5, 1.6), "#2F6FD6"),                   # 9 door crest L
        ("box", (1.26, 1.0, -0.8), (0.04, 0.5, 1.6), "#2F6FD6"),                    # 10 door crest R
        ("box", (0, roof + 0.25, -1.6), (1.2, 0.3, 0.8), "#1D3F73"),                 # 11 roof locker
        ("cylinder", (-1.0, roof + 0.45, -2.0), (0.05, 1.0, 0.05), "#1E1E1E"),       # 12 second antenna
        ("box", (0, 0.5, -3.0), (1.6, 0.3, 0.2), "#3A3F46"),                         # 13 tow bar
        ("box", (0.8, roof + 0.08, 1.2), (0.3, 0.16, 0.3), "#F4F4E0"),              # 14 spotlight R
        ("box", (-1.3, 0.55, 0.0), (0.1, 0.12, 3.6), "#C8CDD2"),                    # 15 running board L
        ("box", (1.3, 0.55, 0.0), (0.1, 0.12, 3.6), "#C8CDD2"),                     # 16 running board R
        ("sphere", (0, roof + 0.5, 0.2), (0.35, 0.35, 0.35), "#1E5AE8"),             # 17 beacon
        ("box", (0, roof + 0.02, 0.2), (2.0, 0.04, 0.5), "#F2C230"),                 # 18 gold band
        ("box", (-1.32, 1.4, 1.2), (0.04, 0.3, 0.3), "#F2C230"),                    # 19 star L
        ("box", (1.32, 1.4, 1.2), (0.04, 0.3, 0.3), "#F2C230"),                     # 20 star R
    ]
    tier = 0 if level <= 5 else 1 if level <= 10 else 2 if level <= 15 else 3
    kids = light_bar(roof, 0.4, 2.3, tier)
    for i, (shape, pos, size, colour) in enumerate(kit[:level - 1]):
        kids.append(prim("kit_%d" % (i + 2), shape, pos, size, colour))
    return kids


def truck_accessories(level):
    """Everything a fire truck of this level carries: ladders, hose reels, lockers, lights."""
    roof = 0.5 + 2.0 * 0.56 + 0.9 + 0.05
    kit = [
        ("box", (0, 2.5, -0.8), (0.5, 0.12, 4.2), "#C8CDD2"),                        # 2 ladder
        ("cylinder", (-1.3, 1.3, -1.8), (0.7, 0.3, 0.7), "#F2E34A"),                 # 3 hose reel L
        ("cylinder", (1.3, 1.3, -1.8), (0.7, 0.3, 0.7), "#F2E34A"),                  # 4 hose reel R
        ("box", (-1.28, 1.2, -0.2), (0.06, 0.8, 1.4), "#B0B6BC"),                   # 5 locker L
        ("box", (1.28, 1.2, -0.2), (0.06, 0.8, 1.4), "#B0B6BC"),                    # 6 locker R
        ("box", (0, 2.65, -0.8), (0.7, 0.08, 4.2), "#E0E4E8"),                       # 7 ladder rails
        ("box", (-1.25, 1.8, 2.0), (0.16, 0.12, 0.3), "#E0E4E8"),                   # 8 mirror L
        ("box", (1.25, 1.8, 2.0), (0.16, 0.12, 0.3), "#E0E4E8"),                    # 9 mirror R
        ("box", (0, 0.6, 2.8), (2.0, 0.4, 0.12), "#E0E4E8"),                         # 10 front bumper bar
        ("box", (-0.8, roof + 0.08, 2.2), (0.3, 0.16, 0.3), "#F4F4E0"),             # 11 spotlight
        ("cylinder", (0, 2.9, -2.6), (0.9, 0.5, 0.9), "#C8CDD2"),                    # 12 water cannon base
        ("box", (0, 3.2, -2.2), (0.14, 0.14, 0.9), "#C8CDD2"),                       # 13 cannon barrel
        ("box", (-1.28, 1.2, -2.6), (0.06, 0.8, 1.0), "#B0B6BC"),                   # 14 rear locker L
        ("box", (1.28, 1.2, -2.6), (0.06, 0.8, 1.0), "#B0B6BC"),                    # 15 rear locker R
        ("cylinder", (1.0, roof + 0.4, 1.6), (0.05, 0.8, 0.05), "#1E1E1E"),          # 16 antenna
        ("box", (0, 2.8, -0.8), (0.5, 0.12, 4.0), "#F2C230"),                        # 17 second ladder
        ("box", (0.8, roof + 0.08, 2.2), (0.3, 0.16, 0.3), "#F4F4E0"),              # 18 spotlight R
        ("box", (0, 1.0, -2.85), (2.2, 0.3, 0.2), "#F2C230"),                        # 19 rear step
        ("sphere", (0, roof + 0.45, 1.6), (0.35, 0.35, 0.35), "#E8281E"),            # 20 beacon
    ]
    tier = 0 if level <= 5 else 1 if level <= 10 else 2 if level <= 15 else 3
    kids = light_bar(roof, 2.0, 2.3, tier)
    for i, (shape, pos, size, colour) in enumerate(kit[:level - 1]):
        kids.append(prim("kit_%d" % (i + 2), shape, pos, size, colour))
    return kids


def garage_car(name, tiers, accessories):
    n = len(tiers)
    bodies = [vehicle_body("body%d" % i, tiers[i], active=(i == 0)) for i in range(n)]
    bodies += [vehicle_body("body%d" % (i + n), tiers[i], broken=True) for i in range(n)]
    parts = [node("part%d" % i, children=accessories(i + 1), active=(i == 0)) for i in range(20)]
    return {
        "name": name,
        "components": [{"type": name, "settings": {"MoveSpeed": 8}},
                       {"type": "AgentTree", "settings": {"tree": name}}],
        "children": [
            node("车", children=bodies), node("部件", children=parts),
            node("model", components=[{"type": "Animator", "settings": {
                "speed": 1, "clips": clips([("idle", 1.0)])}}]),
            prim("Mod_shadow_che", "box", (0, 0.03, 0), (3.0, 0.02, 6.6), "#1B2A1455",
                 castShadows=False, receiveShadows=False),
            node("TX_Pr_Gas", pos=(0.6, 0.5, -3.2), children=[
                node("Particle", components=[{"type": "ParticleFx"}])]),
            node("TX_Pr_xiaofangcheBroken", pos=(0, 2.0, 2.0), children=[
                node("Particle", components=[{"type": "ParticleFx"}])]),
        ],
    }


def escort_car():
    return {
        "name": "EscortCar",
        "components": [{"type": "EscortCar", "settings": {"MoveSpeed": 8}},
                       {"type": "AgentTree", "settings": {"tree": "EscortCar"}}],
        "children": [
            node("车", children=[vehicle_body("body0", ESCORT, active=True)]),
            node("model", components=[{"type": "Animator", "settings": {
                "speed": 1, "clips": clips([("idle", 1.0)])}}]),
            prim("Mod_shadow_che", "box", (0, 0.03, 0), (2.9, 0.02, 6.0), "#1B2A1455",
                 castShadows=False, receiveShadows=False),
            node("TX_Pr_Gas", pos=(0.6, 0.5, -3.0), children=[
                node("Particle", components=[{"type": "ParticleFx"}])]),
        ],
    }


def build():
    return {
        "PoliceNpc": police_npc(),
        "FireNPC": fire_npc(),
        "OperatorNPC": operator_npc(),
        "InterrogatorNPC": interrogator_npc(),
        "CriminalNPC": criminal_npc(),
        "StaffNPC": staff_npc(),
        "PoliceCar": garage_car("PoliceCar", WAGON_TIERS, wagon_accessories),
        "FireCar": garage_car("FireCar", TRUCK_TIERS, truck_accessories),
        "EscortCar": escort_car(),
        **__import__("prefabs_combat").templates(),
        **__import__("prefabs_chest").build(node, prim),  # the chest of the reveal
    }


def dump(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def main(argv):
    check = "--check" in argv
    bad = []
    for name, obj in build().items():
        path = os.path.join(OUT, name + ".json")
        text = dump(obj)
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        bad.append(path)
            except OSError:
                bad.append(path)
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if bad:
        for p in bad:
            print("differs from the generator: " + os.path.relpath(p, ROOT))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
