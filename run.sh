#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/deps.sh"
GEN=(); command -v ninja >/dev/null && GEN=(-G Ninja)
# An existing build is kept as it was configured (the build step re-runs CMake when it must).
[ -f "$here/build/CMakeCache.txt" ] || cmake -S "$here" -B "$here/build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" --target murkwiggle -j "$(nproc)"
exec "$here/build/murkwiggle" "$@"
