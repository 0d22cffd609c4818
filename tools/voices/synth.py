"""Sounds made from scratch: hurt grunts and death cries (a pulse train through vowel formants),
the crow call, and footsteps on packed earth, one by one and as walking and running loops. Each maker takes a variant number and returns float
samples at dsp.RATE; the same variant always gives the same samples.
"""

import math
import random

from dsp import RATE, Biquad, fade, strike

# Formant frequencies and bandwidths in Hz of the vowels the cries use.
VOWELS = {
    "ah": ((730, 90), (1090, 110), (2440, 160)),
    "uh": ((640, 80), (1190, 100), (2390, 150)),
    "oh": ((570, 80), (840, 100), (2410, 150)),
    "eh": ((530, 70), (1840, 110), (2480, 160)),
}


class Resonator:
    """A two-pole resonance at a frequency and bandwidth that may change every sample."""

    def __init__(self):
        self.y1 = self.y2 = 0.0

    def process(self, x, freq, bandwidth):
        c = -math.exp(-2.0 * math.pi * bandwidth / RATE)
        b = 2.0 * math.exp(-math.pi * bandwidth / RATE) * math.cos(2.0 * math.pi * freq / RATE)
        y = (1.0 - b - c) * x + b * self.y1 + c * self.y2
        self.y2, self.y1 = self.y1, y
        return y


def lerp(a, b, f):
    return a + (b - a) * f


def voiced(seconds, pitch, vowel_from, vowel_to, breath, envelope, rng):
    """A vocal sound: glottal pulses at `pitch(t)` Hz with `breath(t)` noise (0..1), through the
    formants gliding from one vowel to the other, shaped by `envelope(t)`."""
    formants = [Resonator() for _ in range(3)]
    tilt = Biquad("low", 1800.0)
    wobble = Biquad("low", 12.0)
    phase, out = 0.0, []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = t / seconds
        jitter = wobble.process(rng.uniform(-1.0, 1.0)) * 6.0
        phase = (phase + pitch(t) * (1.0 + 0.03 * jitter) / RATE) % 1.0
        pulse = tilt.process(1.0 - 2.0 * phase)
        air = breath(t)
        x = pulse * (1.0 - air) + rng.uniform(-1.0, 1.0) * air * 0.6
        for r, (a, b) in zip(formants, zip(VOWELS[vowel_from], VOWELS[vowel_to])):
            x = r.process(x, lerp(a[0], b[0], f), lerp(a[1], b[1], f))
        out.append(x * envelope(t))
    return out


def hurt_grunt(variant):
    """A short pained "uh!" or "ah!" with a breathy onset; variants differ in pitch, vowel and length."""
    rng = random.Random(0x4855 + variant)
    seconds = (0.30, 0.36, 0.26, 0.42)[variant % 4]
    start, end = (165.0, 140.0, 185.0, 150.0)[variant % 4], (105.0, 95.0, 120.0, 90.0)[variant % 4]
    vowel = ("uh", "ah", "eh", "oh")[variant % 4]
    return voiced(seconds,
                  pitch=lambda t: lerp(start, end, min(1.0, t / seconds)),
                  vowel_from=vowel, vowel_to="uh",
                  breath=lambda t: 0.9 if t < 0.03 else 0.25 + 0.4 * t / seconds,
                  envelope=lambda t: min(1.0, t / 0.02) * math.exp(-max(0.0, t - 0.06) / (seconds * 0.35)),
                  rng=rng)


def death_cry(variant):
    """A longer cry whose pitch leaps then falls away as the breath gives out."""
    rng = random.Random(0x4445 + variant)
    seconds = (0.80, 0.70, 0.90, 0.60)[variant % 4]
    peak = (240.0, 210.0, 260.0, 225.0)[variant % 4]
    vowels = (("ah", "uh"), ("ah", "oh"), ("eh", "ah"), ("ah", "uh"))[variant % 4]

    def pitch(t):
        if t < 0.08:
            return lerp(peak * 0.8, peak, t / 0.08)
        return lerp(peak, 80.0, ((t - 0.08) / (seconds - 0.08)) ** 0.7)

    return voiced(seconds, pitch=pitch, vowel_from=vowels[0], vowel_to=vowels[1],
                  breath=lambda t: 0.15 + 0.6 * (t / seconds) ** 2,
                  envelope=lambda t: min(1.0, t / 0.03) * (1.0 - (t / seconds) ** 3),
                  rng=rng)


def crow_call(variant):
    """Three harsh caws from a distant crow, the last one a little lower."""
    rng = random.Random(0x43524F + variant)
    caw_seconds, gap_seconds = 0.24, 0.15
    body = [Biquad("band", 1300.0, 2.5), Biquad("band", 2300.0, 3.0)]
    rasp = Biquad("low", 90.0)
    out = []
    for caw in range(3):
        base = (620.0, 640.0, 560.0)[caw]
        phase = 0.0
        for i in range(int(caw_seconds * RATE)):
            t = i / RATE
            f = t / caw_seconds
            pitch = base * (1.0 + 0.25 * math.sin(math.pi * min(1.0, f * 1.3)))
            phase = (phase + pitch / RATE) % 1.0
            roughness = 1.0 + 1.6 * rasp.process(rng.uniform(-1.0, 1.0))
            tone = (1.0 - 2.0 * phase) * roughness + rng.uniform(-0.3, 0.3)
            x = body[0].process(tone) + 0.6 * body[1].process(tone)
            out.append(x * min(1.0, t / 0.02) * (1.0 - f) ** 0.6)
        out.extend([0.0] * int(gap_seconds * RATE))
    return out[:len(out) - int(gap_seconds * RATE)]


def footstep(variant):
    """A boot on packed earth: a dull thump and a short crunch of grit, varied per variant."""
    rng = random.Random(0x53544550 + variant)
    thump_cutoff = (170.0, 190.0, 150.0, 210.0)[variant % 4]
    crunch_decay = (0.045, 0.035, 0.055, 0.04)[variant % 4]
    grit = (0.30, 0.22, 0.38, 0.26)[variant % 4]
    low1, low2 = Biquad("low", thump_cutoff), Biquad("low", thump_cutoff)
    crunch_low, crunch_high = Biquad("low", 3500.0), Biquad("high", 900.0)
    out = []
    for i in range(int(0.2 * RATE)):
        t = i / RATE
        thump = low2.process(low1.process(rng.uniform(-1.0, 1.0))) * strike(t, 0.003, 0.03) * 8.0
        grain = rng.uniform(-1.0, 1.0) if rng.random() < grit else 0.0
        crunch = crunch_high.process(crunch_low.process(grain)) * strike(t - 0.01, 0.004, crunch_decay) * 0.8
        out.append(thump + crunch)
    return out


def step_loop(variants, interval, gains):
    """A loop of footsteps: a step of each variant in turn every `interval` seconds, each at its
    gain (left and right feet land a little differently). Every step has died away before the
    next, so the loop repeats without a seam."""
    out = [0.0] * int(round(len(variants) * interval * RATE))
    for k, (variant, gain) in enumerate(zip(variants, gains)):
        start = int(round(k * interval * RATE))
        for i, s in enumerate(fade(footstep(variant), 0.002, 0.02)):
            out[(start + i) % len(out)] += s * gain
    return out
