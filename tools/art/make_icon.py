#!/usr/bin/python3
"""Draws the game's icon (two snapshots, the second with a changed roof under a magnifier, on
a teal tile) in the sizes a desktop's icon theme asks for, as
assets/icons/hicolor/NxN/apps/doubletake.png; the window shows the 128 px one."""
import math
import os
import sys

import cairo
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402
from gfx import *  # noqa: E402,F401,F403

OUT = os.path.join(ms.ASSETS, "icons")
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
S = 512


def draw(c):
    def tile(k):
        rrect(k, 24, 24, S - 48, S - 48, 104)
    shadow(c, S, S, tile, 0, 8, 10, 0.45)
    c.save()
    tile(c)
    c.clip()
    c.set_source(vgrad(24, S - 24, [(0, (0.10, 0.55, 0.60)), (1, NAVY)]))
    c.paint()
    c.set_source(rgrad(S / 2, S * 0.42, 10, S * 0.55, [(0, (*YELLOW, 0.30)), (1, (*YELLOW, 0))]))
    c.paint()
    c.save()
    ms.pattern_rays(c, S, S, S / 2, S * 0.42, 18, 0.07)
    c.restore()
    ms.mini_photo(c, 206, 214, 250, 170, -0.12, 1)
    ms.mini_photo(c, 318, 318, 250, 170, 0.08, 1, diff=True)
    lx, ly = 346, 311
    circle(c, lx, ly, 34)
    c.set_source(rgrad(lx - 10, ly - 12, 2, 36, [(0, (1, 1, 1, 0.45)), (1, (0.7, 0.9, 1.0, 0.12))]))
    c.fill()
    draw_icon(c, I_magnifier(), lx + 13.5, ly + 13.5, 168, W=S, H=S)
    c.restore()
    tile(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(10)
    c.stroke()


def main():
    s, c = surface(S, S)
    draw(c)
    big = os.path.join(OUT, "hicolor", f"{S}x{S}", "apps", "doubletake.png")
    os.makedirs(os.path.dirname(big), exist_ok=True)
    s.write_to_png(big)
    image = Image.open(big)
    image.load()
    for n in SIZES:
        folder = os.path.join(OUT, "hicolor", f"{n}x{n}", "apps")
        os.makedirs(folder, exist_ok=True)
        if n != S:
            image.resize((n, n), Image.LANCZOS).save(os.path.join(folder, "doubletake.png"),
                                                     optimize=True)
    print(f"icon: {len(SIZES)} sizes")


if __name__ == "__main__":
    main()
