"""The looks of the chests' and the shop's sprites, with gen_sprites' building blocks.

gen_sprites.py imports this module and adds what `looks()` answers to its looks.
"""
import gen_sprites as g

# The four chests, common to legendary, in the rarity colours of the cards.
CHESTS = ["#B07A4A", "#4590F2", "#8E6CE0", "#F2B233"]


def looks():
    out = {
        "Img_shop_section": g.panel("#EFE8D8"),
        "Img_shop_row": g.panel("#ECE5D6"),
        "Img_chest_new": g.look("RoundedRect", g.RED),
    }
    for level, color in enumerate(CHESTS, 1):
        out[f"Img_box_box{level}"] = g.tile(color, "redeem")
    return out
