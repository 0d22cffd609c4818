"""Where the trees stand: oaks along the hedgerows with the odd row of poplars, two small
woods, the village orchard and a few trees around the farmsteads."""

import math

import geom
from fields import WOOD_CELLS

HEDGE_TREE_CHANCE = 0.45
HEDGE_TREE_STEP = (22.0, 48.0)   # metres between candidate spots along a hedge
POPLAR_ROW_CHANCE = 0.04
POPLAR_STEP = 14.0
GATE_CLEARANCE = 6.0             # metres kept free at the ends of a hedged stretch
WOOD_SPACING = 22.0
WOOD_EDGE = 8.0                  # metres kept free inside a wood's hedges
SPAWN_CLEARANCE = 40.0           # metres kept free around every spawn node
BUILDING_CLEARANCE = 6.0
ROAD_CLEARANCE = 2.5             # metres from a road's edge, for trees off the hedges
TREE_SPACING = 6.0               # metres between trunks
SCALE_RANGE = (0.9, 1.4)
FARM_TREE_OFFSETS = ((18.0, 14.0), (24.0, -10.0), (-14.0, -24.0))  # (outward from the road, along z)


class Tree:
    """One tree: its template id, where it stands on the ground, its yaw in degrees and scale."""

    def __init__(self, kind, x, z, yaw, size, heights):
        self.kind = kind
        self.position = (x, heights.ground(x, z), z)
        self.yaw, self.scale = yaw, size


class TreePlanter:
    """What the planters of every map share: `spawns`, `blocked` footprints, `trees` planted so
    far, `heights`, `rng`, and a `_free(p, by_road)` of the map's own that calls `_clear`."""

    def _clear(self, p):
        """True when `p` keeps clear of the spawn nodes, the buildings and the trees so far."""
        if any(geom.distance(p, s) < SPAWN_CLEARANCE for s in self.spawns):
            return False
        if any(f.distance_to(p) < BUILDING_CLEARANCE for f in self.blocked):
            return False
        return not any(geom.distance(p, (t.position[0], t.position[2])) < TREE_SPACING for t in self.trees)

    def _plant(self, kind, x, z, by_road):
        """Plants a tree unless its spot is taken; `by_road` lets it stand beside a road, as
        hedge trees do."""
        if not self._free((x, z), by_road):
            return
        rng = self.rng
        size = SCALE_RANGE[0] + (SCALE_RANGE[1] - SCALE_RANGE[0]) * rng.random()
        self.trees.append(Tree(kind, x, z, rng.random() * 360.0, size, self.heights))

    def _farm_trees(self, farmsteads):
        """A few oaks round each farmstead, on its side away from the road."""
        for farm in farmsteads:
            fx, _, fz = farm.position
            for ox, oz in FARM_TREE_OFFSETS:
                self._plant("farmland_oak", fx + ox * math.copysign(1, fx), fz + oz, by_road=False)


class Planter(TreePlanter):
    """Plants every tree of the map into `trees`, keeping spawn nodes and buildings clear."""

    def __init__(self, fields, village, points, heights, rng):
        self.fields, self.heights, self.rng = fields, heights, rng
        self.spawns = [p for cp in points for p in (cp.soldier, cp.tank)]
        self.blocked = [b.footprint for b in village.buildings() + village.farmsteads]
        self.trees = []
        self._hedges()
        self._woods()
        for x, z in village.orchard:
            self._plant("farmland_apple", x, z, by_road=True)
        self._farm_trees(village.farmsteads)

    def _free(self, p, by_road):
        if not self._clear(p):
            return False
        if not by_road:
            for width, road in self.fields.roads:
                for a, b in zip(road, road[1:]):
                    if geom.distance_to_segment(p, a, b) < width / 2 + ROAD_CLEARANCE:
                        return False
        return True

    def _hedges(self):
        rng = self.rng
        for line in self.fields.hedges:
            poplars = rng.random() < POPLAR_ROW_CHANCE
            for a, b in line.pieces():
                run = geom.distance(a, b)
                s = GATE_CLEARANCE + rng.random() * HEDGE_TREE_STEP[0]
                while s < run - GATE_CLEARANCE:
                    p = geom.lerp(a, b, s / run)
                    if poplars:
                        self._plant("farmland_poplar", p[0], p[1], by_road=True)
                        s += POPLAR_STEP
                    else:
                        if rng.random() < HEDGE_TREE_CHANCE:
                            self._plant("farmland_oak", p[0], p[1], by_road=True)
                        s += HEDGE_TREE_STEP[0] + (HEDGE_TREE_STEP[1] - HEDGE_TREE_STEP[0]) * rng.random()

    def _woods(self):
        rng = self.rng
        for ij in sorted(WOOD_CELLS):
            cell = self.fields.cells[ij]
            xs = [c[0] for c in cell.corners]
            zs = [c[1] for c in cell.corners]
            z = min(zs)
            while z < max(zs):
                x = min(xs)
                while x < max(xs):
                    p = (x + (rng.random() - 0.5) * WOOD_SPACING * 0.6, z + (rng.random() - 0.5) * WOOD_SPACING * 0.6)
                    if geom.inside_polygon(p, cell.corners) and geom.distance_to_outline(p, cell.corners) > WOOD_EDGE:
                        kind = "farmland_poplar" if rng.random() < 0.25 else "farmland_oak"
                        self._plant(kind, p[0], p[1], by_road=False)
                    x += WOOD_SPACING
                z += WOOD_SPACING
