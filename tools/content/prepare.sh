#!/bin/sh
# Installs the Debian packages the level build reads its photographs, cut-outs and libraries
# from, and unpacks the Enlightenment backgrounds into tools/work/levels/edj (they keep their
# pictures inside .edj files). Shared by build-content.sh and restore-work.sh.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK="$ROOT/tools/work/levels"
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
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

mkdir -p "$WORK/edj"
# Slow to unpack: in parallel.
grep -v '^#' "$ROOT/tools/content/sources.tsv" | cut -f2 | sed -n 's/^edj://p' | sort |
while read -r name; do
    [ -f "$WORK/edj/$name/img.png" ] || echo "$name"
done | xargs -r -P 6 -I NAME sh -c '
    echo "extracting NAME.edj"
    rm -rf "$1/NAME"
    edje_decc "/usr/share/enlightenment/data/backgrounds/NAME.edj" -output "$1/NAME" >/dev/null 2>&1
    test -f "$1/NAME/img.png"' sh "$WORK/edj"
