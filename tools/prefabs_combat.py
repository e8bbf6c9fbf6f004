"""The combat drill's fighting figure (assets/Prefabs/CombatNpc.json), built with gen_prefabs' blocks.

gen_prefabs.py imports this module and adds what `templates()` answers to its templates.

One template serves both sides: the look families "look_police_N" (a card's fighter) and
"look_enemy_N" (a criminal of the squad) hang side by side under "model"; `CombatNpc.Init` shows
one look of its side. Every look holds a pistol in its right hand. The shooting clips carry the
animation event "Shot" (ShotEvent on "model" starts the muzzle flash "TX_Pr_qianghuo1"); the
dying clips carry none.
"""
from gen_prefabs import (HAIR, SKIN, body, clips, effect, head, node, police_cap, prim, shadow)

# Clip lengths and the moment in each shooting clip the shot leaves the barrel.
SHOT_CLIPS = [("policeShot_1", 0.6, 0.25), ("policeShot_2", 0.75, 0.3), ("enemyShot_1", 0.7, 0.3),
              ("enemyShot_2", 0.8, 0.35)]
DIE_CLIPS = [("policeDie", 1.2), ("enemyDie", 1.2)]
MUZZLE = (0.37, 1.4, 0.98)  # the barrel's end while the arm points ahead


def pistol():
    """Held in the right hand: the hand hangs at -0.43 below the elbow, the barrel along +z."""
    return node("pistol", pos=(0, -0.45, 0.08), children=[
        prim("grip", "box", (0, -0.02, 0), (0.07, 0.14, 0.09), "#1A1A1A"),
        prim("barrel", "box", (0, 0.05, 0.12), (0.07, 0.08, 0.26), "#2B2B2B"),
    ])


def armed(look):
    """Puts a pistol into the look's right hand (the forearm's children)."""
    for part in look["children"]:
        if part["name"] == "arm_R":
            for fore in part["children"]:
                if fore["name"] == "forearm_R":
                    fore["children"].append(pistol())
    return look


def balaclava():
    return [prim("mask", "box", (0, 0.36, -0.01), (0.45, 0.26, 0.45), "#1E1E22")]


def police_looks():
    """Officers in tactical kit: a vest over the uniform, the cap; a man and a woman."""
    looks = []
    for i, woman in enumerate((False, True)):
        skin = SKIN[i]
        extras = [prim("vest", "box", (0, 1.18, 0), (0.6 if not woman else 0.54, 0.5, 0.38), "#1D2F4F"),
                  prim("vest_mark", "box", (0, 1.22, 0.195), (0.3, 0.1, 0.02), "#F2E34A"),
                  prim("belt", "box", (0, 1.0, 0), (0.62 if not woman else 0.56, 0.07, 0.36), "#222222")]
        heads = [head(0, skin, HAIR[i], woman, hat=police_cap())]
        looks.append(armed(body("look_police_%d" % (i + 1), "#2F5D9E", "#1D2F4F", skin, heads, woman,
                                extras, active=False)))
    return looks


ENEMY_SHIRTS = [("#5B5F3A", "#2E2E2A", True), ("#7A2E2E", "#2A2A30", False), ("#3E3E46", "#4A3A2A", True)]


def enemy_looks():
    """The squad's criminals: street clothes, a masked one, a bare-headed one."""
    looks = []
    for i, (shirt, trousers, masked) in enumerate(ENEMY_SHIRTS):
        skin = SKIN[(i + 1) % 3]
        heads = [head(0, skin, HAIR[(i + 2) % 4], False, hat=balaclava() if masked else None)]
        extras = [prim("jacket_zip", "box", (0, 1.2, 0.175), (0.04, 0.5, 0.02), "#BBBBBB")]
        looks.append(armed(body("look_enemy_%d" % (i + 1), shirt, trousers, skin, heads, False, extras,
                                active=False)))
    return looks


def animator():
    entries = []
    for name, length, shot in SHOT_CLIPS:
        entries.append({"name": name, "length": length, "events": [{"time": shot, "function": "Shot"}]})
    entries += clips(DIE_CLIPS + [("idle", 2.0)])
    return {"type": "Animator", "settings": {"speed": 1, "clips": entries}}


def combat_npc():
    flash = effect("TX_Pr_qianghuo1")
    flash["transform"] = {"position": list(MUZZLE)}
    model = node("model", components=[animator(), {"type": "ShotEvent"}],
                 children=[shadow()] + police_looks() + enemy_looks() + [flash])
    return {"name": "CombatNpc", "components": [{"type": "CombatNpc", "settings": {"MoveSpeed": 0}}],
            "children": [model]}


def templates():
    return {"CombatNpc": combat_npc()}
