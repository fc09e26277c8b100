#!/usr/bin/python3
"""Draws every interface picture of the game into assets/ui/ and writes
assets/sprites.txt (name file frames width height originX originY)."""
import io
import math
import os
import random
import sys

import cairo
from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gfx import *  # noqa: E402,F401,F403
import gfx  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
UI = os.path.join(ASSETS, "ui")

FONTS = os.path.join(ASSETS, "fonts")
LATIN = Face(os.path.join(FONTS, "Comfortaa-Bold.ttf"))
CJK_SC = Face("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2)
CJK_JP = Face("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0)
# The logo keeps its own rounded face; every other text in a picture is set in the face of
# the game's texts, whose Cyrillic reads plainly at every size (Comfortaa's "т" looks like "m").
LOGO_CHAIN = [LATIN, CJK_SC, CJK_JP]
TEXT = Face(os.path.join(FONTS, "Manrope-ExtraBold.ttf"))
CHAIN = [TEXT, CJK_SC, CJK_JP]
LABEL_CHAIN = CHAIN

PLAY_LABELS = ["PLAY", "JUGAR", "JOGAR", "SPIELEN", "ИГРАТЬ", "开始", "JOUER", "GIOCA", "プレイ"]

REGISTRY = []  # (name, file, frames, w, h, ox, oy)


def sprite(name, w, h, origin, frames=1, file=None):
    """Decorator: the function draws frame i into (ctx, i)."""
    def deco(fn):
        REGISTRY.append((name, file or f"ui/{name}.png", frames, w, h, origin[0], origin[1], fn))
        return fn
    return deco


def render(entry):
    name, file, frames, w, h, ox, oy, fn = entry
    strip = cairo.ImageSurface(cairo.FORMAT_ARGB32, w * frames, h)
    sc = cairo.Context(strip)
    for i in range(frames):
        s, c = surface(w, h)
        fn(c, i, w, h)
        sc.set_source_surface(s, i * w, 0)
        sc.paint()
    path = os.path.join(ASSETS, file)
    if file.endswith(".bmp"):
        # An opaque picture the first frame needs decodes ten times faster as a plain bitmap.
        png = io.BytesIO()
        strip.write_to_png(png)
        png.seek(0)
        Image.open(png).convert("RGB").save(path, "BMP")
    else:
        strip.write_to_png(path)
    return path


# ====================================================================== backgrounds

def rng(seed):
    return random.Random(seed)


def bg_base(c, W, H, top, bottom, seed, bokeh=True, glow_at=None, glow_col=YELLOW):
    c.set_source(vgrad(0, H, [(0, top), (1, bottom)]))
    c.paint()
    if glow_at:
        gx, gy, gr = glow_at
        c.set_source(rgrad(gx, gy, 0, gr, [(0, (*glow_col, 0.35)), (0.5, (*glow_col, 0.10)),
                                              (1, (*glow_col, 0.0))]))
        c.paint()
    if bokeh:
        r = rng(seed)
        for _ in range(26):
            x, y = r.uniform(-40, W + 40), r.uniform(-40, H + 40)
            rad = r.uniform(14, 70)
            a = r.uniform(0.03, 0.09)
            col = r.choice([WHITE, MINT, YELLOW])
            c.set_source(rgrad(x, y, 0, rad, [(0, (*col, a)), (0.8, (*col, a * 0.7)),
                                               (1, (*col, 0))]))
            circle(c, x, y, rad)
            c.fill()


def vignette(c, W, H, strength=0.45):
    g = cairo.RadialGradient(W / 2, H * 0.45, H * 0.25, W / 2, H * 0.45, H * 0.75)
    g.add_color_stop_rgba(0, 0, 0, 0, 0)
    g.add_color_stop_rgba(1, 0, 0, 0, strength)
    c.set_source(g)
    c.paint()


def pattern_dots(c, W, H, step=24, r=2.2, alpha=0.07, col=WHITE):
    c.set_source_rgba(*col, alpha)
    for j in range(0, H // step + 2):
        for i in range(0, W // step + 2):
            x = i * step + (step / 2 if j % 2 else 0)
            circle(c, x, j * step, r)
    c.fill()


def pattern_rays(c, W, H, cx, cy, n=18, alpha=0.06, reach=None):
    c.save()
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n
        c.move_to(cx, cy)
        c.line_to(cx + 2000 * math.cos(a0), cy + 2000 * math.sin(a0))
        c.line_to(cx + 2000 * math.cos(a1), cy + 2000 * math.sin(a1))
        c.close_path()
    c.set_source(rgrad(cx, cy, 0, reach or H, [(0, (1, 1, 1, alpha * 1.6)), (1, (1, 1, 1, 0))]))
    c.fill()
    c.restore()


def pattern_tiles(c, W, H, seed, alpha=0.06):
    """Scattered tilted rounded squares (photo-frame motif)."""
    r = rng(seed)
    for _ in range(22):
        x, y = r.uniform(0, W), r.uniform(0, H)
        s = r.uniform(30, 90)
        c.save()
        c.translate(x, y)
        c.rotate(r.uniform(-0.5, 0.5))
        rrect(c, -s / 2, -s * 0.4, s, s * 0.8, s * 0.12)
        c.set_source_rgba(1, 1, 1, alpha)
        c.set_line_width(3)
        c.stroke()
        c.restore()


def pattern_waves(c, W, H, y0, col, alpha, amp=18, step=60, seed=1):
    r = rng(seed)
    for k in range(4):
        y = y0 + k * step
        ph = r.uniform(0, 6.28)
        c.move_to(0, H)
        c.line_to(0, y)
        for x in range(0, W + 10, 10):
            c.line_to(x, y + amp * math.sin(x / 90.0 + ph + k))
        c.line_to(W, H)
        c.close_path()
        c.set_source_rgba(*col, alpha)
        c.fill()


@sprite("spr_bg_start", 480, 960, (0, 0))
def bg_start(c, i, W, H):
    bg_base(c, W, H, (0.07, 0.36, 0.45), NAVY, 11, glow_at=(240, 260, 380))
    pattern_rays(c, W, H, 240, 250, 20, 0.05)
    pattern_waves(c, W, H, 700, (0.02, 0.10, 0.18), 0.25, seed=3)
    vignette(c, W, H, 0.35)


@sprite("spr_bg_play", 480, 960, (0, 0))
def bg_play(c, i, W, H):
    bg_base(c, W, H, NAVY2, (0.03, 0.09, 0.16), 12, bokeh=False)
    pattern_dots(c, W, H, 22, 1.8, 0.06)
    c.set_source(rgrad(240, 800, 0, 360, [(0, (*TEAL, 0.35)), (1, (*TEAL, 0))]))
    c.paint()
    vignette(c, W, H, 0.3)


@sprite("spr_bg_menu", 480, 960, (0, 0))
def bg_menu(c, i, W, H):
    bg_base(c, W, H, TEAL, (0.04, 0.16, 0.27), 13, glow_at=(240, 120, 320), glow_col=MINT)
    pattern_tiles(c, W, H, 5, 0.06)
    vignette(c, W, H, 0.35)


@sprite("spr_bg_pub", 480, 960, (0, 0))
def bg_pub(c, i, W, H):
    bg_base(c, W, H, (0.29, 0.22, 0.52), (0.07, 0.08, 0.22), 14, glow_at=(240, 420, 420))
    pattern_rays(c, W, H, 240, 420, 24, 0.05)
    vignette(c, W, H, 0.4)


@sprite("spr_bg_more", 480, 960, (0, 0))
def bg_more(c, i, W, H):
    bg_base(c, W, H, (0.10, 0.47, 0.42), (0.04, 0.14, 0.22), 15, glow_at=(240, 200, 360),
            glow_col=MINT)
    pattern_dots(c, W, H, 30, 3.0, 0.05)
    pattern_waves(c, W, H, 760, (0.02, 0.10, 0.18), 0.22, seed=9)
    vignette(c, W, H, 0.35)


# ====================================================================== logo

def logo(c, W, H, cx, cy, size):
    """"Double Take" in two lines, warm gradient, navy outline, a teal offset copy."""
    lines = [("Double", cy - size * 0.12), ("Take", cy + size * 0.80)]
    def path(cc, dx=0, dy=0):
        for t, y in lines:
            text_path(cc, t, LOGO_CHAIN, size, cx + dx, y + dy, tracking=0.01)
    # the "second take": offset teal copy
    shadow(c, W, H, lambda cc: path(cc, 5, 7), 0, 3, 5, 0.5, stroke=size * 0.16)
    c.save()
    path(c, 6, 7)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_source_rgb(*NAVY)
    c.set_line_width(size * 0.16)
    c.stroke_preserve()
    c.set_source_rgb(*TEAL_L)
    c.fill()
    path(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(size * 0.16)
    c.stroke_preserve()
    c.set_source_rgb(*WHITE)
    c.set_line_width(size * 0.05)
    c.stroke_preserve()
    top = cy - size * 0.85
    c.set_source(vgrad(top, cy + size * 0.85, [(0, (1.0, 0.93, 0.45)), (0.45, YELLOW),
                                               (0.55, ORANGE_L), (1, ORANGE)]))
    c.fill()
    c.restore()
    # sparkle
    c.save()
    sx, sy = cx + text_width("Double", LOGO_CHAIN, size) / 2 + 4, cy - size * 0.82
    star_path(c, sx, sy, size * 0.18, size * 0.05, n=4)
    c.set_source_rgb(*WHITE)
    c.fill()
    c.restore()


# ====================================================================== loading

def mini_photo(c, x, y, w, h, rot, seed, diff=False):
    """A little illustrated snapshot (hills, sun, tree) in a white frame."""
    c.save()
    c.translate(x, y)
    c.rotate(rot)
    shadow(c, 480, 960, lambda cc: (cc.save(), cc.translate(x, y), cc.rotate(rot),
                                    rrect(cc, -w / 2 - 8, -h / 2 - 8, w + 16, h + 16, 8),
                                    cc.restore()), 0, 8, 8, 0.5)
    rrect(c, -w / 2 - 8, -h / 2 - 8, w + 16, h + 16, 8)
    c.set_source_rgb(*CREAM)
    c.fill()
    rrect(c, -w / 2, -h / 2, w, h, 4)
    c.clip()
    c.set_source(vgrad(-h / 2, h / 2, [(0, (0.45, 0.78, 0.95)), (0.6, (0.80, 0.93, 0.98))]))
    c.paint()
    circle(c, w * 0.25, -h * 0.22, h * 0.13)
    c.set_source_rgb(1.0, 0.86, 0.35)
    c.fill()
    for k, (yy, col) in enumerate([(0.05, (0.36, 0.72, 0.40)), (0.22, (0.24, 0.58, 0.33))]):
        c.move_to(-w / 2, h / 2)
        for xx in range(0, int(w) + 8, 8):
            c.line_to(-w / 2 + xx, h * yy + 10 * math.sin(xx / 30.0 + k * 2 + seed))
        c.line_to(w / 2, h / 2)
        c.close_path()
        c.set_source_rgb(*col)
        c.fill()
    # tree
    c.set_source_rgb(0.45, 0.30, 0.18)
    c.rectangle(-w * 0.28 - 4, -h * 0.02, 8, h * 0.25)
    c.fill()
    circle(c, -w * 0.28, -h * 0.08, h * 0.16)
    c.set_source_rgb(0.18, 0.50, 0.28)
    c.fill()
    # house
    hx = w * 0.12
    c.set_source_rgb(*CREAM)
    c.rectangle(hx - 18, h * 0.02, 36, 28)
    c.fill()
    c.move_to(hx - 24, h * 0.02)
    c.line_to(hx, h * 0.02 - 20)
    c.line_to(hx + 24, h * 0.02)
    c.close_path()
    c.set_source_rgb(*(RED if not diff else (0.25, 0.45, 0.85)))
    c.fill()
    if not diff:
        circle(c, -w * 0.36, -h * 0.14, 5)
        c.set_source_rgb(0.95, 0.35, 0.35)
        c.fill()
    c.restore()


@sprite("spr_loading", 480, 960, (0, 0), file="ui/spr_loading.bmp")
def loading(c, i, W, H):
    bg_base(c, W, H, (0.08, 0.42, 0.50), NAVY, 21, glow_at=(240, 330, 420))
    pattern_rays(c, W, H, 240, 330, 22, 0.05)
    mini_photo(c, 168, 600, 220, 150, -0.10, 1)
    mini_photo(c, 318, 700, 220, 150, 0.08, 1, diff=True)
    # the magnifier's lens over the changed roof of the second copy
    lx, ly = 345, 693
    circle(c, lx, ly, 26)
    c.set_source(rgrad(lx - 8, ly - 10, 2, 28, [(0, (1, 1, 1, 0.45)), (1, (0.7, 0.9, 1.0, 0.12))]))
    c.fill()
    draw_icon(c, I_magnifier(), lx + 10.4, ly + 10.4, 130, W=W, H=H)
    logo(c, W, H, 240, 300, 92)
    vignette(c, W, H, 0.3)


def ring(c, x, y, r, width):
    c.set_line_width(width + 6)
    circle(c, x, y, r)
    c.set_source_rgb(*NAVY)
    c.stroke()
    circle(c, x, y, r)
    c.set_line_width(width)
    c.set_source_rgb(*WHITE)
    c.stroke()
    c.set_line_width(max(1.5, width * 0.35))
    circle(c, x, y, r)
    c.set_source_rgb(*GREEN_L)
    c.stroke()


# ====================================================================== title plate

def plate(c, W, H, x, y, w, h, r, base=NAVY2, border=ORANGE):
    def p(cc):
        rrect(cc, x, y, w, h, r)
    shadow(c, W, H, p, 0, 5, 6, 0.5)
    p(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(8)
    c.stroke_preserve()
    c.set_source(vgrad(y, y + h, [(0, lighter(border, 0.25)), (1, darker(border, 0.2))]))
    c.set_line_width(5)
    c.stroke_preserve()
    c.set_source(vgrad(y, y + h, [(0, lighter(base, 0.18)), (1, darker(base, 0.15))]))
    c.fill()
    rrect(c, x + 6, y + 6, w - 12, (h - 12) * 0.45, r * 0.7)
    c.set_source(vgrad(y + 6, y + 6 + (h - 12) * 0.45, [(0, (1, 1, 1, 0.16)), (1, (1, 1, 1, 0.0))]))
    c.fill()


@sprite("spr_cartel", 400, 120, (200, 60), frames=4)
def cartel(c, i, W, H):
    plate(c, W, H, 10, 10, 380, 96, 30)
    # corner studs
    for x in (34, 366):
        circle(c, x, 58, 6)
        c.set_source(rgrad(x - 2, 56, 0, 7, [(0, lighter(YELLOW, 0.5)), (1, ORANGE)]))
        c.fill()
    if i == 0:
        s, cc = surface(W, H)
        text_path(cc, "Double Take", LOGO_CHAIN, 46, 200, 74)
        cc.set_source_rgb(*NAVY)
        cc.set_line_width(8)
        cc.set_line_join(cairo.LINE_JOIN_ROUND)
        cc.stroke_preserve()
        cc.set_source(vgrad(36, 76, [(0, (1.0, 0.93, 0.45)), (0.5, YELLOW), (1, ORANGE)]))
        cc.fill()
        c.set_source_surface(s, 0, 0)
        c.paint()
    else:
        icon = [None, I_gear(), I_grid(), I_chart()][i]
        draw_icon(c, icon, 200, 57, 70, W=W, H=H)
        # decorative lines either side of the icon
        for s_ in (-1, 1):
            c.move_to(200 + s_ * 60, 58)
            c.line_to(200 + s_ * 140, 58)
        c.set_line_width(4)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_source_rgba(*YELLOW, 0.6)
        c.stroke()
        for s_ in (-1, 1):
            star_path(c, 200 + s_ * 152, 58, 9, 3.6, n=4)
            c.set_source_rgba(*YELLOW, 0.9)
            c.fill()


# ====================================================================== buttons

def label_text(c, W, H, text, cx, cy, maxw, font_px, base):
    """A white label with a dark rim, centred on (cx, cy), shrunk to fit in maxw."""
    size = font_px
    tw = text_width(text, LABEL_CHAIN, size, 0.02)
    if tw > maxw:
        size *= maxw / tw
    f = gfx._runs(text, LABEL_CHAIN)[0][1]
    capv = (f.cap if f is TEXT else f.upem * 0.80) * size / f.upem
    baseline = cy + capv / 2 - (0 if f is TEXT else size * 0.06)
    s, cc = surface(W, H)
    text_path(cc, text, LABEL_CHAIN, size, cx, baseline, 0.02)
    shadow(c, W, H, lambda k: text_path(k, text, LABEL_CHAIN, size, cx, baseline, 0.02), 0, 3, 2,
           0.4, stroke=size * 0.18)
    cc.set_line_join(cairo.LINE_JOIN_ROUND)
    cc.set_source_rgb(*darker(base, 0.55))
    cc.set_line_width(size * 0.18)
    cc.stroke_preserve()
    cc.set_source_rgb(*WHITE)
    cc.fill()
    c.set_source_surface(s, 0, 0)
    c.paint()


def label_button(c, W, H, text, base, font_px):
    x, y, w, h = pill(c, W, H, base)
    label_text(c, W, H, text, W / 2, y + h / 2, w - 36, font_px, base)


@sprite("spr_play", 260, 100, (130, 50), frames=9)
def play(c, i, W, H):
    label_button(c, W, H, PLAY_LABELS[i], GREEN, 44)


@sprite("spr_play2", 220, 84, (110, 42), frames=9)
def play2(c, i, W, H):
    label_button(c, W, H, PLAY_LABELS[i], GREEN, 36)


def icon_pill(name, icon_fn, base):
    @sprite(name, 200, 70, (100, 35))
    def f(c, i, W, H):
        x, y, w, h = pill(c, W, H, base)
        draw_icon(c, icon_fn(), W / 2, y + h / 2, 48, W=W, H=H)


NEXT_LABELS = ["Next", "Siguiente", "Próximo", "Weiter", "Дальше", "下一关", "Suivant", "Avanti",
               "次へ"]
RETRY_LABELS = ["Retry", "Reintentar", "Repetir", "Nochmal", "Заново", "重试", "Rejouer",
                "Riprova", "リトライ"]
LEVELS_LABELS = ["Levels", "Niveles", "Níveis", "Level", "Уровни", "关卡", "Niveaux", "Livelli",
                 "レベル"]
MENU_LABELS = ["Menu", "Menú", "Menu", "Menü", "Меню", "菜单", "Menu", "Menu", "メニュー"]
HELP_LABELS = ["Help", "Ayuda", "Ajuda", "Hilfe", "Помощь", "帮助", "Aide", "Aiuto", "ヘルプ"]


def labelled_pill(name, icon_fn, base, labels):
    """A wide button with its icon on the left and its word in each language (frame = language)."""
    @sprite(name, 220, 70, (110, 35), frames=len(labels))
    def f(c, i, W, H):
        x, y, w, h = pill(c, W, H, base)
        icon_x = x + 34
        draw_icon(c, icon_fn(), icon_x, y + h / 2, 40, W=W, H=H)
        left = icon_x + 24
        right = x + w - 16
        label_text(c, W, H, labels[i], (left + right) / 2, y + h / 2, right - left, 28, base)


labelled_pill("spr_btn_levels", I_grid, TEAL_L, LEVELS_LABELS)
labelled_pill("spr_btn_next", I_arrow_right, GREEN, NEXT_LABELS)
labelled_pill("spr_btn_retry", I_retry, ORANGE, RETRY_LABELS)
labelled_pill("spr_btn_menu", I_house, TEAL_L, MENU_LABELS)
icon_pill("spr_btn_restart", I_bin, RED)
labelled_pill("spr_btn_help", I_question, PURPLE_L, HELP_LABELS)


def icon_round(name, icon_fn, base, S, icon_size, frames=1, origin=None):
    @sprite(name, S, S, origin or (S // 2, S // 2), frames=frames)
    def f(c, i, W, H):
        fn = icon_fn[i] if isinstance(icon_fn, list) else icon_fn
        col = base[i] if isinstance(base, list) else base
        cx, cy, r = round_button(c, S, col)
        draw_icon(c, fn(), cx, cy, icon_size, W=W, H=H)


icon_round("spr_btn_options", I_gear, TEAL_L, 110, 62)
icon_round("spr_btn_stats", I_chart, TEAL_L, 110, 60)
icon_round("spr_btn_more", I_four, ORANGE, 110, 56)
icon_round("spr_btn_page", [I_arrow_left, I_arrow_right], ORANGE, 90, 50, frames=2)
icon_round("spr_back", [I_back, I_power], [TEAL_L, RED], 90, 52, frames=2)
icon_round("spr_switch_sound", I_speaker, TEAL_L, 120, 66)
icon_round("spr_switch_music", I_note, TEAL_L, 120, 64)
icon_round("spr_switch_vibrate", I_phone, TEAL_L, 120, 66)
icon_round("spr_tool_options", I_gear, TEAL_L, 62, 36)
icon_round("spr_tool_credit", I_info, TEAL_L, 62, 34)


# The switches as rows of the in-play options panel: the icon on the left, the on/off
# indicator standing over the right half (48 px right of the row's centre).
def switch_row(name, icon_fn):
    @sprite(name, 240, 70, (120, 35))
    def f(c, i, W, H):
        x, y, w, h = pill(c, W, H, TEAL_L)
        draw_icon(c, icon_fn(), 56, y + h / 2, 40, W=W, H=H)


switch_row("spr_row_sound", I_speaker)
switch_row("spr_row_music", I_note)
switch_row("spr_row_vibrate", I_phone)


@sprite("spr_tool_lupa", 62, 62, (31, 31), frames=2)
def tool_lupa(c, i, W, H):
    if i == 1:
        glow(c, W, H, lambda k: circle(k, 31, 30, 26), 4, 0.9, YELLOW)
    cx, cy, r = round_button(c, 62, ORANGE if i else TEAL_L, pad=5, shadow_alpha=0.4 if not i else 0.2)
    draw_icon(c, I_magnifier(), cx, cy, 36, W=W, H=H)


@sprite("spr_tool_hint", 62, 62, (31, 31), frames=2)
def tool_hint(c, i, W, H):
    # The hints left are written over the middle, so the bulb stays in the background.
    cx, cy, r = round_button(c, 62, TEAL_L if i == 0 else GREY, pad=5)
    s, cc = surface(W, H)
    if i == 0:
        glow(cc, W, H, lambda k: circle(k, cx, cy - 3, 12), 4, 0.9, YELLOW)
        draw_icon(cc, I_bulb(), cx, cy, 40, color=(1.0, 0.92, 0.55), W=W, H=H)
    else:
        draw_icon(cc, I_bulb(), cx, cy, 40, color=GREY_L, outline=(0.25, 0.28, 0.32), W=W, H=H)
    c.set_source_surface(s, 0, 0)
    c.paint_with_alpha(0.5)


@sprite("spr_switch_state", 120, 48, (60, 24), frames=2)
def switch_state(c, i, W, H):
    x, y, w, h = 6, 6, 108, 34
    base = GREEN if i else GREY
    glossy(c, W, H, lambda k: rrect(k, x, y, w, h, h / 2), base, y, y + h, shadow_dy=3,
           shadow_blur=3, gloss=False)
    # inner groove
    rrect(c, x + 2, y + 2, w - 4, h - 4, h / 2 - 2)
    c.set_source(vgrad(y, y + h, [(0, (0, 0, 0, 0.25)), (0.4, (0, 0, 0, 0)), (1, (1, 1, 1, 0.1))]))
    c.fill()
    # small on/off marks (no words): a bar for on, a ring for off
    if i:
        c.move_to(38, 14)
        c.line_to(38, 32)
        c.set_line_width(4)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_source_rgba(1, 1, 1, 0.9)
        c.stroke()
    else:
        circle(c, 82, 23, 7)
        c.set_line_width(3.5)
        c.set_source_rgba(1, 1, 1, 0.8)
        c.stroke()
    kx = x + w - h / 2 if i else x + h / 2
    ky = y + h / 2
    shadow(c, W, H, lambda k: circle(k, kx, ky, 19), 0, 2, 2, 0.45)
    circle(c, kx, ky, 19)
    c.set_source_rgb(*NAVY)
    c.set_line_width(4)
    c.stroke_preserve()
    c.set_source(rgrad(kx - 5, ky - 7, 2, 24, [(0, WHITE), (0.7, (0.92, 0.94, 0.96)),
                                                (1, (0.75, 0.80, 0.85))]))
    c.fill()


# ====================================================================== play HUD

@sprite("spr_banner_level", 240, 204, (20, 0))
def banner_level(c, i, W, H):
    """The level banner: a medallion for the number under a ribbon for the word "Level"."""
    cx, cy = 120, 122
    def med(k):
        circle(k, cx, cy, 74)
    shadow(c, W, H, med, 0, 5, 6, 0.5)
    med(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(10)
    c.stroke_preserve()
    c.set_source(vgrad(cy - 74, cy + 74, [(0, lighter(YELLOW, 0.3)), (1, ORANGE)]))
    c.fill()
    circle(c, cx, cy, 60)
    c.set_source(vgrad(cy - 60, cy + 60, [(0, TEAL_L), (1, darker(TEAL, 0.3))]))
    c.fill_preserve()
    c.set_source_rgb(*NAVY)
    c.set_line_width(3)
    c.stroke()
    for k in range(24):
        a = k * 2 * math.pi / 24
        circle(c, cx + 67 * math.cos(a), cy + 67 * math.sin(a), 2.2)
    c.set_source_rgba(1, 1, 1, 0.75)
    c.fill()
    c.save()
    circle(c, cx, cy, 58)
    c.clip()
    c.save()
    c.translate(cx, cy - 24)
    c.scale(1, 0.55)
    circle(c, 0, 0, 54)
    c.restore()
    c.set_source(vgrad(cy - 60, cy, [(0, (1, 1, 1, 0.30)), (1, (1, 1, 1, 0.03))]))
    c.fill()
    c.restore()
    # the ribbon: folded tails behind, the band in front
    for s_ in (-1, 1):
        def tail(k, s_=s_):
            x0 = cx + s_ * 96
            k.move_to(x0, 40)
            k.line_to(x0 + s_ * 22, 40)
            k.line_to(x0 + s_ * 12, 56)
            k.line_to(x0 + s_ * 22, 72)
            k.line_to(x0 - s_ * 10, 72)
            k.close_path()
        shadow(c, W, H, tail, 0, 3, 3, 0.4)
        tail(c)
        c.set_source_rgb(*NAVY)
        c.set_line_width(4)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
        c.set_source_rgb(*darker(ORANGE, 0.35))
        c.fill()
    def band(k):
        k.move_to(cx - 100, 24)
        k.curve_to(cx - 40, 14, cx + 40, 14, cx + 100, 24)
        k.line_to(cx + 100, 62)
        k.curve_to(cx + 40, 52, cx - 40, 52, cx - 100, 62)
        k.close_path()
    shadow(c, W, H, band, 0, 4, 4, 0.45)
    band(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(5)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    c.set_source(vgrad(16, 62, [(0, ORANGE_L), (1, darker(ORANGE, 0.15))]))
    c.fill()


def hud_plate(c, W, H, base, x, y, w, h, r=None):
    glossy(c, W, H, lambda k: rrect(k, x, y, w, h, r if r is not None else h / 2), base, y,
           y + h, ow=2.5, shadow_dy=3, shadow_blur=3, rim=(*MINT, 0.55))
    # inner inset where the text sits
    rrect(c, x + 7, y + 7, w - 14, h - 14, (r if r is not None else h / 2) - 6)
    c.set_source_rgba(0, 0, 0, 0.22)
    c.fill()


# The displays below the photographs are one family: the same plate, 222 x 56, for the level,
# the lives, the progress and the score; their texts are drawn centred on the plate's centre.
HUD_W, HUD_H = 222, 56
HUD_BASE = lighter(NAVY2, 0.15)


def hud_family_plate(c, W, H, base=HUD_BASE):
    hud_plate(c, W, H, base, 4, 4, W - 8, H - 10)


@sprite("spr_info", HUD_W, HUD_H, (HUD_W // 2, HUD_H // 2), frames=3)
def info(c, i, W, H):
    hud_family_plate(c, W, H, [TEAL_L, ORANGE, HUD_BASE][i])


@sprite("spr_vidas", HUD_W, HUD_H, (HUD_W // 2, HUD_H // 2), frames=2)
def vidas(c, i, W, H):
    hud_family_plate(c, W, H, [TEAL_L, HUD_BASE][i])


@sprite("spr_score", HUD_W, HUD_H, (HUD_W // 2, HUD_H // 2))
def score(c, i, W, H):
    hud_family_plate(c, W, H)
    for x in (24, W - 24):
        star_path(c, x, H / 2 - 1, 9, 4)
        c.set_source_rgb(*NAVY)
        c.set_line_width(3)
        c.stroke_preserve()
        c.set_source_rgb(*YELLOW)
        c.fill()


@sprite("spr_life", 34, 34, (17, 17), frames=2)
def life(c, i, W, H):
    """Frame 0 a life left, frame 1 the empty slot of a life lost."""
    if i == 1:
        heart_path(c, 17, 18, 30)
        c.set_source_rgba(0, 0, 0, 0.35)
        c.fill_preserve()
        c.set_source_rgba(*GREY_L, 0.85)
        c.set_line_width(2.5)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()
        return
    shadow(c, W, H, lambda k: heart_path(k, 17, 18, 32), 0, 2, 2, 0.5)
    heart_path(c, 17, 18, 30)
    c.set_source_rgb(*NAVY)
    c.set_line_width(4)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    c.set_source(vgrad(4, 30, [(0, RED_L), (1, darker(RED, 0.15))]))
    c.fill()
    c.save()
    c.translate(11, 11)
    c.rotate(-0.6)
    c.scale(1, 0.6)
    circle(c, 0, 0, 4.5)
    c.restore()
    c.set_source_rgba(1, 1, 1, 0.75)
    c.fill()


@sprite("spr_mark", 56, 56, (28, 28))
def mark(c, i, W, H):
    pass  # a tap target: fully transparent


# The found ring comes in radii from FOUND_R0 by FOUND_STEP, one frame each, so that every ring
# has the same line whatever the size of the difference it circles. White between two dark
# edges reads on light and dark photographs alike, and the check badge tells a found
# difference from a miss's cross by its shape, not only by its colour.
FOUND_R0, FOUND_STEP, FOUND_FRAMES = 12, 4, 13
FOUND_S = 2 * (FOUND_R0 + FOUND_STEP * (FOUND_FRAMES - 1)) + 24


@sprite("spr_found", FOUND_S, FOUND_S, (FOUND_S // 2, FOUND_S // 2), frames=FOUND_FRAMES)
def found(c, i, W, H):
    cx = cy = FOUND_S / 2
    r = FOUND_R0 + FOUND_STEP * i
    shadow(c, W, H, lambda k: (k.arc(cx, cy, r, 0, 2 * math.pi)), 0, 0, 3, 0.8, stroke=11,
           fill=False)
    for width, col in ((10, NAVY), (6, WHITE)):
        circle(c, cx, cy, r)
        c.set_line_width(width)
        c.set_source_rgb(*col)
        c.stroke()
    circle(c, cx, cy, r)
    c.set_line_width(2)
    c.set_source_rgb(*YELLOW)
    c.stroke()
    # the check badge on the ring, upper right
    bx, by = cx + r * 0.707, cy - r * 0.707
    k = 1.0 if r >= 24 else 0.75  # a smaller badge on the smallest rings
    circle(c, bx, by, 9 * k)
    c.set_source_rgb(*NAVY)
    c.fill()
    circle(c, bx, by, 7 * k)
    c.set_source_rgb(*GREEN)
    c.fill()
    c.move_to(bx - 3.6 * k, by + 0.2 * k)
    c.line_to(bx - 1.0 * k, by + 3.0 * k)
    c.line_to(bx + 3.8 * k, by - 2.8 * k)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.set_line_width(2.2 * k)
    c.set_source_rgb(*WHITE)
    c.stroke()


# After a loss, the differences not found: the found ring's sizes, but dashed, in orange and
# white between dark edges, with a question badge, so that no one takes it for a find.
@sprite("spr_reveal", FOUND_S, FOUND_S, (FOUND_S // 2, FOUND_S // 2), frames=FOUND_FRAMES)
def reveal(c, i, W, H):
    cx = cy = FOUND_S / 2
    r = FOUND_R0 + FOUND_STEP * i
    shadow(c, W, H, lambda k: (k.arc(cx, cy, r, 0, 2 * math.pi)), 0, 0, 3, 0.8, stroke=11,
           fill=False)
    circle(c, cx, cy, r)
    c.set_line_width(10)
    c.set_source_rgb(*NAVY)
    c.stroke()
    dash = 2 * math.pi * r / max(6, round(2 * math.pi * r / 14))
    c.set_line_cap(cairo.LINE_CAP_BUTT)
    for offset, col in ((0, ORANGE_L), (dash / 2, WHITE)):
        circle(c, cx, cy, r)
        c.set_dash([dash / 2, dash / 2], offset)
        c.set_line_width(6)
        c.set_source_rgb(*col)
        c.stroke()
    c.set_dash([])
    bx, by = cx + r * 0.707, cy - r * 0.707
    k = 1.0 if r >= 24 else 0.75
    circle(c, bx, by, 9 * k)
    c.set_source_rgb(*NAVY)
    c.fill()
    circle(c, bx, by, 7 * k)
    c.set_source_rgb(*ORANGE)
    c.fill()
    size = 12 * k
    text_path(c, "?", CHAIN, size, bx, by + size * 0.36)
    c.set_source_rgb(*WHITE)
    c.fill()


@sprite("spr_cross", 48, 48, (24, 24))
def cross(c, i, W, H):
    def path(k):
        k.move_to(13, 13); k.line_to(35, 35); k.move_to(35, 13); k.line_to(13, 35)
    shadow(c, W, H, path, 0, 1, 3, 0.7, stroke=16)
    for width, col in ((16, NAVY), (11, WHITE), (6, RED)):
        path(c)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_width(width)
        c.set_source_rgb(*col)
        c.stroke()


@sprite("spr_hint_marker", 80, 80, (40, 40))
def hint_marker(c, i, W, H):
    glow(c, W, H, lambda k: k.arc(40, 40, 28, 0, 2 * math.pi), 6, 0.9, YELLOW, stroke=8, fill=False)
    for width, col, dash in ((10, NAVY, None), (6, YELLOW, None), (6, WHITE, [9, 9])):
        circle(c, 40, 40, 28)
        c.set_line_width(width)
        c.set_source_rgb(*col)
        if dash:
            c.set_dash(dash)
        c.stroke()
        c.set_dash([])
    for a in (0.3, 2.2, 4.1):
        x, y = 40 + 34 * math.cos(a), 40 + 34 * math.sin(a)
        star_path(c, x, y, 6, 2, n=4)
        c.set_source_rgb(*WHITE)
        c.fill()


def hand_path(c):
    """Pointing hand in a local frame: fingertip at (0,0), finger up, palm below."""
    c.move_to(-7, 4)
    c.curve_to(-7, -4, 7, -4, 7, 4)      # fingertip
    c.line_to(7, 26)
    c.curve_to(9, 20, 19, 20, 19, 28)    # middle finger knuckle
    c.curve_to(21, 24, 30, 24, 30, 32)   # ring
    c.curve_to(32, 29, 40, 30, 40, 37)   # little
    c.line_to(40, 52)
    c.curve_to(40, 64, 32, 70, 20, 70)
    c.line_to(6, 70)
    c.curve_to(-4, 70, -8, 64, -12, 58)
    c.line_to(-22, 42)
    c.curve_to(-26, 36, -18, 30, -12, 36)
    c.line_to(-7, 42)
    c.close_path()


@sprite("spr_hand", 72, 72, (10, 4), frames=2)
def hand(c, i, W, H):
    def place(k):
        k.translate(10, 4)
        k.rotate(-0.38)
        if i == 1:
            k.scale(0.93, 0.93)
    if i == 1:
        # tap ripple at the fingertip
        for r, a in ((9, 0.9), (15, 0.5)):
            circle(c, 10, 4, r)
            c.set_line_width(3)
            c.set_source_rgba(1, 1, 1, a)
            c.stroke()
    def full(k):
        k.save(); place(k); hand_path(k); k.restore()
    shadow(c, W, H, full, 2, 3, 3, 0.5)
    c.save()
    place(c)
    hand_path(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(4.5)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    c.set_source(vgrad(0, 70, [(0, WHITE), (1, (0.86, 0.90, 0.94))]))
    c.fill()
    # finger creases
    c.set_source_rgba(*NAVY, 0.5)
    c.set_line_width(2)
    c.move_to(7, 30); c.line_to(7, 40)
    c.move_to(19, 32); c.line_to(19, 42)
    c.move_to(30, 36); c.line_to(30, 44)
    c.stroke()
    # cuff
    rrect(c, -2, 62, 44, 12, 5)
    c.set_source_rgb(*NAVY)
    c.set_line_width(3)
    c.stroke_preserve()
    c.set_source_rgb(*ORANGE)
    c.fill()
    c.restore()


@sprite("spr_zoom_bar", 480, 8, (0, 0))
def zoom_bar(c, i, W, H):
    c.set_source(vgrad(0, 8, [(0, NAVY), (0.25, ORANGE_L), (0.5, YELLOW), (0.75, ORANGE),
                               (1, NAVY)]))
    c.paint()


# The tutorial's explanation, one frame per language. It is drawn full screen over the
# dimmed level; the play screen's pointers sit on it: the two pulsing markers on the
# changed balloon of the two little photos (173, 181) and (173, 308), the zoom lens
# blinking at (253, 167), the two tapping hands at (62, 428) and (390, 428) on the found
# ring and the cross, and the magnifier and hint buttons in front at (90, 826), (190, 826).
TUTO_TEXTS = [
    # title, how the photos differ, a find, a miss, the hint, the magnifier
    ("Find the 5 differences",
     "The lower photo differs from the upper one in 5 places. Tap them in either photo.",
     "Found: a ring in both photos.",
     "Wrong tap: a cross. 3 misses lose the level.",
     "Hint: shows one difference. 3 per level.",
     "Magnifier: twice the size. Drag to look around."),
    ("Encuentra las 5 diferencias",
     "La foto de abajo difiere de la de arriba en 5 lugares. Tócalos en cualquiera de las dos.",
     "Acierto: un círculo en ambas fotos.",
     "Toque erróneo: una cruz. Con 3 fallos pierdes el nivel.",
     "Pista: muestra una diferencia. 3 por nivel.",
     "Lupa: el doble de tamaño. Arrastra para moverte."),
    ("Encontre as 5 diferenças",
     "A foto de baixo difere da de cima em 5 lugares. Toque neles em qualquer uma das fotos.",
     "Acerto: um círculo nas duas fotos.",
     "Toque errado: um X. Com 3 erros você perde o nível.",
     "Dica: mostra uma diferença. 3 por nível.",
     "Lupa: o dobro do tamanho. Arraste para explorar."),
    ("Finde die 5 Unterschiede",
     "Das untere Foto weicht an 5 Stellen vom oberen ab. Tippe sie in einem der beiden Fotos an.",
     "Gefunden: ein Kreis in beiden Fotos.",
     "Daneben: ein Kreuz. Nach 3 Fehlern ist das Level verloren.",
     "Tipp: zeigt einen Unterschied. 3 pro Level.",
     "Lupe: doppelte Größe. Ziehen zum Verschieben."),
    ("Найди 5 отличий",
     "Нижнее фото отличается от верхнего в 5 местах. Нажимай на них на любом из фото.",
     "Нашёл: кружок на обоих фото.",
     "Ошибка: крестик. После 3 ошибок уровень проигран.",
     "Подсказка: покажет одно отличие. 3 на уровень.",
     "Лупа: увеличение вдвое. Тяни, чтобы двигать."),
    ("找出5处不同",
     "下面的照片与上面的有5处不同。在任意一张照片上点击它们。",
     "找到：两张照片上都会出现圆圈。",
     "点错：出现叉号。错3次本关失败。",
     "提示：显示一处不同。每关3次。",
     "放大镜：放大两倍。拖动可移动画面。"),
    ("Trouve les 5 différences",
     "La photo du bas diffère de celle du haut en 5 endroits. Touche-les sur l'une ou l'autre photo.",
     "Trouvé : un cercle sur les deux photos.",
     "Mauvaise touche : une croix. 3 erreurs et le niveau est perdu.",
     "Indice : montre une différence. 3 par niveau.",
     "Loupe : deux fois plus grand. Glisse pour te déplacer."),
    ("Trova le 5 differenze",
     "La foto in basso differisce da quella in alto in 5 punti. Toccali in una delle due foto.",
     "Trovata: un cerchio in entrambe le foto.",
     "Tocco sbagliato: una croce. Con 3 errori perdi il livello.",
     "Aiuto: mostra una differenza. 3 per livello.",
     "Lente: il doppio della grandezza. Trascina per spostarti."),
    ("5つのまちがいをさがそう",
     "下の写真は上の写真と5か所ちがいます。どちらの写真でもタップできます。",
     "正解：両方の写真に丸がつきます。",
     "まちがい：バツ印。3回まちがえるとレベル失敗。",
     "ヒント：まちがいを1つ教えます。1レベル3回まで。",
     "ルーペ：2倍に拡大。ドラッグで移動します。"),
]


def _cjk(ch):
    o = ord(ch)
    return 0x3000 <= o <= 0x9fff or 0xff00 <= o <= 0xffef


def wrap_text(text, size, width):
    """Greedy line breaking: between words, and between any two CJK characters."""
    tokens = []
    word = ""
    for ch in text:
        if ch == " ":
            if word:
                tokens.append(word)
            word = ""
            tokens.append(" ")
        elif _cjk(ch):
            if word:
                tokens.append(word)
            word = ""
            tokens.append(ch)
        else:
            word += ch
    if word:
        tokens.append(word)
    lines, line = [], ""
    for t in tokens:
        trial = line + t
        if line and t != " " and text_width(trial.strip(), CHAIN, size) > width:
            # CJK closing punctuation stays on its line
            if t in "。，、：！？）" and text_width(trial, CHAIN, size) <= width + size:
                line = trial
                continue
            lines.append(line.strip())
            line = t
        else:
            line = trial
    if line.strip():
        lines.append(line.strip())
    # no CJK line of one or two characters left on its own
    if len(lines) > 1 and _cjk(lines[-1][0]) and len(lines[-1]) <= 2:
        lines[-1] = lines[-2][-2:] + lines[-1]
        lines[-2] = lines[-2][:-2]
    return lines


def text_block(c, W, H, text, x, y, width, height, size, color=WHITE, align="left",
               min_size=13):
    """Draws `text` wrapped into the box (x, y, width, height), shrinking it until it fits;
    returns the size used."""
    while True:
        lines = wrap_text(text, size, width)
        lh = size * 1.28
        if len(lines) * lh <= height or size <= min_size:
            break
        size -= 1
    top = y + (height - len(lines) * lh) / 2
    def path(k):
        for n, line in enumerate(lines):
            tw = text_width(line, CHAIN, size)
            cx = x + tw / 2 if align == "left" else x + width / 2
            text_path(k, line, CHAIN, size, cx, top + n * lh + size * 0.95)
    shadow(c, W, H, path, 1, 2, 2, 0.6, stroke=size * 0.08)
    path(c)
    c.set_source_rgb(*color)
    c.fill()
    return size


def tuto_photo(c, x, y, w, h, changed):
    """The tutorial's little photo: a park with a house, a tree and, in the upper copy only,
    a red balloon at 103 px from the left and 35 px from the top."""
    c.save()
    rrect(c, x - 5, y - 5, w + 10, h + 10, 7)
    c.set_source_rgb(*CREAM)
    c.fill()
    rrect(c, x, y, w, h, 4)
    c.clip()
    c.set_source(vgrad(y, y + h, [(0, (0.45, 0.78, 0.95)), (0.65, (0.82, 0.94, 0.99))]))
    c.paint()
    circle(c, x + w * 0.84, y + h * 0.24, 13)
    c.set_source_rgb(1.0, 0.86, 0.35)
    c.fill()
    for k, (yy, col) in enumerate([(0.62, (0.36, 0.72, 0.40)), (0.76, (0.24, 0.58, 0.33))]):
        c.move_to(x, y + h)
        for xx in range(0, int(w) + 8, 8):
            c.line_to(x + xx, y + h * yy + 6 * math.sin(xx / 26.0 + k * 2))
        c.line_to(x + w, y + h)
        c.close_path()
        c.set_source_rgb(*col)
        c.fill()
    # tree
    c.set_source_rgb(0.45, 0.30, 0.18)
    c.rectangle(x + w * 0.17 - 4, y + h * 0.50, 8, h * 0.30)
    c.fill()
    circle(c, x + w * 0.17, y + h * 0.45, h * 0.19)
    c.set_source_rgb(0.18, 0.50, 0.28)
    c.fill()
    # house
    hx, hy = x + w * 0.70, y + h * 0.58
    c.set_source_rgb(*CREAM)
    c.rectangle(hx - 20, hy, 40, 30)
    c.fill()
    c.move_to(hx - 27, hy); c.line_to(hx, hy - 22); c.line_to(hx + 27, hy); c.close_path()
    c.set_source_rgb(*RED)
    c.fill()
    c.set_source_rgb(0.45, 0.30, 0.18)
    c.rectangle(hx - 5, hy + 12, 10, 18)
    c.fill()
    if not changed:
        bx, by = x + 103, y + 35
        c.set_source_rgba(*NAVY, 0.7)
        c.set_line_width(1.5)
        c.move_to(bx, by + 12); c.curve_to(bx - 4, by + 22, bx + 4, by + 30, bx, by + 40)
        c.stroke()
        c.save()
        c.translate(bx, by)
        c.scale(1, 1.18)
        circle(c, 0, 0, 10)
        c.restore()
        c.set_source(rgrad(bx - 3, by - 4, 1, 12, [(0, (1, 0.6, 0.6)), (1, (0.85, 0.15, 0.2))]))
        c.fill()
    c.restore()


def tuto_card(c, W, H, x, y, w, h):
    plate(c, W, H, x, y, w, h, 18, base=(0.10, 0.28, 0.40), border=TEAL_L)


@sprite("spr_tuto", 480, 960, (0, 0), frames=9)
def tuto(c, i, W, H):
    title, photos, found, missed, hint, lupa = TUTO_TEXTS[i]
    # the two photos and what to look for
    tuto_card(c, W, H, 14, 134, 452, 262)
    tuto_photo(c, 70, 146, 206, 110, False)
    tuto_photo(c, 70, 273, 206, 110, True)
    text_block(c, W, H, title, 296, 146, 160, 86, 23, color=YELLOW)
    text_block(c, W, H, photos, 296, 236, 160, 148, 17)
    # a find and a miss under the tapping hands
    tuto_card(c, W, H, 14, 404, 452, 128)
    ring(c, 62, 428, 17, 5)
    c.save()
    c.translate(390, 428)
    for a in (math.pi / 4, -math.pi / 4):
        c.save()
        c.rotate(a)
        rrect(c, -17, -4.5, 34, 9, 4)
        c.restore()
    c.set_source_rgb(*NAVY)
    c.set_line_width(5)
    c.stroke_preserve()
    c.set_source_rgb(*RED_L)
    c.fill()
    c.restore()
    # between the hands, clear of the cross, which reaches x 372
    text_block(c, W, H, found, 136, 414, 226, 50, 17, align="center")
    text_block(c, W, H, missed, 136, 466, 226, 58, 17, align="center")
    # the two tools, pointing down at their buttons
    tuto_card(c, W, H, 14, 544, 452, 226)
    for k, (icon, text, cy) in enumerate([(I_magnifier, lupa, 600), (I_bulb, hint, 706)]):
        cx = 62
        def b(kk, cx=cx, cy=cy):
            circle(kk, cx, cy, 28)
        glossy(c, W, H, b, TEAL_L, cy - 28, cy + 28, ow=2.5, shadow_dy=3, shadow_blur=3)
        draw_icon(c, icon(), cx, cy, 34, W=W, H=H,
                  color=(1.0, 0.92, 0.55) if k == 1 else WHITE)
        text_block(c, W, H, text, 104, cy - 44, 346, 88, 19)
    # the buttons themselves stand lit below the card
    for bx in (90, 190):
        def chevron(k, bx=bx):
            k.move_to(bx - 12, 778); k.line_to(bx, 790); k.line_to(bx + 12, 778)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        chevron(c)
        c.set_source_rgb(*NAVY)
        c.set_line_width(9)
        c.stroke()
        chevron(c)
        c.set_source_rgb(*YELLOW)
        c.set_line_width(5)
        c.stroke()
        c.set_line_cap(cairo.LINE_CAP_BUTT)


# The zoom lens that blinks over the tutorial's upper photo, its handle down to the left so
# that it stays clear of the title beside the photo.
@sprite("spr_tuto_zoom", 96, 96, (56, 40))
def tuto_zoom(c, i, W, H):
    cx, cy, r = 56, 40, 26
    def lens(k):
        circle(k, cx, cy, r)
    shadow(c, W, H, lens, 2, 3, 3, 0.5)
    c.save()
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.move_to(cx - 19, cy + 19); c.line_to(cx - 42, cy + 42)
    c.set_source_rgb(*NAVY)
    c.set_line_width(14)
    c.stroke_preserve()
    c.set_source_rgb(*ORANGE)
    c.set_line_width(8)
    c.stroke()
    c.restore()
    circle(c, cx, cy, r)
    c.set_source(rgrad(cx - 8, cy - 10, 2, r, [(0, (1, 1, 1, 0.55)), (1, (0.7, 0.9, 1.0, 0.25))]))
    c.fill_preserve()
    c.set_source_rgb(*NAVY)
    c.set_line_width(7)
    c.stroke_preserve()
    c.set_source_rgb(*YELLOW)
    c.set_line_width(3.5)
    c.stroke()
    size = 21
    def label(k):
        text_path(k, "2×", CHAIN, size, cx, cy + size * 0.36)
    label(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(4)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    c.set_source_rgb(*WHITE)
    c.fill()


@sprite("spr_backdrop", 480, 960, (0, 0))
def backdrop(c, i, W, H):
    c.set_source_rgba(0, 0, 0, 0.55)
    c.paint()


@sprite("spr_fade", 480, 960, (0, 0))
def fade(c, i, W, H):
    c.set_source_rgb(0, 0, 0)
    c.paint()


# ====================================================================== results

@sprite("spr_badge", 220, 220, (110, 110), frames=2)
def badge(c, i, W, H):
    cx, cy = 110, 110
    if i == 1:
        c.save()
        pattern_rays(c, W, H, cx, cy, 16, 0.22, reach=108)
        c.restore()
        c.set_source(rgrad(cx, cy, 20, 108, [(0, (*YELLOW, 0.55)), (1, (*YELLOW, 0))]))
        c.paint()
        def star(k):
            star_path(k, cx, cy + 6, 92, 46)
        shadow(c, W, H, star, 0, 6, 6, 0.5)
        star(c)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.set_source_rgb(*NAVY)
        c.set_line_width(10)
        c.stroke_preserve()
        c.set_source(vgrad(20, 190, [(0, lighter(YELLOW, 0.45)), (0.55, YELLOW), (1, ORANGE)]))
        c.fill()
        star_path(c, cx, cy + 6, 70, 35)
        c.set_source_rgba(1, 1, 1, 0.25)
        c.fill()
        draw_icon(c, I_check(), cx, cy + 12, 70, W=W, H=H)
    else:
        def disc(k):
            circle(k, cx, cy, 84)
        shadow(c, W, H, disc, 0, 6, 6, 0.5)
        disc(c)
        c.set_source_rgb(*NAVY)
        c.set_line_width(10)
        c.stroke_preserve()
        c.set_source(vgrad(26, 194, [(0, lighter(RED, 0.3)), (1, darker(RED, 0.25))]))
        c.fill()
        circle(c, cx, cy, 70)
        c.set_source_rgba(1, 1, 1, 0.15)
        c.set_line_width(5)
        c.stroke()
        # broken heart
        s, cc = surface(W, H)
        heart_path(cc, cx, cy + 4, 110)
        cc.set_source_rgb(*NAVY)
        cc.set_line_width(9)
        cc.set_line_join(cairo.LINE_JOIN_ROUND)
        cc.stroke_preserve()
        cc.set_source_rgb(*WHITE)
        cc.fill()
        cc.move_to(cx - 2, cy - 24)
        cc.line_to(cx + 8, cy - 4)
        cc.line_to(cx - 6, cy + 12)
        cc.line_to(cx + 2, cy + 38)
        cc.set_source_rgb(*NAVY)
        cc.set_line_width(6)
        cc.stroke()
        c.set_source_surface(s, 0, 0)
        c.paint()


# The result panel stands at (86, 80). Its header holds the picture of the outcome under the
# level's name (y 33 in the panel); under the header the game writes the title and the points
# (y 170 and 204), and the three buttons sit in the wells at y 255, 335 and 415.
@sprite("spr_panel", 308, 480, (0, 0), frames=2)
def panel(c, i, W, H):
    def body(k):
        rrect(k, 8, 8, 292, 462, 30)
    shadow(c, W, H, body, 0, 8, 8, 0.55)
    body(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(10)
    c.stroke_preserve()
    c.set_source(vgrad(8, 470, [(0, lighter(NAVY2, 0.25)), (1, darker(NAVY2, 0.1))]))
    c.fill()
    # header: the picture of the outcome, on a deep ground so the gold trophy stands out
    c.save()
    rrect(c, 16, 16, 276, 130, 22)
    c.clip()
    if i == 1:
        top, bot = (0.10, 0.45, 0.52), (0.05, 0.20, 0.32)
    else:
        top, bot = (0.32, 0.42, 0.55), (0.16, 0.22, 0.34)
    c.set_source(vgrad(16, 146, [(0, top), (1, bot)]))
    c.paint()
    pattern_rays(c, W, H, 154, 94, 18, 0.12 if i else 0.04)
    if i == 1:
        c.set_source(rgrad(154, 94, 10, 90, [(0, (*YELLOW, 0.30)), (1, (*YELLOW, 0))]))
        c.paint()
        r = rng(7)
        for _ in range(40):  # confetti
            x, y = r.uniform(20, 290), r.uniform(20, 144)
            c.save()
            c.translate(x, y)
            c.rotate(r.uniform(0, 3.14))
            c.rectangle(-4, -2, 8, 4)
            c.set_source_rgb(*r.choice([WHITE, MINT, RED_L, YELLOW, ORANGE_L]))
            c.fill()
            c.restore()
        c.save()
        c.translate(154, 94)
        c.scale(0.78, 0.78)
        c.translate(-154, -94)
        trophy(c, W, H, 154, 94)
        c.restore()
    else:
        c.save()
        c.translate(154, 80)
        c.scale(0.8, 0.8)
        c.translate(-154, -80)
        cloud(c, W, H, 154, 80)
        c.restore()
    c.restore()
    rrect(c, 16, 16, 276, 130, 22)
    c.set_source_rgb(*NAVY)
    c.set_line_width(4)
    c.stroke()
    # the button wells
    for y in (255, 335, 415):
        rrect(c, 36, y - 38, 236, 76, 38)
        c.set_source_rgba(0, 0, 0, 0.16)
        c.fill()


def trophy(c, W, H, cx, cy):
    def cup(k):
        k.move_to(cx - 40, cy - 46)
        k.line_to(cx + 40, cy - 46)
        k.curve_to(cx + 40, cy, cx + 20, cy + 14, cx + 8, cy + 18)
        k.line_to(cx + 8, cy + 34)
        k.line_to(cx + 24, cy + 44)
        k.line_to(cx - 24, cy + 44)
        k.line_to(cx - 8, cy + 34)
        k.line_to(cx - 8, cy + 18)
        k.curve_to(cx - 20, cy + 14, cx - 40, cy, cx - 40, cy - 46)
        k.close_path()
    def handles(k):
        for s_ in (-1, 1):
            k.new_sub_path()
            k.arc(cx + s_ * 42, cy - 26, 14, 0, 2 * math.pi)
    shadow(c, W, H, cup, 0, 5, 5, 0.5)
    handles(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(12)
    c.stroke_preserve()
    c.set_source_rgb(*YELLOW)
    c.set_line_width(5)
    c.stroke()
    cup(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(8)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    g = cairo.LinearGradient(cx - 40, 0, cx + 40, 0)
    g.add_color_stop_rgb(0, *ORANGE)
    g.add_color_stop_rgb(0.35, *lighter(YELLOW, 0.5))
    g.add_color_stop_rgb(0.6, *YELLOW)
    g.add_color_stop_rgb(1, *ORANGE)
    c.set_source(g)
    c.fill()
    star_path(c, cx, cy - 18, 16, 7)
    c.set_source_rgb(*WHITE)
    c.fill()


def cloud(c, W, H, cx, cy):
    def cl(k):
        for dx, dy, r in ((-34, 8, 24), (-8, -10, 32), (26, -2, 26), (44, 14, 18), (0, 16, 26)):
            k.new_sub_path()
            k.arc(cx + dx, cy + dy, r, 0, 2 * math.pi)
    s, cc = surface(W, H)
    cl(cc)
    cc.set_source_rgb(*NAVY)
    cc.set_line_width(9)
    cc.stroke_preserve()
    cc.fill()
    cl(cc)
    cc.set_source(vgrad(cy - 42, cy + 40, [(0, (0.93, 0.95, 0.98)), (1, (0.70, 0.76, 0.84))]))
    cc.fill()
    shadow(c, W, H, cl, 0, 4, 5, 0.4, stroke=9)
    # rain drops
    for k, dx in enumerate((-28, 0, 28)):
        x, y = cx + dx, cy + 54 + (k % 2) * 10
        c.move_to(x, y - 10)
        c.curve_to(x + 7, y, x + 7, y + 8, x, y + 8)
        c.curve_to(x - 7, y + 8, x - 7, y, x, y - 10)
        c.close_path()
        c.set_source_rgb(*NAVY)
        c.set_line_width(4)
        c.stroke_preserve()
        c.set_source_rgb(*MINT)
        c.fill()
    c.set_source_surface(s, 0, 0)
    c.paint()


# ====================================================================== level select

# The thumbnail (150 x 92, drawn from its top-left corner) sits 9 px inside its frame; the
# label plate covers the thumbnail's bottom edge from 67 px down.
THUMB_W, THUMB_H, FRAME_PAD = 150, 92, 9


@sprite("spr_level_frame", THUMB_W + 2 * FRAME_PAD, THUMB_H + 2 * FRAME_PAD, (0, 0))
def level_frame(c, i, W, H):
    """A hollow frame: the thumbnail shows through its window (and the screen behind it
    when a thumbnail is missing)."""
    def outer(k):
        rrect(k, 1.5, 1.5, W - 3, H - 3, 14)

    def window(k):
        rrect(k, FRAME_PAD - 1, FRAME_PAD - 1, THUMB_W + 2, THUMB_H + 2, 6)

    def ring(k):
        k.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        outer(k)
        window(k)

    shadow(c, W, H, ring, 0, 3, 3, 0.45)
    c.save()
    ring(c)
    c.set_source(vgrad(0, H, [(0, lighter(ORANGE_L, 0.35)), (0.5, ORANGE_L), (1, ORANGE)]))
    c.fill()
    c.restore()
    outer(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(3)
    c.stroke()
    window(c)
    c.set_line_width(2.5)
    c.stroke()
    # a light bevel along the top of the rim
    rrect(c, 4, 3.5, W - 8, 6, 3)
    c.set_source_rgba(1, 1, 1, 0.35)
    c.fill()


@sprite("spr_label_plate", THUMB_W, 26, (0, 0))
def label_plate(c, i, W, H):
    """The caption strip over the thumbnail's bottom edge, for the level and found labels."""
    c.move_to(0, 0)
    c.line_to(W, 0)
    c.line_to(W, H - 7)
    c.arc(W - 7, H - 7, 7, 0, math.pi / 2)
    c.line_to(7, H)
    c.arc(7, H - 7, 7, math.pi / 2, math.pi)
    c.close_path()
    c.set_source(vgrad(0, H, [(0, (*NAVY2, 0.78)), (1, (*NAVY, 0.92))]))
    c.fill()
    c.move_to(0, 0.75)
    c.line_to(W, 0.75)
    c.set_line_width(1.5)
    c.set_source_rgba(*ORANGE_L, 0.9)
    c.stroke()


@sprite("spr_completed", 48, 48, (24, 24))
def completed(c, i, W, H):
    cx, cy, r = round_button(c, 48, GREEN, pad=4, ow=2.5, shadow_dy=2, shadow_blur=2)
    draw_icon(c, I_check(), cx, cy + 1, 30, W=W, H=H, ow=2.5)


# ====================================================================== statistics

# Labels of the statistics screen, one frame per language: the score, then the five counters
# in the order the screen draws them (levels completed, lost, hints, differences found, misses).
STATS_LABELS = [
    ["Score", "Levels completed", "Levels lost", "Hints used", "Differences found", "Misses"],
    ["Puntuación", "Niveles completados", "Niveles perdidos", "Pistas usadas",
     "Diferencias halladas", "Fallos"],
    ["Pontuação", "Níveis completados", "Níveis perdidos", "Dicas usadas",
     "Diferenças achadas", "Erros"],
    ["Punkte", "Level geschafft", "Level verloren", "Hinweise genutzt", "Treffer", "Fehler"],
    ["Очки", "Уровней пройдено", "Уровней проиграно", "Подсказок", "Отличий найдено",
     "Промахов"],
    ["得分", "完成关卡", "失败关卡", "使用提示", "找到不同", "失误"],
    ["Score", "Niveaux réussis", "Niveaux perdus", "Indices utilisés",
     "Différences trouvées", "Erreurs"],
    ["Punteggio", "Livelli completati", "Livelli persi", "Suggerimenti usati",
     "Differenze trovate", "Errori"],
    ["スコア", "クリアしたレベル", "失敗したレベル", "使ったヒント", "見つけた違い", "ミス"],
]
# The panel is drawn from (240, 188) with its origin at its top centre; the numbers that the
# game draws over it stand centred on x 241 from y 202 (score) and right-aligned on x 330 from
# y 310, 40 px apart (counters).
STATS_W, STATS_H, STATS_X, STATS_Y = 440, 352, 20, 188


def outlined_text(c, W, H, text, size, left, baseline, fill=WHITE, outline=NAVY, maxw=None):
    """White text with a dark outline and a soft drop, its left edge at `left`; shrunk to
    `maxw` when wider."""
    if maxw and text_width(text, CHAIN, size) > maxw:
        size *= maxw / text_width(text, CHAIN, size)
    cx = left + text_width(text, CHAIN, size) / 2
    shadow(c, W, H, lambda k: text_path(k, text, CHAIN, size, cx, baseline), 0, 2, 2, 0.45,
           stroke=size * 0.2)
    s, cc = surface(W, H)
    text_path(cc, text, CHAIN, size, cx, baseline)
    cc.set_line_join(cairo.LINE_JOIN_ROUND)
    cc.set_source_rgb(*outline)
    cc.set_line_width(size * 0.2)
    cc.stroke_preserve()
    cc.set_source_rgb(*fill)
    cc.fill()
    c.set_source_surface(s, 0, 0)
    c.paint()
    return size


def text_baseline(text, size, centre_y):
    f = gfx._runs(text, CHAIN)[0][1]
    capv = (f.cap if f is TEXT else f.upem * 0.80) * size / f.upem
    return centre_y + capv / 2


@sprite("spr_stats_panel", STATS_W, STATS_H, (STATS_W // 2, 0), frames=9)
def stats_panel(c, i, W, H):
    labels = STATS_LABELS[i]
    ly = lambda y: y - STATS_Y  # noqa: E731
    lx = lambda x: x - STATS_X  # noqa: E731
    # score plate
    glossy(c, W, H, lambda k: rrect(k, lx(32), ly(196), 416, 54, 27), YELLOW, ly(196), ly(250),
           ow=3, shadow_dy=3, shadow_blur=3)
    rrect(c, lx(176), ly(203), 130, 42, 17)
    c.set_source_rgba(*NAVY, 0.35)
    c.fill()
    # the label ends 8 px before the score's pill, which starts at x 176
    outlined_text(c, W, H, labels[0], 22, lx(52), text_baseline(labels[0], 22, ly(223)),
                  outline=darker(ORANGE, 0.45), maxw=116)
    for dx in (0,):
        star_path(c, lx(410) + dx, ly(223), 15, 6.5)
        c.set_source_rgb(*NAVY)
        c.set_line_width(5)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke_preserve()
        c.set_source(vgrad(ly(208), ly(238), [(0, WHITE), (1, CREAM)]))
        c.fill()
    # counters panel
    # as much room under the last row as above the first, and the frame's shadow below it
    top, bottom = ly(294), ly(528)
    plate(c, W, H, lx(32), top, 416, bottom - top, 24)
    icons = [I_check(), I_cross(), I_bulb(), I_magnifier(), I_cross()]
    colours = [GREEN_L, RED_L, YELLOW, MINT, ORANGE_L]
    # one size for the whole column: the largest at which every label of the language fits
    size = min([21] + [21 * 182 / text_width(t, CHAIN, 21) for t in labels[1:]])
    for r in range(5):
        cy = ly(310 + 40 * r + 21)
        if r:
            c.move_to(lx(52), cy - 20)
            c.line_to(lx(428), cy - 20)
            c.set_line_width(1.5)
            c.set_source_rgba(*MINT, 0.25)
            c.stroke()
        text = labels[r + 1]
        outlined_text(c, W, H, text, size, lx(54), text_baseline(text, size, cy))
        draw_icon(c, icons[r], lx(396), cy, 30, color=colours[r], W=W, H=H)


# ====================================================================== promotion, misc

@sprite("spr_pub_exit", 70, 70, (35, 35))
def pub_exit(c, i, W, H):
    cx, cy, r = round_button(c, 70, RED, pad=6)
    draw_icon(c, I_cross(), cx, cy, 40, W=W, H=H)


@sprite("spr_pub_button", 260, 90, (130, 45))
def pub_button(c, i, W, H):
    x, y, w, h = pill(c, W, H, GREEN)
    draw_icon(c, I_download(), W / 2, y + h / 2, 52, W=W, H=H)


@sprite("spr_more_play", 150, 60, (75, 30))
def more_play(c, i, W, H):
    x, y, w, h = pill(c, W, H, GREEN, pad=5)
    draw_icon(c, I_play(), W / 2 + 2, y + h / 2, 36, W=W, H=H)


@sprite("spr_spinner", 64, 64, (32, 32), frames=8)
def spinner(c, i, W, H):
    for k in range(8):
        a = (k / 8) * 2 * math.pi - math.pi / 2
        age = (i - k) % 8  # 0 = head of the spin
        t = 1 - age / 8
        x, y = 32 + 21 * math.cos(a), 32 + 21 * math.sin(a)
        rad = 3.5 + 3.5 * t
        circle(c, x, y, rad + 2)
        c.set_source_rgba(*NAVY, 0.35 + 0.55 * t)
        c.fill()
        circle(c, x, y, rad)
        c.set_source_rgba(*mix(WHITE, YELLOW, t), 0.35 + 0.65 * t)
        c.fill()


# Dialog buttons: frame 0 the answer that goes ahead (Yes, OK), green; frame 1 the answer that
# keeps things as they are (No), grey-blue. The dialog puts No on the left, Yes on the right.
@sprite("spr_dialog_button", 150, 60, (75, 30), frames=2)
def dialog_button(c, i, W, H):
    pill(c, W, H, GREEN if i == 0 else (0.40, 0.47, 0.55), pad=5)


@sprite("spr_dialog_panel", 440, 300, (220, 150))
def dialog_panel(c, i, W, H):
    def p(k):
        rrect(k, 10, 8, 420, 280, 28)
    shadow(c, W, H, p, 0, 6, 7, 0.55)
    p(c)
    c.set_source_rgb(*NAVY)
    c.set_line_width(9)
    c.stroke_preserve()
    c.set_source(vgrad(8, 288, [(0, lighter(NAVY2, 0.22)), (1, darker(NAVY2, 0.05))]))
    c.fill()
    rrect(c, 18, 16, 404, 264, 22)
    c.set_source_rgba(*TEAL_L, 0.8)
    c.set_line_width(2.5)
    c.stroke()
    rrect(c, 20, 18, 400, 70, 20)
    c.set_source(vgrad(18, 88, [(0, (1, 1, 1, 0.10)), (1, (1, 1, 1, 0.0))]))
    c.fill()


# ====================================================================== main

def write_index(entries):
    with open(os.path.join(ASSETS, "sprites.txt"), "w", encoding="utf-8") as f:
        f.write("# name file frames width height originX originY\n")
        f.write("# file is relative to assets/; frames sit side by side, left to right\n")
        for name, file, frames, w, h, ox, oy, _ in entries:
            f.write(f"{name} {file} {frames} {w} {h} {ox} {oy}\n")


def main():
    os.makedirs(UI, exist_ok=True)
    only = set(sys.argv[1:])
    entries = REGISTRY[:]
    # the five screen backgrounds are separate pictures of one size
    for e in entries:
        if only and e[0] not in only:
            continue
        render(e)
    write_index(entries)
    print(f"sprites: {len(entries)} pictures")


if __name__ == "__main__":
    main()
