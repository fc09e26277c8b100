#!/usr/bin/env bash
# Fails when a source folder includes a header from a layer above it. The layers, bottom up:
# platform; levels and core; play, screens and promo; game (the composition root) and main.cpp.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
status=0
check() {  # folder, pattern of folders it must not include
    local hits
    hits=$(grep -rnE "#include \"($2)/" "$src/$1" || true)
    if [ -n "$hits" ]; then
        echo "$1/ includes a layer above it:"
        echo "$hits"
        status=1
    fi
}
check platform 'levels|core|play|screens|promo|game'
check levels 'core|play|screens|promo|game'
check core 'play|screens|promo|game'
check play 'game'
check screens 'game'
check promo 'game'
exit $status
