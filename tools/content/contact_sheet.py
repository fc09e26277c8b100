"""Writes a contact sheet: for each level its two copies side by side, differences circled.

Usage: contact_sheet.py ASSETS_LEVELS_DIR OUT.png LEVEL...
"""
import os
import sys

from PIL import Image, ImageDraw

from common import read_lines


def compose(level_dir):
    photo = Image.open(os.path.join(level_dir, "photo.jpg")).convert("RGB")
    lower = photo.copy()
    for line in read_lines(os.path.join(level_dir, "patches.txt")):
        if line.startswith("#") or not line.strip():
            continue
        _, x, y, name = line.split()
        patch = Image.open(os.path.join(level_dir, name)).convert("RGBA")
        lower.paste(patch, (int(x), int(y)), patch)
    return photo, lower


def catalogue(path):
    rows = {}
    for line in read_lines(path):
        if line.startswith("#") or not line.strip():
            continue
        f = line.split()
        rows.setdefault(int(f[0]), []).append((float(f[2]), float(f[3]),
                                               float(f[4]) if len(f) > 4 else float(f[3]) + 304))
    return rows


def main():
    assets, out = sys.argv[1], sys.argv[2]
    levels = [int(a) for a in sys.argv[3:]]
    cat = catalogue(os.path.join(assets, "catalogue.txt"))
    gap, label = 8, 16
    sheet = Image.new("RGB", (480 * 2 + gap, len(levels) * (296 + label + gap)), (20, 24, 32))
    d = ImageDraw.Draw(sheet)
    for i, lv in enumerate(levels):
        up, low = compose(os.path.join(assets, f"{lv:03d}"))
        y0 = i * (296 + label + gap)
        d.text((4, y0 + 2), f"level {lv}", fill=(255, 255, 255))
        sheet.paste(up, (0, y0 + label))
        sheet.paste(low, (480 + gap, y0 + label))
        for n, (x, y, ly) in enumerate(cat.get(lv, []), 1):
            for ox, py in ((0, y - 8), (480 + gap, ly - 312)):
                cx, cy = ox + x, y0 + label + py
                d.ellipse((cx - 34, cy - 34, cx + 34, cy + 34), outline=(255, 230, 0), width=2)
                d.text((cx + 24, cy - 34), str(n), fill=(255, 230, 0))
    sheet.save(out)


if __name__ == "__main__":
    main()
