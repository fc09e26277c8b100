#!/usr/bin/python3
"""Writes a contact sheet of every interface picture (tools/work/ui_sheet*.png):
each picture's frames on a checkerboard, the origin marked with a small red cross."""
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ROOT, "tools", "work")


def checker(w, h, s=8):
    im = Image.new("RGB", (w, h), (200, 200, 200))
    d = ImageDraw.Draw(im)
    for y in range(0, h, s):
        for x in range((y // s % 2) * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(150, 150, 150))
    return im


def main():
    big = "big" in sys.argv[1:]
    entries = []
    for line in open(os.path.join(ASSETS, "sprites.txt"), encoding="utf-8"):
        line = line.split("#", 1)[0].strip()
        if line:
            n, f, *v = line.split()
            entries.append((n, f, *map(int, v)))
    if big:
        entries = [e for e in entries if e[4] >= 900]
    else:
        entries = [e for e in entries if e[4] < 900]
    W = 1400
    tiles = []
    for n, f, frames, w, h, ox, oy in entries:
        im = Image.open(os.path.join(ASSETS, f)).convert("RGBA")
        scale = 0.5 if big else (1.0 if frames * w <= W - 20 else (W - 20) / (frames * w))
        tw, th = int(frames * w * scale), int(h * scale)
        tile = checker(tw, th + 16)
        tile.paste(im.resize((tw, th), Image.LANCZOS), (0, 16), im.resize((tw, th), Image.LANCZOS))
        d = ImageDraw.Draw(tile)
        d.rectangle([0, 0, tw, 15], fill=(30, 30, 30))
        d.text((3, 2), f"{n} {frames}x{w}x{h} o{ox},{oy}", fill=(255, 255, 255))
        for k in range(frames):
            x, y = (k * w + ox) * scale, 16 + oy * scale
            d.line([x - 4, y, x + 4, y], fill=(255, 0, 0))
            d.line([x, y - 4, x, y + 4], fill=(255, 0, 0))
        tiles.append(tile)
    # simple shelf packing
    x = y = rowh = 0
    places = []
    for t in tiles:
        if x + t.width > W:
            x, y, rowh = 0, y + rowh + 6, 0
        places.append((x, y))
        x += t.width + 6
        rowh = max(rowh, t.height)
    sheet = Image.new("RGB", (W, y + rowh), (60, 60, 60))
    for t, p in zip(tiles, places):
        sheet.paste(t, p)
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, "ui_sheet_big.png" if big else "ui_sheet.png")
    sheet.save(path)
    print(path, sheet.size)


if __name__ == "__main__":
    main()
