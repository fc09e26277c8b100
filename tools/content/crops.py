"""Cuts candidate 480 x 296 crops from the source photographs, rates them and picks 300.

A crop is (source, x, y, w, h, mirrored) in source pixels; it is scaled to 480 x 296.
The rating favours sharp, contrasty, detailed crops; crops that are mostly flat (sky, fog,
blur, plain texture) are dropped. Two chosen crops of one source overlap by little.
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
    score = (min(sharp, 12.0) / 12.0) * 0.45 + min(contrast, 70.0) / 70.0 * 0.3 \
        + detail * 0.15 + min(colour, 140.0) / 140.0 * 0.1
    return {"detail": detail, "sharp": sharp, "contrast": contrast, "colour": colour,
            "score": score}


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


def choose(cands, count):
    """Best first, with few crops of one source and little overlap between them."""
    good = [c for c in cands if c["detail"] >= 0.62 and c["sharp"] >= 2.2 and c["contrast"] >= 22]
    good.sort(key=lambda c: (-c["score"], c["src"], c["x"], c["y"], c["w"]))
    sources = sorted({c["src"] for c in good})
    chosen = []
    for cap in (6, 8, 10, 12, 16, 24, 40):
        for c in good:
            if len(chosen) >= count:
                break
            if c in chosen:
                continue
            same = [d for d in chosen if d["src"] == c["src"]]
            if len(same) >= cap:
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
    """Clearest first, never the same source in three consecutive levels."""
    pending = sorted(chosen, key=lambda c: (-c["score"], c["src"], c["x"], c["y"]))
    out = []
    while pending:
        recent = {c["src"] for c in out[-3:]}
        pick = next((c for c in pending if c["src"] not in recent), pending[0])
        pending.remove(pick)
        out.append(pick)
    return out


def main():
    work = sys.argv[1]
    sources = load_sources()
    cands = []
    for s in sources:
        img = load_source_image(s, work)
        cs = candidates(s["id"], img)
        cands.extend(cs)
        print(f"{s['id']}: {img.shape[1]}x{img.shape[0]}, {len(cs)} candidates, "
              f"{sum(1 for c in cs if c['detail'] >= 0.62 and c['sharp'] >= 2.2 and c['contrast'] >= 22)} good",
              flush=True)
    chosen = order(choose(cands, 300))
    with open(os.path.join(work, "crops.json"), "w") as f:
        json.dump(chosen, f, indent=1, sort_keys=True)
    counts = {}
    for c in chosen:
        counts[c["src"]] = counts.get(c["src"], 0) + 1
    print("crops per source:", json.dumps(counts, sort_keys=True))


if __name__ == "__main__":
    main()
