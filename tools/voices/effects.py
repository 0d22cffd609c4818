"""Battle sounds made from scratch: the whistle of an incoming shell, a bullet and a knife
striking the player, and a tree coming down. Each maker takes a variant number and returns float
samples at dsp.RATE; the same variant always gives the same samples.
"""

import math
import random

from dsp import RATE, Biquad, strike
from synth import Resonator


def incoming_shell(variant):
    """A shell's descending whistle that swells as it nears, with the rush of air around it."""
    rng = random.Random(0x494E43 + variant)
    seconds = (1.4, 1.2)[variant % 2]
    high, low = (1500.0, 1300.0)[variant % 2], (420.0, 380.0)[variant % 2]
    air = Biquad("band", 1800.0, 0.9)
    phase, out = 0.0, []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = t / seconds
        pitch = high * (low / high) ** (f ** 1.6)
        phase = (phase + pitch * (1.0 + 0.004 * math.sin(2.0 * math.pi * 7.0 * t)) / RATE) % 1.0
        tone = math.sin(2.0 * math.pi * phase) + 0.25 * math.sin(4.0 * math.pi * phase)
        rush = air.process(rng.uniform(-1.0, 1.0))
        swell = 0.15 + 0.85 * f ** 1.5
        out.append((tone * 0.7 + rush * 1.4) * swell * min(1.0, t / 0.05))
    return out


def bullet_hit(variant):
    """A bullet striking the body: a hard slap over a dull thud."""
    rng = random.Random(0x42554C + variant)
    slap_cutoff = (2600.0, 2100.0)[variant % 2]
    thud_cutoff = (140.0, 170.0)[variant % 2]
    slap_band = Biquad("band", slap_cutoff, 1.2)
    thud1, thud2 = Biquad("low", thud_cutoff), Biquad("low", thud_cutoff)
    out = []
    for i in range(int(0.18 * RATE)):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        slap = slap_band.process(noise) * strike(t, 0.001, 0.012) * 2.5
        thud = thud2.process(thud1.process(noise)) * strike(t, 0.002, 0.05) * 9.0
        out.append(slap + thud)
    return out


def knife_hit(variant):
    """A blade going in: a short scrape rising in pitch, then a soft wet thump."""
    rng = random.Random(0x4B4E49 + variant)
    scrape_from, scrape_to = (1400.0, 1700.0)[variant % 2], (3600.0, 4200.0)[variant % 2]
    scrape_seconds, seconds = 0.09, 0.24
    scrape = Resonator()
    thump1, thump2 = Biquad("low", 220.0), Biquad("low", 220.0)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        f = min(1.0, t / scrape_seconds)
        edge = scrape.process(noise, scrape_from + (scrape_to - scrape_from) * f, 500.0)
        edge *= min(1.0, t / 0.01) * (1.0 - f) * 1.6
        thump = thump2.process(thump1.process(noise)) * strike(t - scrape_seconds, 0.004, 0.045) * 8.0
        out.append(edge + thump)
    return out


def tree_down(variant):
    """A trunk giving way: creaking wood, the rush of the crown through the air, and the crash."""
    rng = random.Random(0x545245 + variant)
    creak_seconds, rush_seconds, crash_seconds = 0.9, 0.5, 1.1
    rasp = Biquad("low", 40.0)
    grain = [Biquad("band", 310.0, 6.0), Biquad("band", 720.0, 5.0)]
    leaves = Biquad("band", 4200.0, 0.7)
    boom1, boom2 = Biquad("low", 120.0), Biquad("low", 120.0)
    snap = Biquad("band", 1500.0, 0.8)
    phase, out = 0.0, []
    for i in range(int((creak_seconds + rush_seconds + crash_seconds) * RATE)):
        t = i / RATE
        noise = rng.uniform(-1.0, 1.0)
        x = 0.0
        if t < creak_seconds:
            pitch = (95.0, 80.0)[variant % 2] * (1.0 + 0.5 * t / creak_seconds)
            phase = (phase + pitch * (1.0 + 2.0 * rasp.process(noise)) / RATE) % 1.0
            stick = 1.0 - 2.0 * phase
            x += (grain[0].process(stick) + 0.7 * grain[1].process(stick)) * 3.0 * min(1.0, t / 0.2)
        fall = t - creak_seconds
        if fall >= 0.0:
            x += leaves.process(noise) * min(1.0, fall / rush_seconds) * math.exp(-max(0.0, fall - rush_seconds) / 0.35)
        hit = t - creak_seconds - rush_seconds
        if hit >= 0.0:
            x += boom2.process(boom1.process(noise)) * strike(hit, 0.01, 0.3) * 10.0
            x += snap.process(noise) * strike(hit, 0.003, 0.08) * 1.5
        out.append(x)
    return out
