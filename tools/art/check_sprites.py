#!/usr/bin/python3
"""Checks assets/sprites.txt against the picture list the code expects, and every
picture file's size against its frames."""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")

# name: (frames, width, height, originX, originY)
EXPECTED = {
    "spr_loading": (1, 480, 960, 0, 0),
    "spr_bg_start": (1, 480, 960, 0, 0),
    "spr_bg_play": (1, 480, 960, 0, 0),
    "spr_bg_menu": (1, 480, 960, 0, 0),
    "spr_bg_pub": (1, 480, 960, 0, 0),
    "spr_bg_more": (1, 480, 960, 0, 0),
    "spr_cartel": (4, 400, 120, 200, 60),
    "spr_play": (9, 260, 100, 130, 50),
    "spr_play2": (9, 220, 84, 110, 42),
    "spr_btn_levels": (9, 220, 70, 110, 35),
    "spr_btn_next": (9, 220, 70, 110, 35),
    "spr_btn_retry": (9, 220, 70, 110, 35),
    "spr_btn_menu": (9, 220, 70, 110, 35),
    "spr_btn_restart": (1, 200, 70, 100, 35),
    "spr_btn_help": (9, 220, 70, 110, 35),
    "spr_btn_options": (1, 110, 110, 55, 55),
    "spr_btn_stats": (1, 110, 110, 55, 55),
    "spr_btn_more": (1, 110, 110, 55, 55),
    "spr_btn_page": (2, 90, 90, 45, 45),
    "spr_back": (2, 90, 90, 45, 45),
    "spr_switch_sound": (1, 120, 120, 60, 60),
    "spr_switch_music": (1, 120, 120, 60, 60),
    "spr_switch_vibrate": (1, 120, 120, 60, 60),
    "spr_switch_state": (2, 120, 48, 60, 24),
    "spr_row_sound": (1, 240, 70, 120, 35),
    "spr_row_music": (1, 240, 70, 120, 35),
    "spr_row_vibrate": (1, 240, 70, 120, 35),
    "spr_tool_lupa": (2, 62, 62, 31, 31),
    "spr_tool_hint": (2, 62, 62, 31, 31),
    "spr_tool_options": (1, 62, 62, 31, 31),
    "spr_tool_credit": (1, 62, 62, 31, 31),
    "spr_banner_level": (1, 240, 204, 20, 0),
    "spr_badge": (2, 220, 220, 110, 110),
    "spr_panel": (2, 308, 480, 0, 0),
    "spr_info": (3, 222, 56, 111, 28),
    "spr_life": (2, 34, 34, 17, 17),
    "spr_vidas": (2, 222, 56, 111, 28),
    "spr_score": (1, 222, 56, 111, 28),
    "spr_mark": (1, 56, 56, 28, 28),
    "spr_found": (13, 144, 144, 72, 72),
    "spr_cross": (1, 48, 48, 24, 24),
    "spr_reveal": (13, 144, 144, 72, 72),
    "spr_hint_marker": (1, 80, 80, 40, 40),
    "spr_hand": (2, 72, 72, 10, 4),
    "spr_zoom_bar": (1, 480, 8, 0, 0),
    "spr_tuto": (9, 480, 960, 0, 0),
    "spr_tuto_zoom": (1, 96, 96, 56, 40),
    "spr_backdrop": (1, 480, 960, 0, 0),
    "spr_fade": (1, 480, 960, 0, 0),
    "spr_level_frame": (1, 168, 110, 0, 0),
    "spr_label_plate": (1, 150, 26, 0, 0),
    "spr_stats_panel": (9, 440, 352, 220, 0),
    "spr_completed": (1, 48, 48, 24, 24),
    "spr_pub_exit": (1, 70, 70, 35, 35),
    "spr_pub_button": (1, 260, 90, 130, 45),
    "spr_spinner": (8, 64, 64, 32, 32),
    "spr_more_play": (1, 150, 60, 75, 30),
    "spr_dialog_button": (2, 150, 60, 75, 30),
    "spr_dialog_panel": (1, 440, 300, 220, 150),
}


def image_size(path):
    with open(path, "rb") as f:
        head = f.read(26)
    if head[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", head[16:24])
    if head[:2] == b"BM":
        w, h = struct.unpack("<ii", head[18:26])
        return w, abs(h)
    raise ValueError("neither a PNG nor a BMP")


def main():
    errors = []
    seen = {}
    with open(os.path.join(ASSETS, "sprites.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            name, file, *nums = line.split()
            frames, w, h, ox, oy = map(int, nums)
            seen[name] = (frames, w, h, ox, oy)
            path = os.path.join(ASSETS, file)
            if not os.path.exists(path):
                errors.append(f"{name}: missing {file}")
                continue
            pw, ph = image_size(path)
            if (pw, ph) != (frames * w, h):
                errors.append(f"{name}: {file} is {pw}x{ph}, expected {frames * w}x{h}")
    for name, want in EXPECTED.items():
        if name not in seen:
            errors.append(f"{name}: not in sprites.txt")
        elif seen[name] != want:
            errors.append(f"{name}: {seen[name]} != expected {want}")
    for name in seen:
        if name not in EXPECTED:
            errors.append(f"{name}: not expected")
    for e in errors:
        print(e)
    print(f"sprites: {len(seen)} checked, {len(errors)} problems")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
