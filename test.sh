#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests twice (plain, and with
# AddressSanitizer + UndefinedBehaviorSanitizer) and runs every test in both.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/deps.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
GEN=(); command -v ninja >/dev/null && GEN=(-G Ninja)
jobs="$(nproc)"

# A decimal-comma locale of our own, so the save file's number tests run whatever the machine has.
mkdir -p "$here/build/locale"
if [ ! -d "$here/build/locale/es_ES.UTF-8" ]; then
  localedef -i es_ES -f UTF-8 "$here/build/locale/es_ES.UTF-8" 2>/dev/null || echo "note: es_ES locale not built"
fi
export LOCPATH="$here/build/locale"

cmake -S "$here" -B "$here/build" "${GEN[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$here/build" -j "$jobs"
(cd "$here/build" && ctest --output-on-failure -j "$jobs")

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake -S "$here" -B "$here/build-asan" "${GEN[@]}" -DCMAKE_BUILD_TYPE=Debug -DMURKWIGGLE_SANITIZE=ON -DMURKWIGGLE_BENCH=OFF
cmake --build "$here/build-asan" -j "$jobs"
(cd "$here/build-asan" && ctest --output-on-failure -j "$jobs")
