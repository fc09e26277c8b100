"""Shared constants and loaders of the level content build."""
import os

import cv2
import numpy as np

PHOTO_W, PHOTO_H = 480, 296
HERE = os.path.dirname(os.path.abspath(__file__))
MAX_SIDE = 3400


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


def source_file(src, work):
    if src["path"].startswith("edj:"):
        return os.path.join(work, "edj", src["path"][4:], "img.png")
    return src["path"]


def load_source_image(src, work):
    """The source as RGB uint8, its longer side at most MAX_SIDE pixels."""
    img = cv2.imread(source_file(src, work), cv2.IMREAD_COLOR)
    if img is None:
        raise SystemExit(f"cannot read {source_file(src, work)} ({src['package']})")
    img = cv2.cvtColor(img, cv2.COLOR_BGR2RGB)
    h, w = img.shape[:2]
    if max(h, w) > MAX_SIDE:
        s = MAX_SIDE / max(h, w)
        img = cv2.resize(img, (round(w * s), round(h * s)), interpolation=cv2.INTER_AREA)
    return img
