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

from common import PHOTO_W, PHOTO_H, load_sources, load_source_image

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
            "uniform": uniform, "spread": spread, "strong": strong, "score": score}


def candidates(src_id, img):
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
                r.update({"src": src_id, "x": x, "y": y, "w": cw, "h": ch})
                out.append(r)
        if cw <= PHOTO_W * 1.05:
            break
    return out


def iou(a, b):
    ix = max(0, min(a["x"] + a["w"], b["x"] + b["w"]) - max(a["x"], b["x"]))
    iy = max(0, min(a["y"] + a["h"], b["y"] + b["h"]) - max(a["y"], b["y"]))
    inter = ix * iy
    return inter / float(a["w"] * a["h"] + b["w"] * b["h"] - inter)


def qualifies(c):
    """Enough of the crop has structure (not mostly sky, fog, blur or flat), and it is sharp."""
    flat_texture = c["uniform"] < 0.36 and c["spread"] < 24
    return (c["detail"] >= 0.55 and c["strong"] >= 0.13 and c["sharp"] >= 2.2
            and c["contrast"] >= 22 and not flat_texture)


def choose(cands, count, limits):
    """Best first, with few crops of one source and little overlap between them."""
    good = [c for c in cands if qualifies(c)]
    good.sort(key=lambda c: (-c["score"], c["src"], c["x"], c["y"], c["w"]))
    sources = sorted({c["src"] for c in good})
    chosen = []
    for cap in (5, 7, 9, 11, 14, 18, 24, 40):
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
    if len(chosen) < count:
        sys.exit(f"only {len(chosen)} distinct crops qualify from {len(sources)} sources")
    # Mirror every other crop of a source, so repeated sources look less alike.
    per_src = {}
    for c in chosen:
        n = per_src.get(c["src"], 0)
        c["mirror"] = n % 2 == 1
        per_src[c["src"]] = n + 1
    return chosen


def order(chosen):
    """Clearest first, spreading the crops of one source: of the next best 80, the best whose
    source has not been seen for the longest while (at least 10 levels when possible)."""
    pending = sorted(chosen, key=lambda c: (-c["score"], c["src"], c["x"], c["y"]))
    out = []
    while pending:
        last = {}
        for i, c in enumerate(out):
            last[c["src"]] = i
        window = pending[:80]
        ok = [c for c in window if len(out) - last.get(c["src"], -99) > 10]
        if ok:
            pick = ok[0]
        else:
            pick = min(window, key=lambda c: (last.get(c["src"], -99), -c["score"]))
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


def place_fixed(ordered, sources, work, reach=12):
    near = {}
    for lv in FIXED_POINTS:
        lo, hi = max(1, lv - reach), min(len(ordered), lv + reach)
        near[lv] = [i for i in range(lo, hi + 1) if i not in FIXED_POINTS or i == lv]
    wanted = sorted({i for v in near.values() for i in v})
    by_src = {}
    for i in wanted:
        by_src.setdefault(ordered[i - 1]["src"], []).append(i)
    scores = {}
    srcs = {s["id"]: s for s in sources}
    for sid in sorted(by_src):
        img = load_source_image(srcs[sid], work)
        for i in by_src[sid]:
            crop = render(img, ordered[i - 1])
            for lv in FIXED_POINTS:
                if i in near[lv]:
                    scores[(lv, id(ordered[i - 1]))] = point_detail(crop, FIXED_POINTS[lv])
    for lv in sorted(FIXED_POINTS):
        # The nearest crop with enough structure at every point; else the one with the most.
        fit = [i for i in near[lv] if scores.get((lv, id(ordered[i - 1])), -1.0) >= 16.0]
        if fit:
            best = min(fit, key=lambda i: (abs(i - lv), i))
        else:
            best = max(near[lv], key=lambda i: (scores.get((lv, id(ordered[i - 1])), -1.0), -i))
        ordered[lv - 1], ordered[best - 1] = ordered[best - 1], ordered[lv - 1]
    return ordered


def main():
    work = sys.argv[1]
    sources = load_sources()
    cands = []
    for s in sources:
        img = load_source_image(s, work)
        cs = candidates(s["id"], img)
        cands.extend(cs)
        print(f"{s['id']}: {img.shape[1]}x{img.shape[0]}, {len(cs)} candidates, "
              f"{sum(1 for c in cs if qualifies(c))} good",
              flush=True)
    limits = {s["id"]: s["max"] for s in sources}
    chosen = place_fixed(order(choose(cands, 300, limits)), sources, work)
    with open(os.path.join(work, "crops.json"), "w") as f:
        json.dump(chosen, f, indent=1, sort_keys=True)
    counts = {}
    for c in chosen:
        counts[c["src"]] = counts.get(c["src"], 0) + 1
    print("crops per source:", json.dumps(counts, sort_keys=True))


if __name__ == "__main__":
    main()
