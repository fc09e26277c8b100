"""What a player sees of one difference, measured on the photograph and its changed copy.

- visibility: the mean change once fine texture is blurred away (sigma 2.5), in the most
  changed channel;
- texture: the fine detail of lightness inside the change against what the photograph had
  there or around it, whichever is less (1 keeps the look; a flat fill in a textured place is
  near 0);
- edge: how sharp the change's outline is against the photograph's own edges there and
  elsewhere, in the most changed colour channel (1 or less looks photographed; a cut-out ring
  or a painted disc in a soft photograph is well above).

The content checker in tests/levels/ContentTest.cpp computes texture and edge the same way.
"""
import cv2
import numpy as np

RING_OUT, RING_IN = 8, 2


def luma(img):
    """Lightness as the eye weighs it: (299 R + 587 G + 114 B) / 1000."""
    f = img.astype(np.float32)
    return (299 * f[..., 0] + 587 * f[..., 1] + 114 * f[..., 2]) / 1000.0


def gray_detail(img):
    """Fine detail: |lightness - its 5 x 5 mean| (edge pixels repeated past the border)."""
    g = luma(img)
    return np.abs(g - cv2.blur(g, (5, 5), borderType=cv2.BORDER_REPLICATE))


def gradient(img):
    """Per pixel, the largest over the channels of (|dx| + |dy|) / 2 by central differences
    (edge pixels repeated past the border): a new colour edge counts as much as a new shade."""
    f = cv2.copyMakeBorder(img.astype(np.float32), 1, 1, 1, 1, cv2.BORDER_REPLICATE)
    dx = np.abs(f[1:-1, 2:] - f[1:-1, :-2])
    dy = np.abs(f[2:, 1:-1] - f[:-2, 1:-1])
    return ((dx + dy) / 2).max(axis=2)


def photo_edges(base):
    """The photograph's own strong edges: the 90th percentile of its gradient."""
    return float(np.percentile(gradient(base), 90))


def _dilate(mask, r):
    k = np.ones((2 * r + 1, 2 * r + 1), np.uint8)
    return cv2.dilate(mask.astype(np.uint8), k).astype(bool)


def _erode(mask, r):
    k = np.ones((2 * r + 1, 2 * r + 1), np.uint8)
    return cv2.erode(mask.astype(np.uint8), k).astype(bool)


def _window(mask, pad):
    """The slices of the mask's bounding box grown by pad, within the picture."""
    ys, xs = np.nonzero(mask)
    return (slice(max(0, ys.min() - pad), min(mask.shape[0], ys.max() + pad + 1)),
            slice(max(0, xs.min() - pad), min(mask.shape[1], xs.max() + pad + 1)))


def _outline(m):
    """The change's outline: a band of about 1 px either side of its edge."""
    return _dilate(m, 1) & ~_erode(m, 1)


def _extent(m):
    """The longer side of the change's bounding box."""
    ys, xs = np.nonzero(m)
    return max(np.ptp(ys), np.ptp(xs)) + 1


def _segments(gray):
    """The straight edges of a lightness picture by OpenCV's line segment detector, one
    (ax, ay, bx, by) a row."""
    found = cv2.createLineSegmentDetector().detect(np.clip(gray + 0.5, 0, 255).astype(np.uint8))[0]
    return found.reshape(-1, 4) if found is not None else np.zeros((0, 4), np.float32)


def _beside(px, py, ux, uy, s, shape):
    """The pixels s px to one side (the other for negative s) of the points (px, py) on a line
    that runs (ux, uy), as row and column indices within shape."""
    h, w = shape
    return (np.clip(np.round(py + s * ux), 0, h - 1).astype(int),
            np.clip(np.round(px - s * uy), 0, w - 1).astype(int))


def texture_edge(base, new, mask, others=None, edges=None, base_detail=None, base_grad=None):
    """(texture, edge) of the change mask between base and new (see the module's notes)."""
    win = _window(mask, RING_OUT + 3)
    m = mask[win]
    b, n = base[win], new[win]
    bd = gray_detail(b) if base_detail is None else base_detail[win]
    nd = gray_detail(n)
    ring = _dilate(m, RING_OUT) & ~_dilate(m, RING_IN)
    if others is not None:
        ring &= ~others[win]
    inside_new = float(nd[m].mean())
    inside_old = float(bd[m].mean())
    around = float(bd[ring].mean()) if ring.any() else inside_old
    texture = (inside_new + 1.0) / (min(inside_old, around) + 1.0)
    band = _outline(m)
    bg = gradient(b) if base_grad is None else base_grad[win]
    seam_new = float(gradient(n)[band].mean())
    seam_old = float(bg[band].mean())
    if edges is None:
        edges = photo_edges(base)
    edge = seam_new / max(seam_old, edges, 1.0)
    return texture, edge


def cielab(img):
    """CIELAB with L in 0..100 and a*, b* about 0."""
    lab = cv2.cvtColor(np.ascontiguousarray(img), cv2.COLOR_RGB2LAB).astype(np.float32)
    lab[..., 0] *= 100.0 / 255.0
    lab[..., 1:] -= 128.0
    return lab


CLUTTER_OUT, CLUTTER_IN = 16, 3


def conspicuity(base, new, mask, others=None):
    """How plainly a change stands out of its own surround: its mean colour change (CIELAB,
    lightly blurred so that single noisy pixels do not count) against how much the colours of
    the photograph vary in a ring around it. A leaf shuffled among leaves is near 0.5; a leaf
    turned orange on a green bush is 2 or more."""
    win = _window(mask, CLUTTER_OUT + 6)
    m = mask[win]
    b, n = cielab(base[win]), cielab(new[win])
    de = np.linalg.norm(cv2.GaussianBlur(n, (0, 0), 1.5) - cv2.GaussianBlur(b, (0, 0), 1.5), axis=2)
    ring = _dilate(m, CLUTTER_OUT) & ~_dilate(m, CLUTTER_IN)
    if others is not None:
        ring &= ~others[win]
    if ring.sum() < 20:
        ring = _dilate(m, CLUTTER_OUT) & ~_dilate(m, CLUTTER_IN)
    clutter = float(np.linalg.norm(b[ring].std(axis=0)))
    return float(de[m].mean()) / max(clutter, 4.0)


def outline_support(base, mask, edges=None):
    """How much a change's outline follows edges the photograph already has: the median, along
    the outline, of the photograph's gradient (see gradient) at its strongest within 1 px, over
    the photograph's own strong edges (see photo_edges). A recolour of a whole petal or leaf
    runs along its rim, 1.5 or more; a blot painted inside a leaf or across soft background,
    whose outline runs through smooth colour, well under 1. edges: photo_edges(base), when
    known."""
    win = _window(mask, 3)
    m = mask[win]
    near = cv2.dilate(gradient(base[win]), np.ones((3, 3), np.uint8))
    edges = photo_edges(base) if edges is None else edges
    return float(np.median(near[m & ~_erode(m, 1)]) / max(edges, 1.0))


def seam(base, new, mask):
    """How much sharper the change's outline is than the photograph was along the same line:
    a patch whose content breaks off at its edge draws an outline of its own (well above 1.5),
    one that continues what lies around it stays near 1."""
    win = _window(mask, 3)
    band = _outline(mask[win])
    old = float(gradient(base[win])[band].mean())
    return float(gradient(new[win])[band].mean()) / max(old, 4.0)


def _gradients(gray):
    g = cv2.GaussianBlur(gray, (0, 0), 1.0)
    return cv2.Sobel(g, cv2.CV_32F, 1, 0, ksize=3), cv2.Sobel(g, cv2.CV_32F, 0, 1, ksize=3)


def _grain(gradients, sel):
    """(direction in degrees, coherence 0..1) of the gradients in sel: the structure tensor
    summed there. Coherence is near 1 where lines or stripes run one way."""
    gx, gy = gradients
    return _orientation(float((gx * gx)[sel].sum()), float((gy * gy)[sel].sum()),
                        float((gx * gy)[sel].sum()))


def _orientation(xx, yy, xy):
    """(direction in degrees, coherence 0..1) of a structure tensor's sums (or of each pixel's,
    as arrays)."""
    return 0.5 * np.degrees(np.arctan2(2 * xy, xx - yy)), np.hypot(xx - yy, 2 * xy) / (xx + yy + 1e-6)


def _turn(a, b):
    """How far apart two directions lie in degrees, 0..90 (for numbers or arrays)."""
    d = np.abs(a - b) % 180
    return np.minimum(d, 180 - d)


GRAIN_OUT, GRAIN_IN, GRAIN_RUNS_ON = 10, 2, 20


def grain_turn(base, new, mask):
    """How far a change turns a grain that runs on through it: where lines, stripes, strands
    or cables run one way around the change and on under it (within GRAIN_RUNS_ON degrees),
    the weakest of the three coherences (around, what was there, what is there now) times the
    turn of the new grain against the one around, over 90 degrees. A board or cable turned
    across its own lines is 0.5 or more; a grain kept, or none, is near 0."""
    win = _window(mask, GRAIN_OUT + 2)
    m = mask[win]
    inner = _erode(m, GRAIN_IN)
    if inner.sum() < 30:
        inner = m
    ring = _dilate(m, GRAIN_OUT) & ~_dilate(m, GRAIN_IN)
    if not ring.any():
        return 0.0
    gb = _gradients(luma(base[win]))
    around, c_around = _grain(gb, ring)
    under, c_under = _grain(gb, inner)
    now, c_now = _grain(_gradients(luma(new[win])), inner)
    if _turn(around, under) >= GRAIN_RUNS_ON:
        return 0.0
    return float(min(c_around, c_under, c_now) * _turn(around, now) / 90.0)


HIGHLIGHT_MARGIN = 5.0


def _beyond(base, new, mask, side):
    """The share of a change's pixels lighter (side 1) or darker (side -1) in CIELAB L*, by more
    than HIGHLIGHT_MARGIN, than the lightest (darkest) 2 % both of what was there and of the
    ring of 8 px around."""
    win = _window(mask, 10)
    m = mask[win]
    ring = _dilate(m, 8) & ~m
    lb = side * cielab(base[win])[..., 0]
    ln = side * cielab(new[win])[..., 0]
    extreme = max(np.percentile(lb[m], 98), np.percentile(lb[ring], 98) if ring.any() else -255.0)
    return float((ln[m] > extreme + HIGHLIGHT_MARGIN).mean())


def new_highlights(base, new, mask):
    """The share of a change's pixels lighter than anything both in what was there and around
    it (see _beyond): a pale blot brought into gravel, fur or reeds, or a glare that blending
    made, where nothing was as light."""
    return _beyond(base, new, mask, 1)


def new_shadows(base, new, mask):
    """The share of a change's pixels darker than anything both in what was there and around
    it (see _beyond): a dark hole left in reeds, grass or straw where a thing was taken out."""
    return _beyond(base, new, mask, -1)


LEFTOVER_RING, LEFTOVER_SIGMA, LEFTOVER_FLOOR = 8, 2.0, 2.0


def leftover(base, new, mask):
    """How much what a change leaves stands out from the ground around it, against how much
    that ground varies in itself: the mean departure of the change's lightness (CIELAB L*,
    blurred over LEFTOVER_SIGMA px so that grain does not count) from the mean of the ring of
    LEFTOVER_RING px around, over the ring's own mean departure from it (at least
    LEFTOVER_FLOOR, so that a faint shade on smooth sky is no blot). Ground healed from beside
    is near 1 or under; the ghost of a pale sheep left on grass, or a dark hole in reeds, is 2
    or more."""
    win = _window(mask, LEFTOVER_RING + 2 * int(LEFTOVER_SIGMA) + 2)
    m = mask[win]
    ring = _dilate(m, LEFTOVER_RING) & ~_dilate(m, 1)
    if not ring.any():
        return 0.0
    lb = cv2.GaussianBlur(cielab(base[win])[..., 0], (0, 0), LEFTOVER_SIGMA)
    ln = cv2.GaussianBlur(cielab(new[win])[..., 0], (0, 0), LEFTOVER_SIGMA)
    ground = float(lb[ring].mean())
    spread = float(np.abs(lb[ring] - ground).mean())
    return float(np.abs(ln[m] - ground).mean()) / max(spread, LEFTOVER_FLOOR)


EDGE_PAD, EDGE_SIDE, EDGE_MIN_STEP, EDGE_MIN_LENGTH, EDGE_SPAN = 16, 3, 15.0, 20, 0.5


def broken_edge(base, new, mask):
    """How badly a change breaks a long straight edge that runs on through it: for each straight
    edge of the photograph (a line segment detector's, at least 20 px and half the change
    across, followed on across the window) that crosses the change's outline, the step across
    it (lightness 3 px to one side minus 3 px to the other) is measured where it lies outside
    the change, and compared inside, before and after. The result is the largest share of an
    edge's inside samples that kept at least half its step before and lost it after: a cable,
    a board or a roof line cut off or bent at the outline is near 1; an edge that runs on, or
    none, is 0."""
    win = _window(mask, EDGE_PAD)
    m = mask[win]
    h, w = m.shape
    ext = _extent(m)
    g0 = luma(base[win])
    segments = _segments(g0)
    g0 = cv2.GaussianBlur(g0, (0, 0), 1.0)
    g1 = cv2.GaussianBlur(luma(new[win]), (0, 0), 1.0)
    worst = 0.0
    for ax, ay, bx, by in segments:
        n = float(np.hypot(bx - ax, by - ay))
        if n < max(EDGE_MIN_LENGTH, EDGE_SPAN * ext):
            continue
        # The detector breaks a line into pieces: each is followed on past its ends, across
        # the window, and the steps tell where the line really runs.
        ux, uy = (bx - ax) / n, (by - ay) / n
        t = np.arange(-w - h, w + h + n + 1.0)
        px, py = ax + t * ux, ay + t * uy
        keep = (px >= 0) & (px <= w - 1) & (py >= 0) & (py <= h - 1)
        px, py = px[keep], py[keep]
        a, b, c = (_beside(px, py, ux, uy, s, m.shape) for s in (EDGE_SIDE, -EDGE_SIDE, 0))
        inside = m[a] & m[b] & m[c]
        outside = ~(m[a] | m[b] | m[c])
        if inside.sum() < 8 or outside.sum() < 6:
            continue
        before, after = g0[a] - g0[b], g1[a] - g1[b]
        step = float(np.median(before[outside]))
        # A faint or wavering edge is no line a player follows.
        if abs(step) < EDGE_MIN_STEP or np.mean(np.sign(before[outside]) == np.sign(step)) < 0.8:
            continue
        had = before[inside] * np.sign(step) >= 0.5 * abs(step)
        # Only an edge that ran on under the change can be broken by it.
        if had.mean() < 0.6:
            continue
        kept = after[inside] * np.sign(step) >= 0.5 * abs(step)
        worst = max(worst, float(had.mean() - kept.mean()))
    return worst


NEW_EDGE_MIN_LENGTH, NEW_EDGE_RIM = 12, 2


def new_edge(base, new, mask):
    """How long a straight edge the change draws that the photograph never had there and that
    reaches the change's outline, over the change's extent: the block edge of a patch pasted
    across a roof line or a smooth bowl, a board or stick turned so that it breaks off at the
    outline. For each straight edge of the changed copy (a line segment detector's, at least
    NEW_EDGE_MIN_LENGTH px, lying within 2 px of the change), the samples where the step across
    it (lightness 3 px to one side minus 3 px to the other) is new: at least half the edge's
    own step after, under half before. A thing taken out, or moved whole with its own curved
    outline, stays under 0.5; a pasted block is 0.7 or more."""
    win = _window(mask, EDGE_SIDE + NEW_EDGE_RIM + 3)
    m = mask[win]
    g1 = luma(new[win])
    segments = _segments(g1)
    g0 = cv2.GaussianBlur(luma(base[win]), (0, 0), 1.0)
    g1 = cv2.GaussianBlur(g1, (0, 0), 1.0)
    near = _dilate(m, NEW_EDGE_RIM)
    rim = near & ~_erode(m, NEW_EDGE_RIM)
    longest = 0
    for ax, ay, bx, by in segments:
        n = float(np.hypot(bx - ax, by - ay))
        if n < NEW_EDGE_MIN_LENGTH:
            continue
        ux, uy = (bx - ax) / n, (by - ay) / n
        t = np.arange(0.0, n + 1.0)
        px, py = ax + t * ux, ay + t * uy
        a, b, c = (_beside(px, py, ux, uy, s, m.shape) for s in (EDGE_SIDE, -EDGE_SIDE, 0))
        on = near[c]
        if on.mean() < 0.8:
            continue
        after, before = g1[a] - g1[b], g0[a] - g0[b]
        step = float(np.median(after[on]))
        if abs(step) < EDGE_MIN_STEP:
            continue
        s = np.sign(step)
        fresh = on & (after * s >= 0.5 * abs(step)) & (before * s < 0.5 * abs(step))
        if (rim[c] | rim[a] | rim[b])[fresh].any():
            longest = max(longest, int(fresh.sum()))
    return longest / float(_extent(m))


CUT_GAP, CUT_BAND, CUT_SIGMA, CUT_COHERENCE, CUT_RUNS_ON, CUT_TURN, CUT_FAINT = 2, 4, 2.0, 0.5, 20, 30, 12.0


def _grain_field(gray, keep=None):
    """Per pixel, the local grain: (direction in degrees, coherence 0..1, strength), from the
    structure tensor smoothed over about CUT_SIGMA px (of the gradients in keep only, if
    given)."""
    gx, gy = _gradients(gray)
    w = 1.0 if keep is None else keep.astype(np.float32)
    xx, yy, xy = (cv2.GaussianBlur(a * w, (0, 0), CUT_SIGMA) for a in (gx * gx, gy * gy, gx * gy))
    return (*_orientation(xx, yy, xy), np.sqrt(xx + yy + 1e-6))


def cut_grain(base, new, mask, kept=False):
    """How much of what ran on across a change's outline the change cuts off there: each pixel
    just inside the outline (2 to 6 px in) is paired with the nearest just outside (2 to 6 px
    out). Where the photograph's grain ran on between the two (both coherent, within
    CUT_RUNS_ON degrees), the change cuts it when the grain now inside turns by CUT_TURN
    degrees or more, or goes shapeless. The result is the cut pairs' share of the grain's
    strength outside, over the whole outline (faint ground counts as CUT_FAINT at least). A
    patch of reeds, bristles, cables or wing stripes turned over draws chevrons at its outline
    and is 0.5 or more; a thing turned over on plain ground, or a patch of the same grain
    copied from along it, is near 0. With kept (for removals), only grain that the pixels
    outside make by themselves counts: the edge of a thing taken out reaches a few pixels past
    its outline in the grain, and is not grain that ran on into it."""
    win = _window(mask, CUT_GAP + CUT_BAND + 6)
    m = mask[win]
    inner = _erode(m, CUT_GAP) & ~_erode(m, CUT_GAP + CUT_BAND)
    outer = _dilate(m, CUT_GAP + CUT_BAND) & ~_dilate(m, CUT_GAP)
    if inner.sum() < 10 or outer.sum() < 10:
        return 0.0
    # The nearest outer pixel of every pixel: a distance transform labels each outer pixel.
    _, label = cv2.distanceTransformWithLabels(np.where(outer, 0, 1).astype(np.uint8), cv2.DIST_L2, 5,
                                               labelType=cv2.DIST_LABEL_PIXEL)
    at = np.zeros(int(label.max()) + 1, np.int64)
    oy, ox = np.nonzero(outer)
    at[label[oy, ox]] = oy * m.shape[1] + ox
    iy, ix = np.nonzero(inner)
    i = iy * m.shape[1] + ix
    o = at[label[iy, ix]]
    a0, c0, s0 = (f.ravel() for f in _grain_field(luma(base[win])))
    a1, c1, _ = (f.ravel() for f in _grain_field(luma(new[win])))
    ran_on = (c0[o] >= CUT_COHERENCE) & (c0[i] >= CUT_COHERENCE) & (_turn(a0[o], a0[i]) < CUT_RUNS_ON)
    if kept:
        # The grain outside as the pixels outside alone make it: none of the thing taken out,
        # nor of its edge, which the gradients reach 3 px past.
        ak, ck, _ = (f.ravel() for f in _grain_field(luma(base[win]), ~_dilate(m, 3)))
        ran_on &= (ck[o] >= CUT_COHERENCE) & (_turn(a0[o], ak[o]) < CUT_RUNS_ON)
    cut = ran_on & ((_turn(a0[o], a1[i]) >= CUT_TURN) | (c1[i] < 0.5 * CUT_COHERENCE))
    strength = s0[o]
    return float((strength * cut).sum() / max(strength.sum(), CUT_FAINT * len(o)))


# The ring around a patch whose colour stands for its surround (patch_colour): from 2 px out, past
# the blend, to 8.
PATCH_RING = (2, 8)


def patch_colour(base, new, mask):
    """How much further from its surround's colour a patch lies than what it covers did: the
    mean CIELAB distance of the changed pixels from the mean colour of a ring 2 to 8 px around,
    after over before, each in units of the ring's own mean distance from that colour (at least
    4), the one before at least 0.3. Segments moved about, turned over or enlarged where ground
    like them lay stay near 1 or under; a block of other colour pasted on smooth ground (a cloud
    on a mountain, a black block over a blurred leaf) is 1.3 or more."""
    win = _window(mask, PATCH_RING[1] + 2)
    m = mask[win]
    ring = _dilate(m, PATCH_RING[1]) & ~_dilate(m, PATCH_RING[0] - 1)
    if not ring.any() or not m.any():
        return 0.0
    lb, ln = cielab(base[win]), cielab(new[win])
    ground = lb[ring].mean(axis=0)
    spread = max(float(np.linalg.norm(lb[ring] - ground, axis=1).mean()), 4.0)
    after = float(np.linalg.norm(ln[m] - ground, axis=1).mean()) / spread
    before = float(np.linalg.norm(lb[m] - ground, axis=1).mean()) / spread
    return after / max(before, 0.3)
