#!/bin/sh
# Rebuilds the bundled promotion feed (assets/promo/): the six feed documents and the games'
# pictures, taken from the icons that the games' own Debian packages ship. The packages are
# fetched with apt-get download and unpacked into tools/work/promo/, never installed.
# Same inputs, same outputs.
set -eu
cd "$(dirname "$0")/.."

PACKAGES="python3-pil librsvg2-bin"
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

WORK=tools/work/promo
mkdir -p "$WORK/debs" assets/promo/pictures
for pkg in supertuxkart hedgewars neverball supertux gnome-mines gnome-chess; do
  if ! ls "$WORK/debs/${pkg}_"*.deb >/dev/null 2>&1; then
    (cd "$WORK/debs" && apt-get download "$pkg")
  fi
  rm -rf "$WORK/$pkg"
  dpkg-deb -x "$(ls "$WORK/debs/${pkg}_"*.deb | head -1)" "$WORK/$pkg"
done

PYTHONDONTWRITEBYTECODE=1 /usr/bin/python3 tools/promo/make_feed.py "$WORK"
