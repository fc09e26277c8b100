"""Review aid: each difference of the given levels, upper and lower copy at twice the size.

Usage: zoom_sheet.py ASSETS_LEVELS_DIR WORK_DIR OUT.png LEVEL...
"""
import os
import sys

from PIL import Image, ImageDraw

from common import read_json
from contact_sheet import compose


def main():
    assets, work, out = sys.argv[1:4]
    levels = [int(a) for a in sys.argv[4:]]
    report = read_json(os.path.join(work, "levels.json"))
    cell = 160
    sheet = Image.new("RGB", (5 * (2 * cell + 12), len(levels) * (cell + 16)), (20, 24, 32))
    d = ImageDraw.Draw(sheet)
    for row, lv in enumerate(levels):
        up, low = compose(os.path.join(assets, f"{lv:03d}"))
        for i, e in enumerate(report[str(lv)]["entries"]):
            cx, cy = e["photo"]
            box = (cx - 40, cy - 40, cx + 40, cy + 40)
            x = i * (2 * cell + 12)
            y = row * (cell + 16)
            sheet.paste(up.crop(box).resize((cell, cell)), (x, y + 16))
            sheet.paste(low.crop(box).resize((cell, cell)), (x + cell, y + 16))
            d.text((x + 2, y + 2), f"{lv}.{e['d']} {e['op']} ch{e['change']:.0f} co{e['coarse']:.0f}",
                   fill=(255, 255, 255))
    sheet.save(out)


if __name__ == "__main__":
    main()
