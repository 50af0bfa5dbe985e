"""Writes the eight effect sounds as WAV files into the folder given (default: here)."""
import os
import sys

import numpy as np

from synth import (envelope, glide, level, lowpass, midi_hz, noise, seconds, sine, soft_square, triangle,
                   write_wav)

# Every effect sits at one loudness, a little above the music, and its peaks stay low
# enough that the music's loudest moment plus any effect stays under full scale
# (check_mix.py proves it on the encoded files).
RMS_DB = -17.0
CEILING = 0.46


def concat(*parts):
    return np.concatenate(parts)


def cursor_pick_up():
    # Two quick rising blips: "lifted".
    a = sine(glide(660, 880, 0.06), 0.06) * envelope(0.06, 0.003, 0.02)
    b = sine(glide(880, 1320, 0.08), 0.08) * envelope(0.08, 0.003, 0.04)
    return concat(a, b)


def cursor_put_down():
    # A soft falling knock with a little body under it: "set down".
    length = 0.16
    tone = triangle(glide(520, 260, length, 0.6), length) + 0.5 * sine(glide(260, 130, length, 0.6), length)
    return tone * envelope(length, 0.002, 0.05, 0.0, 0.07)


def switch():
    # Click, then clack a fourth lower.
    def tick(freq, length):
        return soft_square(freq, length, 5) * envelope(length, 0.001, 0.02, 0.0, 0.02)
    return concat(tick(1400, 0.05), np.zeros(seconds(0.03)), tick(1050, 0.07))


def ok():
    # A shimmering up-arpeggio for the teleport.
    out = []
    for note in (72, 76, 79, 84):
        length = 0.09
        f = midi_hz(note)
        out.append((sine(f, length) + 0.3 * sine(f * 2, length)) * envelope(length, 0.003, 0.04))
    tail_len = 0.25
    f = midi_hz(88)
    out.append((sine(f, tail_len) + 0.2 * sine(f * 1.5, tail_len)) * envelope(tail_len, 0.003, 0.2, 0.0, 0.08))
    return concat(*out)


def speed_up():
    # A fast rising sweep with a little warble.
    length = 0.45
    freq = glide(260, 1500, length, 1.4) * (1 + 0.03 * np.sin(2 * np.pi * 30 * np.arange(seconds(length)) / 44100))
    return soft_square(freq, length, 3) * envelope(length, 0.01, 0.08)


def bump():
    # A dull low thud with a puff of noise.
    length = 0.25
    thud = sine(glide(130, 55, length, 0.5), length) * envelope(length, 0.002, 0.06, 0.0, 0.07)
    puff = lowpass(noise(length, 3), 900) * 1.5 * envelope(length, 0.001, 0.05, 0.0, 0.03)
    return thud + puff


def death():
    # A sad, wobbling downward slide.
    length = 0.9
    t = np.arange(seconds(length)) / 44100
    freq = glide(620, 140, length, 0.8) * (1 + 0.04 * np.sin(2 * np.pi * 7 * t))
    return (triangle(freq, length) * 0.8 + 0.2 * sine(freq * 0.5, length)) * envelope(length, 0.01, 0.15)


def win():
    # A short major fanfare ending on a held chord.
    out = []
    for note in (60, 64, 67):
        length = 0.13
        f = midi_hz(note + 12)
        out.append((soft_square(f, length, 4) * 0.5 + sine(f, length)) * envelope(length, 0.004, 0.04))
    length = 0.9
    chord = np.zeros(seconds(length))
    for note in (72, 76, 79, 84):
        f = midi_hz(note)
        chord += soft_square(f, length, 3) * 0.3 + sine(f, length)
    out.append(chord * envelope(length, 0.01, 0.35, 0.5, 0.3))
    return concat(*out)


EFFECTS = {
    "cursorPickUp": cursor_pick_up, "cursorPutDown": cursor_put_down, "switch": switch, "ok": ok,
    "speedUp": speed_up, "bump": bump, "death1": death, "win": win,
}

if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, make in EFFECTS.items():
        write_wav(os.path.join(folder, name + ".wav"), level(make(), RMS_DB, CEILING))
