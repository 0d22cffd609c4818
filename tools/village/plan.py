"""The ground plan around the river: the roads, a jittered grid of open fields with their
crops, the few hedgerows between them, a wood, a copse and the orchards."""

import math

import fields
import geom
import river as riverplan
from fields import GATE_WIDTH, HedgeLine, LANE_WIDTH, MAIN_ROAD_WIDTH
from terrain import ORIGIN, SIZE

RIVER_ROAD_OFFSET = 75.0      # metres from the river's bed line to the road along each bank
LANE_REACH = 520.0            # metres north and south of the river that the ford lanes run
LANE_WANDER = 18.0            # metres a lane's bends stray from the straight line
LANE_BEND = 90.0              # metres between a lane's bends
CROSS_LANES = (505.0, -530.0)  # z of the lanes joining the two ford lanes north and south
CHURCH_LANE_X = -120.0        # the lane from the south river road past the church square
ROAD_STEP = 25.0              # metres between the points of a road
MAIN_ROAD_WANDER = 22.0       # metres the main road strays from x = 0 between the village and the bases
GRID = 10                     # fields per side
FIELD_JITTER = 35.0           # metres a field corner may move
HEDGE_CHANCE = 0.4            # share of field edges with a hedgerow
HEDGE_STEP = 2.0              # metres between the checks along a field edge
SHORTEST_HEDGE = 12.0
GATED_LENGTH = 40.0           # hedges at least this long get a gate
RIVER_KEEP = 36.0             # metres from the river's bed line kept free of hedges
ROAD_KEEP = 5.0               # metres from a road's edge
VILLAGE_KEEP = 250.0          # metres round the bridge
BASE_KEEP = (170.0, 170.0)    # half sizes of the base clearings kept open
SPAWN_KEEP = 45.0             # metres round every spawn node
ORCHARD_KEEP = 6.0            # metres round the orchards
WOODS = (
    ("wood", [(600.0, -640.0), (930.0, -610.0), (945.0, -290.0), (610.0, -270.0)]),   # south-east
    ("copse", [(-880.0, 300.0), (-700.0, 315.0), (-690.0, 470.0), (-870.0, 480.0)]),  # north-west
)
# (centre x, z, rows, columns) of the orchards; trees ORCHARD_SPACING apart
ORCHARDS = ((-135.0, 150.0, 5, 5), (140.0, -165.0, 4, 6), (-330.0, -640.0, 4, 5))
ORCHARD_SPACING = 11.0


def smooth_bump(lo, hi, fade, v):
    """1 between lo and hi, fading to 0 over `fade` metres outside them."""
    return min(max((v - lo + fade) / fade, 0.0), 1.0) * min(max((hi + fade - v) / fade, 0.0), 1.0)


def _bent(ends, rng):
    """The straight line between two ends, with bends every LANE_BEND metres or so."""
    a, b = ends
    n = max(1, int(round(geom.distance(a, b) / LANE_BEND)))
    side = geom.right_of(geom.normalised(geom.sub(b, a)))
    out = [a]
    for k in range(1, n):
        shift = (rng.random() * 2 - 1) * LANE_WANDER
        out.append(geom.add(geom.lerp(a, b, k / n), geom.scale(side, shift)))
    return out + [b]


class Countryside:
    """Everything on the ground plan outside the village: roads, fields, hedges, woods, orchards."""

    def __init__(self, river, bases, spawn_nodes, rng):
        self.river = river
        self.bases = bases
        self.spawn_nodes = spawn_nodes
        self.roads = self._roads(rng)
        self.orchards = [self._orchard(*o) for o in ORCHARDS]
        self.woods = [outline for _, outline in WOODS]
        self.cells = self._cells(rng)
        self.hedges = self._hedges(rng)

    # Roads ------------------------------------------------------------------------------

    def _roads(self, rng):
        r = self.river
        phase = rng.random() * 2 * math.pi
        half = SIZE / 2
        steps = int(SIZE / ROAD_STEP)

        def main_x(z):
            return MAIN_ROAD_WANDER * math.sin(2 * math.pi * z / 520.0 + phase) * smooth_bump(260.0, 600.0, 120.0, abs(z))

        main = [(main_x(half - k * ROAD_STEP), half - k * ROAD_STEP) for k in range(steps + 1)]
        north = [(-half + k * ROAD_STEP, r.centre(-half + k * ROAD_STEP) + RIVER_ROAD_OFFSET) for k in range(steps + 1)]
        south = [(-half + k * ROAD_STEP, r.centre(-half + k * ROAD_STEP) - RIVER_ROAD_OFFSET) for k in range(steps + 1)]
        west, east = (f.at[0] for f in r.fords)
        lanes = []
        for f in r.fords:
            # Straight over the ford and up both banks to the river roads, bending beyond them.
            x, z = f.at
            north_road, south_road = (x, z + RIVER_ROAD_OFFSET), (x, z - RIVER_ROAD_OFFSET)
            lanes.append(_bent([(x, LANE_REACH), north_road], rng) + [f.at] + _bent([south_road, (x, -LANE_REACH)], rng))
        lanes += [_bent([(west, z), (east, z)], rng) for z in CROSS_LANES]
        lanes.append(_bent([(CHURCH_LANE_X, r.centre(CHURCH_LANE_X) - RIVER_ROAD_OFFSET), (CHURCH_LANE_X, CROSS_LANES[1])], rng))
        return [(MAIN_ROAD_WIDTH, main), (MAIN_ROAD_WIDTH, north), (MAIN_ROAD_WIDTH, south)] + [(LANE_WIDTH, l) for l in lanes]

    def road_distance(self, p):
        """Metres from p to the nearest road's edge; negative on a road."""
        best = float("inf")
        for width, road in self.roads:
            for a, b in zip(road, road[1:]):
                best = min(best, geom.distance_to_segment(p, a, b) - width / 2)
        return best

    # Fields -----------------------------------------------------------------------------

    @staticmethod
    def _orchard(x, z, rows, cols):
        return [(x + (c - (cols - 1) / 2) * ORCHARD_SPACING, z + (r - (rows - 1) / 2) * ORCHARD_SPACING)
                for r in range(rows) for c in range(cols)]

    def orchard_footprints(self):
        out = []
        for x, z, rows, cols in ORCHARDS:
            out.append(geom.Footprint((x, z), cols * ORCHARD_SPACING / 2, rows * ORCHARD_SPACING / 2, 0.0))
        return out

    def _cells(self, rng):
        step = SIZE / GRID
        self.nodes = {}
        for j in range(GRID + 1):
            for i in range(GRID + 1):
                jx = 0.0 if i in (0, GRID) else (rng.random() * 2 - 1) * FIELD_JITTER
                jz = 0.0 if j in (0, GRID) else (rng.random() * 2 - 1) * FIELD_JITTER
                self.nodes[(i, j)] = (ORIGIN[0] + i * step + jx, ORIGIN[1] + j * step + jz)
        cells = []
        for j in range(GRID):
            for i in range(GRID):
                n = self.nodes
                outline = [n[(i, j)], n[(i + 1, j)], n[(i + 1, j + 1)], n[(i, j + 1)]]
                cells.append((outline, fields.CROPS[int(rng.random() * len(fields.CROPS))]))
        return cells

    # Hedgerows --------------------------------------------------------------------------

    def _blocked(self, p):
        if self.river.distance(*p) < RIVER_KEEP or self.road_distance(p) < ROAD_KEEP:
            return True
        if geom.distance(p, (riverplan.BRIDGE_X, self.river.bridge_z)) < VILLAGE_KEEP:
            return True
        if any(abs(p[0] - bx) < BASE_KEEP[0] and abs(p[1] - bz) < BASE_KEEP[1] for bx, bz in self.bases):
            return True
        if any(geom.inside_polygon(p, w) for w in self.woods):
            return True
        if any(f.distance_to(p) < ORCHARD_KEEP for f in self.orchard_footprints()):
            return True
        return any(geom.distance(p, s) < SPAWN_KEEP for s in self.spawn_nodes)

    def _hedges(self, rng):
        lines = []
        edges = [((i, j), (i + 1, j)) for j in range(1, GRID) for i in range(GRID)]
        edges += [((i, j), (i, j + 1)) for i in range(1, GRID) for j in range(GRID)]
        for a, b in edges:
            if rng.random() >= HEDGE_CHANCE:
                continue
            pa, pb = self.nodes[a], self.nodes[b]
            n = max(1, int(geom.distance(pa, pb) / HEDGE_STEP))
            run = []
            for k in range(n + 1):
                p = geom.lerp(pa, pb, k / n)
                if self._blocked(p):
                    lines += self._line(run, rng)
                    run = []
                else:
                    run.append(p)
            lines += self._line(run, rng)
        return lines

    @staticmethod
    def _line(run, rng):
        if len(run) < 2 or geom.distance(run[0], run[-1]) < SHORTEST_HEDGE:
            return []
        line = HedgeLine(run[0], run[-1])
        if line.length >= GATED_LENGTH:
            centre = (0.3 + 0.4 * rng.random()) * line.length
            line.gates.append((centre - GATE_WIDTH / 2, centre + GATE_WIDTH / 2))
        return [line]
