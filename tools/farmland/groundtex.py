"""Paints the ground texture that covers the whole terrain: crops and pasture per field,
dark banks under the hedgerows, dirt roads with grass verges, the village square, farm yards
and wood floors, with a little mottling so that large fields do not look flat."""

import math
import random

import geom
import png
from terrain import ORIGIN, SIZE
from village import SQUARE

RESOLUTION = 2048   # pixels per side, about 1 m each
SHADES = 4          # palette entries per surface, dark to light
SHADE_BLOCK = 4     # pixels per mottling cell
BANK_WIDTH = 5.0    # metres of darker ground under a hedgerow
VERGE = 1.5         # metres of grass verge each side of a road

# Surfaces: base colour (r, g, b).
SURFACES = [
    ("rough", (92, 110, 58)),
    ("pasture", (82, 118, 50)),
    ("pasture_lush", (70, 108, 44)),
    ("meadow", (112, 126, 64)),
    ("wheat", (178, 158, 94)),
    ("barley", (160, 152, 104)),
    ("ploughed", (112, 90, 66)),
    ("ploughed_furrow", (92, 74, 56)),
    ("village_green", (90, 116, 58)),
    ("wood_floor", (56, 72, 40)),
    ("bank", (58, 76, 40)),
    ("verge", (100, 114, 62)),
    ("road", (140, 122, 94)),
    ("square", (138, 128, 106)),
    ("yard", (126, 110, 86)),
]
SURFACE = {name: i for i, (name, _) in enumerate(SURFACES)}
FURROW_SPACING = 3.0   # metres between plough furrows


def palette(surfaces=SURFACES):
    out = []
    for _, (r, g, b) in surfaces:
        for s in range(SHADES):
            f = 0.92 + 0.16 * s / (SHADES - 1)
            out.append(tuple(min(255, int(round(c * f))) for c in (r, g, b)))
    return out


class Canvas:
    """Surface ids per pixel, top row first (the far, +Z edge of the terrain)."""

    def __init__(self):
        self.n = RESOLUTION
        self.px = SIZE / RESOLUTION  # metres per pixel
        self.ids = bytearray([SURFACE["rough"]]) * (self.n * self.n)

    def to_pixel(self, p):
        return ((p[0] - ORIGIN[0]) / self.px, (ORIGIN[1] + SIZE - p[1]) / self.px)

    def fill(self, polygon, surface, pattern=None):
        """Fills a simple polygon of world points; `pattern(x, y)` may pick the surface per pixel."""
        pts = [self.to_pixel(p) for p in polygon]
        ys = [p[1] for p in pts]
        y0, y1 = max(0, int(math.floor(min(ys)))), min(self.n - 1, int(math.ceil(max(ys))))
        for y in range(y0, y1 + 1):
            sy = y + 0.5
            xs = []
            for i, a in enumerate(pts):
                b = pts[(i + 1) % len(pts)]
                if (a[1] <= sy) != (b[1] <= sy):
                    xs.append(a[0] + (sy - a[1]) * (b[0] - a[0]) / (b[1] - a[1]))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                x0 = max(0, int(math.ceil(xs[k] - 0.5)))
                x1 = min(self.n - 1, int(math.floor(xs[k + 1] - 0.5)))
                if x1 < x0:
                    continue
                row = y * self.n
                if pattern is None:
                    self.ids[row + x0:row + x1 + 1] = bytes([surface]) * (x1 - x0 + 1)
                else:
                    for x in range(x0, x1 + 1):
                        self.ids[row + x] = pattern(x, y)

    def strip(self, a, b, width, surface):
        d = geom.normalised(geom.sub(b, a))
        side = geom.scale(geom.right_of(d), width / 2)
        self.fill([geom.add(a, side), geom.add(b, side), geom.sub(b, side), geom.sub(a, side)], surface)

    def disc(self, centre, radius, surface, sides=20):
        self.fill([(centre[0] + radius * math.cos(2 * math.pi * k / sides),
                    centre[1] + radius * math.sin(2 * math.pi * k / sides)) for k in range(sides)], surface)


def furrows(outline, canvas):
    """Plough lines parallel to the field's first edge."""
    a, b = outline[0], outline[1]
    d = geom.normalised(geom.sub(b, a))
    nx, ny = d[1], d[0]  # across the furrows, in pixel axes (y runs toward -Z)
    period = FURROW_SPACING / canvas.px
    light, dark = SURFACE["ploughed"], SURFACE["ploughed_furrow"]
    return lambda x, y: dark if int((x * nx + y * ny) / period * 2) % 2 else light


def _field_surface(cell, crop, rng):
    if cell.kind == "village" or cell.kind == "base":
        return "village_green"
    if cell.kind == "wood":
        return "wood_floor"
    if crop == "pasture":
        return "pasture" if rng.random() < 0.6 else "pasture_lush"
    return crop


def mottling(seed):
    """Shade 0..SHADES-1 per pixel from smooth blotches and an ordered dither."""
    rng = random.Random(seed)
    coarse = RESOLUTION // SHADE_BLOCK
    lattice = 16
    grid = [[rng.random() for _ in range(coarse // lattice + 2)] for _ in range(coarse // lattice + 2)]
    levels = []
    for cy in range(coarse):
        gy, fy = divmod(cy / lattice, 1.0)
        gy = int(gy)
        row = []
        for cx in range(coarse):
            gx, fx = divmod(cx / lattice, 1.0)
            gx = int(gx)
            top = grid[gy][gx] + (grid[gy][gx + 1] - grid[gy][gx]) * fx
            bottom = grid[gy + 1][gx] + (grid[gy + 1][gx + 1] - grid[gy + 1][gx]) * fx
            row.append(top + (bottom - top) * fy + (rng.random() - 0.5) * 0.3)
        levels.append(row)
    bayer = ((0, 8, 2, 10), (12, 4, 14, 6), (3, 11, 1, 9), (15, 7, 13, 5))
    out = bytearray(RESOLUTION * RESOLUTION)
    for y in range(RESOLUTION):
        lv = levels[y // SHADE_BLOCK]
        br = bayer[y % 4]
        base = y * RESOLUTION
        for x in range(RESOLUTION):
            v = lv[x // SHADE_BLOCK] * (SHADES - 1) + (br[x % 4] + 0.5) / 16.0 - 0.5
            out[base + x] = 0 if v < 0 else (SHADES - 1 if v > SHADES - 1 else int(v + 0.5))
    return out


def paint(path, fields, village, seed):
    rng = random.Random(seed)
    canvas = Canvas()
    for ij in sorted(fields.cells):
        cell = fields.cells[ij]
        for outline, crop in cell.parts:
            surface = _field_surface(cell, crop, rng)
            pattern = furrows(outline, canvas) if surface == "ploughed" else None
            canvas.fill(outline, SURFACE[surface], pattern)
    for line in fields.hedges:
        for a, b in line.pieces():
            canvas.strip(a, b, BANK_WIDTH, SURFACE["bank"])
    canvas.fill(SQUARE.corners(), SURFACE["square"])
    for farm in village.farmsteads:
        canvas.fill(farm.footprint.grown(9.0).corners(), SURFACE["yard"])
    for width, road in fields.roads:
        for a, b in zip(road, road[1:]):
            canvas.strip(a, b, width + 2 * VERGE, SURFACE["verge"])
    for width, road in fields.roads:
        for a, b in zip(road, road[1:]):
            canvas.strip(a, b, width, SURFACE["road"])
        for p in road:
            canvas.disc(p, width / 2, SURFACE["road"])
    write(path, canvas, seed)


def write(path, canvas, seed, surfaces=SURFACES):
    """Writes the painted canvas as an indexed PNG, each surface mottled through its shades."""
    shade = mottling(seed + 1)
    times = bytes((i * SHADES) % 256 for i in range(256))
    pixels = bytes(s | t for s, t in zip(canvas.ids.translate(times), shade))
    png.write_indexed(path, RESOLUTION, RESOLUTION, pixels, palette(surfaces))
