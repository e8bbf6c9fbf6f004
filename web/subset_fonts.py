#!/usr/bin/env python3
"""Cuts the page's fonts down to the characters the game can show.

Every character of every string in the given JSON files (the localisation table, the panel
templates) is kept, plus printable ASCII and Latin-1 for numbers, names and formatted values.
The Latin font keeps what it has of that set; the CJK font (the first face of the collection)
keeps the rest, so each glyph is shipped once. With --icons, the icon font keeps only the code
points the sprite looks name (--looks, assets/Sprites/SpriteLooks.json).
"""
import argparse
import json
import os
import sys
import tempfile


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for k, v in node.items():
            yield k
            yield from strings(v)
    elif isinstance(node, list):
        for v in node:
            yield from strings(v)


def used_characters(paths):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0xA0, 0x100))
    chars.update("…—–·×•←→↑↓★☆✓✔")
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for s in strings(data):
            chars.update(ch for ch in s if ch.isprintable() or ch == "\n")
    chars.discard("\n")
    return chars


def latin_coverage(font_path):
    from fontTools.ttLib import TTFont

    with TTFont(font_path, lazy=True) as font:
        return set(chr(c) for c in font.getBestCmap())


def subset(font, out, chars, extra=()):
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("".join(sorted(chars)))
        text_file = f.name
    try:
        # pyftsubset's own entry point, in this interpreter.
        from fontTools import subset as ftsubset

        ftsubset.main([font, f"--text-file={text_file}", f"--output-file={out}",
                       "--layout-features=kern,liga", "--no-hinting", "--desubroutinize",
                       "--name-IDs=1,2,3,4,6", "--notdef-outline", *extra])
    finally:
        os.unlink(text_file)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--latin", required=True)
    ap.add_argument("--cjk", required=True)
    ap.add_argument("--icons", help="the icon font")
    ap.add_argument("--looks", help="the sprite looks whose code points the icon font keeps")
    ap.add_argument("texts", nargs="+")
    args = ap.parse_args()
    if bool(args.icons) != bool(args.looks):
        ap.error("--icons and --looks go together")

    chars = used_characters(args.texts)
    in_latin = chars & latin_coverage(args.latin)
    rest = chars - in_latin
    os.makedirs(args.out, exist_ok=True)
    latin_out = os.path.join(args.out, os.path.basename(args.latin))
    # The atlas looks for the collection's file name; the subset is a plain font under it.
    cjk_out = os.path.join(args.out, os.path.basename(args.cjk))
    subset(args.latin, latin_out, in_latin)
    subset(args.cjk, cjk_out, rest | set(" "), ["--font-number=0"])
    outs = [latin_out, cjk_out]
    if args.icons:
        with open(args.looks, encoding="utf-8") as f:
            points = sorted({v["codepoint"] for v in json.load(f)["looks"].values() if "codepoint" in v})
        icons_out = os.path.join(args.out, os.path.basename(args.icons))
        subset(args.icons, icons_out, set(), ["--unicodes=" + ",".join(points)])
        outs.append(icons_out)
    sizes = {p: os.path.getsize(p) for p in outs}
    print(f"subset_fonts: {len(chars)} characters; "
          + ", ".join(f"{os.path.basename(p)} {n // 1024} KiB" for p, n in sizes.items()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
