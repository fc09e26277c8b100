#!/bin/sh
# Sets up tools/work/levels in a fresh checkout as the build that made assets/levels left it,
# without building: the record in tools/content/built/ (the crops, what each level was made
# of, the crops' things and the crop choice's answers) and the candidate crops (rated again in
# a few minutes). Then check-repeat.sh runs, and build_levels.py WORK OUT LEVEL... makes any
# level again exactly as the full build made it.
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
WORK="$ROOT/tools/work/levels"
"$ROOT/tools/content/prepare.sh"
cd "$ROOT/tools/content"
DT_CANDIDATES_ONLY=1 /usr/bin/python3 crops.py "$WORK"
cp built/*.json "$WORK/"
echo "tools/work/levels holds the record of the last build"
