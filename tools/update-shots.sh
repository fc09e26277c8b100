#!/bin/sh
# Draws the reference pictures of the shot tests anew (tests/shots/reference/), after a change
# of look that is meant. Look at every picture before committing them.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target dt_tests
DT_UPDATE_SHOTS=1 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    build/dt_tests --gtest_filter='Screens/Shots.*' --gtest_brief=1
echo "references written to tests/shots/reference/; review them before committing"
