"""The tutorial's speech bubble and blocker, laid out with gen_panels' blocks.

gen_panels.py imports this module and lists what `panels()` answers among its templates. The
bubble's text is written by the game (typed out from its localisation key), so it starts empty.
"""
from gen_panels import INK, STRETCH, image, label, node, panel, rect

NAMES = ["UIDialog", "UIGuideMask"]


def ui_dialog():
    # The clear catcher under the bubble takes the tap that finishes or turns a message, so the
    # tap lands on the dialog wherever the player touches outside the finger.
    return panel("UIDialog", [
        node("Mask", STRETCH, [image(color="#00000001"), {"kind": "Button", "transition": "None"}]),
        node("Dialog", rect((0.5, 0), (0, 260), (940, 300), pivot=(0.5, 0)),
             [image("Img_ty_bubble", raycast=False), {"kind": "CanvasGroup", "alpha": 0}],
             [label("txtMsg", rect(size=(860, 240)), "", 40, INK)]),
    ], "The tutorial's speech bubble: a tap shows the whole message, the next goes on.")


def ui_guide_mask():
    return panel("UIGuideMask", [node("Mask", STRETCH, [image(color="#00000001")])],
                 "The tutorial's blocker: a clear full-screen image over the station, HUD and pop-ups.")


def panels():
    return [ui_dialog(), ui_guide_mask()]
