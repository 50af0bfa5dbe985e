"""Checks the shipped sounds as the game plays them: decodes every .ogg in assets/sounds/
(oggdec), then fails if
- the effects differ in loudness (RMS of their active part) by more than SPREAD_DB,
- any effect mixed over the music, starting at any of many offsets, reaches full scale,
- the music falls silent anywhere (a 10 ms window under GAP_DB), the loop seam included.
Prints the figures either way. Usage: /usr/bin/python3 art/sounds/check_mix.py
Needs numpy and oggdec (vorbis-tools)."""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "sounds")
sys.path.insert(0, HERE)
from synth import RATE, rms_db  # noqa: E402

SPREAD_DB = 2.0         # loudest effect minus quietest
FULL_SCALE = 32767 / 32768.0
GAP_DB = -40.0          # a 10 ms stretch of music quieter than this is a hole in the loop
OFFSET_STEP = 0.005     # seconds between the tested starting points of an effect


def decode(path):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "x.wav")
        subprocess.run(["oggdec", "-Q", "-o", out, path], check=True)
        with wave.open(out, "rb") as w:
            ch, rate = w.getnchannels(), w.getframerate()
            data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    if rate != RATE:
        raise SystemExit("%s: %d Hz, %d expected" % (path, rate, RATE))
    return data.reshape(-1, ch).mean(axis=1) if ch > 1 else data


def worst_mix(music, effect):
    """Highest |music + effect| over every offset on the grid, the music looping."""
    n = len(effect)
    loop = np.concatenate([music, music[:n]])
    step = int(OFFSET_STEP * RATE)
    worst, at = 0.0, 0
    for off in range(0, len(music), step):
        peak = np.max(np.abs(loop[off:off + n] + effect))
        if peak > worst:
            worst, at = peak, off
    return worst, at / RATE


def quietest_window(music, window=0.01):
    n = int(window * RATE)
    loop = np.concatenate([music, music[:n]])
    sq = np.concatenate([[0.0], np.cumsum(loop ** 2)])
    rms = np.sqrt((sq[n:] - sq[:-n]) / n)[:len(music)]
    i = int(np.argmin(rms))
    return 20 * np.log10(max(rms[i], 1e-12)), i / RATE


def main():
    names = sorted(f[:-4] for f in os.listdir(SOUNDS) if f.endswith(".ogg"))
    if "music" not in names:
        print("music.ogg missing")
        return 1
    music = decode(os.path.join(SOUNDS, "music.ogg"))
    effects = {n: decode(os.path.join(SOUNDS, n + ".ogg")) for n in names if n != "music"}
    problems = []

    levels = {n: rms_db(e) for n, e in effects.items()}
    spread = max(levels.values()) - min(levels.values())
    print("music: RMS %.1f dB, peak %.3f" % (rms_db(music), np.max(np.abs(music))))
    for n in sorted(levels):
        print("  %-14s RMS %6.1f dB  peak %.3f" % (n, levels[n], np.max(np.abs(effects[n]))))
    print("effect loudness spread: %.2f dB (at most %.1f)" % (spread, SPREAD_DB))
    if spread > SPREAD_DB:
        problems.append("effects differ by %.2f dB in loudness" % spread)

    worst_all = 0.0
    for n in sorted(effects):
        worst, at = worst_mix(music, effects[n])
        worst_all = max(worst_all, worst)
        print("  music + %-14s worst peak %.3f (at %.3f s)" % (n, worst, at))
        if worst >= FULL_SCALE:
            problems.append("music + %s reaches full scale at %.3f s" % (n, at))
    print("worst mix peak: %.3f (%.1f dB below full scale)" % (worst_all, -20 * np.log10(worst_all)))

    quiet, at = quietest_window(music)
    print("music's quietest 10 ms: %.1f dB at %.3f s (at least %.0f)" % (quiet, at, GAP_DB))
    if quiet < GAP_DB:
        problems.append("the music falls silent (%.1f dB) at %.3f s" % (quiet, at))

    for p in problems:
        print("FAIL: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
