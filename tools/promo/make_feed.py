"""Writes assets/promo/: one 256 x 256 PNG per game from its package's icon, and the feed
documents (daygame.html, daygame2.html, moregames.html and the "i" variants for iOS)."""
import os
import subprocess
import sys

from PIL import Image

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "promo")
SIDE = 256

# name, description, home page, package, icon inside the package, picture file
GAMES = [
    ("SuperTuxKart", "Kart races with Tux", "https://supertuxkart.net/",
     "supertuxkart", "usr/share/icons/hicolor/256x256/apps/supertuxkart.png", "supertuxkart.png"),
    ("Hedgewars", "Hedgehogs at war", "https://www.hedgewars.org/",
     "hedgewars", "usr/share/icons/hicolor/256x256/apps/hedgewars.png", "hedgewars.png"),
    ("Neverball", "Tilt the floor to roll the ball", "https://neverball.org/",
     "neverball", "usr/share/icons/hicolor/128x128/apps/neverball.png", "neverball.png"),
    ("Double Take", "Find five differences", "market://details?id=org.doubletake.game",
     None, None, "doubletake.png"),
    ("SuperTux", "Jump and run with Tux", "https://www.supertux.org/",
     "supertux", "usr/share/icons/hicolor/scalable/apps/supertux2.svg", "supertux.png"),
    ("Mines", "Clear the hidden mines", "https://apps.gnome.org/Mines/",
     "gnome-mines", "usr/share/icons/hicolor/scalable/apps/org.gnome.Mines.svg", "mines.png"),
    ("Chess", "Chess against the computer", "https://apps.gnome.org/Chess/",
     "gnome-chess", "usr/share/icons/hicolor/scalable/apps/org.gnome.Chess.svg", "chess.png"),
]

# Which games each document lists, by name.
DOCUMENTS = {
    "daygame.html": ["SuperTuxKart"],
    "daygame2.html": ["Hedgewars"],
    "moregames.html": [g[0] for g in GAMES],
    "idaygame.html": ["Neverball"],
    "idaygame2.html": ["SuperTux"],
    "imoregames.html": [g[0] for g in GAMES],
}


def picture(work, game):
    name, _, _, pkg, icon, out = game
    dest = os.path.join(OUT, "pictures", out)
    if pkg is None:
        # This game's own picture: its start-screen background with the logo plate.
        bg = Image.open(os.path.join(ASSETS, "ui", "spr_bg_start.png")).convert("RGBA")
        bg = bg.crop((0, 240, 480, 720)).resize((SIDE, SIDE), Image.LANCZOS)
        plate = Image.open(os.path.join(ASSETS, "ui", "spr_cartel.png")).convert("RGBA")
        plate = plate.crop((0, 0, 400, 120)).resize((240, 72), Image.LANCZOS)
        bg.alpha_composite(plate, (8, (SIDE - 72) // 2))
        img = bg
    else:
        src = os.path.join(work, pkg, icon)
        if src.endswith(".svg"):
            png = os.path.join(work, out)
            subprocess.run(["rsvg-convert", "-w", str(SIDE), "-h", str(SIDE), "-o", png, src],
                           check=True)
            src = png
        img = Image.open(src).convert("RGBA")
        if img.size != (SIDE, SIDE):
            img = img.resize((SIDE, SIDE), Image.LANCZOS)
    img.save(dest, optimize=True)


def game_element(game):
    name, description, url, _, _, out = game
    return ("<game>\n"
            f"<gameName>{name}</gameName>\n"
            f"<gameDescription>{description}</gameDescription>\n"
            f"<gameImage>pictures/{out}</gameImage>\n"
            f"<gameURL>{url}</gameURL>\n"
            "<gamePrice>Free</gamePrice>\n"
            "</game>\n")


def main():
    work = sys.argv[1]
    os.makedirs(os.path.join(OUT, "pictures"), exist_ok=True)
    for game in GAMES:
        picture(work, game)
    by_name = {g[0]: g for g in GAMES}
    for doc, names in DOCUMENTS.items():
        body = "".join(game_element(by_name[n]) for n in names)
        with open(os.path.join(OUT, doc), "w", encoding="utf-8") as f:
            f.write("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                    "<title>Double Take: more games</title></head><body>\n"
                    f"<moreGames>\n{body}</moreGames>\n</body></html>\n")


main()
