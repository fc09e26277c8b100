#!/bin/sh
# Rebuilds the game's interface pictures (assets/ui/), fonts (assets/fonts/),
# sounds (assets/sounds/) and the two index files assets/sprites.txt and
# assets/fonts.txt from installed Debian packages. Same inputs, same outputs.
# Work files go to tools/work/ (not committed).
set -eu
cd "$(dirname "$0")/.."

PACKAGES="python3-cairo python3-pil python3-numpy python3-fonttools
  sox libsox-fmt-all vorbis-tools fonts-comfortaa fonts-manrope fonts-noto-cjk fonts-droid-fallback
  sonic-pi-samples lincity-ng-data"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

# Debian's own Python, where python3-cairo and friends live
PY=/usr/bin/python3
export PYTHONDONTWRITEBYTECODE=1
mkdir -p tools/work assets/ui assets/fonts assets/sounds

$PY tools/art/build_fonts.py
$PY tools/art/build_sounds.py
$PY tools/art/make_sprites.py
$PY tools/art/make_icon.py
$PY tools/art/check_sprites.py

kb() { du -sk "$@" | awk '{s += $1} END {print s}'; }
ui=$(kb assets/ui); fonts=$(kb assets/fonts); sounds=$(kb assets/sounds)
echo "sizes: ui ${ui} KiB, fonts ${fonts} KiB, sounds ${sounds} KiB"
[ "$fonts" -lt 12288 ] || { echo "fonts over 12 MiB" >&2; exit 1; }
[ "$sounds" -lt 4096 ] || { echo "sounds over 4 MiB" >&2; exit 1; }
[ $((ui + fonts + sounds)) -lt 20480 ] || { echo "art over 20 MiB" >&2; exit 1; }
