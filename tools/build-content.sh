#!/bin/sh
# Rebuilds the 300 levels (photographs, difference patches, catalogue, credits, thumbnails)
# from Debian packages. Same packages in, same files out. Intermediate files: tools/work/levels;
# what the levels were made of is kept in tools/content/built/ (see the content README).
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK="$ROOT/tools/work/levels"
OUT="$ROOT/assets/levels"
PY=/usr/bin/python3

"$ROOT/tools/content/prepare.sh"
mkdir -p "$OUT/thumbs"
cd "$ROOT/tools/content"
$PY crops.py "$WORK"
# libpng's warnings about the sources' colour profiles go to the log, not the screen.
if ! $PY build_levels.py "$WORK" "$OUT" 2>"$WORK/levels.log"; then
    grep -v '^libpng warning' "$WORK/levels.log" >&2
    exit 1
fi
$PY credits_md.py "$WORK" "$ROOT/assets/CREDITS-levels.md"
# The spread of texture, edge and visibility over all 1,500 differences, and the 24 weakest.
$PY report.py "$WORK" "$OUT" 2>>"$WORK/levels.log"
# The record that lets a fresh checkout make any level again as this build made it.
mkdir -p "$ROOT/tools/content/built"
for f in crops.json crops-picked.json levels.json things.json early-fit.json fixed-fit.json; do
    cp "$WORK/$f" "$ROOT/tools/content/built/$f"
done
echo "levels: $(du -sb "$OUT" | cut -f1) bytes in $OUT"
