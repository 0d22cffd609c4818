"""The stone bridge that carries the main street over the river: a deck a hand's breadth above
the banks, so that soldiers walk straight on, with parapets along its sides, two piers standing
in the channel and three low arches between them and the banks. Sizes are shared by its mesh,
its colliders and the plan; the deck top is the object's origin and the bridge runs along its Z."""

import geom
import river as riverplan
from meshbuilder import MeshBuilder, tint
from terrain import CELL

WIDTH = 14.0            # metres across, parapets included
LENGTH = 48.0           # metres; the deck rests 8 m on each bank
THICKNESS = 0.9         # metres of deck under its top at the arches' crowns
RISE = 0.1              # metres the deck top stands above the valley floor
PARAPET = (0.5, 1.0, 40.0)  # thickness, height above the deck, length; open at the ends
PIER_Z = (-6.0, 6.0)    # metres along the bridge
PIER_DEPTH = 2.4        # metres along the bridge
PIER_FOOT = riverplan.FLOOR - riverplan.BED_DEPTH - 1.0  # metres; piers stand below the bed
SPRINGING = riverplan.WATER_LEVEL - 0.3  # metres; the arches spring just under the water
ARCH_STEPS = 10         # segments per arch
STONE = (150, 144, 132)
PAVING = (124, 116, 104)

TOP = riverplan.FLOOR + RISE


def clear_width():
    """Metres between the parapets."""
    return WIDTH - 2 * PARAPET[0]


def boxes():
    """(centre, size) of every solid box, local to the deck top: deck, parapets, piers."""
    out = [((0.0, -THICKNESS / 2, 0.0), (WIDTH, THICKNESS, LENGTH))]
    t, h, l = PARAPET
    for s in (-1, 1):
        out.append(((s * (WIDTH - t) / 2, h / 2, 0.0), (t, h, l)))
    pier_top, pier_bottom = -THICKNESS, PIER_FOOT - TOP
    for z in PIER_Z:
        out.append(((0.0, (pier_top + pier_bottom) / 2, z), (WIDTH - 1.0, pier_top - pier_bottom, PIER_DEPTH)))
    return out


def spans():
    """(z from, z to) of the three arches: bank to pier, pier to pier, pier to bank."""
    edge = riverplan.WATER_ROWS * CELL
    faces = [(z - PIER_DEPTH / 2, z + PIER_DEPTH / 2) for z in PIER_Z]
    return [(-edge, faces[0][0]), (faces[0][1], faces[1][0]), (faces[1][1], edge)]


def _arch(z0, z1):
    """Points (z, y) along a segmental arch's underside, local to the deck top."""
    spring, crown = SPRINGING - TOP, -THICKNESS - 0.15
    mid, half = (z0 + z1) / 2, (z1 - z0) / 2
    return [(z, spring + (crown - spring) * (1 - ((z - mid) / half) ** 2))
            for z in (z0 + (z1 - z0) * k / ARCH_STEPS for k in range(ARCH_STEPS + 1))]


def mesh():
    m = MeshBuilder()
    for i, (c, s) in enumerate(boxes()):
        lo = tuple(c[k] - s[k] / 2 for k in range(3))
        hi = tuple(c[k] + s[k] / 2 for k in range(3))
        m.box(lo, hi, STONE if i else tint(STONE, 0.92), top=PAVING if i == 0 else tint(STONE, 1.08))
    half, under = WIDTH / 2, -THICKNESS
    shade = tint(STONE, 0.72)
    for z0, z1 in spans():
        arch = _arch(z0, z1)
        for (za, ya), (zb, yb) in zip(arch, arch[1:]):
            for x in (-half, half):  # the spandrel walls over the arch, both faces
                m.polygon([(x, ya, za), (x, yb, zb), (x, under, zb), (x, under, za)], tint(STONE, 0.96), (x, 0, 0))
            m.polygon([(-half, ya, za), (half, ya, za), (half, yb, zb), (-half, yb, zb)], shade, (0, -1, 0))
    return m


def colliders():
    return [{"type": "BoxCollider", "center": [round(v, 3) for v in c], "size": [round(v, 3) for v in s]}
            for c, s in boxes()]


class Bridge:
    """The bridge where the main street meets the river."""

    def __init__(self, river):
        self.x, self.z = riverplan.BRIDGE_X, river.bridge_z
        self.deck = geom.Footprint((self.x, self.z), WIDTH / 2, LENGTH / 2, 0.0)

    def parapets(self):
        t, _, l = PARAPET
        return [geom.Footprint((self.x + s * (WIDTH - t) / 2, self.z), t / 2, l / 2, 0.0) for s in (-1, 1)]

    def on_deck(self, x, z):
        return self.deck.distance_to((x, z)) == 0.0

    def surface(self, heights):
        """Height of what a soldier stands on at (x, z): the deck, or else the ground."""
        return lambda x, z: TOP if self.on_deck(x, z) else heights.ground(x, z)
