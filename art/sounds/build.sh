#!/bin/sh
# Synthesises the music and effects and encodes them into assets/sounds/ (needs python3 with
# numpy, oggenc and sox). Prints each file's peak so clipping shows at once.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/../../assets/sounds"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PY=${PYTHON:-/usr/bin/python3}
cd "$here"
"$PY" make_music.py "$work/music.wav"
"$PY" make_effects.py "$work"

mkdir -p "$out"
for wav in "$work"/*.wav; do
    name=$(basename "$wav" .wav)
    quality=4
    [ "$name" = music ] && quality=3
    oggenc -Q -q "$quality" -o "$out/$name.ogg" "$wav"
    peak=$(sox "$out/$name.ogg" -n stat 2>&1 | awk '/Maximum amplitude/ {max=$3} /Minimum amplitude/ {min=$3} END {print (max > -min ? max : -min)}')
    echo "$name.ogg peak $peak"
done
