#!/usr/bin/env bash
# Checks that a change draws the very same pixels: builds BASE (default HEAD) in a scratch
# worktree, runs tools/frames/frames.script headless with both that build and ./build, on the
# working tree's assets, in two languages, and compares every shot pixel by pixel.
#   tools/same-frames.sh [BASE]     exit 0 when every shot is identical
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
base=${1:-HEAD}
scratch=$(mktemp -d /tmp/dt-frames-XXXXXX)
trap 'git worktree remove --force "$scratch/src" >/dev/null 2>&1 || true; rm -rf "$scratch"' EXIT

cmake --build build --target doubletake -j8 >/dev/null
git worktree add --detach "$scratch/src" "$base" >/dev/null 2>&1
cmake -S "$scratch/src" -B "$scratch/build" -DDT_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$scratch/build" --target doubletake -j8 >/dev/null

shoot() {  # BINARY OUTDIR LANG
    mkdir -p "$2" "$2.save"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$1" --headless --assets "$root/assets" \
        --save-dir "$2.save" --lang "$3" --seed 7 --script tools/frames/frames.script --shots "$2"
}

status=0
for lang in en ja; do
    shoot "$scratch/build/doubletake" "$scratch/before-$lang" "$lang"
    shoot "$root/build/doubletake" "$scratch/after-$lang" "$lang"
    for shot in "$scratch/before-$lang"/*.png; do
        name=$(basename "$shot")
        if /usr/bin/python3 - "$shot" "$scratch/after-$lang/$name" <<'PY'
import sys
from PIL import Image, ImageChops
a, b = (Image.open(p).convert("RGBA") for p in sys.argv[1:3])
box = a.size == b.size and ImageChops.difference(a, b).getbbox()
if a.size != b.size or box:
    print(f"  differs: {a.size} vs {b.size}, within {box}")
    sys.exit(1)
PY
        then echo "same      $lang/$name"
        else echo "DIFFERENT $lang/$name"; status=1
        fi
    done
done
exit $status
