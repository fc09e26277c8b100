"""The image operations that make one difference of a level.

Every operation works on a thing of the photograph, not on a drawn shape: the segment of the
photograph (Felzenszwalb's graph segmentation, at a fine and a coarse scale) that holds the
spot. Each takes the level's Scene, the spot (cx, cy), a size hint r, the random generator and
the points the change must cover, and returns the changed photograph, the mask of what it
changed and a dict of facts to record, or None when the spot does not suit it.

- recolour turns the thing's hue in CIELAB, keeping its texture: a plant's or fruit's colour
  stays between red and yellow, its lightness moving as far as the new colour asks;
- remove heals the thing away with the photograph's own texture from next to it;
- mirror flips or turns the thing, clone puts a copy of a nearby thing at the spot, resize
  makes the thing larger; all three blend into the photograph by a Poisson solve (the
  gradients of the pasted part, the colours of the photograph at its edge), and a patch whose
  colour or texture does not match where it goes is rejected;
- add pastes a photographed cut-out where its kind belongs (a bird in a tree or the sky, an
  animal or a mushroom on the ground, fruit on a table).
"""
import cv2
import numpy as np
from scipy import ndimage
from scipy.sparse import coo_matrix
from scipy.sparse.linalg import splu
from skimage.segmentation import felzenszwalb

from measures import cielab, gray_detail, photo_edges

OPS = ["remove", "recolour", "mirror", "clone", "add", "resize"]
# A thing is at most this many pixels across (the change grows by a few pixels of blending).
MAX_THING = 78
MIN_THING_AREA = 300


class Scene:
    """A level's decoded photograph with what the operations look up again and again."""

    def __init__(self, base, stamps=(), tags=(), banned_stamps=()):
        self.base = base
        self.h, self.w = base.shape[:2]
        self.lab = cv2.cvtColor(base, cv2.COLOR_RGB2LAB).astype(np.float32)
        # The same in CIELAB's own units (L 0..100, a* and b* about 0), for colour distances.
        self.plab = cielab(base)
        self.detail = gray_detail(base)
        self.hsv = cv2.cvtColor(base, cv2.COLOR_RGB2HSV)
        f = base.astype(np.float64) / 255.0
        self.segs = [felzenszwalb(f, scale=s, sigma=0.8, min_size=m)
                     for s, m in ((40, 50), (80, 70), (150, 100), (300, 150), (600, 250))]
        # Per scale, every segment's area and box, to rule out the wrong-sized ones at once.
        self.boxes = [ndimage.find_objects(seg + 1) for seg in self.segs]
        self.areas = [np.bincount(seg.ravel()) for seg in self.segs]
        self.things = self._things()
        self.stamps = [s for s in stamps if s[0] not in banned_stamps]
        self.tags = set(tags)
        # Set by the caller before each operation: the least raw change worth blending, and
        # how far a blend may bend a patch's colours.
        self.need = 0.0
        self.bend = (MAX_BEND, MAX_BEND_SPREAD)
        self.edges = photo_edges(base)
        self.area_hint = None
        # On the first levels a change takes the whole thing: the coarsest thing-sized segment
        # holding the spot comes first (a whole leaf rather than a vein of it).
        self.whole = self.early = False
        # A fixed point where nothing else can be made takes what the clearer rules turn down
        # (clear_thing, plain_ground): the point cannot move.
        self.lenient = False
        self.any_change = False
        # The level's points are fixed (set by levels.make_differences).
        self.fixed = False
        # The very last resort of all: a colour may turn past the warm ones (turn_hue), and a
        # move or removal may draw a straight edge of its own (levels.no_new_edge).
        self.any_turn = False
        # A first level's last tries at a spot may draw one too (levels.no_new_edge).
        self.any_edge = False
        self.early_any = False


    def _things(self):
        """Middles of the thing-sized segments of every scale that stand out from what surrounds
        them: (x, y, weight), the weight growing with size and contrast."""
        out = {}
        for k, seg in enumerate(self.segs):
            for lab, sl in enumerate(self.boxes[k]):
                if sl is None or not thing_sized(self, sl, self.areas[k][lab]):
                    continue
                y0, y1 = max(0, sl[0].start - 8), min(self.h, sl[0].stop + 8)
                x0, x1 = max(0, sl[1].start - 8), min(self.w, sl[1].stop + 8)
                m = seg[y0:y1, x0:x1] == lab
                ring = dilate(m, 6) & ~dilate(m, 1)
                lab_win = self.lab[y0:y1, x0:x1]
                contrast = float(np.linalg.norm(lab_win[m].mean(axis=0) - lab_win[ring].mean(axis=0)))
                if contrast < 14:
                    continue
                dist = cv2.distanceTransform(np.pad(m, 1).astype(np.uint8), cv2.DIST_L2, 3)[1:-1, 1:-1]
                y, x = np.unravel_index(int(np.argmax(dist)), dist.shape)
                key = (int(x + x0), int(y + y0))
                w = float(np.sqrt(self.areas[k][lab])) * (contrast - 10.0) ** 2
                out[key] = max(out.get(key, 0.0), w)
        return [(x, y, w) for (x, y), w in sorted(out.items())]


def thing_sized(scene, sl, area, max_size=None, min_area=None):
    max_size = max_size or MAX_THING
    min_area = min_area or MIN_THING_AREA
    y0, y1, x0, x1 = sl[0].start, sl[0].stop, sl[1].start, sl[1].stop
    if area < min_area or max(x1 - x0, y1 - y0) > max_size:
        return False
    if x0 < 3 or y0 < 3 or x1 > scene.w - 3 or y1 > scene.h - 3:
        return False
    return area >= 0.18 * (x1 - x0) * (y1 - y0)


def dilate(mask, r):
    return cv2.dilate(mask.astype(np.uint8), np.ones((2 * r + 1, 2 * r + 1), np.uint8)).astype(bool)


def erode(mask, r):
    return cv2.erode(mask.astype(np.uint8), np.ones((2 * r + 1, 2 * r + 1), np.uint8)).astype(bool)


def fill_holes(mask):
    inv = (~mask).astype(np.uint8)
    n, lab = cv2.connectedComponents(inv, connectivity=4)
    border = set(np.unique(np.concatenate([lab[0], lab[-1], lab[:, 0], lab[:, -1]])))
    return mask | np.isin(lab, [i for i in range(1, n) if i not in border])


def bbox(mask):
    ys, xs = np.nonzero(mask)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def thing_at(scene, points, max_size=MAX_THING, min_area=MIN_THING_AREA, accept=None):
    """The segment (fine scale first, coarse first with scene.whole) holding every point,
    tidied, when it is thing-sized and accept(mask) (when given) holds."""
    scales = range(len(scene.segs))
    for k in (reversed(scales) if getattr(scene, "whole", False) else scales):
        seg = scene.segs[k]
        ids = {int(seg[y, x]) for x, y in points}
        if len(ids) == 1:
            lab = ids.pop()
            sl = scene.boxes[k][lab]
            if not thing_sized(scene, sl, scene.areas[k][lab], max_size, min_area):
                continue
            labels = [lab]
        else:
            # Several segments between the points: the ones on the line joining them.
            (xa, ya), (xb, yb) = points[0], points[-1]
            n = int(max(abs(xb - xa), abs(yb - ya))) + 1
            labels = sorted({int(seg[int(round(ya + (yb - ya) * t)), int(round(xa + (xb - xa) * t))])
                             for t in np.linspace(0, 1, n)})
            if len(labels) > 3:
                continue
        m = np.isin(seg, labels)
        m = cv2.morphologyEx(m.astype(np.uint8), cv2.MORPH_OPEN, np.ones((3, 3), np.uint8)).astype(bool)
        if not all(m[y, x] for x, y in points):
            continue
        n, lab_img = cv2.connectedComponents(m.astype(np.uint8), connectivity=8)
        m = fill_holes(lab_img == lab_img[points[0][1], points[0][0]])
        area = int(m.sum())
        x0, y0, x1, y1 = bbox(m)
        if not thing_sized(scene, (slice(y0, y1), slice(x0, x1)), area, max_size, min_area):
            continue
        if accept is not None and not accept(m):
            continue
        return m
    if getattr(scene, "whole", False) and len(points) == 1:
        return grown_thing(scene, points[0], max_size, min_area, accept)
    return None


# A soft photograph's things (a blurred leaf, a fruit) often fall into several segments or
# into one with their neighbours: grown from the spot, the pixels of about the spot's own
# colour (within these CIELAB distances, tightest first) make the thing.
GROW_TOLERANCES = (8.0, 11.0, 15.0, 20.0)


def grown_thing(scene, point, max_size, min_area, accept):
    if not hasattr(scene, "soft_plab"):
        scene.soft_plab = cv2.GaussianBlur(scene.plab, (0, 0), 1.5)
    x, y = point
    half = max_size // 2 + 8
    x0, y0 = max(0, x - half), max(0, y - half)
    x1, y1 = min(scene.w, x + half + 1), min(scene.h, y + half + 1)
    win = scene.soft_plab[y0:y1, x0:x1]
    seed = scene.soft_plab[max(0, y - 2):y + 3, max(0, x - 2):x + 3].reshape(-1, 3).mean(axis=0)
    dist = np.linalg.norm(win - seed, axis=2)
    for tol in GROW_TOLERANCES:
        near = (dist < tol).astype(np.uint8)
        near = cv2.morphologyEx(near, cv2.MORPH_OPEN, np.ones((3, 3), np.uint8))
        n, lab = cv2.connectedComponents(near, connectivity=4)
        k = lab[y - y0, x - x0]
        if k == 0:
            continue
        part = fill_holes(lab == k)
        # A part that runs into the window's edge is no thing of its own.
        if part[0].any() or part[-1].any() or part[:, 0].any() or part[:, -1].any():
            break
        m = np.zeros((scene.h, scene.w), bool)
        m[y0:y1, x0:x1] = cv2.morphologyEx(part.astype(np.uint8), cv2.MORPH_CLOSE,
                                           np.ones((5, 5), np.uint8)).astype(bool)
        m = fill_holes(m)
        if not m[y, x]:
            continue
        bx0, by0, bx1, by1 = bbox(m)
        if not thing_sized(scene, (slice(by0, by1), slice(bx0, bx1)), int(m.sum()), max_size, min_area):
            continue
        if accept is not None and not accept(m):
            continue
        return m
    return None


def stands_out(scene, mask):
    """The thing differs from what surrounds it (colour distance in CIELAB)."""
    ring = dilate(mask, 6) & ~dilate(mask, 1)
    return float(np.linalg.norm(scene.lab[mask].mean(axis=0) - scene.lab[ring].mean(axis=0)))


# A thing worth recolouring stands clear of its surround: its mean colour this far (CIELAB)
# from the ring around it, and farther than the ring's own colours spread; a
# piece of grass, bark or stone is no farther from the ground around it than that ground
# varies, and turning it reads as a paint stain. It is compact, not a frayed strip.
MIN_STANDOUT, MIN_STANDOUT_RATIO, MIN_SOLIDITY = 12.0, 0.7, 0.5


def clear_thing(scene, mask):
    """The thing stands clearly out of its surround and is compact (see MIN_STANDOUT)."""
    if scene.any_change:
        return stands_out(scene, mask) >= 10
    ring = dilate(mask, 8) & ~dilate(mask, 2)
    if not ring.any():
        return False
    gap = float(np.linalg.norm(scene.plab[mask].mean(axis=0) - scene.plab[ring].mean(axis=0)))
    spread = float(np.linalg.norm(scene.plab[ring].std(axis=0)))
    if gap < MIN_STANDOUT or gap < MIN_STANDOUT_RATIO * spread:
        return False
    cnts, _ = cv2.findContours(mask.astype(np.uint8), cv2.RETR_EXTERNAL, cv2.CHAIN_APPROX_NONE)
    hull = cv2.contourArea(cv2.convexHull(np.vstack(cnts))) if cnts else 0.0
    return mask.sum() >= MIN_SOLIDITY * max(hull, 1.0)


# Where a copy goes (a clone) or a hole is filled (a removal), the ground must be one plain
# area: what lies under the patch close in colour to the ring around it, and the ring's own
# colours not spread over two grounds. Else the old thing's outline shows jagged around the
# new one, or a fill bridges two grounds.
MAX_GROUND_GAP, MAX_GROUND_SPREAD = 20.0, 30.0
# A removal heals from texture beside the hole, so its ground may be busier.
MAX_HEAL_SPREAD = 36.0


def plain_ground(scene, mask, gap=True, spread=MAX_GROUND_SPREAD):
    if scene.lenient:
        return True
    ring = dilate(mask, 6) & ~dilate(mask, 1)
    if not ring.any():
        return False
    if float(np.linalg.norm(scene.plab[ring].std(axis=0))) > spread:
        return False
    return not gap or float(np.linalg.norm(scene.plab[mask].mean(axis=0)
                                           - scene.plab[ring].mean(axis=0))) <= MAX_GROUND_GAP


def poisson_blend(dst, src, mask):
    """dst with src's gradients inside mask, meeting dst's colours at mask's edge."""
    x0, y0, x1, y1 = bbox(mask)
    x0, y0 = max(0, x0 - 1), max(0, y0 - 1)
    x1, y1 = min(dst.shape[1], x1 + 1), min(dst.shape[0], y1 + 1)
    m = mask[y0:y1, x0:x1].copy()
    m[0, :] = m[-1, :] = False
    m[:, 0] = m[:, -1] = False
    d = dst[y0:y1, x0:x1].astype(np.float64)
    s = src[y0:y1, x0:x1].astype(np.float64)
    h, w = m.shape
    idx = -np.ones((h, w), np.int64)
    ys, xs = np.nonzero(m)
    n = len(ys)
    if n == 0:
        return dst.copy()
    idx[ys, xs] = np.arange(n)
    rows, cols, vals = [np.arange(n)], [np.arange(n)], [np.full(n, 4.0)]
    rhs = 4.0 * s[ys, xs]
    for dy, dx in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        ny, nx = ys + dy, xs + dx
        rhs -= s[ny, nx]
        inside = m[ny, nx]
        rows.append(np.nonzero(inside)[0])
        cols.append(idx[ny[inside], nx[inside]])
        vals.append(np.full(int(inside.sum()), -1.0))
        out = ~inside
        rhs[out] += d[ny[out], nx[out]]
    A = coo_matrix((np.concatenate(vals), (np.concatenate(rows), np.concatenate(cols))),
                   shape=(n, n)).tocsc()
    sol = splu(A).solve(rhs)
    res = dst.copy()
    block = res[y0:y1, x0:x1]
    block[ys, xs] = np.clip(sol + 0.5, 0, 255).astype(np.uint8)
    return res


# A seamless blend bends the pasted part's colours to meet the photograph at its edge; when it
# has to bend them a lot, or unevenly, the patch did not belong there (sky pasted into rock,
# a patch spanning two grounds smeared from one to the other).
MAX_BEND, MAX_BEND_SPREAD = 28.0, 26.0


def blend(dst, src, mask, need=0.0, bend_limits=(MAX_BEND, MAX_BEND_SPREAD)):
    """poisson_blend, or None when the patch does not match where it goes or when even the
    unblended patch changes the photograph by less than need (mean, most changed channel)."""
    raw = np.abs(src[mask].astype(np.int16) - dst[mask].astype(np.int16)).max(axis=1)
    if raw.mean() < need:
        return None
    out = poisson_blend(dst, src, mask)
    bend = out[mask].astype(np.float32) - src[mask].astype(np.float32)
    if np.abs(bend.mean(axis=0)).max() > bend_limits[0] or bend.std(axis=0).max() > bend_limits[1]:
        return None
    return out


def surround_match(scene, src_mask, dst_mask):
    """The surround of a patch where it came from matches the surround where it goes:
    colour within 16 in CIELAB and fine detail within a factor of 1.7."""
    rs = dilate(src_mask, 7) & ~dilate(src_mask, 2)
    rd = dilate(dst_mask, 7) & ~dilate(dst_mask, 2)
    if not rs.any() or not rd.any():
        return False
    dc = np.linalg.norm(scene.lab[rs].mean(axis=0) - scene.lab[rd].mean(axis=0))
    ts, td = scene.detail[rs].mean() + 1, scene.detail[rd].mean() + 1
    return dc < 16 and max(ts / td, td / ts) < 1.7


def shift_image(img, dx, dy):
    """img moved so that the pixel at (x + dx, y + dy) lands on (x, y)."""
    M = np.float32([[1, 0, -dx], [0, 1, -dy]])
    return cv2.warpAffine(img, M, (img.shape[1], img.shape[0]), flags=cv2.INTER_NEAREST | cv2.WARP_INVERSE_MAP,
                          borderMode=cv2.BORDER_REFLECT)


def shift_mask(mask, dx, dy):
    return shift_image(mask.astype(np.uint8), -dx, -dy).astype(bool)


def op_recolour(scene, cx, cy, r, rng, required):
    thing = thing_at(scene, required, accept=lambda m: clear_thing(scene, m))
    if thing is None:
        return None
    return turn_hue(scene, thing, rng)


# The warm colours a plant or fruit takes, as CIELAB hue angles (degrees): from a tomato's red
# to a golden yellow (past it a yellow goes olive and green; below hue 40 a red goes crimson,
# pink and magenta, which on a lantern, a leaf or wheat reads as paint);
# a warm turn is at least this many degrees.
WARM_HUES, MIN_WARM_TURN = (40.0, 92.0), 25.0
# A thing turns towards red only from at least this chroma (CIELAB): a pale yellow or tan
# reddened comes out salmon or pink.
MIN_RED_CHROMA = 45.0
# A green thing turns no further than this (an orange-yellow).
GREEN_TURNS_TO = 65.0
# Lightness (0-255) a deep red and a yellow have in a photograph.
WARM_LIGHT = (115.0, 195.0)
# A thing this light (0-255) never reddens: a light yellow turned red is salmon however deep
# its colour. It deepens instead, as a crust bakes or a lamp dims: at most this many degrees
# towards orange (no redder than DEEP_ORANGE), at least MIN_DEEPEN_TURN, its lightness
# falling to DEEPENED_LIGHT.
LIGHT_THING, MAX_DEEPEN_TURN, MIN_DEEPEN_TURN, DEEP_ORANGE, DEEPENED_LIGHT = 170.0, 32.0, 16.0, 52.0, 112.0
# A cold thing (blue to violet) less colourful than this (CIELAB chroma), light or dark, has
# the blue of the light on it, not a colour of its own: sky showing between boughs or struts,
# water, mist, a pane, stones or rock in shade. Turned green, yellow or red it reads as paint,
# so only the last resort turns one; a blue cup, flower or coat is more colourful.
COLD_OWN_CHROMA = 50.0
# Only a colourful thing turns: one duller than this (CIELAB chroma) turned shows as a grey or
# beige stain. Nor does a thing this dark (0-255), a shadow or a hole: its new hue hardly shows
# until it is lightened, and then it reads as paint. A turn lightens a thing by at most
# MAX_LIFT (0-255): lifted further (a dark leaf made a light yellow) its texture stays dark
# while its colour goes pale, which no yellowed leaf looks like.
MIN_TURN_CHROMA, DARK_THING, MAX_LIFT = 25.0, 75.0, 30.0


def turn_hue(scene, thing, rng, soft=0.8):
    """The photograph with thing's hue turned in CIELAB, its texture kept; soft:
    how far (sigma, px) the new colour fades into the old at the outline."""
    lab = scene.lab
    a, b = lab[..., 1] - 128.0, lab[..., 2] - 128.0
    chroma = float(np.hypot(a, b)[thing].mean())
    # Turning the hue of a grey thing changes nothing a player sees; painting it would be fake.
    if chroma < 14 or not clear_thing(scene, thing):
        return None
    hue = float(np.degrees(np.arctan2(b[thing].mean(), a[thing].mean())))
    light = lab[..., 0].astype(np.float32)
    mean_l = float(light[thing].mean())
    if not scene.any_turn and (chroma < MIN_TURN_CHROMA or mean_l < DARK_THING):
        return None
    if -40 <= hue <= 180 and not scene.any_turn:
        # A green, red, orange or yellow thing (a leaf, a fruit, a flower) turns only to the
        # warm colours it could have grown in, between red and yellow: a green one to the
        # yellows, a red one towards yellow, a yellow one towards red. Past yellow it
        # would go green, past red pink, and either reads as paint.
        # Only a light warm thing deepens. A light green leaf yellows and stays light: darkened
        # as a crust bakes it comes out a flat dark orange, a stain of paint on the leaves.
        deepens = mean_l >= LIGHT_THING and hue <= WARM_HUES[1] + 5
        # The yellowest hue the thing may take: towards yellow it lightens (see below), by
        # no more than MAX_LIFT.
        yellowest = WARM_HUES[1]
        if mean_l < WARM_LIGHT[1]:
            yellowest = min(yellowest, 60.0 + 30.0 * MAX_LIFT / (WARM_LIGHT[1] - mean_l))
        if hue > WARM_HUES[1] + 5:
            # A green leaf yellows; a red stripe on a green blade reads as paint.
            ways = [(max(GREEN_TURNS_TO, hue - 110), min(yellowest, hue - 35))]
        else:
            up = (hue + MIN_WARM_TURN, yellowest)
            if deepens:
                down = (max(DEEP_ORANGE, hue - MAX_DEEPEN_TURN), hue - MIN_DEEPEN_TURN)
            else:
                down = (WARM_HUES[0], hue - MIN_WARM_TURN)
            # A pale thing turned red comes out pink or mauve: only a deep colour reddens.
            ways = [up, down] if chroma >= MIN_RED_CHROMA else [up]
        ways = [w for w in ways if w[1] - w[0] >= 10]
        if not ways:
            return None
        # Either way the thing may go, by how far it can go there.
        widths = np.array([w[1] - w[0] for w in ways])
        lo, hi = ways[int(rng.choice(len(ways), p=widths / widths.sum()))]
        target = rng.uniform(lo, hi)
        turn = np.deg2rad(target - hue)
        if deepens and target < hue:
            light = light + (DEEPENED_LIGHT - mean_l)
        else:
            # A yellow is a light colour, a red a deep one: the thing's lightness moves towards
            # what its new colour has in a photograph (a dark red turned yellow keeping its
            # lightness is olive), its texture kept.
            t = float(np.clip((target - 60) / 30, -1, 1))
            goal = WARM_LIGHT[1] if t > 0 else WARM_LIGHT[0]
            if (t > 0 and mean_l < goal) or (t < 0 and mean_l > goal):
                light = light + abs(t) * (goal - mean_l)
    elif scene.any_turn and 100 <= hue <= 180:
        # The very last resort (see Scene.any_turn) turns as far as it takes: a green thing to
        # the oranges and reds, no further than a tomato's red (past it lies magenta).
        turn = np.deg2rad(-rng.uniform(60, max(60.0, min(110.0, hue - WARM_HUES[0]))))
    elif scene.any_turn and -40 <= hue < 100:
        # A warm or yellow-green thing turns towards yellow and green: past red it goes
        # magenta, which no lantern, fruit or crust is.
        turn = np.deg2rad(rng.uniform(45, 75))
    else:
        # A cold thing (blue to violet) of a colour of its own (see COLD_OWN_CHROMA).
        if chroma < COLD_OWN_CHROMA and not scene.any_turn:
            return None
        turn = np.deg2rad(rng.uniform(80, 160) * rng.choice([-1, 1]))
    na = a * np.cos(turn) - b * np.sin(turn)
    nb = a * np.sin(turn) + b * np.cos(turn)
    new_lab = np.dstack([light, na + 128.0, nb + 128.0])
    new = cv2.cvtColor(np.clip(new_lab + 0.5, 0, 255).astype(np.uint8), cv2.COLOR_LAB2RGB)
    # The outline is the thing's own: a pixel of blending keeps it as soft as the photograph's.
    alpha = cv2.GaussianBlur(thing.astype(np.float32), (0, 0), soft)
    alpha = np.where(thing, np.maximum(alpha, 0.6 if soft <= 1 else 0.25), 0)[..., None]
    out = np.clip(scene.base * (1 - alpha) + new * alpha + 0.5, 0, 255).astype(np.uint8)
    return out, thing, {"turn": int(round(np.rad2deg(turn)))}


def op_remove(scene, cx, cy, r, rng, required):
    thing = thing_at(scene, required, accept=lambda m: stands_out(scene, m) >= 12)
    if thing is None:
        return None
    return heal(scene, dilate(thing, 2), rng)


def heal(scene, hole, rng):
    """The photograph with hole filled by ground from next to it whose colour and detail match
    the ground around the hole, blended in seamlessly; None when no such ground is near."""
    x0, y0, x1, y1 = bbox(hole)
    size = max(x1 - x0, y1 - y0)
    best = None
    # The ground around the hole is one ground (the thing itself may differ from it).
    if not plain_ground(scene, hole, gap=False, spread=MAX_HEAL_SPREAD):
        return None
    ring = dilate(hole, 7) & ~dilate(hole, 1)
    ring_lab = scene.lab[ring].mean(axis=0)
    ring_detail = scene.detail[ring].mean() + 1
    # A whole thing is large against the photograph: many of the places tried lie outside it.
    for _ in range(32 if scene.whole else 16):
        ang = rng.uniform(0, 2 * np.pi)
        dist = rng.uniform(1.1, 2.2) * size
        dx, dy = int(round(dist * np.cos(ang))), int(round(dist * np.sin(ang)))
        if x0 + dx < 1 or y0 + dy < 1 or x1 + dx > scene.w - 1 or y1 + dy > scene.h - 1:
            continue
        src = shift_mask(hole, dx, dy)
        if not src.any() or (dilate(src, 4) & hole).any():
            continue
        # The texture brought in must look like the ground around the thing, without a thing in it.
        dc = np.linalg.norm(scene.lab[src].mean(axis=0) - ring_lab)
        spread = float(np.linalg.norm(scene.lab[src].std(axis=0)))
        td = (scene.detail[src].mean() + 1) / ring_detail
        if td < 0.7 or td > 1.5:
            continue
        score = dc + 0.5 * spread
        if best is None or score < best[0]:
            best = (score, dx, dy, dc)
    if best is None or best[3] > 14:
        return None
    _, dx, dy, _ = best
    new = blend(scene.base, shift_image(scene.base, dx, dy), hole, scene.need, scene.bend)
    if new is None:
        return None
    return new, hole, {"from": [dx, dy]}


def op_mirror(scene, cx, cy, r, rng, required):
    thing = thing_at(scene, required, accept=lambda m: stands_out(scene, m) >= 10)
    if thing is None:
        return None
    x0, y0, x1, y1 = bbox(thing)
    mx, my = (x0 + x1 - 1) / 2.0, (y0 + y1 - 1) / 2.0
    kind = int(rng.integers(0, 3))
    # Where things stand upright on the ground (sheep in a meadow), a mirror only turns one to
    # face the other way: a sheep turned 50 degrees would be falling over.
    if kind == 0 or "upright" in scene.tags:
        M = np.float32([[-1, 0, 2 * mx], [0, 1, 0]])
        what = "flip"
    else:
        ang = rng.uniform(35, 70) * (1 if kind == 1 else -1)
        M = cv2.getRotationMatrix2D((mx, my), ang, 1.0).astype(np.float32)
        what = f"turn {ang:.0f}"
    moved = cv2.warpAffine(scene.base, M, (scene.w, scene.h), flags=cv2.INTER_LINEAR,
                           borderMode=cv2.BORDER_REFLECT)
    moved_thing = cv2.warpAffine(thing.astype(np.uint8), M, (scene.w, scene.h),
                                 flags=cv2.INTER_NEAREST).astype(bool)
    mask = dilate(thing | moved_thing, 2)
    if mask[:2].any() or mask[-2:].any() or mask[:, :2].any() or mask[:, -2:].any():
        return None
    new = blend(scene.base, moved, mask, scene.need, scene.bend)
    return None if new is None else (new, mask, {"kind": what})


def op_resize(scene, cx, cy, r, rng, required):
    thing = thing_at(scene, required, max_size=int(MAX_THING / 1.45),
                     accept=lambda m: stands_out(scene, m) >= 12)
    if thing is None:
        return None
    x0, y0, x1, y1 = bbox(thing)
    mx, my = (x0 + x1 - 1) / 2.0, (y0 + y1 - 1) / 2.0
    s = float(rng.uniform(1.4, 1.75))
    M = np.float32([[s, 0, mx - s * mx], [0, s, my - s * my]])
    grown = cv2.warpAffine(scene.base, M, (scene.w, scene.h), flags=cv2.INTER_LINEAR,
                           borderMode=cv2.BORDER_REFLECT)
    grown_thing = cv2.warpAffine(thing.astype(np.uint8), M, (scene.w, scene.h),
                                 flags=cv2.INTER_NEAREST).astype(bool)
    mask = dilate(grown_thing | thing, 2)
    if mask[:2].any() or mask[-2:].any() or mask[:, :2].any() or mask[:, -2:].any():
        return None
    new = blend(scene.base, grown, mask, scene.need, scene.bend)
    return None if new is None else (new, mask, {"scale": round(s, 2)})


def op_clone(scene, cx, cy, r, rng, required):
    """A copy of a thing from nearby, put at the spot where the ground looks like its own."""
    for _ in range(14):
        ang = rng.uniform(0, 2 * np.pi)
        dist = rng.uniform(40, 110)
        sx, sy = int(cx + dist * np.cos(ang)), int(cy + dist * np.sin(ang))
        if not (4 <= sx < scene.w - 4 and 4 <= sy < scene.h - 4):
            continue
        thing = thing_at(scene, [(sx, sy)], accept=lambda m: stands_out(scene, m) >= 14)
        if thing is None:
            continue
        x0, y0, x1, y1 = bbox(thing)
        tx, ty = (x0 + x1) // 2, (y0 + y1) // 2
        dx, dy = tx - cx, ty - cy
        src = dilate(thing, 2)
        dst = shift_mask(src, dx, dy)
        if dst.sum() != src.sum() or not all(dst[y, x] for x, y in required):
            continue
        if not plain_ground(scene, dst):
            continue
        if (dilate(src, 3) & dst).any() or not surround_match(scene, src, dst):
            continue
        new = blend(scene.base, shift_image(scene.base, dx, dy), dst, scene.need, scene.bend)
        if new is None:
            continue
        return new, dst, {"from": [int(dx), int(dy)]}
    return None


# The animals that graze or roam the open land of a European pasture or mountain, as the
# field sources show: no ape, big cat, zebra, camel or kangaroo, nor one that lives by water or
# in trees (an otter, a frog, a squirrel).
FIELD_ANIMALS = tuple("animals/mammals/" + a for a in (
    "bovines/cow", "bovines/goat", "bovines/mountaingoat", "bovines/ram", "bovines/sheep",
    "equines/donkey", "equines/horse", "deer/", "rodents/marmot", "wildboar", "pig",
    "bears/european-bear"))
# Where each kind of cut-out belongs: (stamp folder prefixes, scene the spot must show). A
# cut-out has no sense of scale, so most kinds go only where the photograph itself says they may
# (its source is tagged): insects on the foliage of plants seen close ("close": leaves, flowers,
# grass blades, not a tree across a lawn or a forest seen from its floor, where an insect would
# be as large as a bush), animals, mushrooms and flowers on the ground of open land ("field": a
# meadow, a mountain pasture), fruit on a table. Birds fly in open sky, as they do at any size.
PLACES = [
    (("animals/birds/",), ("sky",)),
    (("animals/insects/",), ("foliage",)),
    (FIELD_ANIMALS + ("plants/mushrooms/", "plants/flowers/"), ("field",)),
    (("food/fruit/", "food/vegetables/", "food/nuts/"), ("table",)),
]
# Toys and drawings look like nothing a camera saw in the scene.
NOT_PHOTOGRAPHED = ("/toys/", "/cartoon/")


def stamp_places(name):
    if any(part in name for part in NOT_PHOTOGRAPHED):
        return ()
    for prefixes, places in PLACES:
        if name.startswith(prefixes):
            return places
    return ()


def spot_scene(scene, cx, cy, rad):
    """What the ground around a spot is: sky, ground (and "field" where the source is open
    land), foliage (only where the source shows plants close), or a table (from the source)."""
    m = np.zeros((scene.h, scene.w), np.uint8)
    cv2.circle(m, (int(cx), int(cy)), int(rad * 1.6), 1, -1)
    m = m.astype(bool)
    hsv = scene.hsv[m].astype(np.float32)
    hue, sat, val = hsv[:, 0], hsv[:, 1], hsv[:, 2]
    out = set()
    green = ((hue >= 28) & (hue <= 90) & (sat >= 50)).mean()
    if green > 0.5 and "close" in scene.tags:
        out.add("foliage")
    sky = ((hue >= 90) & (hue <= 130) & (val >= 110) & (sat >= 30)).mean()
    if sky > 0.7 and scene.detail[m].mean() < 4 and cy < scene.h * 0.5:
        out.add("sky")
    earth = (((hue <= 30) | (hue >= 170)) & (sat >= 35) & (val >= 35) & (val <= 220)).mean()
    if cy > scene.h * 0.4 and (earth > 0.5 or green > 0.5) and scene.detail[m].mean() >= 3:
        out.add("ground")
        # Open land runs on in daylight from the spot to the foot of the picture; under the
        # boughs of a tree, or in the shade of a wood, it lies dark below.
        if "field" in scene.tags:
            x0, x1 = max(0, int(cx - rad)), min(scene.w, int(cx + rad) + 1)
            below = scene.hsv[min(scene.h - 1, int(cy + rad)):, x0:x1, 2]
            if (below < 45).mean() < 0.3:
                out.add("field")
    if "table" in scene.tags:
        out.add("table")
    return out


def op_add(scene, cx, cy, r, rng, required):
    if not scene.stamps:
        return None
    here = spot_scene(scene, cx, cy, r)
    fits = [s for s in scene.stamps if here & set(stamp_places(s[0]))]
    if not fits:
        return None
    name, stamp = fits[int(rng.integers(0, len(fits)))]
    sh, sw = stamp.shape[:2]
    size = float(np.clip(2.2 * r * rng.uniform(1.0, 1.2), 30, 70))
    s = size / max(sh, sw)
    nw, nh = max(4, round(sw * s)), max(4, round(sh * s))
    st = cv2.resize(stamp, (nw, nh), interpolation=cv2.INTER_AREA).astype(np.float32)
    x0, y0 = int(cx) - nw // 2, int(cy) - nh // 2
    if x0 < 2 or y0 < 2 or x0 + nw > scene.w - 2 or y0 + nh > scene.h - 2:
        return None
    region = scene.base[y0:y0 + nh, x0:x0 + nw].astype(np.float32)
    rgb = st[..., :3]
    # Light it like the photograph: its brightness drawn a third of the way to the surround's.
    a = st[..., 3:4] / 255.0
    inside = a[..., 0] > 0.5
    gain = float(np.clip(0.8 + 0.2 * region[inside].mean() / max(rgb[inside].mean(), 1.0), 0.75, 1.15))
    rgb = np.clip(rgb * gain, 0, 255)
    # As sharp as the photograph around it, not sharper.
    soft = float(np.clip(1.3 - scene.edges / 25.0, 0.4, 1.1))
    rgb = cv2.GaussianBlur(rgb, (0, 0), soft)
    a = cv2.GaussianBlur(a[..., 0], (0, 0), 0.6)[..., None]
    a = np.clip((a - 0.15) / 0.7, 0, 1)
    out = scene.base.copy()
    out[y0:y0 + nh, x0:x0 + nw] = np.clip(region * (1 - a) + rgb * a + 0.5, 0, 255).astype(np.uint8)
    mask = np.zeros((scene.h, scene.w), bool)
    mask[y0:y0 + nh, x0:x0 + nw] = a[..., 0] > 0.1
    return out, mask, {"stamp": name}


FUNCS = {"remove": op_remove, "recolour": op_recolour, "mirror": op_mirror,
         "clone": op_clone, "add": op_add, "resize": op_resize}


def ellipse_mask(shape, cx, cy, rx, ry):
    m = np.zeros(shape[:2], np.uint8)
    cv2.ellipse(m, (int(cx), int(cy)), (int(rx), int(ry)), 0, 0, 360, 1, -1)
    return m.astype(bool)


def outline_area(scene, cx, cy, r, rng, required):
    """Where no single thing holds the spot: the photograph's own small segments that lie
    (mostly) within about r of it, so that the change's outline runs along edges that the
    photograph already has. scene.area_hint, when set, gives the (rx, ry) to gather from."""
    hint = getattr(scene, "area_hint", None)
    if hint:
        rx, ry = hint
    else:
        asp = rng.uniform(0.8, 1.25)
        rx, ry = r * asp, r / asp
    near = ellipse_mask(scene.base.shape, cx, cy, rx * 1.2, ry * 1.2)
    # The photograph's outermost pixels stay as they are (a blend needs ground around).
    edge_band = np.ones(near.shape, bool)
    edge_band[3:-3, 3:-3] = False
    core = ellipse_mask(scene.base.shape, cx, cy, rx, ry) & ~edge_band
    bx0, by0 = int(cx - rx * 1.2) - 6, int(cy - ry * 1.2) - 6
    bx1, by1 = int(cx + rx * 1.2) + 7, int(cy + ry * 1.2) + 7
    for k in (0, 1):
        seg, boxes, areas = scene.segs[k], scene.boxes[k], scene.areas[k]
        inside = np.bincount(seg[near], minlength=len(areas))
        keep = []
        for lab in np.nonzero(inside)[0]:
            sl = boxes[lab]
            if inside[lab] < 0.7 * areas[lab] or sl is None:
                continue
            if sl[1].start < bx0 or sl[0].start < by0 or sl[1].stop > bx1 or sl[0].stop > by1:
                continue
            keep.append(int(lab))
        m = np.isin(seg, keep) & ~edge_band
        # A segment under a required point that reaches far beyond the spot (a wall, a stretch
        # of sky) gives the part of it near the spot: there the blend meets ground like its own.
        under = {int(seg[y, x]) for x, y in required}
        if len(required) > 1:
            # Several points: the segments on the line joining them too, so that one area
            # holds them all.
            (xa, ya), (xb, yb) = required[0], required[-1]
            n = int(max(abs(xb - xa), abs(yb - ya))) + 1
            under |= {int(seg[int(round(ya + (yb - ya) * t)), int(round(xa + (xb - xa) * t))])
                      for t in np.linspace(0, 1, n)}
        for lab in under - set(keep):
            m |= (seg == lab) & core
        m = cv2.morphologyEx(m.astype(np.uint8), cv2.MORPH_OPEN, np.ones((3, 3), np.uint8)).astype(bool)
        m = fill_holes(m)
        if not all(m[y, x] for x, y in required):
            continue
        n, lab_img = cv2.connectedComponents(m.astype(np.uint8), connectivity=8)
        ids = {int(lab_img[y, x]) for x, y in required}
        if len(ids) != 1:
            continue
        m = lab_img == ids.pop()
        x0, y0, x1, y1 = bbox(m)
        if max(x1 - x0, y1 - y0) > MAX_THING:
            # Segments that reach too far: their part near the spot.
            m = fill_holes(m & core)
            x0, y0, x1, y1 = bbox(m)
        if m.sum() < MIN_THING_AREA or max(x1 - x0, y1 - y0) > MAX_THING:
            continue
        return m
    return None


def blend_area(scene, src, mask):
    """A patch of segments into the photograph: seamlessly where its colours meet the
    photograph's at its edge; else pasted with its outline as soft as the photograph's own
    (the outline runs along the photograph's edges, so the looks measures judge it there)."""
    new = blend(scene.base, src, mask, scene.need, scene.bend)
    return new if new is not None else paste_area(scene, src, mask)


def paste_area(scene, src, mask):
    """src pasted over the photograph inside mask, its outline a little softened, or None
    when it changes the photograph too little."""
    raw = np.abs(src[mask].astype(np.int16) - scene.base[mask].astype(np.int16)).max(axis=1)
    if raw.mean() < scene.need:
        return None
    alpha = cv2.GaussianBlur(mask.astype(np.float32), (0, 0), 0.8)
    alpha = np.where(mask, np.maximum(alpha, 0.6), 0)[..., None]
    return np.clip(scene.base * (1 - alpha) + src * alpha + 0.5, 0, 255).astype(np.uint8)


def area_mirror(scene, cx, cy, r, rng, required):
    """Where no single thing holds the spot: a patch of its segments turned over, blended in
    seamlessly."""
    mask = outline_area(scene, cx, cy, r, rng, required)
    if mask is None:
        return None
    M = np.float32([[-1, 0, 2 * cx], [0, 1, 0]]) if rng.integers(0, 2) else \
        cv2.getRotationMatrix2D((float(cx), float(cy)), float(rng.choice([90, -90, 180])), 1.0).astype(np.float32)
    moved = cv2.warpAffine(scene.base, M, (scene.w, scene.h), flags=cv2.INTER_LINEAR,
                           borderMode=cv2.BORDER_REFLECT)
    new = blend_area(scene, moved, mask)
    return None if new is None else (new, mask, {"kind": "area"})


def area_clone(scene, cx, cy, r, rng, required):
    """The spot's patch of segments filled from nearby where the surround matches, blended in
    seamlessly."""
    mask = outline_area(scene, cx, cy, r, rng, required)
    if mask is None or not plain_ground(scene, mask):
        return None
    for _ in range(10):
        ang = rng.uniform(0, 2 * np.pi)
        d = rng.uniform(2.3, 3.6) * r
        dx, dy = int(d * np.cos(ang)), int(d * np.sin(ang))
        src = shift_mask(mask, -dx, -dy)
        if src.sum() != mask.sum() or (dilate(src, 3) & mask).any():
            continue
        if not surround_match(scene, src, mask):
            continue
        # What comes in has the colours of the ground it goes on, not a blot of another.
        ring = dilate(mask, 6) & ~dilate(mask, 1)
        if np.linalg.norm(scene.lab[src].mean(axis=0) - scene.lab[ring].mean(axis=0)) > 30:
            continue
        src_img = shift_image(scene.base, dx, dy)
        new = blend(scene.base, src_img, mask, scene.need, scene.bend)
        info = {"kind": "area", "from": [dx, dy]}
        if new is None and scene.lenient:
            # Lenient rules (a first level's middle draws, a fixed point, the last resort) paste
            # a copy the blend cannot fit in, cut anew along the seam where it meets the
            # photograph best: pasted along the segments' outline it shows that outline,
            # jagged, and breaks off what it holds there (a blot of sky in leaves). Where that
            # seam shows too, or the copy within it changes too little, it is pasted so all
            # the same.
            cut = seam_paste(scene, src_img, mask, required)
            if cut is not None:
                moved = shift_mask(cut[1], -dx, -dy)
                if moved.sum() == cut[1].sum() and not (dilate(moved, 3) & cut[1]).any():
                    new, mask, info["seam"] = cut
            if new is None:
                new = paste_area(scene, src_img, mask)
        if new is None:
            continue
        return new, mask, info
    return None


# A pasted copy's outline is cut anew within this band of the segments' outline (as shares of
# its distance from their middle), along the closed seam where the copy and the photograph
# differ least; one whose seam still crosses colours this far apart on average (CIELAB) shows
# where it was cut and is not taken.
# The seam is traced over SEAM_ANGLES angles round the middle, its distance from the middle
# moving by at most SEAM_STEP pixels from one to the next.
SEAM_BAND, MAX_SEAM_GAP, SEAM_ANGLES, SEAM_STEP, OFF_BAND = (0.45, 1.05), 24.0, 360, 2, 60.0


def seam_cut(scene, src, mask):
    """mask's outline recut along the closed seam about its middle where src and the photograph
    differ least: (mask, mean CIELAB difference along the seam)."""
    ys, xs = np.nonzero(mask)
    cy, cx = float(ys.mean()), float(xs.mean())
    reach = int(np.hypot(ys - cy, xs - cx).max() * SEAM_BAND[1]) + 4
    x0, y0 = max(0, int(cx) - reach - 2), max(0, int(cy) - reach - 2)
    x1, y1 = min(scene.w, int(cx) + reach + 3), min(scene.h, int(cy) + reach + 3)
    gap = np.linalg.norm(cv2.GaussianBlur(scene.plab[y0:y1, x0:x1] - cielab(src[y0:y1, x0:x1]),
                                          (0, 0), 1.0), axis=2)
    theta = np.linspace(0, 2 * np.pi, SEAM_ANGLES, endpoint=False)
    rho = np.arange(reach)
    X = np.rint(cx + np.cos(theta)[:, None] * rho).astype(int)
    Y = np.rint(cy + np.sin(theta)[:, None] * rho).astype(int)
    inside = (X >= 3) & (X < scene.w - 3) & (Y >= 3) & (Y < scene.h - 3)
    X, Y = np.clip(X, 0, scene.w - 1), np.clip(Y, 0, scene.h - 1)
    on_mask = mask[Y, X]
    # How far the segments' outline lies from the middle at each angle, smoothed over the
    # angles so that the band runs on round a notch or a spike of the segments.
    outline = np.where(on_mask.any(axis=1), (on_mask * rho).max(axis=1), 1).astype(np.float32)
    outline = ndimage.uniform_filter1d(outline, SEAM_ANGLES // 12, mode="wrap")
    lo = np.maximum(3, SEAM_BAND[0] * outline)[:, None]
    hi = (SEAM_BAND[1] * outline + 3)[:, None]
    gap = gap[np.clip(Y - y0, 0, y1 - y0 - 1), np.clip(X - x0, 0, x1 - x0 - 1)]
    # Out of the band the seam may still pass, dearly (round a deep notch of the segments),
    # but never off the photograph's inner part.
    cost = np.where(inside, gap + np.where((rho >= lo) & (rho <= hi), 0, OFF_BAND), 1e6)
    # A closed path over the angles, its radius moving by at most one pixel a step: the
    # cheapest from each of the likeliest starting radii, back to where it started.
    best = None
    steps = np.arange(-SEAM_STEP, SEAM_STEP + 1)
    far = np.full(SEAM_STEP, 1e12)
    for start in np.argsort(cost[0])[:8]:
        total = np.full(reach, 1e12)
        total[start] = cost[0, start]
        back = np.zeros((SEAM_ANGLES, reach), np.int64)
        for i in range(1, SEAM_ANGLES):
            padded = np.r_[far, total, far]
            cand = np.stack([padded[SEAM_STEP + d:SEAM_STEP + d + reach] for d in steps])
            k = cand.argmin(axis=0)
            total = cand[k, rho] + cost[i]
            back[i] = rho + steps[k]
        ends = [j for j in range(start - SEAM_STEP, start + SEAM_STEP + 1) if 0 <= j < reach]
        end = min(ends, key=lambda j: total[j])
        if best is None or total[end] < best[0]:
            path = [end]
            for i in range(SEAM_ANGLES - 1, 0, -1):
                path.append(back[i, path[-1]])
            best = (float(total[end]), np.array(path[::-1]))
    path = best[1]
    pts = np.stack([cx + np.cos(theta) * path, cy + np.sin(theta) * path], axis=1)
    cut = np.zeros(mask.shape, np.uint8)
    cv2.fillPoly(cut, [np.rint(pts).astype(np.int32)], 1)
    along = np.where(inside[np.arange(SEAM_ANGLES), path], gap[np.arange(SEAM_ANGLES), path], 1e6)
    return cut.astype(bool), float(along.mean())


def seam_paste(scene, src, mask, required):
    """src pasted over the photograph inside mask recut along its best seam (see seam_cut):
    (new image, its mask, the seam's mean difference), or None when the seam shows, the cut
    lets a required point go, grows past a thing's size, or changes too little."""
    cut, seam = seam_cut(scene, src, mask)
    if seam > MAX_SEAM_GAP or not all(cut[y, x] for x, y in required):
        return None
    x0, y0, x1, y1 = bbox(cut)
    if max(x1 - x0, y1 - y0) > MAX_THING or cut.sum() < MIN_THING_AREA:
        return None
    raw = np.abs(src[cut].astype(np.int16) - scene.base[cut].astype(np.int16)).max(axis=1)
    if raw.mean() < scene.need:
        return None
    alpha = cv2.GaussianBlur(cut.astype(np.float32), (0, 0), 1.0)[..., None]
    alpha = np.where(dilate(cut, 2)[..., None], alpha, 0)
    new = np.clip(scene.base * (1 - alpha) + src * alpha + 0.5, 0, 255).astype(np.uint8)
    return new, dilate(cut, 2), round(seam, 1)


def area_resize(scene, cx, cy, r, rng, required):
    """The spot's patch of segments with what is under it enlarged about its middle, blended in
    seamlessly."""
    mask = outline_area(scene, cx, cy, r, rng, required)
    if mask is None:
        return None
    s = float(rng.choice([1.7, 1.9]))
    M = np.float32([[s, 0, cx - s * cx], [0, s, cy - s * cy]])
    grown = cv2.warpAffine(scene.base, M, (scene.w, scene.h), flags=cv2.INTER_LINEAR,
                           borderMode=cv2.BORDER_REFLECT)
    new = blend_area(scene, grown, mask)
    return None if new is None else (new, mask, {"kind": "area", "scale": s})


def area_remove(scene, cx, cy, r, rng, required):
    """The spot's patch of segments healed away with matching ground from next to it."""
    mask = outline_area(scene, cx, cy, r, rng, required)
    if mask is None or stands_out(scene, mask) < 12:
        return None
    res = heal(scene, dilate(mask, 1), rng)
    return None if res is None else (res[0], res[1], {"kind": "area", **res[2]})


def area_recolour(scene, cx, cy, r, rng, required):
    """The spot's patch of segments, a coloured part of the photograph, with its hue turned."""
    mask = outline_area(scene, cx, cy, r, rng, required)
    if mask is None:
        return None
    # A patch's outline runs partly through its segments, not only along their edges: there
    # the new colour fades in over a couple of pixels, as a photographed colour edge does.
    res = turn_hue(scene, mask, rng, soft=1.8)
    return None if res is None else (res[0], res[1], {"kind": "area", **res[2]})


# Tried after the thing-following form of the same operation finds nothing at a spot.
AREA_FUNCS = {"mirror": area_mirror, "clone": area_clone, "resize": area_resize,
              "remove": area_remove, "recolour": area_recolour}
