#!/usr/bin/env bash
# Writes docs/screenshots/*.png from the real game. It runs under Xvfb, so the game draws through
# the same renderer as on a desktop; the picture is read back from the renderer after a frame.
# The scenes are listed in tests/tools/screenshots.cpp; name some to take only those:
#   tools/screenshots.sh curtain splash
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/deps.sh"
command -v xvfb-run >/dev/null || { SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"; $SUDO apt-get install -y xvfb; }
GEN=(); command -v ninja >/dev/null && GEN=(-G Ninja)
cmake -S "$here" -B "$here/build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build" --target screenshots -j 4
# The screen is larger than the largest scene (2560x1080).
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 2600x1200x24" \
  "$here/build/tests/tools/screenshots" "$here/docs/screenshots" "$@"
