#!/usr/bin/python3
"""Builds the game's font faces and assets/fonts.txt.

Chain for every font: Manrope ExtraBold (Latin + Cyrillic, every letter plainly itself; Comfortaa's
Cyrillic "т" reads as an "m" at game sizes, so Comfortaa stays for the logo, drawn into the
pictures), a Noto Sans CJK SC subset
(the game's Chinese texts + GB2312 level-1 hanzi, the 3,755 most common characters,
+ symbols such as the star), a Noto Sans CJK JP subset (the game's Japanese texts +
all kana + JIS X 0208 level-1 kanji), then Droid Sans Fallback for anything a feed may
bring (wide CJK coverage, Hangul).
"""
import os
import re
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "fonts")
WORK = os.path.join(ROOT, "tools", "work", "fonts")

COMFORTAA = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
MANROPE = "/usr/share/fonts/truetype/manrope/Manrope-ExtraBold.ttf"
NOTO_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
DROID = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"

SIZES = [("font0", 30), ("font1", 30), ("fontPromo", 36), ("font4", 64), ("fontDialog", 24), ("fontSmall", 18), ("fontLevel", 16)]


def game_cjk_chars():
    chars = set()
    path = os.path.join(ROOT, "tools", "art", "texts_cjk.txt")
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.startswith("#"):
                chars.update(line.strip())
    # localized strings written in the code itself
    src = os.path.join(ROOT, "src")
    for dirpath, _dirs, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".cpp", ".h", ".hpp", ".inc", ".txt", ".ini")):
                try:
                    with open(os.path.join(dirpath, name), encoding="utf-8") as f:
                        text = f.read()
                except (UnicodeDecodeError, OSError):
                    continue
                chars.update(c for c in text if ord(c) >= 0x2E80)
    return chars


def gb2312_level1():
    out = []
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                out.append(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def jis_level1():
    out = []
    for hi in range(0xB0, 0xD0):  # EUC-JP rows 16..47: level-1 kanji
        for lo in range(0xA1, 0xFF):
            try:
                out.append(bytes([hi, lo]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return out


COMMON_RANGES = [
    (0x20, 0x7E), (0xA0, 0xFF),          # ASCII, Latin-1
    (0x2010, 0x2027), (0x2030, 0x203A),  # dashes, quotes, ellipsis
    (0x2190, 0x2193), (0x2212, 0x2212), (0x2264, 0x2265),
    (0x2605, 0x2606),                    # stars
    (0x3000, 0x303F),                    # CJK punctuation
    (0xFF01, 0xFF5E),                    # full-width forms
    (0x30FB, 0x30FC),
]
KANA = [(0x3041, 0x3096), (0x3099, 0x309F), (0x30A0, 0x30FF), (0x31F0, 0x31FF)]


def ranges(rs):
    return [chr(c) for a, b in rs for c in range(a, b + 1)]


def subset(src, number, chars, dest):
    os.makedirs(WORK, exist_ok=True)
    listing = os.path.join(WORK, os.path.basename(dest) + ".chars.txt")
    with open(listing, "w", encoding="utf-8") as f:
        f.write("".join(sorted(set(chars))))
    subprocess.run([
        sys.executable, "-m", "fontTools.subset", src, f"--font-number={number}",
        f"--text-file={listing}", f"--output-file={dest}",
        "--layout-features=*", "--no-hinting", "--desubroutinize",
        "--name-IDs=*", "--name-languages=*", "--notdef-outline",
    ], check=True)
    # a fixed timestamp keeps the build repeatable
    from fontTools.ttLib import TTFont
    f = TTFont(dest, recalcTimestamp=False)
    f["head"].created = f["head"].modified = 0x7C259DC0  # 2022-01-27
    f.save(dest, reorderTables=True)


def main():
    os.makedirs(OUT, exist_ok=True)
    game = game_cjk_chars()
    sc_chars = set(game) | set(gb2312_level1()) | set(ranges(COMMON_RANGES))
    jp_chars = set(game) | set(jis_level1()) | set(ranges(COMMON_RANGES)) | set(ranges(KANA))
    files = ["Manrope-ExtraBold.ttf", "NotoSansCJKsc-Game.otf", "NotoSansCJKjp-Game.otf",
             "DroidSansFallbackFull.ttf"]
    shutil.copyfile(MANROPE, os.path.join(OUT, files[0]))
    shutil.copyfile(COMFORTAA, os.path.join(OUT, "Comfortaa-Bold.ttf"))  # the logo's face
    subset(NOTO_CJK, 2, sc_chars, os.path.join(OUT, files[1]))
    subset(NOTO_CJK, 0, jp_chars, os.path.join(OUT, files[2]))
    shutil.copyfile(DROID, os.path.join(OUT, files[3]))
    # the fonts' licences travel with them
    for pkg, dest in (("fonts-comfortaa", "Comfortaa-LICENSE.txt"),
                      ("fonts-manrope", "Manrope-LICENSE.txt"),
                      ("fonts-noto-cjk", "NotoSansCJK-LICENSE.txt"),
                      ("fonts-droid-fallback", "DroidSansFallback-LICENSE.txt")):
        shutil.copyfile(f"/usr/share/doc/{pkg}/copyright", os.path.join(OUT, dest))
    with open(os.path.join(ASSETS, "fonts.txt"), "w", encoding="utf-8") as f:
        f.write("# name size face1 [face2 ...]  faces are tried in turn for each character;\n")
        f.write("# paths are relative to assets/\n")
        for name, size in SIZES:
            f.write(f"{name} {size} " + " ".join("fonts/" + x for x in files) + "\n")
    check(game)


def check(game):
    """Every character of the game's texts, the nine languages' letters and the star
    must be drawn by some face of the chain."""
    from fontTools.ttLib import TTFont
    faces = []
    with open(os.path.join(ASSETS, "fonts.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                faces = line.split()[2:]
    maps = [TTFont(os.path.join(ASSETS, p)).getBestCmap() for p in faces]
    need = set(game) | set("★0123456789") | set(ranges([(0x20, 0x7E)]))
    need |= set("¿¡ÁÉÍÓÚÑÜáéíóúñüÀÂÆÇÈÊËÎÏÔŒÙÛŸàâæçèêëîïôœùûÿÃÕãõÄÖßäöÌÒìò")
    need |= set(ranges([(0x410, 0x44F)])) | set("Ёё")
    missing = [c for c in sorted(need) if c.strip() and not any(ord(c) in m for m in maps)]
    if missing:
        sys.exit("fonts: characters with no face: " + "".join(missing))
    print("fonts: all", len(need), "required characters covered")


if __name__ == "__main__":
    main()
