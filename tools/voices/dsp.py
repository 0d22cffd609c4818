"""Sample-level helpers for the clip makers: WAV in and out, biquad filters, trimming, shaping.

Samples are Python floats in -1..1 at RATE frames per second, mono. Everything is deterministic:
noise comes from seeded random.Random generators passed in by the caller.
"""

import math
import struct
import wave

RATE = 22050  # frames per second of every clip the game ships


def read_wav(path):
    """Mono float samples of a 16-bit PCM file at RATE; raises ValueError for anything else."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1 or w.getframerate() != RATE:
            raise ValueError(f"{path}: expected mono 16-bit {RATE} Hz, got {w.getnchannels()} channels, "
                             f"{8 * w.getsampwidth()} bits, {w.getframerate()} Hz")
        frames = w.readframes(w.getnframes())
    count = len(frames) // 2
    return [s / 32768.0 for s in struct.unpack(f"<{count}h", frames)]


def write_wav(path, samples):
    """Writes mono 16-bit PCM at RATE, clipping to the representable range."""
    pcm = [max(-32768, min(32767, int(round(s * 32767.0)))) for s in samples]
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack(f"<{len(pcm)}h", *pcm))


class Biquad:
    """A second-order filter with the usual audio-cookbook coefficients."""

    def __init__(self, kind, freq, q=0.7071):
        w0 = 2.0 * math.pi * freq / RATE
        cos_w0, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
        if kind == "low":
            b = [(1 - cos_w0) / 2, 1 - cos_w0, (1 - cos_w0) / 2]
        elif kind == "high":
            b = [(1 + cos_w0) / 2, -(1 + cos_w0), (1 + cos_w0) / 2]
        elif kind == "band":  # constant 0 dB peak gain
            b = [alpha, 0.0, -alpha]
        else:
            raise ValueError(f"unknown filter kind '{kind}'")
        a = [1 + alpha, -2 * cos_w0, 1 - alpha]
        self.b = [x / a[0] for x in b]
        self.a = [a[1] / a[0], a[2] / a[0]]
        self.x1 = self.x2 = self.y1 = self.y2 = 0.0

    def process(self, x):
        y = self.b[0] * x + self.b[1] * self.x1 + self.b[2] * self.x2 - self.a[0] * self.y1 - self.a[1] * self.y2
        self.x2, self.x1, self.y2, self.y1 = self.x1, x, self.y1, y
        return y

    def run(self, samples):
        return [self.process(x) for x in samples]


def trim_silence(samples, threshold=0.02, margin=0.02):
    """Drops the quiet lead-in and tail below `threshold` of the peak, keeping `margin` seconds."""
    peak = max((abs(s) for s in samples), default=0.0)
    if peak == 0.0:
        return []
    loud = [i for i, s in enumerate(samples) if abs(s) >= threshold * peak]
    keep = int(margin * RATE)
    return samples[max(0, loud[0] - keep):min(len(samples), loud[-1] + keep + 1)]


def shorten_pauses(samples, longest=0.06, threshold=0.02, window=0.01):
    """Cuts every pause quieter than `threshold` of the peak down to `longest` seconds, so that a
    shouted line keeps its pace between words."""
    peak = max((abs(s) for s in samples), default=0.0)
    step = max(1, int(window * RATE))
    keep_quiet = int(longest / window)
    out, quiet_run = [], 0
    for start in range(0, len(samples), step):
        block = samples[start:start + step]
        quiet_run = quiet_run + 1 if max(abs(s) for s in block) < threshold * peak else 0
        if quiet_run <= keep_quiet:
            out.extend(block)
    return out


def normalize(samples, peak):
    """Scales so that the loudest sample is `peak`."""
    top = max((abs(s) for s in samples), default=0.0)
    return [s * peak / top for s in samples] if top > 0 else samples


def fade(samples, fade_in, fade_out):
    """Linear fades over `fade_in` and `fade_out` seconds, so clips start and end without a click."""
    out = list(samples)
    n_in, n_out = min(len(out), int(fade_in * RATE)), min(len(out), int(fade_out * RATE))
    for i in range(n_in):
        out[i] *= i / n_in
    for i in range(n_out):
        out[len(out) - 1 - i] *= i / n_out
    return out


def saturate(samples, drive):
    """Soft clipping: loud peaks round off as on an overdriven field radio."""
    norm = math.tanh(drive)
    return [math.tanh(drive * s) / norm for s in samples]


def strike(t, attack, decay):
    """Linear rise over `attack` seconds, then exponential fall with time constant `decay`."""
    if t < 0:
        return 0.0
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)
