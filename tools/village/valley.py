"""The ground of the river valley: a flat floor along the river rising to rolling uplands on
both sides, levelled where the village, the bases and the capture points stand, sampled onto
the terrain grid with the river's channel cut into it."""

import math

import river as riverplan
import terrain
from terrain import CELL, SAMPLES, smoothstep

FLOOR_HALF_WIDTH = 45.0     # metres either side of the river where the floor is flat
VALLEY_HALF_WIDTH = 330.0   # metres either side where the valley sides meet the uplands
UPLAND_LEVEL = 34.0         # metres; the uplands' mean height
HILL_SCALE = 0.65           # share of the farmland's hill noise the uplands keep


class Valley(terrain.Landform):
    """The farmland's noise hills, lowered into a valley along the river's course."""

    def __init__(self, seed, river):
        super().__init__(seed)
        self.river = river

    def natural(self, x, z):
        upland = UPLAND_LEVEL + HILL_SCALE * (super().natural(x, z) - terrain.BASE_LEVEL)
        side = smoothstep(FLOOR_HALF_WIDTH, VALLEY_HALF_WIDTH, self.river.distance(x, z))
        return riverplan.FLOOR + (upland - riverplan.FLOOR) * side

    def level(self, x, z, inner, outer):
        """Levels the ground around (x, z) at the height it already has there, so that a place
        levelled inside another keeps that one's level."""
        self.flats.append((x, z, inner, outer, self.height(x, z)))


def heights(seed, river, levelled):
    """The sampled terrain with the channel cut; `levelled` holds (x, z, inner, outer) places."""
    land = Valley(seed, river)
    for x, z, inner, outer in levelled:
        land.level(x, z, inner, outer)
    sampled = terrain.Heights(land)
    river.carve(sampled)
    return sampled


def steepest_off_channel(sampled, river):
    """Steepest slope in degrees between neighbouring samples away from the channel's rows."""
    worst = 0.0
    for row in range(SAMPLES - 1):
        for col in range(SAMPLES - 1):
            if any(abs(row + dr - river.rows[col + dc]) <= 1 for dr in (0, 1) for dc in (0, 1)):
                continue
            h = sampled.sample(col, row)
            worst = max(worst, abs(sampled.sample(col + 1, row) - h), abs(sampled.sample(col, row + 1) - h))
    return math.degrees(math.atan2(worst, CELL))

