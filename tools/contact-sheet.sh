#!/bin/sh
# Writes a contact sheet of chosen levels: both copies side by side, differences circled.
# Usage: tools/contact-sheet.sh LEVEL... OUT.png
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 2 ]; then
    echo "usage: $0 LEVEL... OUT.png" >&2
    exit 2
fi
eval "OUT=\${$#}"
LEVELS=""
i=1
for a in "$@"; do
    [ $i -lt $# ] && LEVELS="$LEVELS $a"
    i=$((i + 1))
done
exec /usr/bin/python3 "$ROOT/tools/content/contact_sheet.py" "$ROOT/assets/levels" "$OUT" $LEVELS
