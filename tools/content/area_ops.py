"""The fallback operations: they change an ellipse around a spot rather than a thing, for the
spots of a photograph where no thing of it suits (see ops.py). The level build tries them last,
and the measures of measures.py still apply to what they make.

Each operation takes the decoded photograph (RGB uint8, 296 x 480), an ellipse (cx, cy, rx, ry),
a random generator and the cut-outs (name, RGBA), and returns the changed photograph, the mask
of what it changed and optionally a dict of facts to record, or None when the spot does not
suit it.
"""
import cv2
import numpy as np

OPS = ["remove", "recolour", "mirror", "clone", "resize"]


def ellipse_mask(shape, cx, cy, rx, ry):
    m = np.zeros(shape[:2], np.uint8)
    cv2.ellipse(m, (int(cx), int(cy)), (int(rx), int(ry)), 0, 0, 360, 1, -1)
    return m.astype(bool)


def soft_paste(base, new, mask, feather=2.0):
    """new inside mask, blended into base over a few pixels at the edge."""
    a = cv2.GaussianBlur(mask.astype(np.float32), (0, 0), feather)
    a = np.where(mask, np.maximum(a, 0.5), 0)[..., None]
    out = base.astype(np.float32) * (1 - a) + new.astype(np.float32) * a
    return np.clip(out + 0.5, 0, 255).astype(np.uint8)


def salient_blob(base, cx, cy, rx, ry):
    """The thing at the spot: pixels that stand out from the smoothed surroundings."""
    h, w = base.shape[:2]
    pad = int(3 * max(rx, ry))
    x0, y0 = max(0, int(cx) - pad), max(0, int(cy) - pad)
    x1, y1 = min(w, int(cx) + pad + 1), min(h, int(cy) + pad + 1)
    win = base[y0:y1, x0:x1]
    lab = cv2.cvtColor(win, cv2.COLOR_RGB2LAB).astype(np.float32)
    bg = cv2.GaussianBlur(lab, (0, 0), max(rx, ry) * 0.9, borderType=cv2.BORDER_REFLECT)
    dist = np.sqrt(((lab - bg) ** 2).sum(axis=2))
    area = ellipse_mask(win.shape, cx - x0, cy - y0, rx, ry)
    vals = dist[area]
    thr = max(12.0, float(np.percentile(vals, 55)))
    blob = ((dist > thr) & area).astype(np.uint8)
    blob = cv2.morphologyEx(blob, cv2.MORPH_CLOSE, np.ones((5, 5), np.uint8))
    n, lab_img, stats, _ = cv2.connectedComponentsWithStats(blob, connectivity=8)
    if n <= 1:
        return None
    best = 1 + int(np.argmax(stats[1:, cv2.CC_STAT_AREA]))
    out = np.zeros(base.shape[:2], bool)
    out[y0:y1, x0:x1] = lab_img == best
    return out


def op_remove(base, cx, cy, rx, ry, rng, stamps):
    blob = salient_blob(base, cx, cy, rx, ry)
    area = ellipse_mask(base.shape, cx, cy, rx, ry)
    if blob is None or blob.sum() < 0.3 * area.sum():
        blob = ellipse_mask(base.shape, cx, cy, rx * 0.8, ry * 0.8)
    mask = cv2.dilate(blob.astype(np.uint8), np.ones((7, 7), np.uint8)).astype(bool) & area
    out = cv2.inpaint(base, mask.astype(np.uint8), 6, cv2.INPAINT_TELEA)
    return out, mask


def op_recolour(base, cx, cy, rx, ry, rng, stamps):
    area = ellipse_mask(base.shape, cx, cy, rx, ry)
    lab = cv2.cvtColor(cv2.GaussianBlur(base, (5, 5), 0), cv2.COLOR_RGB2LAB).astype(np.float32)
    ref = lab[int(cy), int(cx)]
    near = np.sqrt(((lab - ref) ** 2).sum(axis=2)) < 28
    seg = (near & area).astype(np.uint8)
    n, lab_img, stats, _ = cv2.connectedComponentsWithStats(seg, connectivity=8)
    comp = lab_img == lab_img[int(cy), int(cx)] if seg[int(cy), int(cx)] else None
    if comp is None or comp.sum() < 0.35 * area.sum():
        comp = salient_blob(base, cx, cy, rx, ry)
        if comp is None or comp.sum() < 0.35 * area.sum() or not comp[int(cy), int(cx)]:
            comp = area
    mask = cv2.morphologyEx(comp.astype(np.uint8), cv2.MORPH_CLOSE, np.ones((5, 5), np.uint8)).astype(bool) & area
    hsv = cv2.cvtColor(base, cv2.COLOR_RGB2HSV).astype(np.int32)
    if hsv[..., 1][mask].mean() < 80:
        # A grey or pale thing is left alone: painting it one colour looks painted.
        return None
    hsv[..., 0] = (hsv[..., 0] + int(rng.integers(50, 130))) % 180
    new = cv2.cvtColor(hsv.astype(np.uint8), cv2.COLOR_HSV2RGB)
    return soft_paste(base, new, mask, 1.5), mask


def op_mirror(base, cx, cy, rx, ry, rng, stamps):
    h, w = base.shape[:2]
    r = int(max(rx, ry))
    x0, y0, x1, y1 = int(cx) - r, int(cy) - r, int(cx) + r + 1, int(cy) + r + 1
    if x0 < 0 or y0 < 0 or x1 > w or y1 > h:
        return None
    win = base[y0:y1, x0:x1]
    kind = int(rng.integers(0, 4))
    if kind == 0:
        t = win[:, ::-1]
    elif kind == 1:
        t = win[::-1, :]
    elif kind == 2:
        t = np.rot90(win, 1)
    else:
        t = np.rot90(win, 2)
    new = base.copy()
    new[y0:y1, x0:x1] = t
    mask = ellipse_mask(base.shape, cx, cy, rx, ry)
    return soft_paste(base, new, mask, 2.0), mask


def op_clone(base, cx, cy, rx, ry, rng, stamps):
    h, w = base.shape[:2]
    for _ in range(12):
        ang = rng.uniform(0, 2 * np.pi)
        d = rng.uniform(2.3, 3.6) * max(rx, ry)
        sx, sy = int(cx + d * np.cos(ang)), int(cy + d * np.sin(ang))
        if rx + 2 <= sx < w - rx - 2 and ry + 2 <= sy < h - ry - 2:
            break
    else:
        return None
    M = np.float32([[1, 0, sx - cx], [0, 1, sy - cy]])
    shifted = cv2.warpAffine(base, M, (w, h), flags=cv2.INTER_NEAREST | cv2.WARP_INVERSE_MAP,
                             borderMode=cv2.BORDER_REFLECT)
    mask = ellipse_mask(base.shape, cx, cy, rx, ry)
    return soft_paste(base, shifted, mask, 3.0), mask


def op_resize(base, cx, cy, rx, ry, rng, stamps):
    h, w = base.shape[:2]
    s = rng.choice([1.7, 1.9, 0.55])
    r = int(max(rx, ry))
    src_r = int(np.ceil(r / s)) if s > 1 else int(np.ceil(r / s))
    x0, y0 = int(cx) - src_r, int(cy) - src_r
    if x0 < 0 or y0 < 0 or int(cx) + src_r + 1 > w or int(cy) + src_r + 1 > h:
        return None
    M = np.float32([[s, 0, cx - s * cx], [0, s, cy - s * cy]])
    scaled = cv2.warpAffine(base, M, (w, h), flags=cv2.INTER_LINEAR, borderMode=cv2.BORDER_REFLECT)
    mask = ellipse_mask(base.shape, cx, cy, rx, ry)
    return soft_paste(base, scaled, mask, 2.5), mask


FUNCS = {"remove": op_remove, "recolour": op_recolour, "mirror": op_mirror,
         "clone": op_clone, "resize": op_resize}
