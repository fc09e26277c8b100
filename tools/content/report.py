"""What the build let through: the spread of the measures of every difference, and a sheet of
the weakest ones to look at.

Usage: report.py WORK_DIR ASSETS_LEVELS_DIR [OUT.png]
Measures every difference of the levels in ASSETS_LEVELS_DIR (see measures.py), prints the
distributions and writes the sheet of the 24 weakest differences (default WORK_DIR/weakest.png).
"""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

from common import read_json, read_lines
from contact_sheet import compose
from levels import (CUTS_GRAIN, MAX_CUT_GRAIN, MAX_LEFTOVER, MAX_NEW_EDGE, MAX_NEW_SHADOWS,
                    MAX_PATCH_COLOUR, MAX_REMOVE_CUT_GRAIN, MIN_RECOLOUR_OUTLINE, MOVED, PASTED)
from measures import (conspicuity, cut_grain, leftover, new_edge, new_shadows, outline_support,
                      patch_colour, photo_edges, texture_edge)

MEASURES = ("texture", "edge", "visibility", "conspicuity", "new_edge", "cut_grain", "removal_cut",
            "new_shadows", "leftover", "outline", "patch_colour")
# The measures that hold for some operations only, with their bars: a straight edge of its own
# for moves and removals (after the first levels in the generator; here on every level, as a
# player sees it), the grain cut at the outline for the mirrors and copies (a removal takes
# away the grain of what it removes by design: for removals, the grain still there around
# them, removal_cut), the dark blot and the ghost for removals, and the colour against the
# surround for the patches moved, turned over or enlarged.
ONLY_FOR = {"new_edge": (MOVED, MAX_NEW_EDGE), "cut_grain": (CUTS_GRAIN, MAX_CUT_GRAIN),
            "removal_cut": (("remove",), MAX_REMOVE_CUT_GRAIN),
            "new_shadows": (("remove",), MAX_NEW_SHADOWS), "leftover": (("remove",), MAX_LEFTOVER),
            "patch_colour": (PASTED, MAX_PATCH_COLOUR)}
# And those that must reach a bar rather than stay under it: how much a recolour's outline
# follows the photograph's own edges.
AT_LEAST_FOR = {"outline": (("recolour",), MIN_RECOLOUR_OUTLINE)}
# Of ONLY_FOR's, those that hold for patches of segments only (no thing), as levels.patch_fault.
PATCHES_ONLY = ("patch_colour",)


def holds(m, e):
    """Measure m counts for difference e (see ONLY_FOR, AT_LEAST_FOR and PATCHES_ONLY)."""
    if m in PATCHES_ONLY and not e.get("patch"):
        return False
    only = ONLY_FOR.get(m) or AT_LEAST_FOR.get(m)
    return only is None or e["op"] in only[0]


def weakness(e):
    """How close a difference comes to looking wrong or to going unseen: the smallest of its
    margins to the generator's bars (texture 0.75, edge 1.2, visibility 30, conspicuity 0.5,
    and those of ONLY_FOR and AT_LEAST_FOR where they hold), 1 = on a bar."""
    tex = e["texture"] / 0.75 if e["texture"] <= 1.0 else 3.0 / max(e["texture"], 1e-6) * 4.0
    only = [bar / max(e[m], 1e-6) for m, (_, bar) in ONLY_FOR.items() if holds(m, e)] + \
        [e[m] / bar for m, (_, bar) in AT_LEAST_FOR.items() if holds(m, e)]
    return min([tex, 1.2 / max(e["edge"], 1e-6), e["visibility"] / 30.0, e["conspicuity"] / 0.5] + only)


def distribution(values):
    q = np.percentile(values, [0, 5, 25, 50, 75, 95, 100])
    return "  ".join(f"{name} {v:6.2f}" for name, v in zip(("min", "p5", "p25", "median", "p75", "p95", "max"), q))


def summary(report):
    entries = [(int(lv), e) for lv, r in report.items() for e in r["entries"]]
    lines = [f"measures of {len(entries)} differences:"]
    for m in MEASURES:
        some = [e[m] for _, e in entries if holds(m, e)]
        if some:
            lines.append(f"  {m.replace('_', ' '):12s} " + distribution(some))
    ops = {}
    for _, e in entries:
        ops[e["op"]] = ops.get(e["op"], 0) + 1
    lines.append("  operations: " + ", ".join(f"{k} {v}" for k, v in sorted(ops.items())))
    early = {}
    for lv, e in entries:
        if lv <= 30:
            name = e["op"] + (" (patch)" if e.get("area") else "")
            early[name] = early.get(name, 0) + 1
    lines.append("  levels 1-30: " + ", ".join(f"{k} {v}" for k, v in sorted(early.items())))
    for lo in range(1, 301, 50):
        vis = [e["visibility"] for lv, e in entries if lo <= lv < lo + 50]
        if vis:
            lines.append(f"  levels {lo:3d}-{lo + 49:3d}: mean visibility {np.mean(vis):5.1f}")
    return "\n".join(lines)


def weakest_sheet(report, assets, out, count=24):
    entries = [(int(lv), e) for lv, r in report.items() for e in r["entries"]]
    entries.sort(key=lambda le: (weakness(le[1]), le[0], le[1]["d"]))
    pick = entries[:count]
    cell, label, cols = 150, 14, 4
    w = cols * (2 * cell + 10)
    rows = (len(pick) + cols - 1) // cols
    sheet = Image.new("RGB", (w, rows * (cell + label + 6)), (20, 24, 32))
    d = ImageDraw.Draw(sheet)
    cache = {}
    for i, (lv, e) in enumerate(pick):
        if lv not in cache:
            cache[lv] = compose(os.path.join(assets, f"{lv:03d}"))
        up, low = cache[lv]
        x0, y0, x1, y1 = e["bbox"]
        cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
        half = max(40, (max(x1 - x0, y1 - y0) + 24) // 2)
        box = (cx - half, cy - half, cx + half, cy + half)
        X = (i % cols) * (2 * cell + 10)
        Y = (i // cols) * (cell + label + 6)
        sheet.paste(up.crop(box).resize((cell, cell)), (X, Y + label))
        sheet.paste(low.crop(box).resize((cell, cell)), (X + cell, Y + label))
        d.text((X + 2, Y + 1), f"{lv}.{e['d']} {e['op']} t{e['texture']:.2f} e{e['edge']:.2f} "
               f"v{e['visibility']:.0f} c{e['conspicuity']:.1f} n{e['new_edge']:.1f} "
               f"g{e['removal_cut' if e['op'] == 'remove' else 'cut_grain']:.1f}"
               + (f" l{e['leftover']:.1f}" if e["op"] == "remove" else "")
               + (f" o{e['outline']:.1f}" if e["op"] == "recolour" else "")
               + (f" p{e['patch_colour']:.1f}" if holds("patch_colour", e) else ""),
               fill=(255, 255, 255))
    sheet.save(out)


def measure_level(level_dir):
    """The measured entries of one level: texture, edge, visibility, conspicuity, straight edge
    of its own, grain cut at the outline (and as a removal's bar counts it, removal_cut), dark
    blot, leftover, outline support, colour against the surround (patch_colour) and box of each
    patch."""
    photo = np.array(Image.open(os.path.join(level_dir, "photo.jpg")).convert("RGB"))
    lower = photo.copy()
    masks, boxes = [], []
    for line in read_lines(os.path.join(level_dir, "patches.txt")):
        if line.startswith("#") or not line.strip():
            continue
        _, x, y, name = line.split()
        x, y = int(x), int(y)
        p = Image.open(os.path.join(level_dir, name))
        m = np.array(p.convert("RGBA"))[..., 3] > 0
        rgb = np.array(p.convert("RGB"))
        full = np.zeros(photo.shape[:2], bool)
        full[y:y + m.shape[0], x:x + m.shape[1]] = m
        lower[y:y + m.shape[0], x:x + m.shape[1]][m] = rgb[m]
        masks.append(full)
        boxes.append([x, y, x + m.shape[1], y + m.shape[0]])
    edges = photo_edges(photo)
    every = np.any(masks, axis=0)
    import cv2
    b = cv2.GaussianBlur(photo, (0, 0), 2.5).astype(np.int16)
    n = cv2.GaussianBlur(lower, (0, 0), 2.5).astype(np.int16)
    coarse = np.abs(n - b).max(axis=2)
    out = []
    for d, (m, box) in enumerate(zip(masks, boxes), 1):
        t, e = texture_edge(photo, lower, m, every & ~m, edges)
        c = conspicuity(photo, lower, m, every & ~m)
        alone = photo.copy()
        alone[m] = lower[m]
        out.append({"d": d, "texture": round(t, 3), "edge": round(e, 3), "conspicuity": round(c, 3),
                    "visibility": round(float(coarse[m].mean()), 2),
                    "new_edge": round(new_edge(photo, alone, m), 3),
                    "cut_grain": round(cut_grain(photo, alone, m), 3),
                    "removal_cut": round(cut_grain(photo, alone, m, kept=True), 3),
                    "new_shadows": round(new_shadows(photo, alone, m), 3),
                    "leftover": round(leftover(photo, alone, m), 3),
                    "outline": round(outline_support(photo, m, edges), 3),
                    "patch_colour": round(patch_colour(photo, alone, m), 3), "bbox": box})
    return out


def main():
    work, assets = sys.argv[1], sys.argv[2]
    out = sys.argv[3] if len(sys.argv) > 3 else os.path.join(work, "weakest.png")
    ops = {}
    path = os.path.join(work, "levels.json")
    if os.path.exists(path):
        for lv, r in read_json(path).items():
            for e in r["entries"]:
                ops[(int(lv), e["d"])] = (e["op"], bool(e.get("area_op")), e.get("kind") == "area")
    report = {}
    for lv in range(1, 301):
        entries = measure_level(os.path.join(assets, f"{lv:03d}"))
        for e in entries:
            e["op"], e["area"], e["patch"] = ops.get((lv, e["d"]), ("?", False, False))
        report[str(lv)] = {"entries": entries}
    print(summary(report))
    weakest_sheet(report, assets, out)
    print(f"the 24 weakest differences: {out}")


if __name__ == "__main__":
    main()
