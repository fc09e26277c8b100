"""Writes assets/CREDITS-levels.md: every source file of the level pictures with its licence.

Usage: credits_md.py WORK_DIR OUT.md
"""
import os
import sys

from common import load_sources, read_json, source_kind, write_text


def ranges(levels):
    levels = sorted(levels)
    out, start = [], None
    for i, lv in enumerate(levels):
        if start is None:
            start = lv
        if i + 1 == len(levels) or levels[i + 1] != lv + 1:
            out.append(str(start) if start == lv else f"{start}-{lv}")
            start = None
    return ", ".join(out)


def main():
    work, out = sys.argv[1], sys.argv[2]
    report = read_json(os.path.join(work, "levels.json"))
    sources = load_sources()
    used, stamps = {}, {}
    for lv, r in report.items():
        used.setdefault(r["crop"]["src"], []).append(int(lv))
        for e in r["entries"]:
            if "stamp" in e:
                stamps.setdefault(e["stamp"], []).append(int(lv))
    lines = [
        "# Level pictures: sources and licences",
        "",
        "Built by `tools/build-content.sh` from photographs that ship in Debian 12 packages.",
        "Each level's photograph is a crop (scaled, sometimes mirrored) of one source below;",
        "its lower copy carries five changes made from the same photograph, and a few of them",
        "paste a cut-out from Tux Paint's stamps. Licences are as the packages' copyright",
        "files give them; share-alike and GPL sources keep their licence in the crops made",
        "from them (the crops, patches and thumbnails of those levels are under the same",
        "licence, with this file and the build tools as their source).",
        "",
        "| Source file | Debian package | Licence | Author | Page | Levels |",
        "|---|---|---|---|---|---|",
    ]
    for s in sources:
        if s["id"] not in used:
            continue
        kind, path, size = source_kind(s["path"])
        if kind == "edj":
            path = f"/usr/share/enlightenment/data/backgrounds/{path}.edj (picture img.png)"
        elif kind == "raw":
            path = f"{path} (RGB bytes, {size.replace('x', ' x ')}, bz2-compressed)"
        elif kind == "panorama":
            path = f"{path} (its sides, side by side)"
        lines.append(f"| {path} | {s['package']} | {s['licence']} | {s['author']} | {s['url']} | "
                     f"{ranges(used[s['id']])} |")
    lines += [
        "",
        "## Cut-outs",
        "",
        "From the Debian package tuxpaint-stamps-default (Tux Paint stamps, New Breed Software",
        "and the Tux Paint contributors, https://tuxpaint.org), licence GPL-2. Files under",
        "/usr/share/tuxpaint/stamps/:",
        "",
        "| Stamp | Levels |",
        "|---|---|",
    ]
    for name in sorted(stamps):
        lines.append(f"| {name} | {ranges(stamps[name])} |")
    lines.append("")
    write_text(out, "\n".join(lines))


if __name__ == "__main__":
    main()
