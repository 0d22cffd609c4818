"""Where the trees stand: oaks along the hedgerows, rows of poplars on the river banks, the
wood and the copse, the orchards and a few trees round the farmsteads."""

import geom
from trees import TreePlanter

HEDGE_TREE_CHANCE = 0.5
HEDGE_TREE_STEP = (20.0, 44.0)   # metres between candidate spots along a hedge
GATE_CLEARANCE = 6.0             # metres kept free at the ends of a hedged stretch
BANK_OFFSET = (26.0, 32.0)       # metres from the river's bed line to a bank poplar
BANK_STEP = 14.0                 # metres between bank poplars
BANK_RUN = (60.0, 260.0)         # metres of a row of poplars, and of a gap between rows
CROSSING_CLEARANCE = 45.0        # metres kept free along the river at a ford or the bridge
WOOD_SPACING = 19.0
WOOD_EDGE = 6.0
ROAD_CLEARANCE = 2.5             # metres from a road's edge, for trees off the hedges
RIVER_CLEARANCE = 24.0           # metres from the river's bed line: off the channel's walls


class Planter(TreePlanter):
    """Plants every tree of the map into `trees`, keeping spawn nodes, buildings, squares and
    the river's channel clear."""

    def __init__(self, land, river, hamlet, points, heights, crossings, rng):
        self.land, self.river, self.heights, self.rng = land, river, heights, rng
        self.spawns = [p for cp in points for p in (cp.soldier, cp.tank)]
        self.blocked = hamlet.footprints() + hamlet.squares
        self.crossings = crossings
        self.trees = []
        self._hedges()
        self._banks()
        for outline in land.woods:
            self._wood(outline)
        for orchard in land.orchards:
            for x, z in orchard:
                self._plant("farmland_apple", x, z, by_road=True)
        self._farm_trees(hamlet.farmsteads)

    def _free(self, p, by_road):
        if not self._clear(p) or self.river.distance(*p) < RIVER_CLEARANCE:
            return False
        return by_road or self.land.road_distance(p) >= ROAD_CLEARANCE

    def _hedges(self):
        rng = self.rng
        for line in self.land.hedges:
            for a, b in line.pieces():
                run = geom.distance(a, b)
                s = GATE_CLEARANCE + rng.random() * HEDGE_TREE_STEP[0]
                while s < run - GATE_CLEARANCE:
                    if rng.random() < HEDGE_TREE_CHANCE:
                        p = geom.lerp(a, b, s / run)
                        self._plant("farmland_oak", p[0], p[1], by_road=True)
                    s += HEDGE_TREE_STEP[0] + (HEDGE_TREE_STEP[1] - HEDGE_TREE_STEP[0]) * rng.random()

    def _banks(self):
        """Rows of poplars along both banks, broken by gaps, and kept back from the crossings."""
        rng = self.rng
        half = 1000.0
        for side in (1.0, -1.0):
            x, planting = -half, rng.random() < 0.5
            while x < half:
                length = BANK_RUN[0] + (BANK_RUN[1] - BANK_RUN[0]) * rng.random()
                if planting:
                    k = x
                    while k < min(x + length, half):
                        if all(abs(k - c[0]) > CROSSING_CLEARANCE for c in self.crossings):
                            offset = BANK_OFFSET[0] + (BANK_OFFSET[1] - BANK_OFFSET[0]) * rng.random()
                            self._plant("farmland_poplar", k, self.river.centre(k) + side * offset, by_road=False)
                        k += BANK_STEP
                x += length
                planting = not planting

    def _wood(self, outline):
        rng = self.rng
        xs = [c[0] for c in outline]
        zs = [c[1] for c in outline]
        z = min(zs)
        while z < max(zs):
            x = min(xs)
            while x < max(xs):
                p = (x + (rng.random() - 0.5) * WOOD_SPACING * 0.6, z + (rng.random() - 0.5) * WOOD_SPACING * 0.6)
                if geom.inside_polygon(p, outline) and geom.distance_to_outline(p, outline) > WOOD_EDGE:
                    kind = "farmland_poplar" if rng.random() < 0.2 else "farmland_oak"
                    self._plant(kind, p[0], p[1], by_road=False)
                x += WOOD_SPACING
            z += WOOD_SPACING
