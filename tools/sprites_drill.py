"""The looks of the combat drill's and the criminal collection's sprites, with gen_sprites' blocks.

gen_sprites.py imports this module and adds what `looks()` answers to its looks.
"""
import gen_sprites as g

# The card frames of the line-up picker, common to legendary.
RARITY = ["#AEB6C4", "#6CC08A", "#5C9BEA", "#A27BE6"]


def looks():
    out = {
        # The chests by level, in the card frames' colours: 2 the rare (huge) chest, 3 the epic
        # (mega) one.
        "Bt_ty_box2": g.disc("#6CC08A", "redeem"),
        "Bt_ty_box3": g.disc("#5C9BEA", "redeem"),
        "Img_dz_medal": g.disc(g.GOLD, "military_tech"),
        "Img_dz_row": g.panel("#ECE5D6"),
        "Img_dz_row_now": g.panel("#FBE7B5"),
        "Img_dz_seat": g.look("RoundedRect", "#00000033", "person_add", "#FFFFFFCC"),
        "Img_dz_go": g.tile(g.RED, "sports_kabaddi"),
        "Img_dz_back": g.tile(g.NAVY, "home"),
        "Img_dz_vs": g.disc(g.RED, "flash_on"),
        "Img_tj_veil": g.look("RoundedRect", "#1A2947B3", "help_outline", "#FFFFFFCC"),
        "Img_tj_claimed": g.disc(g.GREEN, "check"),
    }
    for rarity, color in enumerate(RARITY, 1):
        out[f"Img_dz_card{rarity}"] = g.look("RoundedRect", color)
    return out
