#!/usr/bin/env bash
# Usage: fuzz/run.sh [READER] [SECONDS]
# Installs what is missing (tools/deps.sh fuzz), builds one fuzz target with clang (ASan, UBSan,
# libFuzzer) and runs it for SECONDS (default 600). READER is skeleton (the default), level,
# tutorial, localisation, save or media (each input read as an effect, a music, an image and a font).
# Seeds: the game's own file of that kind, read in place from assets/; the inputs kept in
# fuzz/corpus/<reader>/ (each once broke a reader, or leads it somewhere: for media, chained
# Ogg Vorbis links, a setup header over several pages, headers past their bounds, a wide
# classification codebook, floor type 0, a long comment header with a loop tag, a FLAC music,
# 5 s of short and long blocks, packets at the byte bound, a stream of nine channels);
# for the file readers, fuzz/corpus/files/
# (a FIFO, a link to /dev/zero and a file past every bound, made by the target). New inputs go to
# a scratch folder outside the repository. The skeleton reader first runs once over the large
# inputs fuzz/make_seeds.py writes (bone chains at and past the bound, files past the count
# bounds): too slow to mutate, they are checked on every run instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
reader="${1:-skeleton}"
seconds="${2:-600}"
case "$reader" in
  skeleton) shipped=("$root"/assets/spine/*/skeleton.json); max_len=65536 ;;
  level) shipped=("$root/assets/level/Levels.xml"); max_len=65536 ;;
  tutorial) shipped=("$root/assets/config/tutorials.xml"); max_len=65536 ;;
  localisation) shipped=("$root"/assets/config/localisation_*.xml); max_len=65536 ;;
  save) shipped=(); max_len=65536 ;;
  # A shipped effect, image and font small enough for the length bound.
  media) shipped=("$root/assets/sounds/bump.ogg" "$root/assets/spritesheets/mouse_pointer.png"
                  "$root/assets/fonts/Comfortaa-Bold.ttf"); max_len=262144 ;;
  *) echo "unknown reader: $reader (skeleton, level, tutorial, localisation, save or media)" >&2; exit 2 ;;
esac
# The build's packages, and clang with its libFuzzer and sanitizer runtimes.
"$root/tools/deps.sh" fuzz
# ccache speeds a rebuild up where it is installed; an empty launcher clears one an earlier
# configure left in the cache.
launcher=""
if command -v ccache >/dev/null; then launcher=ccache; fi
CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" -DCMAKE_C_COMPILER_LAUNCHER="$launcher" \
  -DMURKWIGGLE_FUZZ=ON -DMURKWIGGLE_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j 2 --target "fuzz_${reader}_reader"
corpus="${FUZZ_CORPUS:-/tmp/murkwiggle-${reader}-corpus}"
seeds="$corpus-seeds"
rm -rf "$seeds"
mkdir -p "$corpus" "$seeds"
# Shipped files may share a name (every skeleton is skeleton.json): each is named by its folder.
for f in "${shipped[@]}"; do cp "$f" "$seeds/$(basename "$(dirname "$f")")-$(basename "$f")"; done
target="$root/build-fuzz/fuzz/fuzz_${reader}_reader"
# Leaks inside system libraries the game does not own are not findings (the list says which).
export LSAN_OPTIONS="suppressions=$root/tools/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
if [ "$reader" = skeleton ]; then
  large="$corpus-large"
  rm -rf "$large"
  python3 "$root/fuzz/make_seeds.py" "$large"
  "$target" -timeout=60 -rss_limit_mb=2048 "$large"/*
else
  cp "$root"/fuzz/corpus/files/* "$seeds/"
fi
if [ -d "$root/fuzz/corpus/$reader" ]; then cp "$root/fuzz/corpus/$reader"/* "$seeds/"; fi
# Within the media bounds the costliest sound loads in a fifth of a second: a two-second limit
# flags any input that costs a second or more.
timeout=10
if [ "$reader" = media ]; then timeout=2; fi
exec "$target" -max_total_time="$seconds" -max_len="$max_len" -timeout="$timeout" -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus" "$seeds"
