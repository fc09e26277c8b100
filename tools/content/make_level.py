"""Turns one photograph into a level, by the same rules as the 300 levels of the game.

Usage: make_level.py PHOTO LEVEL OUTDIR [--assets DIR] [--author NAME] [--site URL] [--page URL]

Cuts the best 480 x 296 crop of PHOTO (a JPEG or PNG at least 480 px across and 296 px high),
makes its five differences, checks them by the checker's rules and writes OUTDIR/NNN/ in the
form of assets/levels/NNN/, the level's five catalogue lines in OUTDIR/catalogue.txt and a
contact sheet in OUTDIR/NNN.png. With --assets DIR (a copy of the game's assets folder) the
level also replaces level LEVEL there: its folder, its catalogue lines, its thumbnail and its
row of the credits table.
"""
import argparse
import os
import shutil
import sys

import cv2
import numpy as np

import crops
import levels
from common import PHOTO_W, PHOTO_H
from measures import photo_edges, texture_edge

# The checker's bars (tests/levels/ContentTest.cpp).
CHECK_AREA, CHECK_EXTENT, CHECK_CHANGE = 300, (20, 90), 35.0
CHECK_TEXTURE, CHECK_EDGE = 0.6, 1.45
# How many of a photograph's clearest crops are tried by the first draw's rules, and then by
# the later draws'.
FIRST_DRAW_CROPS, LATER_DRAW_CROPS = 25, 5


def load_photo(path):
    img = cv2.imread(path, cv2.IMREAD_COLOR)
    if img is None:
        raise SystemExit(f"{path}: not a picture this tool can read (JPEG or PNG)")
    img = cv2.cvtColor(img, cv2.COLOR_BGR2RGB)
    h, w = img.shape[:2]
    if w < PHOTO_W or h < PHOTO_H:
        raise SystemExit(f"{path}: {w} x {h} is too small; a level needs at least {PHOTO_W} x {PHOTO_H}")
    if max(h, w) > 3400:
        s = 3400 / max(h, w)
        img = cv2.resize(img, (round(w * s), round(h * s)), interpolation=cv2.INTER_AREA)
    return img


def best_crops(img):
    """Candidate crops, clearest first; those that pass the build's bars before the others."""
    cands = crops.candidates("photo", img)
    for c in cands:
        c["mirror"] = False
    cands.sort(key=lambda c: (not crops.qualifies(c), not crops.qualifies(c, 0.25), -c["score"], c["x"], c["y"], c["w"]))
    return cands


def check(base, patches, level, fixed):
    """The checker's rules on the made level: five separate changes on their points, each
    large, strong and looking like the photograph. Returns a list of faults."""
    lower = base.copy()
    masks = []
    for patch, mask, _ in patches:
        lower[mask] = patch[mask]
        masks.append(mask)
    diff = np.abs(lower.astype(np.int16) - base.astype(np.int16)).max(axis=2)
    n, lab = cv2.connectedComponents((diff > 0).astype(np.uint8), connectivity=8)
    faults = []
    if n - 1 != 5:
        faults.append(f"the copies differ in {n - 1} places, not 5")
    edges = photo_edges(base)
    every = diff > 0
    for d, (_, mask, stats) in enumerate(patches, 1):
        ids = np.unique(lab[mask])
        if len(ids) != 1:
            faults.append(f"difference {d} is not one area")
            continue
        region = lab == ids[0]
        ys, xs = np.nonzero(region)
        extent = max(xs.ptp() + 1, ys.ptp() + 1)
        t, e = texture_edge(base, lower, region, every & ~region, edges)
        if region.sum() < CHECK_AREA or not CHECK_EXTENT[0] <= extent <= CHECK_EXTENT[1]:
            faults.append(f"difference {d}: area {region.sum()} px, extent {extent} px")
        if diff[region].mean() < CHECK_CHANGE:
            faults.append(f"difference {d}: mean change {diff[region].mean():.1f}")
        if t < CHECK_TEXTURE or e > CHECK_EDGE:
            faults.append(f"difference {d}: texture {t:.2f}, edge {e:.2f}")
    if fixed:
        for d, (x, y) in enumerate(fixed, 1):
            if not masks[d - 1][int(y) - levels.UPPER_TOP, int(x)]:
                faults.append(f"difference {d} misses its fixed point")
    return faults


def replace_lines(path, level, rows, key_fields):
    """The file's lines of other levels, then this level's rows, in level order."""
    keep = []
    if os.path.exists(path):
        with open(path, encoding="utf-8") as lines:
            for line in lines.read().splitlines():
                f = line.split("\t" if key_fields == "tab" else None)
                if line.startswith("#") or not line.strip() or int(f[0]) != level:
                    keep.append(line)
    head = [l for l in keep if l.startswith("#")]
    body = [l for l in keep if l.strip() and not l.startswith("#")]
    split = "\t" if key_fields == "tab" else None
    body += rows
    body.sort(key=lambda l: (int(l.split(split)[0]), int(l.split(split)[1]) if key_fields != "tab" else 0))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(head + body) + "\n")


def main():
    ap = argparse.ArgumentParser(description="Turns a photograph into a Double Take level.")
    ap.add_argument("photo")
    ap.add_argument("level", type=int)
    ap.add_argument("outdir")
    ap.add_argument("--assets", help="a copy of the game's assets folder to put the level into")
    ap.add_argument("--author", default="unknown", help="the photographer, for the credits")
    ap.add_argument("--site", default="local", help="the photo site, for the credits")
    ap.add_argument("--page", default="", help="the photograph's page, for the credits")
    a = ap.parse_args()
    if not 1 <= a.level <= 300:
        raise SystemExit("LEVEL must be 1 to 300")
    if a.assets and not os.path.isfile(os.path.join(a.assets, "levels", "catalogue.txt")):
        raise SystemExit(f"{a.assets}: no levels/catalogue.txt there; give a copy of the assets folder")
    img = load_photo(a.photo)
    levels.init_worker(levels.load_stamps())
    fixed = levels.FIXED.get(a.level)
    made = None
    cands = best_crops(img)
    if crops.early_level(a.level):
        # A first level shows separate things (see crops.things_cover): of the clearest crops,
        # those that hold them are tried first.
        first = cands[:FIRST_DRAW_CROPS]
        cover = [crops.things_cover(crops.render(img, c)) for c in first]
        fit = [c for c, v in zip(first, cover) if v >= crops.EARLY_THINGS]
        if not fit:
            print(f"{a.photo}: few separate things for a first level (at most {max(cover):.0%} "
                  "of a crop); the build would put it later", file=sys.stderr)
        cands = fit + [c for c in cands if c not in fit]
    # The clearest crops by the first draw's rules, as the build tries them first; where none
    # makes the level, the clearest few by the later draws, as the build does for a hard
    # photograph (see levels.draw_differences).
    tries = [(c, 0, 0) for c in cands[:FIRST_DRAW_CROPS]] + \
            [(c, 1, levels.DRAWS - 1) for c in cands[:LATER_DRAW_CROPS]]
    for c, first, last in tries:
        crop = np.ascontiguousarray(crops.render(img, c))
        if fixed and crops.point_detail(crop, fixed) < 12.0:
            continue
        data, _ = levels.encode_photo(crop)
        base = levels.decode(data)
        patches, entries, draw = levels.draw_differences(a.level, base, first=first, last=last)
        if patches is None:
            print(f"crop at ({c['x']}, {c['y']}) {c['w']} px wide: {entries}", file=sys.stderr)
            continue
        faults = check(base, patches, a.level, fixed)
        if faults:
            print(f"crop at ({c['x']}, {c['y']}): " + "; ".join(faults), file=sys.stderr)
            continue
        made = (data, base, patches, entries, draw)
        break
    if made is None:
        raise SystemExit(f"{a.photo}: no crop of it makes five differences that pass the checks")
    data, base, patches, entries, draw = made
    name = f"{a.level:03d}"
    os.makedirs(a.outdir, exist_ok=True)
    level_dir = os.path.join(a.outdir, name)
    thumb = os.path.join(a.outdir, f"{name}-thumb.jpg")
    levels.write_level(level_dir, data, patches, base, thumb)
    rows = levels.catalogue_rows(a.level, entries)
    with open(os.path.join(a.outdir, "catalogue.txt"), "w") as f:
        f.write("\n".join(rows) + "\n")
    credit = f"{a.level}\t{a.site}\t{a.author}\t{a.page or a.site}"
    with open(os.path.join(a.outdir, "credits.tsv"), "w", encoding="utf-8") as f:
        f.write(credit + "\n")
    from contact_sheet import main as sheet_main
    # The contact sheet reads the catalogue next to the level folder.
    sys.argv = ["contact_sheet.py", a.outdir, os.path.join(a.outdir, f"{name}.png"), str(a.level)]
    sheet_main()
    for e in entries:
        print(f"difference {e['d']}: {e['op']} at {e['point']}, texture {e['texture']:.2f}, "
              f"edge {e['edge']:.2f}, visibility {e['visibility']:.0f}")
    if a.assets:
        dest = os.path.join(a.assets, "levels")
        shutil.rmtree(os.path.join(dest, name), ignore_errors=True)
        shutil.copytree(level_dir, os.path.join(dest, name))
        os.makedirs(os.path.join(dest, "thumbs"), exist_ok=True)
        shutil.copyfile(thumb, os.path.join(dest, "thumbs", f"{name}.jpg"))
        replace_lines(os.path.join(dest, "catalogue.txt"), a.level, rows, "space")
        replace_lines(os.path.join(dest, "credits.tsv"), a.level, [credit], "tab")
        print(f"level {a.level} replaced in {dest}")
    print(f"level {a.level} written to {level_dir} (made by draw {draw + 1} of {levels.DRAWS})")


if __name__ == "__main__":
    main()
