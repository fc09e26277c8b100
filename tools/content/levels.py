"""Makes one level on its crop: the photograph, its five difference patches, its catalogue rows
and its thumbnail (build_levels.py makes the 300). Every random choice comes from a generator
seeded with the level number, so the same inputs give the same outputs.
"""
import glob
import io
import os
import sys

import cv2
import numpy as np
from PIL import Image

from common import PHOTO_W, PHOTO_H
from measures import (broken_edge, conspicuity, cut_grain, grain_turn, gray_detail, leftover,
                      new_edge, new_highlights, new_shadows, outline_support, patch_colour,
                      photo_edges, seam, texture_edge)
import ops
import rings
from ops import AREA_FUNCS, OPS, FUNCS, Scene, fill_holes, stamp_places

# Differences whose points are fixed: level -> five screen points (x, y); level 201's first
# difference also has its own lower point, so its change must reach down to it.
FIXED = {
    1: [(114, 165), (350, 34), (430, 182), (335, 235), (172, 287)],
    2: [(367, 215), (64, 79), (29, 183), (358, 178), (194, 180)],
    7: [(225.5, 226.5), (264, 28), (67.5, 87.5), (426.5, 39.5), (407.5, 281.5)],
    201: [(361, 242), (219, 97), (268, 182), (157, 208), (121, 63)],
    300: [(295, 182), (392, 273), (183, 40), (23, 35), (18, 254)],
}
LOWER_Y_201_1 = 582
UPPER_TOP, LOWER_TOP = 8, 312

# What the generator accepts; the checker's minimums are a little lower (area 300 px,
# extent 20..90 px, mean change 35) so that decoder rounding can never tip a level over.
MIN_AREA, MIN_EXTENT, MAX_EXTENT, MIN_CHANGE = 380, 22, 86, 42
# A change must also show once fine texture is blurred away: shuffling grass blades is no difference.
# Moving texture about (mirroring, cloning or scaling grass) or smoothing it away only shows
# when it moves or removes a clear shape, so those operations need more.
MIN_COARSE = 30
MIN_COARSE_MOVED = 40
MOVED = ("mirror", "clone", "resize", "remove")
# Shuffled texture keeps its look once blurred at 8 px while a moved shape does not: mirror,
# clone and resize must also change that broad picture.
GEOMETRIC = ("mirror", "clone", "resize")
MIN_BROAD = 24
# The first levels must be plain at phone size: only operations that put in, take out or
# recolour a clear thing, and every change must be strong, also when blurred at 8 px.
EARLY_LEVELS = 30
EARLY_OPS = ["add", "recolour", "remove", "resize"]
EARLY_MIN_CHANGE, EARLY_MIN_COARSE, EARLY_MIN_BROAD = 50, 40, 26
# Taking out a small part of a thing barely shows: there a removal takes a larger area.
EARLY_REMOVE_R = (30, 40)
# What is left where a thing was taken out must differ clearly, also once blurred at 8 px.
EARLY_REMOVE = (50, 45, 34)

# A change must stand out of its own surround (measures.conspicuity: its colour change against
# how much the colours around it vary), plainly on the first levels, the first of all most,
# and less as the levels go on; a first level's middle draws and any level's floor draws
# (FLOOR) take a little less.
FIRST_MIN_CONSPICUITY, EARLY_MIN_CONSPICUITY, EARLY_MID_CONSPICUITY = 1.5, 1.2, 1.1
LATE_MIN_CONSPICUITY = (0.7, 0.5)
# A moved or copied patch whose content breaks off at its outline draws a line of its own
# (measures.seam): no more than this against the photograph along the same line.
MAX_SEAM = 2.0


def min_conspicuity(level):
    if level <= EARLY_LEVELS and FLOOR["mid"]:
        need = EARLY_MID_CONSPICUITY
    elif level == 1:
        need = FIRST_MIN_CONSPICUITY
    elif level <= EARLY_LEVELS:
        need = EARLY_MIN_CONSPICUITY
    else:
        lo, hi = LATE_MIN_CONSPICUITY
        need = lo + (hi - lo) * (level - EARLY_LEVELS - 1) / (300 - EARLY_LEVELS - 1)
    return need * (0.8 if FLOOR["on"] else 1.0)


def plain_enough(base, patch, mask, taken, op, level, any_change=False):
    """(ok, conspicuity): the change stands out of its surround and, when it moves part of the
    photograph, draws no outline of its own (any_change: a last resort, any)."""
    c = conspicuity(base, patch, mask, taken)
    if any_change:
        return True, c
    if c < min_conspicuity(level):
        return False, c
    return op not in GEOMETRIC or seam(base, patch, mask) <= MAX_SEAM, c


# A recolour on the first levels must change the colour plainly: mean CIELAB distance (L*, a*,
# b* in their own units). A warm turn moves the lightness with the hue (a red leaf turned yellow
# is lighter), and that counts; a shade alone is no recolour, but every turn turns the hue.
EARLY_MIN_COLOUR_SHIFT = 40


def colour_shift(base, patch, mask):
    x0, y0, x1, y1 = mask_bbox(mask)
    b = cv2.cvtColor(np.ascontiguousarray(base[y0:y1, x0:x1]), cv2.COLOR_RGB2LAB).astype(np.float32)
    n = cv2.cvtColor(np.ascontiguousarray(patch[y0:y1, x0:x1]), cv2.COLOR_RGB2LAB).astype(np.float32)
    d = b - n
    d[..., 0] *= 100 / 255
    return float(np.sqrt((d ** 2).sum(axis=2))[mask[y0:y1, x0:x1]].mean())


def mask_bbox(mask):
    ys, xs = np.nonzero(mask)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


# Where a photograph gives too few spots by the bars above, a second round looks again with
# bars nearer the checker's (never at or under them): visibility lower, looks a little looser.
# The last resort, a hair inside the checker's bars (texture 0.6, edge 1.45).
LAST_TEXTURE, LAST_EDGE = 0.63, 1.4
RELAXED = {"change": 40, "coarse": 0.8, "texture": 0.68, "edge": 1.32, "bend": (34.0, 32.0)}


# The last draws for a photograph that gives too few spots (see build_level): its relaxed
# bars of visibility fall to a little over the checker's mean change of 35.
# On the first levels only the very last two draws do, so that a hard photograph there
# still makes a level rather than stopping the build (the build log names such levels).
# The last two of all may also recolour a patch of segments (see LAST_AREA_OPS), and the very
# last turn a colour past the warm ones (see ops.turn_hue).
FLOOR = {"on": False, "early": False, "last": False, "any_turn": False, "mid": False,
         "change": 37, "coarse": 22}
# A level's draws, counted from 0; from LAST_DRAW on they take what the rules took before they
# asked for plain changes and clean seams (see make_differences).
DRAWS, LAST_DRAW = 10, 8


def thresholds(op, level, relaxed=False):
    """(change, coarse, broad) a change made by op on this level must reach; broad 0: none."""
    if relaxed and FLOOR["on"] and (level > EARLY_LEVELS or FLOOR["early"]):
        return FLOOR["change"], FLOOR["coarse"], 0
    if relaxed:
        change, coarse, broad = thresholds(op, level)
        return (min(change, RELAXED["change"]) if level > EARLY_LEVELS else change * 0.92,
                coarse * RELAXED["coarse"], broad * RELAXED["coarse"])
    if level <= EARLY_LEVELS:
        if op == "remove":
            return EARLY_REMOVE
        return EARLY_MIN_CHANGE, EARLY_MIN_COARSE, EARLY_MIN_BROAD
    coarse = MIN_COARSE_MOVED if op in MOVED else MIN_COARSE
    return MIN_CHANGE, coarse, MIN_BROAD if op in GEOMETRIC else 0


def broad_change(base, new, mask):
    ys, xs = np.nonzero(mask)
    y0, y1 = max(0, ys.min() - 24), min(base.shape[0], ys.max() + 25)
    x0, x1 = max(0, xs.min() - 24), min(base.shape[1], xs.max() + 25)
    b = cv2.GaussianBlur(base[y0:y1, x0:x1].astype(np.float32), (0, 0), 8)
    n = cv2.GaussianBlur(new[y0:y1, x0:x1].astype(np.float32), (0, 0), 8)
    return float(np.abs(n - b).max(axis=2)[mask[y0:y1, x0:x1]].mean())
NUDGE = 8
# The build shares the machine: at most this many worker processes (DT_CONTENT_WORKERS, 6 unless set).
WORKERS = min(int(os.environ.get("DT_CONTENT_WORKERS", 6)), os.cpu_count() or 2)
# What a change must keep of the photograph's look (see measures.py); the checker allows a
# little less (texture 0.6, edge 1.45).
MIN_TEXTURE, MAX_TEXTURE, MAX_EDGE = 0.75, 2.5, 1.2
# Where a thing was taken out, the new ground has at least this share of the detail around it
# (on the first levels, where a smear is the easier to see, more).
MIN_HEAL_DETAIL, EARLY_MIN_HEAL_DETAIL = 0.7, 0.85
# Nor does it leave a blot, on any level but by a last resort (and on a spot's last tries too,
# which take a patch by the texture and edge bars alone): no more than this share of it
# darker than anything that was there and around (measures.new_shadows: a dark hole in reeds,
# grass or straw), and nothing that stands out from the ground around it by more than this many
# times that ground's own variation (measures.leftover: the ghost of a sheep on a field, a pale
# smudge in straw).
MAX_NEW_SHADOWS = 0.035
MAX_LEFTOVER = 1.6
# A thing moved, turned or enlarged keeps most of the fine detail of what it covers: a copy
# much softer than the photograph there reads as a smudge (an enlarged sheep gone soft, a
# blot of smooth ground over grass).
MIN_MOVED_DETAIL = 0.55
# After the first levels (whose own bars already ask for plain changes of clear things, and
# which these would push to their last draws), a thing moved, turned or enlarged must not turn
# a grain that runs on through it (stripes of straw or wood, strands of fur, twigs, cables: see
# measures.grain_turn); a copy, a removal, or a patch turned over or enlarged brings in nothing
# lighter than what was there and around it (a pale blot in gravel, fur or reeds: see
# measures.new_highlights); and no move or removal may cut off a long straight edge that runs
# on through it (a cable, a board, a roof line: see measures.broken_edge; a cut-out may stand
# in front of one). A last resort takes any of them.
MAX_GRAIN_TURN = 0.45
MAX_NEW_HIGHLIGHTS = 0.03
MAX_BROKEN_EDGE = 0.7
# A move or removal draws no straight edge of its own that reaches its outline and runs for
# more than this share of the change across (measures.new_edge: the block edge of a patch
# pasted over a roof line, a bowl's rim or a window frame, a stick turned so that it breaks off
# at the outline). Only the very last resort (Scene.any_turn) takes one after the first levels:
# the last draws may take what the checks above turn down, but no block edge while a draw
# remains. The first levels, whose few clear things soon run out, take one only on the last
# tries at a spot (EARLY_EDGE_TRIES), so that a level is not pushed onto its late draws for it.
MAX_NEW_EDGE = 0.6
EARLY_EDGE_TRIES = 60
# A thing or patch turned over or copied in cuts off no more than this share of the grain that
# ran on across its outline (measures.cut_grain: reeds, bristles or wing stripes turned into
# chevrons, a cable or pipe broken at the patch's edge). Only the very last resort
# (Scene.any_turn) takes one. A first level's last tries at a spot (as with a straight edge,
# see EARLY_EDGE_TRIES) take a cut up to EARLY_LAST_CUT_GRAIN: a dark block copied into bamboo,
# or a white one into a basket's weave, is a cut a new player sees at once.
MAX_CUT_GRAIN = 0.4
EARLY_LAST_CUT_GRAIN = 0.55
CUTS_GRAIN = ("mirror", "clone")
# A removal takes away the grain of what it takes out, but no more than this share of the grain
# that runs on across its outline and is still there around it (measures.cut_grain, kept), by
# the same rule (Scene.any_turn aside) on every level but one with fixed points. Over one
# build's removals, most past it left a smear or a wedge across ribs, weave or blades, a strand
# broken off, or the ghost of an oval; few under it did.
MAX_REMOVE_CUT_GRAIN = 0.5
# A patch of segments turned over or copied in (no thing, so nothing in the photograph says
# where its outline runs) is held to more, on every level but by a last resort: copied in, it
# brings in nothing darker than what was there and around it (MAX_NEW_SHADOWS: a dark hole in
# sand or a flower, a dark wedge in a leaf); on the first levels its outline is no sharper than
# EARLY_AREA_MOVE_EDGE against the photograph's own edges (measures.texture_edge). Over the first
# levels of one build, every such patch with a sharper outline read as cut and pasted (sky cut
# into a leaf's jagged outline, a hole cut into bark), and few under it did.
# Neither this nor the painted-blot bar below holds on a level with fixed points: a point that
# cannot move to where a plainer change fits is only pushed on by them to its last tries, which
# take any patch and any colour (a patch of sky pasted over a dragonfly, a green blot on a
# pizza's crust).
EARLY_AREA_MOVE_EDGE = 0.75
# A recolour turns a thing, not a blot inside one: its outline follows the photograph's own
# edges (measures.outline_support) on every level, on a spot's last tries and by every draw,
# the last resort's too (which painted patches of a sunset sky orange when it took any). Of
# one build's recolours, the orange blots painted inside leaves and petals or across soft
# background all scored under it, the turned petals, wings and bricks mostly over.
MIN_RECOLOUR_OUTLINE = 1.0
# A patch of segments turned over, copied in or enlarged (no thing: ops.outline_area) lies no
# further than this from its surround's colour, against what it covered (measures.patch_colour),
# on every level and by every draw but at fixed points. Over one build's patches, those past it
# were nearly all a block of other ground pasted on smooth ground (a cloud on a mountain, a black
# block over a blurred leaf, a dark blob on a flower's green ground); under it few.
MAX_PATCH_COLOUR = 1.3
PASTED = ("mirror", "clone", "resize")
# A cut-out comes once in this many levels at most.
STAMP_SPACING = 50
STAMP_ROOT = "/usr/share/tuxpaint/stamps"

_stamps = []


def photo_like(rgba):
    """How much a cut-out looks photographed rather than drawn: drawn ones have large flat
    areas of one colour. 0 is all flat, 1 is detail everywhere."""
    a = rgba[..., 3] > 24
    inner = cv2.erode(a.astype(np.uint8), np.ones((7, 7), np.uint8)).astype(bool)
    if inner.sum() < 500:
        return 0.0
    g = cv2.cvtColor(rgba[..., :3], cv2.COLOR_RGB2GRAY).astype(np.float32)
    hp = np.abs(g - cv2.blur(g, (5, 5)))
    flat = float((hp[inner] < 1.0).mean())
    colours = len(np.unique((rgba[..., :3][inner] // 8).reshape(-1, 3), axis=0))
    return (1.0 - flat) * min(1.0, colours / 300.0)


def load_stamps():
    """Photographed cut-outs of things that have a place in a photograph, most photo-like first."""
    files = sorted(glob.glob(f"{STAMP_ROOT}/**/*.png", recursive=True))
    out = []
    for f in files:
        name = os.path.relpath(f, STAMP_ROOT)
        if "mirror" in name or "flip" in name or not stamp_places(name):
            continue
        im = cv2.imread(f, cv2.IMREAD_UNCHANGED)
        if im is None or im.ndim != 3 or im.shape[2] != 4:
            continue
        a = im[..., 3]
        ys, xs = np.nonzero(a > 24)
        if len(xs) == 0:
            continue
        im = im[ys.min():ys.max() + 1, xs.min():xs.max() + 1]
        h, w = im.shape[:2]
        fill = (im[..., 3] > 24).mean()
        if fill < 0.35 or max(h, w) > 2.2 * min(h, w) or min(h, w) < 40:
            continue
        rgba = cv2.cvtColor(im, cv2.COLOR_BGRA2RGBA)
        like = photo_like(rgba)
        if like < 0.85:
            continue
        s = 128.0 / max(h, w)
        rgba = cv2.resize(rgba, (max(1, round(w * s)), max(1, round(h * s))), interpolation=cv2.INTER_AREA)
        out.append((name, rgba, like))
    out.sort(key=lambda s: (-s[2], s[0]))
    return [(n, im) for n, im, _ in out]


def init_worker(stamps):
    global _stamps
    _stamps = stamps


def encode_jpeg(rgb, quality):
    buf = io.BytesIO()
    Image.fromarray(rgb).save(buf, "JPEG", quality=quality, optimize=True)
    return buf.getvalue()


def decode(data):
    return np.array(Image.open(io.BytesIO(data)).convert("RGB"))


def quick_reject(base, new, mask, op, level, relaxed=False):
    """Cheap look at the raw change before the full finishing; True when it cannot pass."""
    ys, xs = np.nonzero(mask)
    if len(xs) < MIN_AREA:
        return True
    y0, y1 = max(0, ys.min() - 8), min(base.shape[0], ys.max() + 9)
    x0, x1 = max(0, xs.min() - 8), min(base.shape[1], xs.max() + 9)
    b = base[y0:y1, x0:x1].astype(np.int16)
    n = new[y0:y1, x0:x1].astype(np.int16)
    m = mask[y0:y1, x0:x1]
    change = np.abs(n - b).max(axis=2)[m].mean()
    coarse = np.abs(cv2.GaussianBlur(n.astype(np.float32), (0, 0), 2.5)
                    - cv2.GaussianBlur(b.astype(np.float32), (0, 0), 2.5)).max(axis=2)[m].mean()
    need_change, need, need_broad = thresholds(op, level, relaxed)
    if change < need_change * 0.85 or coarse < need * 0.85:
        return True
    return need_broad > 0 and broad_change(base, new, mask) < need_broad * 0.85


def finalize(base, new, mask, required):
    """Patch and mask of one change: one 8-connected blob that differs at every pixel."""
    mask = mask.copy()
    n, lab, stats, _ = cv2.connectedComponentsWithStats(mask.astype(np.uint8), connectivity=8)
    ids = {int(lab[y, x]) for x, y in required}
    if 0 in ids or len(ids) != 1:
        return None
    blob = (lab == ids.pop()).astype(np.uint8)
    # Fill holes so that the change is one solid area.
    inv = 1 - blob
    n2, lab2 = cv2.connectedComponents(inv, connectivity=4)
    border = set(np.unique(np.concatenate([lab2[0], lab2[-1], lab2[:, 0], lab2[:, -1]])))
    holes = np.isin(lab2, [i for i in range(1, n2) if i not in border])
    mask = blob.astype(bool) | holes
    patch = new.copy()
    diff = np.abs(patch.astype(np.int16) - base.astype(np.int16)).max(axis=2)
    weak = mask & (diff < NUDGE)
    lum = base.astype(np.int16).mean(axis=2)
    sign = np.where(lum < 128, 1, -1)[..., None]
    nudged = np.clip(base.astype(np.int16) + sign * NUDGE, 0, 255).astype(np.uint8)
    patch[weak] = nudged[weak]
    ys, xs = np.nonzero(mask)
    y0, y1, x0, x1 = ys.min(), ys.max() + 1, xs.min(), xs.max() + 1
    patch[y0:y1, x0:x1] = np.where(mask[y0:y1, x0:x1, None], quantize(patch[y0:y1, x0:x1]),
                                   base[y0:y1, x0:x1])
    diff = np.abs(patch.astype(np.int16) - base.astype(np.int16)).max(axis=2)
    # Palette rounding may bring a pixel back to (nearly) the photograph: leave it out, and
    # keep the one blob that holds the point.
    mask &= diff >= 4
    n, lab = cv2.connectedComponents(mask.astype(np.uint8), connectivity=8)
    ids = {int(lab[y, x]) for x, y in required}
    if 0 in ids or len(ids) != 1:
        return None
    mask = lab == ids.pop()
    patch = np.where(mask[..., None], patch, base)
    ys, xs = np.nonzero(mask)
    extent = max(xs.max() - xs.min() + 1, ys.max() - ys.min() + 1)
    coarse = np.abs(cv2.GaussianBlur(patch, (0, 0), 2.5).astype(np.int16)
                    - cv2.GaussianBlur(base, (0, 0), 2.5).astype(np.int16)).max(axis=2)
    stats = {"area": int(mask.sum()), "extent": int(extent),
             "change": float(diff[mask].mean()), "coarse": float(coarse[mask].mean()),
             "broad": broad_change(base, patch, mask),
             "bbox": [int(xs.min()), int(ys.min()), int(xs.max()) + 1, int(ys.max()) + 1]}
    return patch, mask, stats


def quantize(rgb):
    """The picture in at most 255 colours (a palette PNG keeps patches small)."""
    im = Image.fromarray(np.ascontiguousarray(rgb)).quantize(
        colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    return np.array(im.convert("RGB"))


def write_patch(path, rgb, mask):
    """A palette PNG: the patch's own colours, index 255 transparent."""
    uniq, inv = np.unique(rgb[mask].reshape(-1, 3), axis=0, return_inverse=True)
    assert len(uniq) <= 255, path
    idx = np.full(mask.shape, 255, np.uint8)
    idx[mask] = inv.ravel().astype(np.uint8)
    pal = [int(v) for v in uniq.ravel()] + [0] * (768 - 3 * len(uniq))
    out = Image.fromarray(idx, "P")
    out.putpalette(pal)
    out.save(path, optimize=True, transparency=255)


def acceptable(stats, op, level, relaxed=False):
    change, coarse, broad = thresholds(op, level, relaxed)
    if broad and stats["broad"] < broad:
        return False
    return (stats["area"] >= MIN_AREA and MIN_EXTENT <= stats["extent"] <= MAX_EXTENT
            and stats["change"] >= change and stats["coarse"] >= coarse)


def detail_map(base):
    gray = cv2.cvtColor(base, cv2.COLOR_RGB2GRAY).astype(np.float32)
    mean = cv2.blur(gray, (21, 21))
    sq = cv2.blur(gray * gray, (21, 21))
    return np.sqrt(np.maximum(sq - mean * mean, 0))


# A spot for a change lies this far at least from the photograph's edges.
RING_ROOM = 20


def pick_point(rng, things, taken, min_dist, room=10):
    """The middle of a thing-sized segment away from the differences already made and at
    least room pixels inside the photograph."""
    if not things:
        return None
    xs = np.array([t[0] for t in things])
    ys = np.array([t[1] for t in things])
    w = np.array([t[2] for t in things], np.float64)
    ok = (xs >= room) & (xs < PHOTO_W - room) & (ys >= room) & (ys < PHOTO_H - room)
    for (tx, ty) in taken:
        ok &= (xs - tx) ** 2 + (ys - ty) ** 2 >= min_dist ** 2
    if not ok.any():
        return None
    w = np.where(ok, w, 0)
    i = int(rng.choice(len(xs), p=w / w.sum()))
    return int(xs[i]), int(ys[i])


def radius_range(level):
    t = (level - 1) / 299.0
    return 22 - 6 * t, 30 - 6 * t


WHY = {}
# How many differences on fixed points the last resort has made (in this process): a crop for
# a level with fixed points is clean when its five need none (see crops.FixedFit).
LENIENT_MADE = [0]


def _why(op, reason):
    """Counts why changes were turned down (printed with DT_CONTENT_DEBUG set)."""
    if os.environ.get("DT_CONTENT_DEBUG"):
        key = (op, reason if not reason.startswith("look") else "look")
        WHY[key] = WHY.get(key, 0) + 1
        if reason.startswith("look") and WHY[key] % 25 == 1:
            print(op, reason, file=sys.stderr)


def trim_blend(base, new, mask, required):
    """A seamless blend fades out towards its edge: the faint rim (under 10 of 255) goes back
    to the photograph, so that the change is where a player can see it."""
    diff = np.abs(new.astype(np.int16) - base.astype(np.int16)).max(axis=2)
    keep = mask & (diff >= 10)
    n, lab = cv2.connectedComponents(keep.astype(np.uint8), connectivity=8)
    ids = {int(lab[y, x]) for x, y in required}
    if 0 in ids or len(ids) != 1:
        return None
    keep = fill_holes(lab == ids.pop()) & mask
    return np.where(keep[..., None], new, base), keep


def looks_right(base, patch, mask, others, op, edges, scene, relaxed=False, area=False):
    """(ok, texture, edge): the change keeps the photograph's texture and its outline is no
    sharper than the photograph's own edges; what a removal leaves is no smear, nor is what a
    move leaves; a patch of segments moved about brings in no dark blot, and on the first
    levels keeps a soft outline; after the first levels, a move or removal leaves the straight
    edges through it whole and brings in no pale blot, and a move keeps the grain it lies in
    (area: the change is a patch of segments, not one thing)."""
    texture, edge = texture_edge(base, patch, mask, others, edges, scene.detail)
    lo, hi = (RELAXED["texture"], RELAXED["edge"]) if relaxed else (MIN_TEXTURE, MAX_EDGE)
    ok = lo <= texture <= MAX_TEXTURE and edge <= hi
    if ok and op == "remove":
        ring = cv2.dilate(mask.astype(np.uint8), np.ones((17, 17), np.uint8)).astype(bool) & ~mask
        left = gray_detail(patch)[mask].mean() + 1.0
        need = EARLY_MIN_HEAL_DETAIL if scene.early else MIN_HEAL_DETAIL
        ok = left / (scene.detail[ring].mean() + 1.0) >= need
    if ok and op in GEOMETRIC:
        kept = (gray_detail(patch)[mask].mean() + 1.0) / (scene.detail[mask].mean() + 1.0)
        ok = kept >= MIN_MOVED_DETAIL
    if ok and area and op in CUTS_GRAIN and not (scene.any_change or scene.fixed):
        if scene.early:
            ok = edge <= EARLY_AREA_MOVE_EDGE
        if ok and op == "clone":
            ok = new_shadows(base, patch, mask) <= MAX_NEW_SHADOWS
    if scene.early or scene.any_change or op not in MOVED:
        return ok, texture, edge
    if ok:
        ok = broken_edge(base, patch, mask) <= MAX_BROKEN_EDGE
    if ok and op in GEOMETRIC:
        ok = grain_turn(base, patch, mask) <= MAX_GRAIN_TURN
    # A thing turned over or enlarged in its place may be lighter than what it now covers.
    if ok and (op in ("clone", "remove") or area):
        ok = new_highlights(base, patch, mask) <= MAX_NEW_HIGHLIGHTS
    return ok, texture, edge


def no_new_edge(scene, base, patch, mask, op):
    """The change draws no straight edge of its own (see MAX_NEW_EDGE)."""
    if scene.any_turn or scene.any_edge or op not in MOVED:
        return True
    return new_edge(base, patch, mask) <= MAX_NEW_EDGE


def keeps_grain(scene, base, patch, mask, op):
    """The change cuts off little of the grain that runs on across its outline (see
    MAX_CUT_GRAIN and MAX_REMOVE_CUT_GRAIN)."""
    if scene.any_turn:
        return True
    if op == "remove":
        return scene.fixed or cut_grain(base, patch, mask, kept=True) <= MAX_REMOVE_CUT_GRAIN
    if op not in CUTS_GRAIN:
        return True
    bar = EARLY_LAST_CUT_GRAIN if scene.early and scene.any_edge else MAX_CUT_GRAIN
    return cut_grain(base, patch, mask) <= bar


def leftover_fault(scene, base, patch, mask, op):
    """What a removal leaves that stands out from its ground, by the bars above (a last resort
    takes either): "blot" (see MAX_NEW_SHADOWS), "ghost" (see MAX_LEFTOVER), or None. Unlike
    the looks bars, these hold on a spot's last tries too."""
    if op != "remove" or scene.any_change:
        return None
    if new_shadows(base, patch, mask) > MAX_NEW_SHADOWS:
        return "blot"
    if leftover(base, patch, mask) > MAX_LEFTOVER:
        return "ghost"
    return None


def outline_fault(scene, base, patch, mask, op):
    """What gives the change's outline away, by the rules above: "new edge", "cut grain",
    "painted" (a recolour whose outline runs through smooth colour, see MIN_RECOLOUR_OUTLINE:
    on every draw), or None. These hold on a spot's last tries too; the others give way to the
    very last resort."""
    if op == "recolour" and not scene.fixed and \
            outline_support(base, mask, scene.edges) < MIN_RECOLOUR_OUTLINE:
        return "painted"
    if not no_new_edge(scene, base, patch, mask, op):
        return "new edge"
    if not keeps_grain(scene, base, patch, mask, op):
        return "cut grain"
    return None


def patch_fault(scene, base, patch, mask, op, area):
    """"pasted" where a patch of segments stands out from its surround's colour (see
    MAX_PATCH_COLOUR), or None."""
    if not area or op not in PASTED or scene.fixed:
        return None
    return "pasted" if patch_colour(base, patch, mask) > MAX_PATCH_COLOUR else None


def try_difference(scene, rng, cx, cy, rcap, required, others, op_order, level, edges,
                   near=None, relaxed=False):
    """The first operation in op_order that makes an acceptable change at (cx, cy)."""
    base = scene.base
    scene.bend = RELAXED["bend"] if relaxed else (ops.MAX_BEND, ops.MAX_BEND_SPREAD)
    taken = np.any(others, axis=0) if others else np.zeros(base.shape[:2], bool)
    for op in op_order:
        rmin, rmax = radius_range(level)
        r = max(12, min(rcap, rng.uniform(rmin, rmax)))
        scene.need = thresholds(op, level, relaxed)[0] * 0.85
        res = FUNCS[op](scene, cx, cy, r, rng, required)
        if res is None and scene.whole:
            # The whole thing would not do: the part of it that holds the spot.
            scene.whole = False
            res = FUNCS[op](scene, cx, cy, r, rng, required)
            scene.whole = True
        if res is None and op in AREA_FUNCS and (op not in LAST_AREA_OPS or scene.any_area):
            res = AREA_FUNCS[op](scene, cx, cy, r, rng, required)
        if res is None:
            _why(op, "no fit")
            continue
        info = res[2] if len(res) > 2 else {}
        res = trim_blend(base, res[0], res[1], required)
        if res is None:
            _why(op, "split")
            continue
        if quick_reject(base, res[0], res[1], op, level, relaxed):
            _why(op, "faint")
            continue
        fin = finalize(base, res[0], res[1], required)
        if fin is None:
            _why(op, "split")
            continue
        patch, mask, stats = fin
        if not acceptable(stats, op, level, relaxed):
            _why(op, "faint2")
            continue
        if (level <= EARLY_LEVELS and op == "recolour"
                and colour_shift(base, patch, mask) < EARLY_MIN_COLOUR_SHIFT):
            continue
        grown = cv2.dilate(mask.astype(np.uint8), np.ones((7, 7), np.uint8)).astype(bool)
        if (grown & taken).any():
            _why(op, "overlap")
            continue
        area = info.get("kind") == "area"
        ok, texture, edge = looks_right(base, patch, mask, taken, op, edges, scene, relaxed, area)
        if not ok:
            _why(op, f"look t{texture:.1f} e{edge:.1f}")
            continue
        fault = outline_fault(scene, base, patch, mask, op) or \
            leftover_fault(scene, base, patch, mask, op) or \
            patch_fault(scene, base, patch, mask, op, area)
        if fault:
            _why(op, fault)
            continue
        ok, consp = plain_enough(base, patch, mask, taken, op, level, scene.any_change)
        if not ok:
            _why(op, "plain")
            continue
        stats["conspicuity"] = round(consp, 3)
        stats["op"] = op
        stats["texture"] = round(texture, 3)
        stats["edge"] = round(edge, 3)
        stats["visibility"] = round(stats["coarse"], 2)
        stats.update(info)
        return patch, mask, stats
    return None


# A patch of segments is no thing: turning its hue too easily looks painted. That is left to
# fixed points and the last draws.
LAST_AREA_OPS = ("recolour",)
# What the first levels may do to a patch of segments where no thing holds the spot: take it
# out (a patch recoloured reads as paint across several things).
EARLY_AREA_OPS = ("remove",)


def try_area_difference(scene, rng, cx, cy, rcap, required, others, op_order, level, edges,
                        looks=True, extra=None, fixed_point=False):
    """The fallback where no single thing holds the spot: mirror, clone or resize a patch of
    the photograph's own small segments around (cx, cy) (see ops.outline_area), blended in
    seamlessly, by the relaxed visibility bars and (with looks) the relaxed texture and edge
    bars. extra: (rx, ry) of the area to take the segments from."""
    base = scene.base
    taken = np.any(others, axis=0) if others else np.zeros(base.shape[:2], bool)
    names = [o for o in op_order if o in AREA_FUNCS] + [o for o in AREA_FUNCS if o not in op_order]
    names = [o for o in names if o not in LAST_AREA_OPS or fixed_point or scene.any_area]
    if level <= EARLY_LEVELS and not scene.early_any:
        # The first levels take out or recolour; a patch moved about is no plain change.
        names = [o for o in names if o in EARLY_AREA_OPS]
    if level <= EARLY_LEVELS:
        # A patch recoloured reads as paint across several things: on the first levels only
        # where no other change of the patch fits.
        names = [o for o in names if o != "recolour"] + [o for o in names if o == "recolour"]
    for op in names:
        rmin, rmax = radius_range(level)
        r = max(12, min(rcap, rng.uniform(rmin, rmax)))
        if level <= EARLY_LEVELS:
            r = min(r, 42)
        # The last resort on a fixed point of the first levels holds to the later levels' bars
        # of visibility: the point cannot move to where a plainer change would fit.
        vis = level if looks or level > EARLY_LEVELS or not fixed_point else EARLY_LEVELS + 1
        scene.area_hint = extra
        scene.need = thresholds(op, vis, True)[0] * 0.85
        res = AREA_FUNCS[op](scene, cx, cy, r, rng, required)
        scene.area_hint = None
        if res is None:
            _why("area " + op, "no fit")
            continue
        info = res[2] if len(res) > 2 else {}
        res = trim_blend(base, res[0], res[1], required)
        if res is None:
            continue
        if quick_reject(base, res[0], res[1], op, vis, True):
            _why("area " + op, "faint")
            continue
        fin = finalize(base, res[0], res[1], required)
        if fin is None:
            continue
        patch, mask, stats = fin
        if not acceptable(stats, op, vis, True):
            continue
        if (level <= EARLY_LEVELS and op == "recolour"
                and colour_shift(base, patch, mask) < EARLY_MIN_COLOUR_SHIFT):
            continue
        grown = cv2.dilate(mask.astype(np.uint8), np.ones((7, 7), np.uint8)).astype(bool)
        if (grown & taken).any():
            continue
        # A patch turned over or copied in from beside must look photographed: its outline is
        # one the photograph never had. It holds to the full bars, on a first level's middle
        # draws to the relaxed ones, never to the last resort's (but on a level's last draws).
        moved = op in ("mirror", "clone") and not scene.any_change
        strict = moved and not scene.lenient
        ok, texture, edge = looks_right(base, patch, mask, taken, op, edges, scene, not strict, True)
        if not ok and (looks or moved or not LAST_TEXTURE <= texture <= MAX_TEXTURE or edge > LAST_EDGE):
            _why("area " + op, "look")
            continue
        fault = outline_fault(scene, base, patch, mask, op) or \
            leftover_fault(scene, base, patch, mask, op) or \
            patch_fault(scene, base, patch, mask, op, True)
        if fault:
            _why("area " + op, fault)
            continue
        ok, consp = plain_enough(base, patch, mask, taken, op, vis, scene.any_change)
        if not ok:
            _why("area " + op, "plain")
            continue
        stats.update({"op": op, "texture": round(texture, 3), "edge": round(edge, 3),
                      "conspicuity": round(consp, 3),
                      "visibility": round(stats["coarse"], 2), "area_op": True, **info})
        return patch, mask, stats
    return None


# Two differences' marks (their changes' middles) lie at least this far apart.
MIN_MARK_GAP = 50


def mark_point(got):
    """(screen point, photo x, photo y) of a change: its pixel nearest its box's middle."""
    mask = got[1]
    x0, y0, x1, y1 = got[2]["bbox"]
    ys, xs = np.nonzero(mask)
    mx, my = (x0 + x1 - 1) / 2, (y0 + y1 - 1) / 2
    i = int(np.argmin((xs - mx) ** 2 + (ys - my) ** 2))
    return (int(xs[i]), int(ys[i]) + UPPER_TOP), int(xs[i]), int(ys[i])


def screen_rect(bbox):
    """A change's box in upper-copy screen pixels (x, y, w, h): where the game reads its area."""
    x0, y0, x1, y1 = bbox
    return (x0, y0 + UPPER_TOP, x1 - x0, y1 - y0)


def rings_fit(entries, got):
    """The rings of the changes made so far and of got all take in their whole changes."""
    point = mark_point(got)[0]
    pts = [(e["point"][0], e["point"][1], e["point"][1] + LOWER_TOP - UPPER_TOP) for e in entries]
    pts.append((point[0], point[1], point[1] + LOWER_TOP - UPPER_TOP))
    rects = [screen_rect(e["bbox"]) for e in entries] + [screen_rect(got[2]["bbox"])]
    return rings.all_fit(pts, rects)


def encode_photo(rgb):
    for quality in (85, 82, 78, 74, 70):
        data = encode_jpeg(rgb, quality)
        if len(data) <= 50000:
            break
    return data, quality


def make_differences(level, base, rng, tags=(), banned=(), fixed=None, made=None):
    """The five differences of a level on its decoded photograph: (patches, entries). made: a
    list that receives each entry as it is made, so that a draw that fails tells how far it
    came."""
    scene = Scene(base, _stamps, tags, banned)
    scene.any_area = FLOOR["last"]
    scene.early = scene.whole = level <= EARLY_LEVELS
    # The very last draws of a level (see build_level) take what the rules took before they
    # asked for plain changes and clean seams, so that a level is always made; a level made
    # so late gives way to another crop where one does better (CropSwap).
    scene.lenient = scene.early_any = scene.any_change = FLOOR["last"]
    scene.any_turn = FLOOR["any_turn"]
    # A first level's middle draws (see build_level) keep the bars of conspicuity and seam but
    # take things and patches by the rules of the later levels.
    if level <= EARLY_LEVELS and FLOOR["mid"]:
        scene.lenient = scene.early_any = True
    edges = photo_edges(base)
    detail = detail_map(base)
    ys, xs = np.mgrid[24:PHOTO_H - 24:4, 30:PHOTO_W - 30:4]
    xs, ys = xs.ravel(), ys.ravel()
    detail_points = list(zip(xs.tolist(), ys.tolist(), (detail[ys, xs] ** 2 + 1e-3).tolist()))
    fixed = fixed if fixed is not None else FIXED.get(level)
    scene.fixed = bool(fixed)
    early = level <= EARLY_LEVELS
    order = list(rng.permutation(EARLY_OPS if early else OPS))
    masks, patches = [], []
    entries = [] if made is None else made
    for d in range(5):
        prefer = order[d % len(order):] + order[:d % len(order)]
        used = [s["op"] for _, _, s in patches]
        # One cut-out a level at most.
        prefer = [o for o in prefer if not (o == "add" and "add" in used)]
        prefer = [o for o in prefer if o not in used] + [o for o in prefer if o in used]
        got = None
        if fixed:
            # No cut-outs on fixed points: which cut-outs a level may use can change between
            # builds (see stamp_clashes), the points cannot.
            prefer = [o for o in prefer if o != "add"]
            sx, sy = fixed[d]
            cx, cy = int(sx), int(sy) - UPPER_TOP
            required = [(cx, cy)]
            if level == 201 and d == 0:
                low = LOWER_Y_201_1 - LOWER_TOP
                required = [(cx, cy), (cx, low)]
                prefer = ["recolour", "resize", "mirror", "remove"]
            others_pts = [(int(x), int(y) - UPPER_TOP) for i, (x, y) in enumerate(fixed) if i != d]
            near = min(np.hypot(cx - ox, cy - oy) for ox, oy in others_pts)
            rcap = max(12, min(30, near / 2 - 4))
            fresh = [o for o in prefer if o not in used]
            for tries in range(16):
                ops_now = fresh if tries < 4 and fresh else prefer
                got = try_difference(scene, rng, cx, cy, rcap, required, masks, ops_now, level, edges,
                                     near if early else None, relaxed=tries >= 8)
                if got:
                    break
            # The ellipse of level 201's first difference reaches down to its own lower point.
            ax, ay, extra = cx, cy, None
            if len(required) > 1:
                ay = (required[0][1] + required[1][1]) // 2
                extra = (17, (required[1][1] - required[0][1]) // 2 + 12)
            for tries in range(16):
                if got:
                    break
                got = try_area_difference(scene, rng, ax, ay, rcap, required, masks, prefer, level,
                                          edges, looks=tries < 8, extra=extra, fixed_point=True)
            saved = scene.lenient, scene.early_any, scene.any_change
            # A fixed point of the first levels where nothing can be taken out or recoloured:
            # any patch that passes the full looks bars, as the point cannot move.
            scene.early_any = True
            for tries in range(16 if early else 0):
                if got:
                    break
                got = try_area_difference(scene, rng, ax, ay, rcap, required, masks, prefer, level,
                                          edges, looks=tries < 12, extra=extra, fixed_point=True)
            # Still nothing: what the rules took before they asked for plain changes and
            # clean seams.
            scene.lenient = scene.any_change = True
            for tries in range(32 if not got else 0):
                # Its last tries may turn a colour past the warm ones (see ops.turn_hue).
                scene.any_turn = FLOOR["any_turn"] or tries >= 16
                got = try_area_difference(scene, rng, ax, ay, rcap, required, masks, prefer, level,
                                          edges, looks=tries < 8, extra=extra, fixed_point=True)
                if got:
                    print(f"level {level} difference {d + 1}: made by the lenient rules", flush=True)
                    LENIENT_MADE[0] += 1
                    break
            scene.lenient, scene.early_any, scene.any_change = saved
            scene.any_turn = FLOOR["any_turn"]
            if not got:
                raise RuntimeError(f"level {level} difference {d + 1}: no operation fits")
            point = (sx, sy)
        else:
            taken = [tuple(p) for p in [e["photo"] for e in entries]]
            fresh = [o for o in prefer if o not in used]

            def fits(got):
                # Its mark away from the others, and every ring of the level still able to
                # circle its whole change in both copies.
                _, mx, my = mark_point(got)
                return got is not None and \
                    all(np.hypot(mx - ox, my - oy) >= MIN_MARK_GAP for ox, oy in taken) and \
                    rings_fit(entries, got)

            n_tries, fresh_tries = (40, 14) if early else (30, 10)
            for tries in range(n_tries):
                # The second half of the tries looks again with the relaxed bars.
                relaxed = tries >= n_tries // 2
                ops_now = fresh if tries % (n_tries // 2) < fresh_tries and fresh else prefer
                min_dist = 90 if tries % (n_tries // 2) < n_tries // 6 else 75 if tries % (n_tries // 2) < n_tries // 3 else 60
                p = pick_point(rng, scene.things, taken, min_dist, RING_ROOM)
                if p is None:
                    continue
                cx, cy = p
                near = min([np.hypot(cx - ox, cy - oy) for ox, oy in taken] + [999])
                rcap = max(12, min(30, near / 2 - 4))
                got = try_difference(scene, rng, cx, cy, rcap, [(cx, cy)], masks, ops_now, level, edges,
                                     near=near if early else None, relaxed=relaxed)
                if got and fits(got):
                    break
                got = None
            saved_any = scene.early_any
            for tries in range(70):
                if got:
                    break
                # No thing suits: a patch that follows the photograph's own outlines, by the
                # looks bars while they can be met. On the first levels the last tries may also
                # move a patch about, when it passes the full looks bars.
                scene.early_any = saved_any or (early and tries >= 20)
                scene.any_edge = early and tries >= EARLY_EDGE_TRIES
                p = pick_point(rng, detail_points, taken, 75 if tries < 35 else 60, RING_ROOM)
                if p is None:
                    continue
                cx, cy = p
                near = min([np.hypot(cx - ox, cy - oy) for ox, oy in taken] + [999])
                rcap = max(12, min(30, near / 2 - 4))
                got = try_area_difference(scene, rng, cx, cy, rcap, [(cx, cy)], masks, prefer, level,
                                          edges, looks=tries < 45)
                if got and not fits(got):
                    got = None
            scene.early_any, scene.any_edge = saved_any, False
            if not got:
                raise RuntimeError(f"level {level} difference {d + 1}: no spot found")
            point, cx, cy = mark_point(got)
        patch, mask, stats = got
        masks.append(mask)
        patches.append((patch, mask, stats))
        entries.append({"d": d + 1, "point": point, "photo": (cx, cy), **stats})
    return patches, entries


def write_level(out_dir, data, patches, base, thumb_path):
    os.makedirs(out_dir, exist_ok=True)
    for f in glob.glob(os.path.join(out_dir, "*")):
        os.remove(f)
    with open(os.path.join(out_dir, "photo.jpg"), "wb") as f:
        f.write(data)
    lines = ["# difference left top file: patches drawn over the photograph for the lower copy"]
    for d, (patch, mask, stats) in enumerate(patches, 1):
        x0, y0, x1, y1 = stats["bbox"]
        name = f"d{d}.png"
        write_patch(os.path.join(out_dir, name), patch[y0:y1, x0:x1], mask[y0:y1, x0:x1])
        lines.append(f"{d} {x0} {y0} {name}")
    with open(os.path.join(out_dir, "patches.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    if thumb_path:
        thumb = cv2.resize(base, (192, 118), interpolation=cv2.INTER_AREA)
        Image.fromarray(thumb).save(thumb_path, "JPEG", quality=66, optimize=True)


def level_seed(level):
    return level * 7919 + 17


def draw_seed(level, draw):
    """The seed of a level's draw (counted from 0): the first is the level's own."""
    return level_seed(level) + 100003 * draw


def draw_differences(level, base, tags=(), banned=(), last=DRAWS - 1, first=0, made=None):
    """The five differences of a level on its decoded photograph, from its draws first to last
    (counted from 0) in turn: (patches, entries, draw), or (None, the last draw's fault, draw)
    when none of them makes them. made: a list that ends up holding the entries the last draw
    made (see make_differences)."""
    # A photograph that gives too few spots on the first draw gets up to nine more, each with
    # its own seed (the same on every build). On the first levels only the first draw holds to
    # their own rules for things and patches alone (see make_differences).
    for attempt in range(first, last + 1):
        rng = np.random.default_rng(draw_seed(level, attempt))
        FLOOR["on"] = attempt >= 5
        FLOOR["early"] = attempt >= 6
        FLOOR["last"] = attempt >= LAST_DRAW
        FLOOR["any_turn"] = attempt == DRAWS - 1
        FLOOR["mid"] = attempt >= 1
        if attempt in (6, LAST_DRAW) and (level <= EARLY_LEVELS or attempt == LAST_DRAW):
            print(f"level {level}: too few spots, draw {attempt + 1} by the floor bars"
                  f"{' and patch recolours' if attempt == LAST_DRAW else ''}", flush=True)
        if made is not None:
            made.clear()
        try:
            patches, entries = make_differences(level, base, rng, tags, banned, made=made)
            return patches, entries, attempt
        except RuntimeError as e:
            if attempt == last:
                return None, str(e), attempt


def build_level(job):
    level, crop_png, out_dir, thumb_path, tags, banned, last = job
    rgb = np.array(Image.open(crop_png).convert("RGB"))
    data, quality = encode_photo(rgb)
    base = decode(data)
    patches, entries, attempt = draw_differences(level, base, tags, banned, last)
    if patches is None:
        return level, quality, entries, attempt + 1
    write_level(out_dir, data, patches, base, thumb_path)
    return level, quality, entries, attempt


def fmt(v):
    return str(int(v)) if float(v).is_integer() else f"{v:.1f}"


def catalogue_rows(level, entries):
    rows = []
    for e in entries:
        x, y = e["point"]
        row = f"{level} {e['d']} {fmt(x)} {fmt(y)}"
        if level == 201 and e["d"] == 1:
            row += f" {LOWER_Y_201_1}"
        rows.append(row)
    return rows
