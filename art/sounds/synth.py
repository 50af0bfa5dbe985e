"""Small additive synthesiser shared by the music and effect scripts (mono, float64 samples)."""
import wave

import numpy as np

RATE = 44100


def seconds(n):
    return int(round(n * RATE))


def time_axis(length):
    return np.arange(seconds(length)) / RATE


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def phase_of(freq, length):
    """Running phase for a constant or per-sample frequency (glides stay continuous)."""
    n = seconds(length)
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,))
    return 2 * np.pi * np.cumsum(f) / RATE


def sine(freq, length):
    return np.sin(phase_of(freq, length))


def triangle(freq, length):
    p = phase_of(freq, length) / (2 * np.pi)
    return 2 * np.abs(2 * (p - np.floor(p + 0.5))) - 1


def soft_square(freq, length, harmonics=7):
    """Band-limited square: odd harmonics only, so no aliasing fizz."""
    ph = phase_of(freq, length)
    out = np.zeros_like(ph)
    for k in range(1, harmonics * 2, 2):
        out += np.sin(k * ph) / k
    return out * (4 / np.pi) * 0.8


def noise(length, seed):
    return np.random.default_rng(seed).uniform(-1, 1, seconds(length))


def lowpass(signal, cutoff):
    """One-pole low-pass; enough to take the edge off noise."""
    a = np.exp(-2 * np.pi * cutoff / RATE)
    out = np.empty_like(signal)
    y = 0.0
    for i, x in enumerate(signal):
        y = (1 - a) * x + a * y
        out[i] = y
    return out


def envelope(length, attack, release, sustain_level=1.0, decay=0.0):
    """Attack-decay-sustain-release shape that starts and ends at exactly zero."""
    n = seconds(length)
    t = np.arange(n) / RATE
    env = np.full(n, sustain_level)
    if decay > 0:
        env = sustain_level + (1 - sustain_level) * np.exp(-t / decay)
    if attack > 0:
        env = env * np.minimum(1.0, t / attack)
    if release > 0:
        env = env * np.minimum(1.0, (length - t) / release)
    env[-1] = 0.0
    return np.clip(env, 0.0, 1.0)


def glide(start, end, length, curve=1.0):
    t = np.linspace(0.0, 1.0, seconds(length)) ** curve
    return start * (end / start) ** t


def normalise(signal, peak):
    top = np.max(np.abs(signal))
    return signal if top == 0 else signal * (peak / top)


def write_wav(path, signal):
    data = np.clip(signal, -1.0, 1.0)
    pcm = np.round(data * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


# --- levels -------------------------------------------------------------------------------
# Effects are levelled by the RMS of their active part (from the first to the last sample
# above SILENCE), so a short click and a long slide sound equally loud.
SILENCE = 10 ** (-50 / 20.0)


def active(signal):
    loud = np.nonzero(np.abs(signal) > SILENCE)[0]
    return signal[loud[0]:loud[-1] + 1] if len(loud) else signal[:0]


def rms_db(signal):
    part = active(signal)
    if len(part) == 0:
        return -np.inf
    return 20 * np.log10(np.sqrt(np.mean(part ** 2)))


def db(v):
    return 10 ** (v / 20.0)


def soft_limit(signal, ceiling):
    """Leaves everything below 70 % of the ceiling alone and bends the rest smoothly under it."""
    knee = ceiling * 0.7
    out = signal.copy()
    big = np.abs(out) > knee
    over = (np.abs(out[big]) - knee) / (ceiling - knee)
    out[big] = np.sign(out[big]) * (knee + (ceiling - knee) * np.tanh(over))
    return out


def level(signal, target_rms_db, ceiling):
    """Scales to the target RMS, then limits the peaks under the ceiling; repeats a few times
    since limiting takes a little loudness away."""
    out = signal
    for _ in range(4):
        out = out * db(target_rms_db - rms_db(out))
        out = soft_limit(out, ceiling)
    return out
