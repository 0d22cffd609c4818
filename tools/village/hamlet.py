"""The village on both banks of the bridge: houses along the main street and the river roads
from the two crossroads, the church in its walled churchyard on the south bank, garden walls,
the squares at the bridge ends and by the church, the water mill by the east ford, and the
farmsteads at the bases."""

import geom
import river as riverplan
import village
from buildings import CHURCHYARD, CHURCHYARD_GATE, house_collider
from plan import CHURCH_LANE_X, RIVER_ROAD_OFFSET
from village import FARMSTEADS, Building

CHURCH_OFFSET = (-58.0, -135.0)      # from the bridge; on the south bank, west of the main street
BRIDGE_SQUARE = (30.0, 22.0, 45.0)   # half sizes x, z and distance of the squares' middles from the bridge
CHURCH_SQUARE = ((-120.0, -135.0), 26.0)  # middle (from the bridge) and half size
LANE_KEEP = 7.0                      # metres either side of the church lane kept free of houses
MILL_HOUSE = "farmland_house_a"
MILL_X = 545.0                       # metres; just west of the east ford
MILL_BANK = 20.0                     # metres from the river's bed line to the mill's middle
WHEEL_RADIUS = 2.8
WHEEL_WIDTH = 1.2
WHEEL_AXLE = -2.0                    # metres above the mill's ground: the wheel dips into the river
WHEEL_REACH = 3.1                    # metres from the mill's back wall out to the wheel, over the water


class Mill:
    """The mill on the north bank, its front to the road and the wheel on its river side."""

    def __init__(self, river, heights):
        z = river.centre(MILL_X) + MILL_BANK
        self.name = "Mill"
        self.position = (MILL_X, heights.ground(MILL_X, z), z)
        self.yaw = 0.0
        w, d, _, _ = village.HOUSES[MILL_HOUSE]
        self.footprint = geom.Footprint((MILL_X, z), w / 2, d / 2, 0.0)
        self.collider = house_collider(MILL_HOUSE)
        self.wheel = (w / 4, WHEEL_AXLE, -d / 2 - WHEEL_REACH)


class Hamlet(village.Village):
    """This map's village, laid out on its own plan with the farmland village's way of lining a
    street with houses and walling gardens and the churchyard."""

    def __init__(self, river, heights, orchards, rng):
        self.heights = heights
        bx, bz = riverplan.BRIDGE_X, river.bridge_z
        self.church = Building("farmland_church", bx + CHURCH_OFFSET[0], bz + CHURCH_OFFSET[1], 0.0, heights, "Church")
        cx, _, cz = self.church.position
        (sx, sz), half = CHURCH_SQUARE
        gate_x = cx + CHURCHYARD[0]
        hx, hz, off = BRIDGE_SQUARE
        self.squares = [geom.Footprint((bx, bz + off), hx, hz, 0.0), geom.Footprint((bx, bz - off), hx, hz, 0.0),
                        geom.Footprint((bx + sx, bz + sz), half, half, 0.0)]
        lane_top = bz - RIVER_ROAD_OFFSET
        self.reserved = [
            self.church.footprint.grown(2.0),
            # The way from the church square to the churchyard gate in its west wall.
            geom.Footprint(((bx + sx + gate_x) / 2, cz), (gate_x - bx - sx) / 2 + 1.0, CHURCHYARD_GATE, 0.0),
            geom.Footprint((CHURCH_LANE_X, lane_top - 150.0), LANE_KEEP, 150.0, 0.0),
        ] + self.squares + orchards
        self.houses = []
        self.walls = []
        for side_z, away in ((bz + RIVER_ROAD_OFFSET, 1.0), (bz - RIVER_ROAD_OFFSET, -1.0)):
            self.centre = (bx, side_z)
            for arm in ((0.0, away), (1.0, 0.0), (-1.0, 0.0)):
                for side in (1.0, -1.0):
                    self._line_arm(rng, arm, side)
        self._churchyard_walls()
        self.mill = Mill(river, heights)
        self.farmsteads = [Building(k, x, z, yaw, heights, f"Farm_{i + 1:02d}") for i, (k, x, z, yaw) in enumerate(FARMSTEADS)]

    def footprints(self):
        """Every building's ground rectangle (the church's covers its churchyard)."""
        return [b.footprint for b in self.buildings() + self.farmsteads] + [self.mill.footprint]
