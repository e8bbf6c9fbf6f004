#!/usr/bin/env python3
"""Draws the page's app icons (a siren light, red and blue, on the page's dark blue) as PNG files.

Python's standard library only: the shape is a few analytic primitives with soft edges, written
with zlib. The emblem keeps inside the middle 60 % so launchers that mask icons to a circle or a
rounded square ("maskable") never cut it.

    make_icons.py --out DIR [--sizes 192,512]
"""
import argparse
import math
import os
import struct
import zlib

BACKGROUND = (0x1D, 0x2B, 0x3A)
RED = (0xE0, 0x4A, 0x3F)
BLUE = (0x3B, 0x7D, 0xD8)
BASE = (0xF4, 0xF1, 0xEA)
GLOW = (0xFF, 0xD8, 0x6B)


def coverage(d, aa):
    """How much of a pixel lies inside a shape whose signed distance (negative inside) is d."""
    return max(0.0, min(1.0, 0.5 - d / aa))


def pixel(u, v, aa):
    """The colour at (u, v) in 0..1 icon units, y down."""
    colour = list(BACKGROUND)

    def paint(c, a):
        for i in range(3):
            colour[i] = colour[i] * (1 - a) + c[i] * a

    cx = 0.5
    # A soft glow behind the light.
    r = math.hypot(u - cx, v - 0.52)
    paint(GLOW, 0.35 * max(0.0, 1.0 - r / 0.34) ** 2)
    # The dome: a half disc above y = 0.60, red on the left, blue on the right.
    dome_r, dome_y = 0.20, 0.60
    d = max(math.hypot(u - cx, v - dome_y) - dome_r, v - dome_y)
    a = coverage(d, aa)
    if a > 0:
        paint(RED if u < cx else BLUE, a)
        # A white glint on the dome.
        g = math.hypot(u - (cx - 0.07), v - (dome_y - 0.11)) - 0.035
        paint((255, 255, 255), 0.8 * coverage(g, aa))
    # The base: a rounded bar under the dome.
    bx, by, bw, bh, br = cx, 0.655, 0.27, 0.045, 0.02
    qx, qy = abs(u - bx) - (bw - br), abs(v - by) - (bh - br)
    d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - br
    paint(BASE, coverage(d, aa))
    # Rays either side.
    for side in (-1, 1):
        for k, ang in enumerate((-0.55, 0.0, 0.55)):
            ox, oy = cx + side * 0.27 * math.cos(ang), 0.50 - 0.27 * math.sin(ang) * 0.8 - 0.02
            ex, ey = math.cos(ang) * side, -math.sin(ang) * 0.8
            n = math.hypot(ex, ey)
            ex, ey = ex / n, ey / n
            t = max(0.0, min(0.07, (u - ox) * ex + (v - oy) * ey))
            d = math.hypot(u - (ox + ex * t), v - (oy + ey * t)) - 0.012
            paint(RED if side < 0 else BLUE, coverage(d, aa))
    return tuple(int(round(c)) for c in colour)


def png(size):
    aa = 1.5 / size
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            row.extend(pixel((x + 0.5) / size, (y + 0.5) / size, aa))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9))
            + chunk(b"IEND", b""))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True)
    ap.add_argument("--sizes", default="192,512")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for size in (int(s) for s in args.sizes.split(",")):
        path = os.path.join(args.out, f"icon-{size}.png")
        data = png(size)
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)


if __name__ == "__main__":
    main()
