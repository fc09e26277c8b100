"""Shared constants and loaders of the level content build."""
import bz2
import configparser
import json
import os

import cv2
import numpy as np

PHOTO_W, PHOTO_H = 480, 296
HERE = os.path.dirname(os.path.abspath(__file__))
MAX_SIDE = 3400


def read_json(path):
    """The JSON document in the file at path."""
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def read_bytes(path):
    """The bytes of the file at path."""
    with open(path, "rb") as f:
        return f.read()


def read_lines(path):
    """The lines of the text file at path."""
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def write_json(path, doc, **dump_args):
    """Writes the JSON document to the file at path (json.dump's arguments)."""
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, **dump_args)


def write_text(path, text):
    """Writes text to the file at path."""
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def load_sources():
    rows = []
    with open(os.path.join(HERE, "sources.tsv"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            f = line.split("\t")
            sid, path, package, licence, author, site, url = f[:7]
            rows.append({"id": sid, "path": path, "package": package, "licence": licence,
                         "author": author, "site": site, "url": url,
                         "max": int(f[7]) if len(f) > 7 and f[7] else 99,
                         "tags": f[8].split(",") if len(f) > 8 and f[8] else []})
    return rows


def source_kind(path):
    """A source's file column split into its kind ("edj", "raw", "panorama" or "file"), the
    file named and, for a raw dump, its size ("1024x768")."""
    kind, _, rest = path.partition(":")
    if kind == "raw":
        file, _, size = rest.rpartition(":")
        return kind, file, size
    if kind in ("edj", "panorama"):
        return kind, rest, ""
    return "file", path, ""


def source_file(src, work):
    """The file a source's picture is read from (for a panorama, its landscape.ini)."""
    kind, file, _ = source_kind(src["path"])
    if kind == "edj":
        return os.path.join(work, "edj", file, "img.png")
    return file


def read_raw(path, size):
    """A bz2-compressed dump of RGB bytes, row by row, of the given size ("1024x768"), as BGR."""
    w, h = (int(v) for v in size.split("x"))
    try:
        with open(path, "rb") as f:
            data = bz2.decompress(f.read())
    except (OSError, EOFError, ValueError):
        return None
    if len(data) != w * h * 3:
        return None
    return np.frombuffer(data, np.uint8).reshape(h, w, 3)[:, :, ::-1].copy()


def read_panorama(ini):
    """The sides of a Stellarium landscape (tex0, tex1, ... in its landscape.ini) joined side by
    side, kept only where every side is opaque: their tops are sky cut away to transparency."""
    cfg = configparser.ConfigParser(interpolation=None)
    if not cfg.read(ini, encoding="utf-8") or not cfg.has_section("landscape"):
        return None
    land = cfg["landscape"]
    sides = []
    for i in range(int(land.get("nbsidetex", "0"))):
        name = land.get(f"tex{i}", "")
        side = cv2.imread(os.path.join(os.path.dirname(ini), os.path.basename(name)),
                          cv2.IMREAD_UNCHANGED) if name else None
        if side is None or side.ndim != 3 or side.shape[2] != 4:
            return None
        if sides and side.shape[0] != sides[0].shape[0]:
            return None
        sides.append(side)
    if not sides:
        return None
    opaque = np.where(np.all([(s[:, :, 3] == 255).all(axis=1) for s in sides], axis=0))[0]
    if len(opaque) == 0:
        return None
    top, bottom = opaque.min(), opaque.max() + 1
    if len(opaque) != bottom - top:
        return None
    return np.hstack([s[top:bottom, :, :3] for s in sides])


def load_source_image(src, work):
    """The source as RGB uint8, its longer side at most MAX_SIDE pixels."""
    kind, _, size = source_kind(src["path"])
    if kind == "raw":
        img = read_raw(source_file(src, work), size)
    elif kind == "panorama":
        img = read_panorama(source_file(src, work))
    else:
        img = cv2.imread(source_file(src, work), cv2.IMREAD_COLOR)
    if img is None:
        raise SystemExit(f"cannot read {source_file(src, work)} ({src['package']})")
    img = cv2.cvtColor(img, cv2.COLOR_BGR2RGB)
    h, w = img.shape[:2]
    if max(h, w) > MAX_SIDE:
        s = MAX_SIDE / max(h, w)
        img = cv2.resize(img, (round(w * s), round(h * s)), interpolation=cv2.INTER_AREA)
    return img
