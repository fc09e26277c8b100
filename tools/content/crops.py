"""Cuts candidate 480 x 296 crops from the source photographs, rates them and picks 300.

A crop is (source, x, y, w, h, mirrored) in source pixels; it is scaled to 480 x 296.
The rating favours clear crops (contrast, colour, sharp but not busy); crops that are mostly
flat (sky, fog, blur, plain texture) are dropped. Two chosen crops of one source overlap by little.
"""
import json
import os
import sys

import cv2
import numpy as np

from common import (HERE, PHOTO_W, PHOTO_H, load_sources, load_source_image, read_bytes, read_json,
                    write_json)

ZOOMS = [1.0, 0.72, 0.52, 0.38, 0.28, 0.2, 0.15]
MAX_IOU = 0.22


def tile_detail(gray):
    """Fraction of 16 x 16 tiles with visible structure, and the mean Laplacian energy."""
    h, w = gray.shape
    t = gray[: h // 16 * 16, : w // 16 * 16].reshape(h // 16, 16, w // 16, 16)
    std = t.std(axis=(1, 3))
    lap = np.abs(cv2.Laplacian(cv2.GaussianBlur(gray, (3, 3), 0), cv2.CV_32F))
    return float((std > 9).mean()), float(lap.mean())


def rate(crop):
    gray = cv2.cvtColor(crop, cv2.COLOR_RGB2GRAY).astype(np.float32)
    detail, sharp = tile_detail(gray)
    contrast = float(gray.std())
    hsv = cv2.cvtColor(crop, cv2.COLOR_RGB2HSV)
    colour = float(hsv[:, :, 1].mean())
    # Clear pictures first: strong contrast and colour, sharp enough, and not a busy mass of
    # fine detail (twigs, needles), where any change is hard to see.
    busy = min(max((sharp - 6.0) / 10.0, 0.0), 1.0)
    score = 0.35 * min(contrast, 65.0) / 65.0 + 0.25 * min(colour, 160.0) / 160.0 \
        + 0.2 * min(sharp, 4.0) / 4.0 + 0.2 * (1.0 - busy)
    # A flat texture (snow, a lawn, a bank of twigs) looks alike everywhere: its 32 px tiles
    # vary little in structure and in colour.
    t = gray[:288].reshape(9, 32, 15, 32).std(axis=(1, 3))
    uniform = float(t.std() / max(t.mean(), 1.0))
    lab = cv2.cvtColor(crop, cv2.COLOR_RGB2LAB).astype(np.float32)
    tm = lab[:288].reshape(9, 32, 15, 32, 3).mean(axis=(1, 3)).reshape(-1, 3)
    spread = float(np.sqrt(((tm - tm.mean(axis=0)) ** 2).sum(axis=1)).mean())
    # Snow grain or a blurred bank gives every tile a little structure but few a clear edge.
    t16 = gray[:288].reshape(18, 16, 30, 16).std(axis=(1, 3))
    strong = float((t16 > 25).mean())
    return {"detail": detail, "sharp": sharp, "contrast": contrast, "colour": colour,
            "uniform": uniform, "spread": spread, "strong": strong, "score": score,
            "look": look(crop, gray, lab)}


def look(crop, gray, lab):
    """What a crop looks like at a glance, for telling look-alike levels apart: the mean CIELAB
    colour of a 4 x 3 grid and the histogram of edge directions (8 bins, weighted by strength)
    with the edge energy."""
    grid = lab[:288].reshape(3, 96, 4, 120, 3).mean(axis=(1, 3)).reshape(-1)
    small = cv2.resize(gray, (240, 148), interpolation=cv2.INTER_AREA)
    gx = cv2.Sobel(small, cv2.CV_32F, 1, 0)
    gy = cv2.Sobel(small, cv2.CV_32F, 0, 1)
    mag = np.hypot(gx, gy)
    ang = (np.arctan2(gy, gx) % np.pi) / np.pi * 8
    hist = np.bincount(np.minimum(ang.astype(int), 7).ravel(), weights=mag.ravel(), minlength=8)
    energy = float(mag.mean())
    hist = hist / max(hist.sum(), 1e-6)
    return [round(float(v), 2) for v in grid] + [round(float(v), 4) for v in hist] + [round(energy, 2)]


def mirrored_look(lk):
    """The look of the mirrored crop: grid columns reversed, edge directions reflected."""
    grid = np.array(lk[:36]).reshape(3, 4, 3)[:, ::-1].reshape(-1)
    hist = np.array(lk[36:44])
    hist = np.concatenate([hist[:1], hist[1:][::-1]]) if len(hist) == 8 else hist
    return list(grid) + list(hist) + [lk[44]]


LOOK_COLOUR, LOOK_EDGES = 12.0, 0.35


def alike(a, b):
    """Two crops look alike: close in colour everywhere and in the run of their edges."""
    colour = float(np.abs(np.array(a[:36]) - np.array(b[:36])).mean())
    edges = float(np.abs(np.array(a[36:44]) - np.array(b[36:44])).sum())
    energy = max(a[44], b[44]) / max(min(a[44], b[44]), 1e-6)
    return colour < LOOK_COLOUR and edges < LOOK_EDGES and energy < 1.5


# A picture may come with black bars along its edges (a letterbox: the mossy bark has 24 rows
# of them top and bottom); no crop reaches into them. A bar is a run of flat black lines from
# the edge that the picture meets with a step within a few lines, not a dark ground or a
# shadowed background fading out.
BAR_DARK, BAR_FLAT, BAR_STEP, BAR_REACH = 12, 1.0, 40, 8


def black_bar(lines):
    """How many of lines (rows or columns, from the edge in) are a black bar: 0 if none."""
    n = 0
    while n < len(lines) // 4 and lines[n].mean() < BAR_DARK and lines[n].std() < BAR_FLAT:
        n += 1
    if n < 3 or not any(ln.mean() > lines[:n].mean() + BAR_STEP for ln in lines[n:n + BAR_REACH]):
        return 0
    return n + BAR_REACH


def picture_box(img):
    """(x0, y0, x1, y1): the picture inside the black bars along its edges, and what a bar's
    step blurs."""
    g = img.astype(np.float32).mean(axis=2)
    h, w = g.shape
    return black_bar(g.T), black_bar(g), w - black_bar(g.T[::-1]), h - black_bar(g[::-1])


def candidates(src_id, img):
    x0, y0, x1, y1 = picture_box(img)
    img = img[y0:y1, x0:x1]
    h, w = img.shape[:2]
    out = []
    for zoom in ZOOMS:
        cw = int(w * zoom)
        ch = int(cw * PHOTO_H / PHOTO_W)
        if ch > h:
            ch = h
            cw = int(ch * PHOTO_W / PHOTO_H)
        if cw < PHOTO_W * 0.85:
            continue
        nx = max(1, int(np.ceil((w - cw) / (cw * 0.45))) + 1)
        ny = max(1, int(np.ceil((h - ch) / (ch * 0.45))) + 1)
        for iy in range(ny):
            for ix in range(nx):
                x = 0 if nx == 1 else round((w - cw) * ix / (nx - 1))
                y = 0 if ny == 1 else round((h - ch) * iy / (ny - 1))
                crop = cv2.resize(img[y:y + ch, x:x + cw], (PHOTO_W, PHOTO_H),
                                  interpolation=cv2.INTER_AREA)
                r = rate(crop)
                r.update({"src": src_id, "x": x0 + x, "y": y0 + y, "w": cw, "h": ch})
                out.append(r)
        if cw <= PHOTO_W * 1.05:
            break
    return out


def iou(a, b):
    ix = max(0, min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"]))
    iy = max(0, min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"]))
    inter = ix * iy
    return inter / float(a["w"] * a["h"] + b["w"] * b["h"] - inter)


def qualifies(c, slack=0.0):
    """Enough of the crop has structure (not mostly sky, fog, blur or flat), and it is sharp;
    slack lowers every bar by that share (for pictures that miss it narrowly)."""
    k = 1.0 - slack
    flat_texture = c["uniform"] < 0.36 * k and c["spread"] < 24 * k
    return (c["detail"] >= 0.55 * k and c["strong"] >= 0.13 * k and c["sharp"] >= 2.2 * k
            and c["contrast"] >= 22 * k and not flat_texture)


MAX_PER_SOURCE = 6
# Levels this close never show the same photograph, nor two crops that look alike.
SPACING = 20


def choose(cands, count, limits):
    """Best first, at most MAX_PER_SOURCE crops of one source and little overlap between them;
    pictures that miss the bars narrowly come in only when the others do not give enough, the
    ones that miss them most last of all (by the same steps as the crops that replace another)."""
    chosen = []
    for slack in SLACKS:
        good = [c for c in cands if qualifies(c, slack) and c not in chosen]
        good.sort(key=lambda c: (-c["score"], c["src"], c["x"], c["y"], c["w"]))
        for cap in range(3, MAX_PER_SOURCE + 1):
            for c in good:
                if len(chosen) >= count:
                    break
                if c in chosen:
                    continue
                same = [d for d in chosen if d["src"] == c["src"]]
                if len(same) >= min(cap, limits.get(c["src"], 99)):
                    continue
                if any(iou(c, d) > MAX_IOU for d in same):
                    continue
                chosen.append(c)
        if len(chosen) >= count:
            break
    sources = sorted({c["src"] for c in chosen})
    if len(chosen) < count:
        sys.exit(f"only {len(chosen)} distinct crops qualify from {len(sources)} sources")
    # Mirror every other crop of a source, so repeated sources look less alike.
    per_src = {}
    for c in chosen:
        n = per_src.get(c["src"], 0)
        c["mirror"] = n % 2 == 1
        if c["mirror"]:
            c["look"] = mirrored_look(c["look"])
        per_src[c["src"]] = n + 1
    return chosen


# A first level shows separate things a player tells apart at a glance (lanterns, stones,
# flowers, leaves): at least this share of its photograph lies in clear, compact things that a
# recolour or a removal takes whole (see things_cover). A close-up of one big thing, a sky or a
# bank of moss has too few; its changes could only be patches copied about, and those show.
EARLY_THINGS = 0.08
# Things smaller than this (px) are specks (drops, grains) rather than things to change.
THING_AREA = 1000
# How far (CIELAB) a thing stands out of its surround to count.
THING_STANDOUT = 20.0
# Of the crops not chosen, the best this many by rating have their things measured: the first
# levels take their other crops (see replacement) from among these.
THINGS_MEASURED = 600


def things_cover(crop):
    """The share of a 480 x 296 crop (RGB) in clear, compact things of THING_AREA or more that
    stand out of their surround, segmented as the level build segments the decoded photograph
    (the coarsest thing-sized segment under each spot of an 8 px grid)."""
    import levels
    import ops
    base = levels.decode(levels.encode_photo(np.ascontiguousarray(crop))[0])
    scene = ops.Scene(base)
    scene.early = scene.whole = True
    scene.lenient = scene.early_any = scene.any_change = scene.any_turn = False
    seen = []
    cover = np.zeros(base.shape[:2], bool)
    for y in range(20, PHOTO_H - 20, 8):
        for x in range(20, PHOTO_W - 20, 8):
            if any(m[y, x] for m in seen):
                continue
            m = ops.thing_at(scene, [(x, y)])
            if m is None:
                continue
            seen.append(m)
            if m.sum() >= THING_AREA and ops.clear_thing(scene, m) and \
                    ops.stands_out(scene, m) >= THING_STANDOUT:
                cover |= m
    return round(float(cover.mean()), 3)


def _cover_job(job):
    c, source, work = job
    return things_cover(render(source_image(source, work), c))


class Things:
    """The things cover (see things_cover) of crops, worked out side by side and kept in the
    work folder while the code that segments a photograph is unchanged; a crop not measured
    suits no first level."""

    def __init__(self, sources, work, workers=1):
        import hashlib
        self.sources = {s["id"]: s for s in sources}
        self.work, self.workers = work, workers
        code = b"".join(read_bytes(os.path.join(HERE, f))
                        for f in ("levels.py", "ops.py", "measures.py", "common.py"))
        self.key = hashlib.sha256(code + str((THING_AREA, THING_STANDOUT)).encode()).hexdigest()
        self.path = os.path.join(work, "things.json")
        saved = read_json(self.path) if os.path.exists(self.path) else {}
        self.cache = saved.get("cover", {}) if saved.get("key") == self.key else {}

    @staticmethod
    def name(c):
        return json.dumps([*crop_key(c), bool(c.get("mirror"))])

    def measure(self, cs):
        todo, names = [], set()
        for c in sorted(cs, key=lambda c: (c["src"], self.name(c))):
            if self.name(c) not in self.cache and self.name(c) not in names:
                names.add(self.name(c))
                todo.append(c)
        if todo:
            from multiprocessing import Pool
            jobs = [(c, self.sources[c["src"]], self.work) for c in todo]
            with Pool(max(1, min(self.workers, len(jobs)))) as pool:
                for c, v in zip(todo, pool.imap(_cover_job, jobs, chunksize=4)):
                    self.cache[self.name(c)] = v
            write_json(self.path, {"key": self.key, "cover": self.cache}, sort_keys=True)

    def __call__(self, c):
        return self.cache.get(self.name(c))

    def suits_early(self, c):
        """Enough of crop c lies in separate things for a first level."""
        v = self(c)
        return v is not None and v >= EARLY_THINGS


# A first level chooses its crop among this many of the nearest crops of separate things, by
# what its first draw makes of each (see EarlyFit; their draws are made side by side). Among 14,
# 11 of the 27 levels found a crop on which their first draw makes all five; among 28, 18. One
# that finds none looks at as many again.
EARLY_CHOICE = 28


def early_level(level):
    """A first level without fixed points: its crop must hold separate things."""
    import levels
    return level <= levels.EARLY_LEVELS and level not in FIXED_POINTS


def suits_level(things, c, level):
    """Crop c may go to level: a first level takes only a crop of separate things (with things,
    see Things)."""
    return things is None or not early_level(level) or things.suits_early(c)


def order(chosen, fits_fixed=None, kept=None, things=None, fits_early=None):
    """Clearest first, spreading the sources: of the next best crops, the best whose source and
    look have not been seen within SPACING levels. A level with fixed points keeps its crop of
    kept (KEPT_CROPS) where that keeps the spacing and its five can still be made there;
    otherwise it takes, of the first such crops, the one on which fits_fixed(level, crop) finds
    the most of its five differences made by the usual rules, the plainest of those
    (fits_fixed.rank). With things (see Things), a first level takes a crop of separate things
    where one keeps the spacing; with fits_early too (see EarlyFit), of the first EARLY_CHOICE
    such crops, the one that ranks best by fits_early.rank(level, crop), or when none of them
    makes all five (its rank's first item), the best of the next EARLY_CHOICE such crops that
    does."""
    kept = KEPT_CROPS if kept is None else kept

    def keeps(level, c):
        return kept.get(level) == crop_key(c)

    pending = sorted(chosen, key=lambda c: (-c["score"], c["src"], c["x"], c["y"]))
    out = []
    # The last level would have only the one crop left to take: its crop is set aside first,
    # the least clear one on which its five differences can be made, by the usual rules where
    # one of the 120 least clear allows it.
    final = len(pending)
    reserved = None
    if fits_fixed and final in FIXED_POINTS:
        least = pending[::-1][:120]
        reserved = next((c for c in least if keeps(final, c) and fits_fixed(final, c)), None)
        for start in range(0, len(least), 30):
            if reserved:
                break
            fits_fixed.prefetch(final, least[start:start + 30])
            if any(fits_fixed(final, c) == CLEAN for c in least[:start + 30]):
                break
        reserved = reserved or next((c for c in least if fits_fixed(final, c) == CLEAN), None) or \
            next((c for c in least if fits_fixed(final, c)), None)
        if reserved is None:
            sys.exit(f"level {final}: no crop suits its fixed points")
        pending.remove(reserved)
    while pending or reserved:
        level = len(out) + 1
        if level == final and reserved:
            out.append(reserved)
            reserved = None
            continue
        recent = out[-SPACING:] + ([reserved] if reserved and level >= final - SPACING else [])
        srcs = {c["src"] for c in recent}

        # Nor does a level take the photograph or look of the crop a level with fixed points
        # a little further on has been played on: that crop keeps its room.
        ahead = []
        if fits_fixed and level not in FIXED_POINTS:
            ahead = [c for c in pending for k in FIXED_POINTS if level < k <= level + SPACING and keeps(k, c)]
        srcs |= {c["src"] for c in ahead}

        def free(c):
            return c["src"] not in srcs and not any(alike(c["look"], d["look"]) for d in recent + ahead)

        ok = [c for c in pending if free(c)]
        # A source with many crops left must come up now and then, or the last levels
        # could only repeat it: the sources that would otherwise run out of room go first.
        left = {}
        for c in pending:
            left[c["src"]] = left.get(c["src"], 0) + 1
        room = len(pending) - 1
        urgent = [c for c in ok if (left[c["src"]] - 1) * (SPACING + 1) >= room - 2 * SPACING]
        # Every crop that keeps the spacing, clearest first (a first level may look past the
        # 120 nearest, see below).
        spaced = ok
        if urgent:
            ok = urgent + [c for c in ok if c not in urgent]
        elif ok:
            ok = ok[:120]
        if things and early_level(level):
            fit = [c for c in ok if things.suits_early(c)]
            ok = fit + [c for c in ok if not things.suits_early(c)]
        if not ok:
            # Nothing keeps both rules: the crop whose source was seen longest ago.
            last = {c["src"]: i for i, c in enumerate(out)}
            ok = sorted(pending, key=lambda c: (last.get(c["src"], -99), -c["score"]))
            print(f"level {level}: no crop keeps the spacing", flush=True)
        pick = ok[0]
        if fits_early and things and early_level(level):
            # Of the nearest crops of separate things, the one whose first draw makes all five
            # and the most of them whole (the nearest of equals): crowded things (cups,
            # stones) pass the things measure and still come out as patches copied about.
            fit = [c for c in ok if things.suits_early(c)]
            near = fit[:EARLY_CHOICE]
            if near:
                fits_early.prefetch(level, near)
                pick = max(near, key=lambda c: fits_early.rank(level, c))
            if near and not fits_early.rank(level, pick)[0]:
                # None of them makes all five: the next EARLY_CHOICE crops of separate things
                # that keep the spacing are looked at too, past the 120 nearest if need be, and
                # the best of those that does, if any, is taken (a level whose first draw fails
                # falls to draws that copy patches about).
                further = [c for c in spaced if things.suits_early(c) and c not in near][:EARLY_CHOICE]
                fits_early.prefetch(level, further)
                pick = max((c for c in further if fits_early.rank(level, c)[0]),
                           key=lambda c: fits_early.rank(level, c), default=pick)
        if fits_fixed and level in FIXED_POINTS:
            # The crop it has been played on, while that keeps the spacing and still suits.
            pick = next((c for c in pending if keeps(level, c) and free(c)), None)
            if pick is None or not fits_fixed(level, pick):
                # Of the 30 nearest crops, the one on which the usual rules make the most of
                # the five, and of those the one whose five stand out most plainly (the
                # nearest of equals).
                fits_fixed.prefetch(level, ok[:30])
                best = max(ok[:30], key=lambda c: fits_fixed.rank(level, c), default=None)
                pick = best if best is not None and fits_fixed(level, best) else None
                if pick is None:
                    # Further down the crops that keep the spacing, before one that breaks it.
                    pick = next((c for c in ok[30:90] if fits_fixed(level, c)), None)
                if pick is None:
                    pick = next((c for c in pending[:60] if fits_fixed(level, c)), None)
                    print(f"level {level}: no crop with room suits its fixed points", flush=True)
                if pick is None:
                    sys.exit(f"level {level}: no crop suits its fixed points")
        pending.remove(pick)
        out.append(pick)
    return out


# Levels whose difference points are fixed; each gets, from the crops near its place in the
# order, the nearest one with structure around all five points, so every kind of change fits.
FIXED_POINTS = {
    1: [(114, 165), (350, 34), (430, 182), (335, 235), (172, 287)],
    2: [(367, 215), (64, 79), (29, 183), (358, 178), (194, 180)],
    7: [(225.5, 226.5), (264, 28), (67.5, 87.5), (426.5, 39.5), (407.5, 281.5)],
    201: [(361, 242), (219, 97), (268, 182), (157, 208), (121, 63)],
    300: [(295, 182), (392, 273), (183, 40), (23, 35), (18, 254)],
}


# The crops the levels with fixed points have been played on (photograph, x, y, w, h): a
# change to the operations grades every crop afresh, and would otherwise move a telling level
# onto another photograph whenever a crop near its place came out a little plainer.
KEPT_CROPS = {
    1: ("dragonfly", 0, 1041, 2448, 1509),
    2: ("scpizza", 384, 344, 416, 256),
    7: ("eseaoflanterns", 2001, 274, 510, 314),
    201: ("castle", 0, 118, 532, 328),
    300: ("tprocks", 804, 112, 492, 303),
}


def render(img, c):
    crop = cv2.resize(img[c["y"]:c["y"] + c["h"], c["x"]:c["x"] + c["w"]], (PHOTO_W, PHOTO_H),
                      interpolation=cv2.INTER_AREA)
    return crop[:, ::-1] if c["mirror"] else crop


def point_detail(crop, points):
    gray = cv2.cvtColor(np.ascontiguousarray(crop), cv2.COLOR_RGB2GRAY).astype(np.float32)
    mean = cv2.blur(gray, (41, 41))
    sq = cv2.blur(gray * gray, (41, 41))
    std = np.sqrt(np.maximum(sq - mean * mean, 0))
    return float(min(std[min(PHOTO_H - 1, int(y) - 8), int(x)] for x, y in points))


def dull(c):
    """A black-and-white crop of low contrast (a grey deck): too few things to change."""
    return c["colour"] < 1.0 and c["contrast"] < 25


# How far below the bars a crop may fall, step by step, when the better ones do not give 300.
SLACKS = (0.0, 0.12, 0.25, 0.35, 0.45, 0.55)


def crop_key(c):
    """Which crop c is: its photograph and rectangle (the same whether mirrored or not)."""
    return (c["src"], c["x"], c["y"], c["w"], c["h"])


def replacement(out, cands, limits, i, refused=(), near_too=(), taken_too=(), things=None):
    """The best unused crop for level i + 1 that keeps the spacing of source and look with the
    levels around it (and with near_too, crops that may come near it), by the first bars of
    quality that give one. refused: crops not to take (ones on which the level could not be
    made); taken_too: crops taken elsewhere besides out; things (see Things): a first level
    takes only a crop of separate things. None when there is none."""
    near = out[max(0, i - SPACING):i] + out[i + 1:i + 1 + SPACING] + list(near_too)
    taken = [e for j, e in enumerate(out) if j != i] + list(taken_too)
    used, taken_at = {}, {}
    for d in taken:
        used[d["src"]] = used.get(d["src"], 0) + 1
        taken_at.setdefault(d["src"], []).append(d)
    gone = {crop_key(e) for e in taken} | {crop_key(e) for e in refused}
    near_src = {e["src"] for e in near}
    # Another source first: a level that could not be made on one crop of a picture seldom
    # can on another. The last bars reach a little lower than the choice of the 300 does.
    refused_src = {e["src"] for e in refused}
    # Best first (a stable sort: of equals, the first in cands): the first crop that passes
    # is the best that does.
    ranked = sorted(cands, key=lambda d: (-d["score"], d["src"], d["x"], d["y"], d["w"]))
    for other, slack in [(True, s) for s in SLACKS] + [(False, s) for s in SLACKS]:
        for d in ranked:
            if (qualifies(d, slack) and not dull(d)
                    and not (other and d["src"] in refused_src)
                    and crop_key(d) not in gone
                    and used.get(d["src"], 0) < min(MAX_PER_SOURCE, limits.get(d["src"], 99))
                    and d["src"] not in near_src and not any(alike(d["look"], e["look"]) for e in near)
                    and not any(iou(d, e) > MAX_IOU for e in taken_at.get(d["src"], ()))
                    and suits_level(things, dict(d, mirror=False), i + 1)):
                pick = dict(d)
                pick["mirror"] = False
                return pick
    return None


def replace_dull(out, cands, limits, things=None):
    """Each dull crop (not on a level with fixed points) gives way to the best unused crop that
    keeps the spacing of source and look."""
    for i, c in enumerate(out):
        level = i + 1
        if not dull(c) or level in FIXED_POINTS:
            continue
        pick = replacement(out, cands, limits, i, things=things)
        if pick:
            print(f"level {level}: {c['src']} is too dull, {pick['src']} instead", flush=True)
            out[i] = pick
    return out


def clashes_at(out, i):
    """How many of the crops within SPACING levels of level i + 1 share its source or look."""
    c = out[i]
    near = out[max(0, i - SPACING):i] + out[i + 1:i + 1 + SPACING]
    return sum(1 for d in near if d["src"] == c["src"] or alike(d["look"], c["look"]))


def spread_last(out, things=None):
    """The order runs out of choice near its end: a level whose crop repeats a source or a look
    too soon trades crops with the nearest level (not one with fixed points) where both keep
    the spacing, and a first level keeps a crop of separate things (with things, see Things)."""
    for _ in range(3):
        moved = False
        for i in range(len(out)):
            if clashes_at(out, i) == 0 or i + 1 in FIXED_POINTS:
                continue
            for j in sorted(range(len(out)), key=lambda j: (abs(j - i), j)):
                if j == i or j + 1 in FIXED_POINTS or abs(j - i) <= SPACING:
                    continue
                if not suits_level(things, out[j], i + 1) or not suits_level(things, out[i], j + 1):
                    continue
                before = clashes_at(out, i) + clashes_at(out, j)
                out[i], out[j] = out[j], out[i]
                if clashes_at(out, i) == 0 and clashes_at(out, j) == 0:
                    print(f"levels {i + 1} and {j + 1} trade crops to keep the spacing", flush=True)
                    moved = True
                    break
                out[i], out[j] = out[j], out[i]
                assert before == clashes_at(out, i) + clashes_at(out, j)
        if not moved:
            break
    for i in range(len(out)):
        if clashes_at(out, i):
            print(f"level {i + 1}: its crop still repeats a source or look within {SPACING} levels",
                  flush=True)
    return out


# How well a crop suits a level with fixed points (see FixedFit): UNFIT, or 1 + how many of
# the five differences the usual rules make (CLEAN: all of them).
UNFIT, CLEAN = 0, 6
# A patch recoloured across several things reads as paint: it counts half as plain.
PATCH_RECOLOUR_PLAIN = 0.5


_images = {}


def source_image(source, work):
    """The source's picture, kept while a worker goes on with crops of the same source."""
    if source["id"] not in _images:
        _images.clear()
        _images[source["id"]] = load_source_image(source, work)
    return _images[source["id"]]


def plainness(level, entries):
    """How plainly a level's differences stand out: each counts by its conspicuity against the
    level's own bar, up to 1 (a patch recoloured counts less, see PATCH_RECOLOUR_PLAIN)."""
    import levels as lv
    bar = lv.min_conspicuity(level)
    total = sum(min(1.0, e["conspicuity"] / bar)
                * (PATCH_RECOLOUR_PLAIN if e["op"] == "recolour" and e.get("area_op") else 1.0)
                for e in entries)
    return round(total, 3)


def first_draw(level, crop, source, made=None):
    """A level's first draw on crop (RGB), as the build makes it: same seed, same decoded
    photograph (see levels.draw_differences)."""
    import levels as lv
    base = lv.decode(lv.encode_photo(crop)[0])
    return lv.draw_differences(level, base, source["tags"], last=0, made=made)


def fixed_grade(job):
    """([grade, plainness], why) of crop c for level (see FixedFit)."""
    import levels as lv
    level, c, source, work = job
    crop = np.ascontiguousarray(render(source_image(source, work), c))
    if point_detail(crop, FIXED_POINTS[level]) < 12.0:
        return [UNFIT, 0.0], "is too plain at its points"
    before = lv.LENIENT_MADE[0]
    patches, entries, _ = first_draw(level, crop, source)
    if patches is None:
        return [UNFIT, 0.0], f"does not suit ({entries})"
    lenient = lv.LENIENT_MADE[0] - before
    plain = plainness(level, entries)
    if lenient:
        return [CLEAN - lenient, plain], f"suits, {lenient} of five by the last resort, plainness {plain}"
    return [CLEAN, plain], f"suits, plainness {plain}"


def early_grade(job):
    """([all five, whole, plainness], why) of crop c for a first level: whether the level's
    first draw (the one that holds to the first levels' own rules for whole things) makes all
    five differences, how many of those it made change a whole thing rather than a patch of
    segments, and how plainly they stand out (see plainness)."""
    level, c, source, work = job
    made = []
    patches, _, _ = first_draw(level, np.ascontiguousarray(render(source_image(source, work), c)),
                               source, made)
    whole = sum(1 for e in made if not e.get("area_op"))
    plain = plainness(level, made)
    answer = [int(patches is not None), whole, plain]
    return answer, f"first draw makes {len(made)} of five, {whole} whole, plainness {plain}"


class FixedFit:
    """Tells how well the five differences of a level with fixed points can be made on a crop,
    by making them as the level build will (same seed, same decoded photograph): its grade,
    1 + how many the usual rules make (the others need the last resort) or UNFIT, and how
    plain the five come out (see plainness)."""

    # The answer for one (level, crop, source, work), as (answer, why); and where answers are kept.
    grade = staticmethod(fixed_grade)
    CACHE = "fixed-fit.json"

    def __init__(self, sources, work, workers=1, stamps=None):
        import levels
        self.levels = levels
        self.stamps = levels.load_stamps() if stamps is None else stamps
        levels.init_worker(self.stamps)
        self.sources = {s["id"]: s for s in sources}
        self.work, self.workers = work, workers
        # Answers are kept in the work folder while the code that makes differences is unchanged.
        import hashlib
        code = b"".join(read_bytes(os.path.join(HERE, f))
                        for f in ("levels.py", "ops.py", "measures.py", "common.py", "rings.py", "crops.py"))
        self.key = hashlib.sha256(code).hexdigest()
        self.cache_path = os.path.join(work, self.CACHE)
        saved = read_json(self.cache_path) if os.path.exists(self.cache_path) else {}
        self.cache = saved.get("answers", {}) if saved.get("key") == self.key else {}

    @staticmethod
    def name(level, c):
        return json.dumps([level, c["src"], c["x"], c["y"], c["w"], c["h"], c["mirror"]])

    def prefetch(self, level, crops):
        """Works out the answers for level on crops side by side (each answer is the same
        however it is worked out)."""
        todo = [c for c in crops if self.name(level, c) not in self.cache]
        if not todo:
            return
        from multiprocessing import Pool
        jobs = [(level, c, self.sources[c["src"]], self.work) for c in todo]
        with Pool(max(1, min(self.workers, len(jobs))), initializer=self.levels.init_worker,
                  initargs=(self.stamps,)) as pool:
            for c, (answer, why) in zip(todo, pool.imap(self.grade, jobs)):
                print(f"level {level}: {c['src']} {why}", flush=True)
                self.cache[self.name(level, c)] = answer
        self.save()

    def save(self):
        write_json(self.cache_path, {"key": self.key, "answers": self.cache})

    def answer(self, level, c):
        name = self.name(level, c)
        if name not in self.cache:
            answer, why = self.grade((level, c, self.sources[c["src"]], self.work))
            print(f"level {level}: {c['src']} {why}", flush=True)
            self.cache[name] = answer
            self.save()
        return self.cache[name]

    def __call__(self, level, c):
        """The grade of crop c for level."""
        return self.answer(level, c)[0]

    def rank(self, level, c):
        """Grade first, then plainness: the larger, the better c suits level."""
        return tuple(self.answer(level, c))


class EarlyFit(FixedFit):
    """Tells how well a first level's five differences come out on a crop by its first draw
    (see early_grade); the crop that makes the most of them whole is the one to take."""

    grade = staticmethod(early_grade)
    CACHE = "early-fit.json"


def source_candidates(job):
    s, work = job
    img = load_source_image(s, work)
    cs = candidates(s["id"], img)
    return s["id"], img.shape, cs


def main():
    from multiprocessing import Pool
    work = sys.argv[1]
    sources = load_sources()
    # Rating every candidate takes minutes: kept in the work folder while the sources, the
    # rating and the loading and scaling of the pictures (common.py) are unchanged.
    import hashlib
    key = hashlib.sha256(read_bytes(os.path.join(HERE, "sources.tsv"))
                         + read_bytes(os.path.abspath(__file__)).split(b"def choose(")[0]
                         + read_bytes(os.path.join(HERE, "common.py"))).hexdigest()
    cache = os.path.join(work, "candidates.json")
    cands = None
    if os.path.exists(cache):
        saved = read_json(cache)
        if saved.get("key") == key:
            cands = saved["candidates"]
    if cands is None:
        cands = []
        with Pool(min(6, os.cpu_count() or 2)) as pool:
            for sid, shape, cs in pool.imap(source_candidates, [(s, work) for s in sources]):
                cands.extend(cs)
                print(f"{sid}: {shape[1]}x{shape[0]}, {len(cs)} candidates, "
                      f"{sum(1 for c in cs if qualifies(c))} good", flush=True)
        write_json(cache, {"key": key, "candidates": cands})
    if os.environ.get("DT_CANDIDATES_ONLY"):
        return
    limits = {s["id"]: s["max"] for s in sources}
    workers = min(int(os.environ.get("DT_CONTENT_WORKERS", 6)), os.cpu_count() or 2)
    chosen = choose(cands, 300, limits)
    # The things of the chosen crops and of the best others (see Things): the first levels
    # take crops of separate things.
    things = Things(sources, work, workers)
    keys = {crop_key(c) for c in chosen}
    best = sorted((c for c in cands if qualifies(c) and not dull(c) and crop_key(c) not in keys),
                  key=lambda c: (-c["score"], c["src"], c["x"], c["y"], c["w"]))[:THINGS_MEASURED]
    things.measure(chosen + [dict(c, mirror=False) for c in best])
    # Both make levels' first draws, with the same cut-outs (read from disk once).
    fits_fixed = FixedFit(sources, work, workers)
    fits_early = EarlyFit(sources, work, workers, fits_fixed.stamps)
    chosen = spread_last(replace_dull(order(chosen, fits_fixed, things=things, fits_early=fits_early),
                                      cands, limits, things), things)
    # levels.py puts the crops the levels end up made on into crops.json; the choice made here
    # stays in crops-picked.json, for check-repeat.sh to compare a new choice with.
    for name in ("crops.json", "crops-picked.json"):
        write_json(os.path.join(work, name), chosen, indent=1, sort_keys=True)
    counts = {}
    for c in chosen:
        counts[c["src"]] = counts.get(c["src"], 0) + 1
    print(f"{len(counts)} sources, at most {max(counts.values())} levels from one:",
          json.dumps(counts, sort_keys=True))


if __name__ == "__main__":
    main()
