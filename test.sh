#!/usr/bin/env bash
# Builds Double Take and runs every test. With --sanitize it does the same in a separate
# build with AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./setup.sh tests
dir=build
if [ "${1:-}" = "--sanitize" ]; then
    dir=build-asan
    cmake -S . -B "$dir" -DDT_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$dir" -j"$(nproc)"
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$dir" --output-on-failure -j"$(nproc)"
