#!/usr/bin/env python3
"""web/subset_fonts.py: the page's icon font keeps every pictogram the sprite looks name and
little else; the text fonts keep the characters of the panels and the localisation table."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
SUBSET = os.path.join(ROOT, "web", "subset_fonts.py")
LOOKS = os.path.join(ROOT, "assets", "Sprites", "SpriteLooks.json")
LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
ICONS = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"
# Debian's interpreter, the one python3-fonttools is installed for.
PYTHON = "/usr/bin/python3"


def have_tools():
    if not all(os.path.exists(p) for p in (PYTHON, LATIN, CJK, ICONS)):
        return False
    return subprocess.run([PYTHON, "-c", "import fontTools.subset"], capture_output=True).returncode == 0


@unittest.skipUnless(have_tools(), "fontTools or a font package is missing")
class SubsetFontsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.out = os.path.join(cls.tmp.name, "fonts")
        texts = [os.path.join(ROOT, "assets", "JsonData", "Localization.json")]
        panels = os.path.join(ROOT, "assets", "Panels")
        texts += [os.path.join(panels, n) for n in sorted(os.listdir(panels)) if n.endswith(".json")]
        cls.result = subprocess.run([PYTHON, SUBSET, "--out", cls.out, "--latin", LATIN, "--cjk", CJK,
                                  "--icons", ICONS, "--looks", LOOKS] + texts,
                                 capture_output=True, text=True)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def cmap(self, name):
        code = ("import sys, json; from fontTools.ttLib import TTFont; "
                "print(json.dumps(sorted(TTFont(sys.argv[1]).getBestCmap())))")
        out = subprocess.run([PYTHON, "-c", code, os.path.join(self.out, name)],
                             capture_output=True, text=True, check=True).stdout
        return set(json.loads(out))

    def test_the_icon_font_keeps_exactly_the_named_pictograms(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        with open(LOOKS, encoding="utf-8") as f:
            wanted = {int(v["codepoint"], 16) for v in json.load(f)["looks"].values() if "codepoint" in v}
        self.assertGreater(len(wanted), 50)
        kept = self.cmap("MaterialIcons-Regular.ttf")
        self.assertEqual(wanted - kept, set(), "pictograms missing from the page's icon font")
        self.assertLessEqual(len(kept - wanted), 2, "the icon font carries glyphs nobody draws")
        size = os.path.getsize(os.path.join(self.out, "MaterialIcons-Regular.ttf"))
        self.assertLess(size, 40 * 1024)

    def test_the_text_fonts_hold_the_hud_labels(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        latin, cjk = self.cmap("DejaVuSans.ttf"), self.cmap("wqy-microhei.ttc")
        for ch in "Income ×2":
            self.assertIn(ord(ch), latin, ch)
        for ch in "收入翻倍声望等级":
            self.assertIn(ord(ch), cjk, ch)

    def test_icons_and_looks_go_together(self):
        r = subprocess.run([PYTHON, SUBSET, "--out", self.out, "--latin", LATIN, "--cjk", CJK,
                            "--icons", ICONS, LOOKS], capture_output=True, text=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn("--icons and --looks go together", r.stderr)


if __name__ == "__main__":
    unittest.main()
