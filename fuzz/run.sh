#!/usr/bin/env bash
# Builds the skeleton reader fuzz target with clang and runs it for SECONDS (default 600).
# Seeds are the game's seven skeleton files, read in place from assets/spine/, and the inputs
# kept in fuzz/corpus/skeleton/ (each once broke the reader); new inputs go to a scratch folder
# outside the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-600}"
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache \
  -DMURKWIGGLE_FUZZ=ON -DMURKWIGGLE_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j 2 --target fuzz_skeleton_reader
corpus="${FUZZ_CORPUS:-/tmp/murkwiggle-skeleton-corpus}"
mkdir -p "$corpus"
seeds=()
for d in "$root"/assets/spine/*/; do seeds+=("$d"); done
seeds+=("$root/fuzz/corpus/skeleton")
exec "$root/build-fuzz/fuzz/fuzz_skeleton_reader" -max_total_time="$seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 "$corpus" "${seeds[@]}"
