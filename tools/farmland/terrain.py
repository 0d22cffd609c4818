"""Rolling Normandy ground: a smooth height function sampled onto the terrain grid, and the
ground height between samples exactly as the physics heightfield interpolates it."""

import math
import random

SIZE = 2000.0                 # metres along X and Z, centred on the origin
ORIGIN = (-SIZE / 2, -SIZE / 2)  # world X, Z of the first sample
SAMPLES = 257                 # per side; 7.8125 m between samples
CELL = SIZE / (SAMPLES - 1)
HEIGHT_SCALE = 60.0           # metres that a normalised sample of 1 stands for
BASE_LEVEL = 26.0             # metres; the mean ground height

# Octaves of value noise: (wavelength in metres, amplitude in metres).
OCTAVES = ((760.0, 14.0), (380.0, 6.0), (170.0, 2.2), (85.0, 0.6))


def smoothstep(edge0, edge1, x):
    t = min(1.0, max(0.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3.0 - 2.0 * t)


class ValueNoise:
    """Random values on a square lattice, blended with a quintic fade."""

    def __init__(self, rng, wavelength, span):
        self.wavelength = wavelength
        self.count = int(span / wavelength) + 3
        self.values = [[rng.random() * 2.0 - 1.0 for _ in range(self.count)] for _ in range(self.count)]

    def at(self, x, z):
        gx = (x - ORIGIN[0]) / self.wavelength
        gz = (z - ORIGIN[1]) / self.wavelength
        ix, iz = int(math.floor(gx)), int(math.floor(gz))
        fx, fz = gx - ix, gz - iz
        ux = fx * fx * fx * (fx * (fx * 6 - 15) + 10)
        uz = fz * fz * fz * (fz * (fz * 6 - 15) + 10)
        v = self.values
        a = v[iz][ix] + (v[iz][ix + 1] - v[iz][ix]) * ux
        b = v[iz + 1][ix] + (v[iz + 1][ix + 1] - v[iz + 1][ix]) * ux
        return a + (b - a) * uz


class Landform:
    """The ground before sampling: noise hills, levelled where the village and the capture
    points stand so that buildings and spawn spots sit on near-flat ground."""

    def __init__(self, seed):
        rng = random.Random(seed)
        self.octaves = [(ValueNoise(rng, w, SIZE), a) for w, a in OCTAVES]
        self.flats = []  # (x, z, inner radius, outer radius, level)

    def natural(self, x, z):
        return BASE_LEVEL + sum(noise.at(x, z) * amp for noise, amp in self.octaves)

    def level(self, x, z, inner, outer):
        """Levels the ground around (x, z): flat inside `inner`, blended out to `outer` metres."""
        self.flats.append((x, z, inner, outer, self.natural(x, z)))

    def height(self, x, z):
        h = self.natural(x, z)
        for fx, fz, inner, outer, level in self.flats:
            w = 1.0 - smoothstep(inner, outer, math.hypot(x - fx, z - fz))
            h += (level - h) * w
        return h


class Heights:
    """The sampled terrain: normalised samples row by row (rows along +Z, columns along +X)."""

    def __init__(self, landform):
        self.samples = []
        for row in range(SAMPLES):
            z = ORIGIN[1] + row * CELL
            for col in range(SAMPLES):
                x = ORIGIN[0] + col * CELL
                h = landform.height(x, z) / HEIGHT_SCALE
                if not 0.0 <= h <= 1.0:
                    raise ValueError(f"terrain height {h * HEIGHT_SCALE:.1f} m at ({x}, {z}) is outside 0..{HEIGHT_SCALE}")
                self.samples.append(round(h, 6))

    def sample(self, col, row):
        return self.samples[row * SAMPLES + col] * HEIGHT_SCALE

    def ground(self, x, z):
        """World height at world (x, z) on the collision triangles: each cell is split along
        the diagonal from its (+X, 0) corner to its (0, +Z) corner."""
        gx = min(max((x - ORIGIN[0]) / CELL, 0.0), SAMPLES - 1.0)
        gz = min(max((z - ORIGIN[1]) / CELL, 0.0), SAMPLES - 1.0)
        cx, cz = min(int(gx), SAMPLES - 2), min(int(gz), SAMPLES - 2)
        u, v = gx - cx, gz - cz
        h00, h10 = self.sample(cx, cz), self.sample(cx + 1, cz)
        h01, h11 = self.sample(cx, cz + 1), self.sample(cx + 1, cz + 1)
        if u + v <= 1.0:
            return h00 + (h10 - h00) * u + (h01 - h00) * v
        return h11 + (h01 - h11) * (1.0 - u) + (h10 - h11) * (1.0 - v)

    def lowest(self):
        return min(self.samples) * HEIGHT_SCALE

    def highest(self):
        return max(self.samples) * HEIGHT_SCALE

    def steepest_degrees(self):
        worst = 0.0
        for row in range(SAMPLES - 1):
            for col in range(SAMPLES - 1):
                h = self.sample(col, row)
                dx = abs(self.sample(col + 1, row) - h)
                dz = abs(self.sample(col, row + 1) - h)
                worst = max(worst, dx, dz)
        return math.degrees(math.atan2(worst, CELL))

    def rows(self):
        return [self.samples[r * SAMPLES:(r + 1) * SAMPLES] for r in range(SAMPLES)]
