#!/usr/bin/env bash
# Usage: tests/tools/hand_play.sh [holds] [phases] [parallel]
# Plays every stored solution through the X server with hand_player, once for each click hold (ms)
# and each phase of the hand's events against the game's frames, each run on an Xvfb of its own;
# a run that misses a level goes on from the next. Prints each level's line and a summary; exits 1
# when any level missed a target.
#   tests/tools/hand_play.sh "90 120" "0 0.25 0.5 0.75" 4
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
holds="${1:-90 120}"
phases="${2:-0 0.25 0.5 0.75}"
parallel="${3:-4}"
levels=80
# libxtst-dev, then configured again so the build finds it and makes the target.
"$here/tools/deps.sh" hand
cmake -S "$here" -B "$here/build" >/dev/null
cmake --build "$here/build" --target hand_player >/dev/null
out="$(mktemp -d)"

one() {  # hold phase: every level, on from the next after a miss
  local hold="$1" phase="$2" first=0 log="$out/hold$1-phase$2.txt"
  while [ "$first" -lt "$levels" ]; do
    xvfb-run -a -s "-screen 0 1920x1080x24" "$here/build/tests/tools/hand_player" --first "$first" \
      --count $((levels - first)) --hold "$hold" --phase "$phase" 2>/dev/null | grep -E " ms phase " >>"$log" || true
    local done_
    done_="$(wc -l <"$log")"
    [ "$done_" -gt "$first" ] || { echo "hold $hold phase $phase: no level played from index $first" >>"$log"; first=$((first + 1)); continue; }
    first="$done_"
  done
}

pids=()
for hold in $holds; do
  for phase in $phases; do
    one "$hold" "$phase" &
    pids+=($!)
    while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  done
done
wait
cat "$out"/*.txt
missed="$(cat "$out"/*.txt | grep -c -v " EARNED " || true)"
runs="$(cat "$out"/*.txt | wc -l)"
echo "$((runs - missed)) of $runs level runs earned both targets"
rm -rf "$out"
[ "$missed" -eq 0 ]
