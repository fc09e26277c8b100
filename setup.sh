#!/usr/bin/env bash
# Sets up a Debian 12 machine for Double Take, builds it and (with "run") starts the game.
#   ./setup.sh          install the packages and build
#   ./setup.sh run      the same, then start the game in a window
#   ./setup.sh tests    the same, with the Python packages the content tools' tests need too
set -euo pipefail
cd "$(dirname "$0")"

packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libvorbis-dev
          libsdl2-ttf-dev libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev
          python3 appstream desktop-file-utils)
if [ "${1:-}" = "tests" ]; then
    packages+=(python3-numpy python3-opencv python3-pil python3-scipy python3-skimage)
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

if [ "${1:-}" = "run" ]; then
    exec ./build/doubletake
fi
