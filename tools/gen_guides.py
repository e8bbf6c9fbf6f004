#!/usr/bin/env python3
"""Writes the tutorial chapters' behaviour trees, assets/Trees/<chapter config key>.json
(docs/tree-format.md), from the step lists below.

Every chapter is one sequence: GuideStart, its steps, SetTrue of its done flag, CompleteGuide.
Under the chapter's mask only the finger and the dialog take taps, so every step that needs the
player is a finger (ShowUIFinger): either a numbered action of the guide manager (isManager,
actionIndex) or a tutorial operation (className, apiName) of the widget it points at. The game
checks each tree against its chapter when it loads it (indices, operations, flags, events).

    tools/gen_guides.py           write the trees
    tools/gen_guides.py --check   fail when a written tree differs from what this produces
"""
import argparse
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "Trees"

VARIABLES = {"target": {"type": "object"}}


def task(kind, **settings):
    t = {"type": kind}
    if settings:
        t["settings"] = settings
    return t


def dialog(*keys):
    return task("ShowDialog", Key=list(keys))


def do(index):
    return task("DoAction", targetIndex=index)


def target(index):
    return task("SetTarget", targetIndex=index)


def finger_action(index, name="", **extra):
    """A finger whose tap runs the guide manager's action `index`; it points at the scene object
    `name` (a point of the station) or, without one, at the shared target."""
    settings = {"isManager": True, "actionIndex": index}
    if name:
        settings["targetName"] = name
        settings["isWorldPoint"] = True
    else:
        settings["target"] = {"var": "target"}
    settings.update(extra)
    return task("ShowUIFinger", **settings)


def press(index, **extra):
    """Points the shared target at a numbered widget and puts the finger on it; the tap presses
    that button (its own handler, as a player's tap would)."""
    return [target(index),
            task("ShowUIFinger", target={"var": "target"}, className="MyButton", apiName="OnClick", **extra)]


def select_row(index):
    """The finger on a building panel row (SetTarget index); the tap selects it."""
    return [target(index),
            task("ShowUIFinger", target={"var": "target"}, className="BuildingItem", apiName="SelectItem")]


def move(name, size=20, dx=0.0):
    """The camera over the scene object `name` at its usual height (Move2Pos adds 75); `dx`
    shifts the view, so the object stands clear of the task list on the left."""
    return task("Move2Pos", targetName=name, offset=[dx, 374, 0], size=size)


def parallel(*children):
    return {"type": "Parallel", "children": list(children)}


def chapter(guide, key, done, steps):
    children = [task("GuideStart", GuideID=guide)]
    for s in steps:
        children += s if isinstance(s, list) else [s]
    children += [task("SetTrue", Key=done), task("CompleteGuide", GuideID=guide)]
    return key, {
        "comment": "Tutorial chapter %s, written by tools/gen_guides.py." % key,
        "variables": VARIABLES,
        "root": {"type": "Sequence", "children": children},
    }


# BeginnerGuide lives on the 500 a new station starts with: the operator (50), the first truck
# stall 火警车库_1 (69), a fire crew (80) and the second fire toilet 火警厕所单间_2 (132) spend
# 331; the equipment room and the canteen are only shown.
def beginner():
    seat = "接线间_座位_1"
    return chapter("BeginnerGuide", "新手引导", "BeginnerGuidance", [
        do(11),  # the player may zoom out further from now on
        move(seat, dx=-7.0),
        do(12),  # the first call rings on the first dispatch seat
        # The finger opens first, the dialog over it: the player reads, then taps the room.
        parallel(finger_action(0, seat), dialog("新手引导_1", "新手引导_2")),
        do(13),
        press(0),  # hire the operator
        press(1),  # close
        move("火警车库"),
        parallel(finger_action(1, "火警车库"), dialog("新手引导_3")),  # its first stall selected
        press(2),  # buy the stall
        press(0),  # hire the crew
        press(1),
        target(3),
        task("CameraFollow", targetObj={"var": "target"}, showSpeedUp=True),
        dialog("新手引导_4"),
        target(4),
        task("CameraFollow", targetObj={"var": "target"}),
        task("CancelCameraFollow"),
        move("火警装备室"),
        parallel(finger_action(2, "火警装备室"), dialog("新手引导_5")),
        press(1),
        move("餐厅"),
        finger_action(3, "餐厅"),
        press(1),
        move("火警厕所"),
        finger_action(4, "火警厕所"),
        select_row(8),  # its second toilet
        press(2),  # buy it
        press(1),
        dialog("新手引导_6"),
        target(5),
        finger_action(5),  # claim the first task
        dialog("新手引导_7"),
    ])


# CharacterGuide: the bonus runner shown and tapped four times. Time stands still from the show
# to the fourth tap, so the runner neither walks away nor leaves at the end of its 20 s.
def character():
    return chapter("CharacterGuide", "小人引导", "CopperManGuide", [
        task("SetTimescale", scale=0),
        do(2),  # show the runner
        dialog("小人引导_1"),
        target(1),
        finger_action(1, clickTimes=4),  # four taps, each one of the runner's
        task("SetTimescale", scale=1),
    ])


# RepairGuide: the truck waits at the repair bay's middle point (its tree waits for "CanFix"
# while "FixGuide" is unset); the chapter buys the first repair point and lets it drive in.
def repair():
    return chapter("RepairGuide", "修车引导", "FixGuide", [
        move("修车位"),
        parallel(finger_action(0, "修车位"), dialog("修车引导_1")),  # its first repair point chosen
        press(2),  # buy it
        press(1),
        task("SetTrue", Key="CanFix"),
        dialog("修车引导_2"),
    ])


# PoliceGuideId: the first police call. The garage's first stall (88) and a patrol (80), the
# camera on the first officer and the wagon, then an interrogator (60) for the suspects they
# bring back.
def police():
    return chapter("PoliceGuideId", "警察引导", "PoliceGuide", [
        move("警察车库"),
        parallel(finger_action(0, "警察车库"), dialog("警察引导_1")),  # its first stall selected
        press(2),  # buy the stall
        press(0),  # hire the patrol
        press(1),
        target(3),
        task("CameraFollow", targetObj={"var": "target"}, showSpeedUp=True),
        dialog("警察引导_2"),
        target(4),
        task("CameraFollow", targetObj={"var": "target"}),
        task("CancelCameraFollow"),
        move("警察审讯室"),
        finger_action(1, "警察审讯室"),
        press(0),  # hire the interrogator
        press(1),
        target(6),
        task("CameraFollow", targetObj={"var": "target"}),
        dialog("警察引导_3"),
        task("CancelCameraFollow"),
    ])


CHAPTERS = [beginner, police, repair, character]


def render(tree):
    return json.dumps(tree, ensure_ascii=False, indent=2) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args()
    stale = []
    for make in CHAPTERS:
        key, tree = make()
        path = OUT / (key + ".json")
        want = render(tree)
        if args.check:
            if not path.exists() or path.read_text(encoding="utf-8") != want:
                stale.append(str(path.relative_to(ROOT)))
        else:
            path.write_text(want, encoding="utf-8")
    if stale:
        print("out of date (run tools/gen_guides.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    if not args.check:
        print("wrote %d chapter trees to %s" % (len(CHAPTERS), OUT.relative_to(ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
