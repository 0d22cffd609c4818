"""The meshes of the hedgerows, trees and buildings, coloured per vertex."""

import math
import random

from buildings import FOUNDATION, HOUSES, NAVE, ROOF_OVERHANG, SPIRE_HEIGHT, TOWER
from flora import TREES, TRUNK_FOOT
from meshbuilder import MeshBuilder, tint

BARK = (88, 70, 52)
LEAVES = {
    "farmland_oak": ((44, 70, 34), (78, 104, 48)),
    "farmland_poplar": ((52, 78, 36), (92, 116, 54)),
    "farmland_apple": ((60, 88, 40), (96, 122, 58)),
}
HEDGE_BANK = (72, 72, 44)
HEDGE_SHRUBS = (40, 64, 30)
HEDGE_TOP = (58, 86, 38)
HEDGE_LUMPS = (2, 4, 8, 16)   # mesh variants: bushes along one hedge box
HEDGE_DIP = 0.16              # how far the top sags between bushes, in box heights
WINDOW = (40, 46, 52)
DOOR = (74, 54, 40)
# id: wall colour, roof colour, shutter colour or None
HOUSE_LOOKS = {
    "farmland_house_a": ((196, 184, 160), (74, 80, 90), (70, 96, 84)),
    "farmland_house_b": ((222, 210, 184), (140, 74, 56), (60, 84, 110)),
    "farmland_house_c": ((164, 158, 146), (70, 76, 84), None),
    "farmland_barn": ((120, 92, 66), (86, 70, 54), None),
}
CHURCH_STONE = (170, 164, 150)
CHURCH_ROOF = (72, 78, 88)


def hedge_mesh_id(lumps):
    return f"farmland_hedge_{lumps}"


def hedge(lumps, seed):
    """A unit box long along Z: an earth bank below the middle and a row of `lumps` bushes
    above it, their tops dipping between them, in patchy greens."""
    rng = random.Random(seed)
    steps = lumps * 4
    patches = [0.86 + 0.24 * rng.random() for _ in range(steps + 1)]

    def profile(s):
        z = -0.5 + s / steps
        top = 0.5 - HEDGE_DIP * (1 - math.cos(2 * math.pi * lumps * (z + 0.5))) / 2 * (0.6 + 0.4 * patches[s])
        shoulder = top - 0.12
        pts = [(-0.5, -0.5), (-0.5, 0.0), (-0.47, shoulder), (-0.28, top), (0.28, top), (0.47, shoulder),
               (0.5, 0.0), (0.5, -0.5)]
        shrubs, crest = tint(HEDGE_SHRUBS, patches[s]), tint(HEDGE_TOP, patches[s])
        cols = [HEDGE_BANK, HEDGE_BANK, shrubs, crest, crest, shrubs, HEDGE_BANK, HEDGE_BANK]
        return [(x, y, z) for x, y in pts], cols

    m = MeshBuilder()
    rings = [profile(s) for s in range(steps + 1)]
    for s in range(steps):
        (pa, ca), (pb, cb) = rings[s], rings[s + 1]
        for k in range(len(pa) - 1):
            mid_x = (pa[k][0] + pa[k + 1][0]) / 2
            mid_y = (pa[k][1] + pa[k + 1][1]) / 2
            m.polygon([pa[k], pa[k + 1], pb[k + 1], pb[k]], [ca[k], ca[k + 1], cb[k + 1], cb[k]], (mid_x, mid_y + 0.3, 0))
    for (pts, cols), facing in ((rings[0], -1), (rings[-1], 1)):
        m.polygon(pts, cols, (0, 0, facing))
    return m


def tree(kind, seed):
    rng = random.Random(seed)
    (r0, r1, top), (cy, rx, ry, rz) = TREES[kind]
    dark, light = LEAVES[kind]
    m = MeshBuilder()
    m.prism((0, 0, 0), r0, r1, TRUNK_FOOT, top + (cy - top) * 0.6, 7, BARK)
    bumps = [(rng.random() * 2 * math.pi, 0.25 + 0.5 * rng.random(), 0.05 + 0.04 * rng.random()) for _ in range(5)]

    def wobble(u, v):
        w = 1.0
        for phase, lat, amp in bumps:
            w += amp * math.cos(2 * math.pi * u * 2 + phase) * math.sin(math.pi * v * 3 * lat + phase)
        return w

    def colour(v, u):
        c = tuple(d + (l - d) * v for d, l in zip(dark, light))
        return tint(c, 0.92 + 0.16 * ((math.sin(u * 37.0 + v * 11.0) + 1) / 2))

    m.blob((0.0, cy, 0.0), (rx, ry, rz), 12, 9, colour, wobble)
    return m


def _gable_roof(m, x0, x1, z_half, eave, rise, colour, overhang):
    slope = rise / z_half
    ye = eave - overhang * slope
    ridge = eave + rise
    for s in (1, -1):
        outer = z_half + overhang
        quad = [(x0 - overhang, ye, s * outer), (x1 + overhang, ye, s * outer), (x1 + overhang, ridge, 0.0),
                (x0 - overhang, ridge, 0.0)]
        m.polygon(quad, colour, (0, 1, s * 1))
        under = [(x, y - 0.08, z) for x, y, z in quad]
        m.polygon(under, tint(colour, 0.6), (0, -1, -s * 1))


def _gables(m, x0, x1, z_half, eave, rise, colour):
    for x, n in ((x1, 1), (x0, -1)):
        m.polygon([(x, eave, -z_half), (x, eave, z_half), (x, eave + rise, 0.0)], colour, (n, 0, 0))


def _opening(m, x, y0, y1, width, z, facing, colour):
    """A flat rectangle just proud of a wall at depth z that faces +Z (facing 1) or -Z (-1)."""
    zz = z + 0.03 * facing
    m.polygon([(x - width / 2, y0, zz), (x + width / 2, y0, zz), (x + width / 2, y1, zz), (x - width / 2, y1, zz)],
              colour, (0, 0, facing))


def house(house_id):
    w, d, h, r = HOUSES[house_id]
    wall, roof, shutter = HOUSE_LOOKS[house_id]
    m = MeshBuilder()
    m.box((-w / 2, -FOUNDATION, -d / 2), (w / 2, h, d / 2), wall, skip=("+y", "-y"))
    _gables(m, -w / 2, w / 2, d / 2, h, r, wall)
    _gable_roof(m, -w / 2, w / 2, d / 2, h, r, roof, ROOF_OVERHANG)
    m.box((w / 2 - 1.6, h + r * 0.3, -d / 4 - 0.45), (w / 2 - 0.7, h + r + 1.0, -d / 4 + 0.45), tint(wall, 0.8),
          skip=("-y",))
    if house_id == "farmland_barn":
        _opening(m, 0.0, 0.0, 4.2, 5.0, d / 2, 1, DOOR)
        return m
    _opening(m, -w / 6, 0.0, 2.1, 1.1, d / 2, 1, DOOR)
    floors = [(1.0, 2.2)] + ([(3.3, 4.5)] if h > 5 else [])
    columns = [x for x in (-w / 2 + 1.6, w / 6 + 0.4, w / 2 - 1.6)]
    for y0, y1 in floors:
        for face in (1, -1):
            for x in columns:
                if face == 1 and y0 < 2 and abs(x - (-w / 6)) < 1.4:
                    continue
                _opening(m, x, y0, y1, 1.0, face * d / 2, face, WINDOW)
                if shutter:
                    for s in (-1, 1):
                        _opening(m, x + s * 0.78, y0, y1, 0.5, face * d / 2, face, shutter)
    return m


def church():
    nx0, nx1, nw, nh, nr = NAVE
    tx0, tx1, tw, th = TOWER
    m = MeshBuilder()
    m.box((nx0, -FOUNDATION, -nw / 2), (nx1, nh, nw / 2), CHURCH_STONE, skip=("+y", "-y", "-x"))
    _gables(m, nx0, nx1, nw / 2, nh, nr, CHURCH_STONE)
    _gable_roof(m, nx0, nx1, nw / 2, nh, nr, CHURCH_ROOF, 0.5)
    m.box((tx0, -FOUNDATION, -tw / 2), (tx1, th, tw / 2), tint(CHURCH_STONE, 0.95), skip=("-y",))
    apex = ((tx0 + tx1) / 2, th + SPIRE_HEIGHT, 0.0)
    e = 0.3
    base = [(tx0 - e, th, -tw / 2 - e), (tx1 + e, th, -tw / 2 - e), (tx1 + e, th, tw / 2 + e), (tx0 - e, th, tw / 2 + e)]
    for i in range(4):
        a, b = base[i], base[(i + 1) % 4]
        out = ((a[0] + b[0]) / 2 - apex[0], 0.5, (a[2] + b[2]) / 2 - apex[2])
        m.polygon([a, b, apex], CHURCH_ROOF, out)
    for x in range(int(nx0) + 3, int(nx1) - 1, 4):
        for face in (1, -1):
            _opening(m, float(x), 3.0, 7.2, 1.3, face * nw / 2, face, WINDOW)
    mid = (tx0 + tx1) / 2
    for face in (1, -1):
        _opening(m, mid, th - 4.5, th - 1.5, 1.6, face * tw / 2, face, WINDOW)
    # The west door and belfry openings on the tower's end faces.
    for x, n in ((tx0 - 0.03, -1), (tx1 + 0.03, 1)):
        m.polygon([(x, th - 4.5, -0.8), (x, th - 4.5, 0.8), (x, th - 1.5, 0.8), (x, th - 1.5, -0.8)], WINDOW, (n, 0, 0))
    m.polygon([(tx0 - 0.03, 0.0, -1.0), (tx0 - 0.03, 0.0, 1.0), (tx0 - 0.03, 3.2, 1.0), (tx0 - 0.03, 3.2, -1.0)],
              DOOR, (-1, 0, 0))
    return m


def all_models(seed):
    """Mesh id -> builder."""
    out = {}
    for lumps in HEDGE_LUMPS:
        out[hedge_mesh_id(lumps)] = hedge(lumps, seed + lumps)
    for i, kind in enumerate(sorted(TREES)):
        out[kind] = tree(kind, seed + i)
    for hid in HOUSES:
        out[hid] = house(hid)
    out["farmland_church"] = church()
    return out
