"""Where the game draws the rings of found differences, and whether each ring can take in its
whole change: the same sizing as the game's found rings (src/play/FoundRing.cpp), so that the
generator keeps a level's changes far enough apart for every ring to circle its own.
"""
import math

SMALLEST, STEP, FRAMES = 12.0, 4.0, 13
LINE, EDGE = 5.0, 7.0
MARGIN, GAP = 5.0, 2.0
COPY_W, COPY_H = 480.0, 296.0
COPY_TOP = (8.0, 312.0)
LOWER_OFFSET = 304.0
LARGEST = SMALLEST + STEP * (FRAMES - 1)


def _frame(r):
    return min(max(int(math.floor((r - SMALLEST) / STEP)), 0), FRAMES - 1)


def rings(points, rects, upper=True):
    """The rings (x, y, radius) of a level in one copy. points: screen (x, y, lower_y) of each
    change; rects: its area (x, y, w, h) in upper-copy screen pixels."""
    n = len(points)
    px = [p[0] for p in points]
    py = [p[1] if upper else p[2] for p in points]
    r = []
    for i, (x, y, w, h) in enumerate(rects):
        if not upper:
            y += LOWER_OFFSET
        reach = max(px[i] - x, x + w - px[i], py[i] - y, y + h - py[i]) if w > 0 and h > 0 else 0
        r.append(min(max(reach + MARGIN + EDGE / 2, SMALLEST), LARGEST))
    top = COPY_TOP[0 if upper else 1]

    def place():
        out = []
        for i in range(n):
            radius = SMALLEST + STEP * _frame(r[i])
            reach = radius + EDGE
            out.append((min(max(px[i], reach), COPY_W - reach),
                        min(max(py[i], top + reach), top + COPY_H - reach), radius))
        return out

    for _ in range(4):
        out = place()
        for i in range(n):
            for j in range(i + 1, n):
                d = math.hypot(out[i][0] - out[j][0], out[i][1] - out[j][1])
                room = d - 2 * LINE - GAP
                if r[i] + r[j] > room:
                    share = max(0.0, room) / (r[i] + r[j])
                    r[i] = max(SMALLEST, r[i] * share)
                    r[j] = max(SMALLEST, r[j] * share)
    return place()


def all_fit(points, rects):
    """Every ring, in both copies, is at least as large as half its area's longer side."""
    for upper in (True, False):
        for (_, _, radius), (_, _, w, h) in zip(rings(points, rects, upper), rects):
            if radius < max(w, h) / 2:
                return False
    return True
