#!/usr/bin/env bash
# Writes docs/screenshots/*.png from the real game, headless (SDL's dummy video driver and the
# software renderer, read back after each frame). The scenes are listed in
# tests/tools/screenshots.cpp; name some to take only those:  tools/screenshots.sh curtain
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
GEN=(); command -v ninja >/dev/null && GEN=(-G Ninja)
cmake -S "$here" -B "$here/build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target screenshots -j 4
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$here/build/tests/tools/screenshots" "$here/docs/screenshots" "$@"
