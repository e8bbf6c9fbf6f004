"""The chest the reveal UIOpenChest opens (assets/Prefabs/UIChest.json), for tools/gen_prefabs.py.

    UIChest (PoolObj)            the pooled root; the reveal hangs it under its view "ChestView"
      model (Animator)           "idle", and "baoxian" (the lid flies open) at each page
        MeshBoxes                the wooden body and lid: each page of a card gives these the
          Body                   level's material "mat_tex_blackk" + level
          Lid                    the hinge at the back of the top edge; the client turns it open
            LidBox
        Trim                     the metal bands and the lock keep their colour
          …

The chest stands on its origin, about 2 units wide, its front towards +z.
"""

WOOD = "#6B4A2E"
METAL = "#C9A227"
LOCK = "#F2D16B"
W, H, D = 2.0, 1.1, 1.3  # the body
LID_H = 0.45


def build(node, prim):
    lid = node("Lid", pos=(0, H, -D / 2), children=[
        prim("LidBox", "Box", (0, LID_H / 2, D / 2), (W, LID_H, D), WOOD),
    ])
    boxes = node("MeshBoxes", children=[
        prim("Body", "Box", (0, H / 2, 0), (W, H, D), WOOD),
        lid,
    ])
    trim = node("Trim", children=[
        prim("BandL", "Box", (-0.62, H / 2, 0), (0.16, H + 0.02, D + 0.04), METAL),
        prim("BandR", "Box", (0.62, H / 2, 0), (0.16, H + 0.02, D + 0.04), METAL),
        prim("Rim", "Box", (0, H - 0.04, 0), (W + 0.04, 0.08, D + 0.04), METAL),
        prim("Lock", "Box", (0, H - 0.22, D / 2 + 0.04), (0.34, 0.4, 0.08), LOCK),
        prim("Foot", "Box", (0, 0.04, 0), (W + 0.06, 0.08, D + 0.06), METAL),
    ])
    model = node("model", children=[boxes, trim], components=[{"type": "Animator", "settings": {
        "clips": [{"name": "idle", "length": 1.0}, {"name": "baoxian", "length": 1.0}]}}])
    return {"UIChest": node("UIChest", children=[model], components=[{"type": "PoolObj"}])}
