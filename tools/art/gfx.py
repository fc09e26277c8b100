"""Drawing helpers for the game's pictures: cairo shapes, soft shadows, glossy plates,
outlined white icons and vector text from the shipped fonts."""
import math

import cairo
import numpy as np
from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

# palette
NAVY = (0.043, 0.118, 0.200)        # outlines, deepest background
NAVY2 = (0.063, 0.176, 0.294)
TEAL = (0.059, 0.455, 0.490)
TEAL_L = (0.176, 0.706, 0.706)
MINT = (0.439, 0.878, 0.816)
ORANGE = (0.961, 0.478, 0.129)
ORANGE_L = (1.000, 0.690, 0.271)
YELLOW = (1.000, 0.816, 0.243)
CREAM = (1.000, 0.961, 0.875)
RED = (0.890, 0.259, 0.259)
RED_L = (1.000, 0.447, 0.400)
GREEN = (0.196, 0.698, 0.373)
GREEN_L = (0.455, 0.859, 0.420)
GREY = (0.530, 0.580, 0.620)
GREY_L = (0.760, 0.800, 0.830)
WHITE = (1.0, 1.0, 1.0)
PURPLE = (0.365, 0.259, 0.600)
PURPLE_L = (0.580, 0.431, 0.859)


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3))


def lighter(c, t=0.35):
    return mix(c, WHITE, t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0), t)


# ---------------------------------------------------------------- surfaces

def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    c = cairo.Context(s)
    c.set_antialias(cairo.ANTIALIAS_BEST)
    return s, c


def to_array(s):
    s.flush()
    h, w, stride = s.get_height(), s.get_width(), s.get_stride()
    return np.ndarray((h, stride // 4, 4), np.uint8, s.get_data())[:, :w, :]


def box_blur(a, r):
    """Three box passes ~ gaussian of sigma ~ r/1.7 on a float 2-D array."""
    if r < 1:
        return a
    for axis in (0, 1):
        for _ in range(3):
            pad = [(0, 0), (0, 0)]
            pad[axis] = (r + 1, r)
            p = np.pad(a, pad, mode="constant")
            cs = np.cumsum(p, axis=axis)
            if axis == 0:
                a = (cs[2 * r + 1:, :] - cs[:-2 * r - 1, :]) / (2 * r + 1)
            else:
                a = (cs[:, 2 * r + 1:] - cs[:, :-2 * r - 1]) / (2 * r + 1)
    return a


def shadow(ctx, w, h, path_fn, dx=0, dy=4, blur=5, alpha=0.45, color=(0, 0, 0), stroke=0,
           fill=True):
    """Paints a blurred copy of the shape `path_fn(ctx)` under whatever comes next."""
    s, c = surface(w, h)
    c.set_source_rgb(0, 0, 0)
    path_fn(c)
    if stroke:
        c.set_line_width(stroke)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.stroke_preserve()
    if fill:
        c.fill()
    c.new_path()
    arr = to_array(s)
    a = box_blur(arr[:, :, 3].astype(np.float64) / 255.0, blur) * alpha
    out, _ = surface(w, h)
    o = to_array(out)
    a8 = np.clip(a * 255 + 0.5, 0, 255).astype(np.uint8)
    o[:, :, 3] = a8
    for i, ch in enumerate((2, 1, 0)):  # BGRA, premultiplied
        o[:, :, ch] = np.clip(a * 255 * color[i] + 0.5, 0, 255).astype(np.uint8)
    out.mark_dirty()
    ctx.save()
    ctx.identity_matrix()
    ctx.set_source_surface(out, dx, dy)
    ctx.paint()
    ctx.restore()


def glow(ctx, w, h, path_fn, blur=6, alpha=0.8, color=YELLOW, stroke=0, fill=True):
    shadow(ctx, w, h, path_fn, 0, 0, blur, alpha, color, stroke, fill)


# ---------------------------------------------------------------- paths

def rrect(c, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    c.new_sub_path()
    c.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    c.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    c.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    c.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    c.close_path()


def circle(c, x, y, r):
    c.new_sub_path()
    c.arc(x, y, r, 0, 2 * math.pi)
    c.close_path()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(t, *col)
        else:
            g.add_color_stop_rgb(t, *col)
    return g


def rgrad(x, y, r0, r1, stops):
    g = cairo.RadialGradient(x, y, r0, x, y, r1)
    for t, col in stops:
        if len(col) == 4:
            g.add_color_stop_rgba(t, *col)
        else:
            g.add_color_stop_rgb(t, *col)
    return g


# ---------------------------------------------------------------- plates

def glossy(ctx, W, H, path_fn, base, y0, y1, outline=NAVY, ow=3.0, shadow_dy=4,
           shadow_blur=4, shadow_alpha=0.45, gloss=True, rim=None):
    """A candy-like plate: drop shadow, dark outline, vertical gradient, inner highlight
    on the top half and a soft darker bottom edge."""
    if shadow_alpha > 0:
        shadow(ctx, W, H, path_fn, 0, shadow_dy, shadow_blur, shadow_alpha)
    ctx.save()
    path_fn(ctx)
    ctx.set_source_rgb(*outline)
    ctx.set_line_width(ow * 2)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke_preserve()
    ctx.set_source(vgrad(y0, y1, [(0, lighter(base, 0.30)), (0.5, base), (1, darker(base, 0.22))]))
    ctx.fill_preserve()
    ctx.clip()
    # bottom inner shade
    ctx.set_source(vgrad(y0, y1, [(0, (0, 0, 0, 0)), (0.75, (0, 0, 0, 0)), (1, (0, 0, 0, 0.18))]))
    ctx.paint()
    if gloss:
        hh = (y1 - y0)
        ctx.save()
        ctx.translate(0, y0 + hh * 0.05)
        ctx.scale(1, 0.48)
        ctx.translate(0, -(y0 + hh * 0.05))
        path_fn(ctx)
        ctx.restore()
        ctx.set_source(vgrad(y0, y0 + hh * 0.5, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0.08))]))
        ctx.fill()
    ctx.restore()
    if rim:
        ctx.save()
        path_fn(ctx)
        ctx.set_source_rgba(*rim)
        ctx.set_line_width(1.5)
        ctx.stroke()
        ctx.restore()


def pill(ctx, W, H, base, pad=6, radius=None, **kw):
    x, y, w, h = pad, pad - 2, W - 2 * pad, H - 2 * pad - 2
    r = radius if radius is not None else h / 2
    glossy(ctx, W, H, lambda c: rrect(c, x, y, w, h, r), base, y, y + h, **kw)
    return x, y, w, h


def round_button(ctx, S, base, pad=6, **kw):
    r = S / 2 - pad
    cx, cy = S / 2, S / 2 - 1
    glossy(ctx, S, S, lambda c: circle(c, cx, cy, r), base, cy - r, cy + r, **kw)
    return cx, cy, r


# ---------------------------------------------------------------- icons

class Icon:
    """An icon as fills and strokes in a 100x100 box; drawn white with a dark outline."""

    def __init__(self):
        self.prims = []

    def fill(self, fn, even_odd=False):
        self.prims.append(("fill", fn, 0, even_odd))
        return self

    def stroke(self, fn, width, cap=cairo.LINE_CAP_ROUND):
        self.prims.append(("stroke", fn, width, cap))
        return self


def draw_icon(ctx, icon, cx, cy, size, color=WHITE, outline=NAVY, ow=None, W=None, H=None,
              drop=True):
    k = size / 100.0
    if ow is None:
        ow = max(2.0, 4.5 * k * 1.0)

    def layer(c, col, extra, only_path=False):
        c.save()
        c.translate(cx - 50 * k, cy - 50 * k)
        c.scale(k, k)
        for kind, fn, width, opt in icon.prims:
            c.new_path()
            fn(c)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            if kind == "fill":
                c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD if opt else cairo.FILL_RULE_WINDING)
                if extra:
                    c.set_line_width(2 * extra / k)
                    c.set_source_rgb(*col)
                    c.stroke_preserve()
                c.set_source_rgb(*col)
                c.fill()
            else:
                c.set_line_cap(opt)
                c.set_line_width(width + 2 * extra / k)
                c.set_source_rgb(*col)
                c.stroke()
        c.restore()

    if drop and W:
        s, sc = surface(W, H)
        layer(sc, (0, 0, 0), ow)
        arr = to_array(s)
        a = box_blur(arr[:, :, 3].astype(np.float64) / 255.0, 2) * 0.35
        o = np.zeros_like(arr)
        o[:, :, 3] = np.clip(a * 255, 0, 255).astype(np.uint8)
        arr[:] = o
        s.mark_dirty()
        ctx.set_source_surface(s, 0, 2.5)
        ctx.paint()
    layer(ctx, outline, ow)
    layer(ctx, color, 0)


def I_gear():
    def gear(c):
        teeth, r1, r2 = 8, 30, 41
        for i in range(teeth * 2):
            a0 = (i / (teeth * 2)) * 2 * math.pi
            a1 = ((i + 1) / (teeth * 2)) * 2 * math.pi
            r = r2 if i % 2 == 0 else r1
            if i == 0:
                c.move_to(50 + r * math.cos(a0 + 0.06), 50 + r * math.sin(a0 + 0.06))
            c.arc(50, 50, r, a0 + 0.06, a1 - 0.06)
        c.close_path()
        c.new_sub_path()
        c.arc_negative(50, 50, 13, 2 * math.pi, 0)
        c.close_path()
    return Icon().fill(gear, even_odd=True)


def I_grid():
    def g(c):
        for i in range(3):
            for j in range(3):
                rrect(c, 16 + i * 24, 16 + j * 24, 19, 19, 5)
    return Icon().fill(g)


def I_four():
    def g(c):
        for i in range(2):
            for j in range(2):
                rrect(c, 18 + i * 34, 18 + j * 34, 28, 28, 7)
    return Icon().fill(g)


def I_chart():
    def bars(c):
        for i, hgt in enumerate((28, 50, 38, 66)):
            rrect(c, 14 + i * 19, 84 - hgt, 14, hgt, 4)
    return Icon().fill(bars)


def I_arrow_right():
    def a(c):
        c.move_to(20, 50)
        c.line_to(72, 50)
        c.move_to(52, 28)
        c.line_to(76, 50)
        c.line_to(52, 72)
    return Icon().stroke(a, 15)


def I_arrow_left():
    def a(c):
        c.move_to(80, 50)
        c.line_to(28, 50)
        c.move_to(48, 28)
        c.line_to(24, 50)
        c.line_to(48, 72)
    return Icon().stroke(a, 15)


def I_back():
    def a(c):
        c.move_to(32, 40)
        c.line_to(62, 40)
        c.curve_to(84, 40, 84, 78, 62, 78)
        c.line_to(44, 78)
    def head(c):
        c.move_to(44, 18)
        c.line_to(20, 40)
        c.line_to(44, 62)
        c.close_path()
    return Icon().stroke(a, 13).fill(head)


def I_retry():
    r, cx, cy = 27, 50, 54
    t0, t1 = math.radians(-30), math.radians(250)

    def a(c):
        c.arc(cx, cy, r, t0, t1)

    def head(c):
        px, py = cx + r * math.cos(t1), cy + r * math.sin(t1)
        tx, ty = -math.sin(t1), math.cos(t1)   # direction of travel
        nx, ny = math.cos(t1), math.sin(t1)    # outward
        c.move_to(px + tx * 22, py + ty * 22)
        c.line_to(px + nx * 17 - tx * 4, py + ny * 17 - ty * 4)
        c.line_to(px - nx * 17 - tx * 4, py - ny * 17 - ty * 4)
        c.close_path()
    return Icon().stroke(a, 13, cairo.LINE_CAP_BUTT).fill(head)


def I_house():
    def h(c):
        c.move_to(50, 14)
        c.line_to(88, 48)
        c.line_to(78, 48)
        c.line_to(78, 84)
        c.line_to(58, 84)
        c.line_to(58, 62)
        c.line_to(42, 62)
        c.line_to(42, 84)
        c.line_to(22, 84)
        c.line_to(22, 48)
        c.line_to(12, 48)
        c.close_path()
    return Icon().fill(h)


def I_bin():
    def body(c):
        c.move_to(24, 32)
        c.line_to(76, 32)
        c.line_to(70, 86)
        c.line_to(30, 86)
        c.close_path()
        for x in (40, 50, 60):  # slots
            c.new_sub_path()
            rrect(c, x - 2.5, 42, 5, 34, 2.5)
    def lid(c):
        rrect(c, 16, 18, 68, 10, 4)
        rrect(c, 40, 10, 20, 10, 3)
    return Icon().fill(body, even_odd=True).fill(lid)


def I_question():
    def q(c):
        c.arc(50, 36, 18, math.radians(190), math.radians(60))
        c.curve_to(60, 52, 50, 54, 50, 64)
    def dot(c):
        circle(c, 50, 82, 8)
    return Icon().stroke(q, 14).fill(dot)


def I_power():
    def ring(c):
        c.arc(50, 54, 28, math.radians(-55), math.radians(235))
    def bar(c):
        c.move_to(50, 16)
        c.line_to(50, 50)
    return Icon().stroke(ring, 12).stroke(bar, 12)


def I_speaker():
    def body(c):
        c.move_to(14, 38)
        c.line_to(30, 38)
        c.line_to(52, 18)
        c.line_to(52, 82)
        c.line_to(30, 62)
        c.line_to(14, 62)
        c.close_path()
    def waves(c):
        c.arc(52, 50, 16, math.radians(-45), math.radians(45))
        c.new_sub_path()
        c.arc(52, 50, 30, math.radians(-48), math.radians(48))
    return Icon().fill(body).stroke(waves, 8)


def I_note():
    def heads(c):
        c.save(); c.translate(30, 74); c.scale(1.25, 1); c.arc(0, 0, 11, 0, 2 * math.pi); c.restore()
        c.new_sub_path()
        c.save(); c.translate(70, 64); c.scale(1.25, 1); c.arc(0, 0, 11, 0, 2 * math.pi); c.restore()
    def stems(c):
        c.move_to(41, 74); c.line_to(41, 24); c.line_to(81, 14); c.line_to(81, 64)
    def beam(c):
        c.move_to(41, 22); c.line_to(81, 12); c.line_to(81, 26); c.line_to(41, 36); c.close_path()
    return Icon().fill(heads).stroke(stems, 7).fill(beam)


def I_phone():
    def body(c):
        rrect(c, 32, 12, 36, 76, 8)
        c.new_sub_path()
        rrect(c, 37, 20, 26, 54, 3)
    def waves(c):
        for s in (-1, 1):
            x = 50 + s * 27
            c.move_to(x, 34); c.line_to(x + s * 6, 42); c.line_to(x, 50); c.line_to(x + s * 6, 58)
            c.line_to(x, 66)
    return Icon().fill(body, even_odd=True).stroke(waves, 5)


def I_magnifier():
    def lens(c):
        c.arc(42, 42, 22, 0, 2 * math.pi)
    def handle(c):
        c.move_to(59, 59); c.line_to(82, 82)
    return Icon().stroke(lens, 10).stroke(handle, 15)


def I_bulb():
    def glass(c):
        c.move_to(38, 66)
        c.curve_to(38, 56, 22, 50, 22, 36)
        c.curve_to(22, 20, 35, 10, 50, 10)
        c.curve_to(65, 10, 78, 20, 78, 36)
        c.curve_to(78, 50, 62, 56, 62, 66)
        c.close_path()
    def base(c):
        rrect(c, 37, 70, 26, 8, 3)
        rrect(c, 40, 81, 20, 8, 4)
    return Icon().fill(glass).fill(base)


def I_info():
    def dot(c):
        circle(c, 50, 24, 9)
    def bar(c):
        c.move_to(38, 42); c.line_to(56, 42); c.line_to(56, 76); c.line_to(64, 76); c.line_to(64, 86)
        c.line_to(36, 86); c.line_to(36, 76); c.line_to(44, 76); c.line_to(44, 52); c.line_to(38, 52)
        c.close_path()
    return Icon().fill(dot).fill(bar)


def heart_path(c, cx, cy, s):
    """Heart in a box of size s centred at cx, cy."""
    k = s / 100.0
    c.move_to(cx, cy + 38 * k)
    c.curve_to(cx - 10 * k, cy + 28 * k, cx - 46 * k, cy + 4 * k, cx - 46 * k, cy - 16 * k)
    c.curve_to(cx - 46 * k, cy - 34 * k, cx - 32 * k, cy - 44 * k, cx - 20 * k, cy - 44 * k)
    c.curve_to(cx - 10 * k, cy - 44 * k, cx - 3 * k, cy - 38 * k, cx, cy - 28 * k)
    c.curve_to(cx + 3 * k, cy - 38 * k, cx + 10 * k, cy - 44 * k, cx + 20 * k, cy - 44 * k)
    c.curve_to(cx + 32 * k, cy - 44 * k, cx + 46 * k, cy - 34 * k, cx + 46 * k, cy - 16 * k)
    c.curve_to(cx + 46 * k, cy + 4 * k, cx + 10 * k, cy + 28 * k, cx, cy + 38 * k)
    c.close_path()


def star_path(c, cx, cy, ro, ri=None, n=5, rot=-math.pi / 2, round_=0.0):
    ri = ri if ri is not None else ro * 0.48
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    c.move_to(*pts[0])
    for p in pts[1:]:
        c.line_to(*p)
    c.close_path()


def I_check():
    def a(c):
        c.move_to(22, 52); c.line_to(42, 72); c.line_to(78, 30)
    return Icon().stroke(a, 15)


def I_cross():
    def a(c):
        c.move_to(28, 28); c.line_to(72, 72); c.move_to(72, 28); c.line_to(28, 72)
    return Icon().stroke(a, 15)


def I_play():
    def t(c):
        c.move_to(34, 20); c.line_to(80, 50); c.line_to(34, 80); c.close_path()
    return Icon().fill(t)


def I_download():
    def arrow(c):
        c.move_to(42, 12); c.line_to(58, 12); c.line_to(58, 40); c.line_to(72, 40); c.line_to(50, 64)
        c.line_to(28, 40); c.line_to(42, 40); c.close_path()
    def tray(c):
        c.move_to(16, 62); c.line_to(16, 84); c.line_to(84, 84); c.line_to(84, 62)
    return Icon().fill(arrow).stroke(tray, 10)


# ---------------------------------------------------------------- text

class Face:
    def __init__(self, path, number=0):
        self.font = TTFont(path, fontNumber=number, lazy=True)
        self.cmap = self.font.getBestCmap()
        self.gs = self.font.getGlyphSet()
        self.upem = self.font["head"].unitsPerEm
        self.hmtx = self.font["hmtx"]
        os2 = self.font["OS/2"]
        self.cap = getattr(os2, "sCapHeight", 0) or self.upem * 0.7


class CairoPen(BasePen):
    def __init__(self, gs, c, x, y, k):
        super().__init__(gs)
        self.c, self.x, self.y, self.k = c, x, y, k

    def _p(self, p):
        return self.x + p[0] * self.k, self.y - p[1] * self.k

    def _moveTo(self, p):
        self.c.move_to(*self._p(p))

    def _lineTo(self, p):
        self.c.line_to(*self._p(p))

    def _curveToOne(self, p1, p2, p3):
        self.c.curve_to(*self._p(p1), *self._p(p2), *self._p(p3))

    def _qCurveToOne(self, p1, p2):
        p0 = self._getCurrentPoint()
        c1 = (p0[0] + 2 / 3 * (p1[0] - p0[0]), p0[1] + 2 / 3 * (p1[1] - p0[1]))
        c2 = (p2[0] + 2 / 3 * (p1[0] - p2[0]), p2[1] + 2 / 3 * (p1[1] - p2[1]))
        self.c.curve_to(*self._p(c1), *self._p(c2), *self._p(p2))

    def _closePath(self):
        self.c.close_path()


def _runs(text, faces):
    out = []
    for ch in text:
        for f in faces:
            if ord(ch) in f.cmap:
                out.append((ch, f))
                break
        else:
            raise ValueError(f"no face draws {ch!r}")
    return out


def text_width(text, faces, size, tracking=0.0):
    w = 0.0
    for ch, f in _runs(text, faces):
        w += f.hmtx[f.cmap[ord(ch)]][0] * size / f.upem + tracking * size
    return w - tracking * size


def text_path(c, text, faces, size, cx, baseline, tracking=0.0):
    """Adds the outline of `text` centred on cx with its baseline at `baseline`."""
    x = cx - text_width(text, faces, size, tracking) / 2
    for ch, f in _runs(text, faces):
        g = f.cmap[ord(ch)]
        k = size / f.upem
        f.gs[g].draw(CairoPen(f.gs, c, x, baseline, k))
        x += f.hmtx[g][0] * k + tracking * size


def cap_height(faces, text, size):
    f = _runs(text, faces)[0][1]
    return f.cap * size / f.upem
