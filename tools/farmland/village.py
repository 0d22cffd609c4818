"""The village at the crossroads (houses along the four road arms, the church in its walled
churchyard, the square, an orchard and garden walls) and the farmsteads at the two bases."""

import geom
from buildings import CHURCHYARD, CHURCHYARD_GATE, HOUSES
from fields import CENTRE, MAIN_ROAD_WIDTH
import pieces

FRONT_GARDEN = 2.5     # metres from the road's edge to a house front
BACK_GARDEN = 9.0      # metres from the deepest house back to the garden wall
HOUSE_SPACING = 1.5    # metres kept between neighbouring houses
FIRST_HOUSE = 14.0     # metres from the crossroads to the first house
LAST_HOUSE = 115.0     # metres from the crossroads to the last house
WALL_HEIGHT = 1.4
WALL_WIDTH = 0.6
WALL_BURY = 0.5
WALL_START = 32.0      # garden walls keep clear of the crossroads corners
VILLAGE_HOUSES = ("farmland_house_a", "farmland_house_b", "farmland_house_b", "farmland_house_c")

CHURCH_AT = (60.0, 48.0)
SQUARE = geom.Footprint((-38.0, -38.0), 32.0, 32.0, 0.0)
ORCHARD_AT = (-88.0, 88.0)
ORCHARD_ROWS = 5
ORCHARD_SPACING = 11.0
# Farmsteads in the base clearings: (house or barn id, x, z, yaw)
FARMSTEADS = (
    ("farmland_house_c", -62.0, -780.0, 90.0),
    ("farmland_barn", -70.0, -835.0, 90.0),
    ("farmland_house_c", 62.0, 780.0, -90.0),
    ("farmland_barn", 70.0, 835.0, -90.0),
)


class Building:
    """A building instance: template id, object name, ground position, yaw in degrees and the
    ground it covers (for the church, its whole churchyard)."""

    def __init__(self, kind, x, z, yaw, heights, name):
        self.kind, self.name = kind, name
        self.position = (x, heights.ground(x, z), z)
        self.yaw = yaw
        if kind == "farmland_church":
            x0, x1, z0, z1 = CHURCHYARD
            self.footprint = geom.Footprint((x + (x0 + x1) / 2, z + (z0 + z1) / 2), (x1 - x0) / 2, (z1 - z0) / 2, 0.0)
        else:
            w, d, _, _ = HOUSES[kind]
            self.footprint = geom.Footprint((x, z), w / 2, d / 2, yaw)


class Village:
    """Lays out the village round the crossroads node, and the base farmsteads."""

    def __init__(self, fields, heights, rng):
        self.heights = heights
        centre = fields.nodes[CENTRE]
        self.centre = centre
        cx, cz = centre[0] + CHURCH_AT[0], centre[1] + CHURCH_AT[1]
        self.church = Building("farmland_church", cx, cz, 0.0, heights, "Church")
        x0, x1, z0, z1 = CHURCHYARD
        # The churchyard and the path from the north road to its gate stay free of houses.
        self.reserved = [
            self.church.footprint.grown(2.0),
            geom.Footprint((centre[0] + (cx + x0) / 2, cz), (cx + x0) / 2 + 1.0, CHURCHYARD_GATE, 0.0),
            SQUARE,
            geom.Footprint(ORCHARD_AT, ORCHARD_SPACING * ORCHARD_ROWS / 2 + 4, ORCHARD_SPACING * ORCHARD_ROWS / 2 + 4, 0.0),
        ]
        self.houses = []
        self.walls = []
        arms = [(6, 7), (7, 6), (6, 5), (5, 6)]
        for arm in arms:
            tip = fields.nodes[arm]
            u = geom.normalised(geom.sub(tip, centre))
            for side in (1.0, -1.0):
                self._line_arm(rng, u, side)
        self._churchyard_walls()
        self.orchard = [(ORCHARD_AT[0] + (c - (ORCHARD_ROWS - 1) / 2) * ORCHARD_SPACING,
                         ORCHARD_AT[1] + (r - (ORCHARD_ROWS - 1) / 2) * ORCHARD_SPACING)
                        for r in range(ORCHARD_ROWS) for c in range(ORCHARD_ROWS)]
        self.farmsteads = [Building(k, x, z, yaw, heights, f"Farm_{i + 1:02d}") for i, (k, x, z, yaw) in enumerate(FARMSTEADS)]

    def buildings(self):
        return self.houses + [self.church]

    def _clear(self, footprint):
        grown = footprint.grown(HOUSE_SPACING)
        return not any(grown.overlaps(r) for r in self.reserved) and not any(
            grown.overlaps(h.footprint) for h in self.houses)

    def _line_arm(self, rng, u, side):
        across = geom.scale(geom.right_of(u), side)
        facing = geom.scale(across, -1.0)          # fronts look at the road
        d = FIRST_HOUSE
        placed = []
        deepest = 0.0
        while d < LAST_HOUSE:
            kind = VILLAGE_HOUSES[int(rng.random() * len(VILLAGE_HOUSES))]
            w, depth, _, _ = HOUSES[kind]
            set_back = MAIN_ROAD_WIDTH / 2 + FRONT_GARDEN + depth / 2 + rng.random() * 1.5
            at = geom.add(self.centre, geom.add(geom.scale(u, d + w / 2), geom.scale(across, set_back)))
            house = Building(kind, at[0], at[1], geom.yaw_degrees(facing), self.heights,
                             f"House_{len(self.houses) + 1:02d}")
            if self._clear(house.footprint):
                self.houses.append(house)
                placed.append(d + w / 2)
                deepest = max(deepest, set_back + depth / 2)
                d += w + HOUSE_SPACING + 3.0 + rng.random() * 8.0
            else:
                d += 4.0
        if placed:
            self._garden_wall(u, across, max(WALL_START, placed[0] - 6), placed[-1] + 8, deepest + BACK_GARDEN)

    def _wall_run(self, a, b):
        self.walls.extend(pieces.lay(self.heights, a, b, WALL_WIDTH, WALL_HEIGHT, WALL_BURY, WALL_WIDTH / 2))

    def _garden_wall(self, u, across, d0, d1, lateral):
        """A wall behind a row of houses, broken where it would enter the churchyard, the
        square or the orchard."""
        step, run = 2.0, []
        d = d0
        while d <= d1:
            p = geom.add(self.centre, geom.add(geom.scale(u, d), geom.scale(across, lateral)))
            if any(r.distance_to(p) < 2.0 for r in self.reserved):
                self._flush(run)
                run = []
            else:
                run.append(p)
            d += step
        self._flush(run)

    def _flush(self, run):
        if len(run) >= 5:
            self._wall_run(run[0], run[-1])

    def _churchyard_walls(self):
        x, _, z = self.church.position
        x0, x1, z0, z1 = (x + CHURCHYARD[0], x + CHURCHYARD[1], z + CHURCHYARD[2], z + CHURCHYARD[3])
        gate_lo, gate_hi = z - CHURCHYARD_GATE / 2, z + CHURCHYARD_GATE / 2
        self._wall_run((x0, z0), (x1, z0))
        self._wall_run((x1, z0), (x1, z1))
        self._wall_run((x1, z1), (x0, z1))
        self._wall_run((x0, z1), (x0, gate_hi))
        self._wall_run((x0, gate_lo), (x0, z0))
