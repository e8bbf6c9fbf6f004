"""The looks of the staff-card and research screens' sprites, with gen_sprites' building blocks.

gen_sprites.py imports this module and adds what `looks()` answers to its looks.
"""
import gen_sprites as g

# One colour per rarity, common to legendary, as the building panel's card frames have them.
RARITY = ["#AEB6C4", "#6CC08A", "#5C9BEA", "#A27BE6"]


def looks():
    out = {
        # The card page's combat values.
        "Img_yg_strength": g.disc(g.RED, "fitness_center"),
        "Img_yg_damage": g.disc(g.ORANGE, "flash_on"),
        "Img_yg_attackrate": g.disc(g.BLUE, "speed"),
        "Img_yg_critdamage": g.disc(g.PURPLE, "whatshot"),
        "Img_yg_critchance": g.disc(g.TEAL, "gps_fixed"),
        # The collection's scroll list, the research rows, the item panel's details.
        "Img_yg_list_bg": g.panel("#EFE8D8"),
        "Img_yj_row_bg": g.panel("#ECE5D6"),
        "Img_yj_info_bg": g.panel("#ECE5D6"),
        "Img_yj_item_select": g.look("RoundedRect", "#CFE3FA"),
        "Img_yj_line": g.look("Plain", g.GREEN),
    }
    for rarity, color in enumerate(RARITY, 1):
        out[f"Img_yg_card{rarity}"] = g.look("RoundedRect", color)   # the card page
        out[f"Img_yg_card{rarity}x"] = g.look("RoundedRect", color)  # a collection tile
        out[f"Img_ty_card{rarity}"] = g.disc(color, "style")        # the card's fragments
    return out
