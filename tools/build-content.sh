#!/bin/sh
# Rebuilds the 300 levels (photographs, difference patches, catalogue, credits, thumbnails)
# from Debian packages. Same packages in, same files out. Intermediate files: tools/work/levels.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
WORK="$ROOT/tools/work/levels"
OUT="$ROOT/assets/levels"
PY=/usr/bin/python3
PACKAGES="lomiri-wallpapers-16.04 lomiri-wallpapers-20.04 plasma-workspace-wallpapers palapeli-data
enlightenment-data libedje-bin mate-backgrounds lxqt-themes python3-skimage tuxpaint-stamps-default
python3-opencv python3-numpy python3-pil python3-scipy tuxpaint-data sddm-theme-maldives scribus-template
python3-sklearn stellarium-data"

missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    echo "installing:$missing"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing
fi

mkdir -p "$WORK/edj" "$OUT/thumbs"
# The Enlightenment backgrounds keep their pictures inside .edj files (slow to unpack: in parallel).
grep -v '^#' "$ROOT/tools/content/sources.tsv" | cut -f2 | sed -n 's/^edj://p' | sort |
while read -r name; do
    [ -f "$WORK/edj/$name/img.png" ] || echo "$name"
done | xargs -r -P 6 -I NAME sh -c '
    echo "extracting NAME.edj"
    rm -rf "$1/NAME"
    edje_decc "/usr/share/enlightenment/data/backgrounds/NAME.edj" -output "$1/NAME" >/dev/null 2>&1
    test -f "$1/NAME/img.png"' sh "$WORK/edj"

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
echo "levels: $(du -sb "$OUT" | cut -f1) bytes in $OUT"
