"""The capture points: a base per side and three free points between them, each with a
soldier spawn node on the ground and a clear spot for a tank nearby."""

import geom
from fields import POINT_A_CELL, POINT_C_CELL
from village import SQUARE

SOLDIER_CLEARANCE = 6.0   # metres from the soldier node to the nearest obstacle
TANK_CLEARANCE = 10.0     # metres from the tank node to the nearest obstacle


class CapturePoint:
    """A point on the ground plan (x, z); its spawn nodes face `yaw` degrees."""

    def __init__(self, name, at, soldier_offset, tank_offset, facing_yaw):
        self.name = name
        self.at = at
        self.soldier = geom.add(at, soldier_offset)
        self.tank = geom.add(at, tank_offset)
        self.yaw = facing_yaw


def capture_points(fields):
    """US_Base in the south clearing, RU_Base in the north one; Point_A in a field west of
    the village, Point_B on the village square, Point_C in a field east of it."""
    a = fields.cells[POINT_A_CELL].centroid
    c = fields.cells[POINT_C_CELL].centroid
    b = SQUARE.centre
    return [
        CapturePoint("US_Base", (40.0, -800.0), (0.0, 4.0), (28.0, 10.0), 0.0),
        CapturePoint("RU_Base", (-40.0, 800.0), (0.0, -4.0), (-28.0, -10.0), 180.0),
        CapturePoint("Point_A", a, (0.0, 0.0), (18.0, -12.0), 90.0),
        CapturePoint("Point_B", b, (2.0, 2.0), (-14.0, -14.0), 45.0),
        CapturePoint("Point_C", c, (0.0, 0.0), (-18.0, 12.0), -90.0),
    ]
