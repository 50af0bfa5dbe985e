"""Writes music.wav: a cheerful 64-second loop in C major at 120 beats per minute.

Everything is rendered into a circular buffer: a note that rings past the end is folded back onto
the start, so the last sample runs straight into the first and the loop has no seam.
"""
import sys

import numpy as np

from synth import (RATE, envelope, level, lowpass, midi_hz, noise, normalise, seconds, sine, soft_square,
                   triangle, write_wav, glide)

# The music sits below the effects, and its peaks leave room for any effect on top.
RMS_DB = -20.0
CEILING = 0.46
CROSSFADE = 0.4       # seconds each bar's pad rings into the next one, so no bar line falls silent

BEAT = 0.5            # seconds per beat at 120 bpm
BAR = 4 * BEAT
BARS = 32
LENGTH = BARS * BAR   # 64 s
TOTAL = seconds(LENGTH)

CHORDS = {  # root (MIDI) and the three chord tones an octave above middle C's octave
    "C": (48, [60, 64, 67]), "G": (43, [59, 62, 67]), "Am": (45, [57, 60, 64]),
    "F": (41, [57, 60, 65]), "Dm": (50, [62, 65, 69]),
}
PROGRESSION = ("C G Am F C G F C " * 2 + "Dm G C Am F G C G " + "C G Am F C G F G").split()

# Melody phrases: (beat within the phrase, length in beats, MIDI note).
PHRASE_A = [
    (0, 1, 76), (1, 1, 79), (2, .5, 76), (2.5, .5, 74), (3, 1, 72),
    (4, 1, 74), (5, .5, 71), (5.5, .5, 74), (6, 1.5, 79),
    (8, 1, 72), (9, 1, 76), (10, 1, 81), (11, .5, 79), (11.5, .5, 76),
    (12, 1.5, 77), (13.5, .5, 76), (14, 1, 72),
    (16, .5, 76), (16.5, .5, 76), (17, 1, 79), (18, 1, 84), (19, 1, 79),
    (20, 1, 83), (21, .5, 81), (21.5, .5, 79), (22, 2, 74),
    (24, 1, 81), (25, .5, 79), (25.5, .5, 77), (26, 1, 76), (27, 1, 74),
]
ENDING_HOME = [(28, 2, 72)]
ENDING_LEAD = [(28, 2, 74), (30, 1, 71), (31, 1, 74)]
PHRASE_BRIDGE = [
    (0, 1, 77), (1, 1, 81), (2, 1, 86), (3, 1, 81),
    (4, 1, 83), (5, 1, 79), (6, 1, 74), (7, 1, 79),
    (8, 1.5, 76), (9.5, .5, 79), (10, 1, 84), (11, 1, 79),
    (12, 2, 81), (14, 1, 76), (15, 1, 72),
    (16, 1, 77), (17, 1, 81), (18, 1, 84), (19, .5, 81), (19.5, .5, 77),
    (20, 1, 79), (21, 1, 83), (22, 1, 86), (23, 1, 83),
    (24, 1, 84), (25, 1, 79), (26, 1, 76), (27, 1, 72),
    (28, 1, 74), (29, 1, 79), (30, 1, 83), (31, 1, 86),
]


def add(buffer, start_seconds, sound):
    """Mixes `sound` into the circular buffer from `start_seconds` on."""
    start = seconds(start_seconds) % TOTAL
    idx = (start + np.arange(len(sound))) % TOTAL
    np.add.at(buffer, idx, sound)


def lead_note(midi, beats, bell):
    length = beats * BEAT * 0.95
    f = midi_hz(midi)
    vibrato = f * (1 + 0.004 * np.sin(2 * np.pi * 5.5 * np.arange(seconds(length)) / RATE))
    tone = soft_square(vibrato, length, harmonics=4) * 0.5 + sine(vibrato, length) * 0.5
    if bell:
        tone = sine(f, length) * 0.7 + sine(f * 2, length) * 0.2 + sine(f * 3, length) * 0.1
    return tone * envelope(length, 0.01, 0.06, sustain_level=0.6, decay=0.25)


def pluck(midi, length):
    f = midi_hz(midi)
    return (triangle(f, length) * 0.7 + sine(2 * f, length) * 0.3) * envelope(length, 0.004, 0.03, 0.0, 0.12)


def bass_note(midi, length):
    f = midi_hz(midi)
    return (triangle(f, length) + 0.3 * sine(f * 2, length)) * envelope(length, 0.005, 0.04, 0.5, 0.15)


def pad(chord_notes, length):
    out = np.zeros(seconds(length))
    for m in chord_notes:
        out += sine(midi_hz(m), length) + 0.25 * sine(midi_hz(m) * 2.003, length)
    return out * envelope(length, CROSSFADE, CROSSFADE)


def kick():
    length = 0.3
    return sine(glide(140, 45, length, 0.4), length) * envelope(length, 0.002, 0.05, 0.0, 0.09)


def clap():
    length = 0.18
    body = lowpass(noise(length, 7), 3500) * 2.5 + 0.3 * sine(190, length)
    return body * envelope(length, 0.002, 0.04, 0.0, 0.05)


def hat():
    length = 0.05
    n = noise(length, 11)
    return (n - lowpass(n, 6000)) * envelope(length, 0.001, 0.01, 0.0, 0.015)


def render():
    lead = np.zeros(TOTAL)
    harmony = np.zeros(TOTAL)
    low = np.zeros(TOTAL)
    drums = np.zeros(TOTAL)
    k, c, h = kick(), clap(), hat()

    sections = [(0, PHRASE_A + ENDING_HOME, False), (8, PHRASE_A + ENDING_HOME, True),
                (16, PHRASE_BRIDGE, False), (24, PHRASE_A + ENDING_LEAD, False)]
    for bar0, phrase, bell in sections:
        for beat, beats, midi in phrase:
            add(lead, bar0 * BAR + beat * BEAT, lead_note(midi, beats, bell))

    arp_order = [0, 1, 2, 1, 0, 1, 2, 1]
    for bar, name in enumerate(PROGRESSION):
        root, tones = CHORDS[name]
        t0 = bar * BAR
        add(harmony, t0, pad(tones, BAR + CROSSFADE) * 0.5)
        for i, which in enumerate(arp_order):
            add(harmony, t0 + i * BEAT / 2, pluck(tones[which] + 12, BEAT * 0.45) * 0.6)
        for beat, offset, beats in [(0, 0, 1), (1.5, 0, .5), (2, 7, 1), (3, 12, .5), (3.5, 7, .5)]:
            add(low, t0 + beat * BEAT, bass_note(root + offset, beats * BEAT * 0.9))
        for beat in range(4):
            add(drums, t0 + beat * BEAT, (k if beat % 2 == 0 else c))
            add(drums, t0 + beat * BEAT, h * 0.6)
            add(drums, t0 + (beat + 0.5) * BEAT, h)

    mix = (normalise(lead, 1) * 0.26 + normalise(harmony, 1) * 0.2 + normalise(low, 1) * 0.3
           + normalise(drums, 1) * 0.3)
    return level(mix, RMS_DB, CEILING)


if __name__ == "__main__":
    write_wav(sys.argv[1] if len(sys.argv) > 1 else "music.wav", render())
