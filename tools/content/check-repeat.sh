#!/bin/sh
# Checks that the level build repeats itself byte for byte, in about five minutes instead of a
# full build: picks the 300 crops again and compares the choice with the last build's, then
# makes a few levels again from the last build's intermediates (tools/work/levels) into a temporary
# folder and compares them, their thumbnails, the catalogue, the credits and CREDITS-levels.md
# with what is under assets/.
#
# Usage: tools/content/check-repeat.sh [LEVEL...]
# Without levels it takes level 1 (fixed points), up to two levels whose crop was swapped or
# traded, one kept from a cut-out that came too soon, one with a cut-out, and levels 150 and 299.
# Levels still made only by their last draws are left out: made again alone they would try other
# crops once more. Exit status 0 when everything matches, 1 when something differs.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK="$ROOT/tools/work/levels"
ASSETS="$ROOT/assets"
PY=/usr/bin/python3
cd "$ROOT/tools/content"

for f in crops.json levels.json candidates.json; do
    [ -f "$WORK/$f" ] || { echo "no $WORK/$f: run tools/build-content.sh or tools/content/restore-work.sh first" >&2; exit 2; }
done
TMP=$(mktemp -d "${TMPDIR:-/tmp}/dt-repeat.XXXXXX")
trap 'rm -rf "$TMP"' EXIT
ln -s "$WORK/edj" "$TMP/edj"
# The ratings and the answers for the levels with fixed points and for the first levels are
# caches keyed by their code.
# The crops' things (things.json) are measured afresh, so that their measure is checked too.
cp "$WORK/candidates.json" "$TMP/"
for f in fixed-fit.json early-fit.json; do
    [ -f "$WORK/$f" ] && cp "$WORK/$f" "$TMP/"
done
status=0

if [ -f "$WORK/crops-picked.json" ]; then
    $PY crops.py "$TMP" >"$TMP/crops.log" 2>&1 || { cat "$TMP/crops.log" >&2; exit 2; }
    if cmp -s "$TMP/crops-picked.json" "$WORK/crops-picked.json"; then
        echo "crop choice: same"
    else
        echo "crop choice: DIFFERS from $WORK/crops-picked.json"
        status=1
    fi
else
    echo "crop choice: not compared (the last build left no crops-picked.json)"
fi

# The crops the levels were made on and what each level was kept from, as the build left them.
cp "$WORK/crops.json" "$WORK/levels.json" "$TMP/"
if [ $# -gt 0 ]; then
    LEVELS="$*"
else
    LEVELS=$($PY - "$WORK" <<'EOF'
import json, os, sys
import build_levels
work = sys.argv[1]
report = json.load(open(os.path.join(work, "levels.json")))
picked_path = os.path.join(work, "crops-picked.json")
picked = json.load(open(picked_path)) if os.path.exists(picked_path) else None
crops = json.load(open(os.path.join(work, "crops.json")))
key = lambda c: (c["src"], c["x"], c["y"], c["w"], c["h"], c["mirror"])
steady = [lv for lv in range(1, 301) if str(lv) in report
          and not build_levels.weak_draw(lv, report[str(lv)]["draw"])]
pick = [1]
if picked:
    pick += [lv for lv in steady if key(crops[lv - 1]) != key(picked[lv - 1])][:2]
pick += [lv for lv in steady if report[str(lv)].get("banned") and lv not in pick][:1]
pick += [lv for lv in steady if lv not in pick
         and any("stamp" in e for e in report[str(lv)]["entries"])][:1]
pick += [lv for lv in (150, 299) if lv in steady and lv not in pick]
print(" ".join(str(lv) for lv in sorted(pick)))
EOF
)
fi
echo "making levels $LEVELS again"
if ! $PY build_levels.py "$TMP" "$TMP/out" $LEVELS >"$TMP/levels.log" 2>&1; then
    grep -v '^libpng warning' "$TMP/levels.log" >&2
    exit 2
fi
for lv in $LEVELS; do
    n=$(printf %03d "$lv")
    if diff -r "$TMP/out/$n" "$ASSETS/levels/$n" >/dev/null && cmp -s "$TMP/out/thumbs/$n.jpg" "$ASSETS/levels/thumbs/$n.jpg"; then
        echo "level $lv: same"
    else
        echo "level $lv: DIFFERS"
        status=1
    fi
done
$PY credits_md.py "$TMP" "$TMP/CREDITS-levels.md"
for f in levels/catalogue.txt levels/credits.tsv CREDITS-levels.md; do
    got="$TMP/out/$(basename "$f")"
    [ "$f" = CREDITS-levels.md ] && got="$TMP/CREDITS-levels.md"
    if cmp -s "$got" "$ASSETS/$f"; then
        echo "$f: same"
    else
        echo "$f: DIFFERS"
        status=1
    fi
done
exit $status
