"""The capture points: a base per side and three free points between them, each with a
soldier spawn node on the ground and a clear spot for a tank nearby."""

import geom
from fields import POINT_A_CELL, POINT_C_CELL
from flora import TREES
from village import SQUARE

SOLDIER_CLEARANCE = 6.0   # metres from the soldier node to the nearest obstacle
TANK_CLEARANCE = 10.0     # metres from the tank node to the nearest obstacle
# The bases sit 36 m south of their clearings' middles: the village square lies south-west of
# the crossroads, and so it is as far from one base as from the other (802 m) and neither side
# reaches it first by right.
US_BASE = (-40.0, 764.0)
RU_BASE = (40.0, -836.0)


class CapturePoint:
    """A point on the ground plan (x, z); its spawn nodes face `yaw` degrees."""

    def __init__(self, name, at, soldier_offset, tank_offset, facing_yaw):
        self.name = name
        self.at = at
        self.soldier = geom.add(at, soldier_offset)
        self.tank = geom.add(at, tank_offset)
        self.yaw = facing_yaw


def capture_points(fields):
    """US_Base in the north clearing and RU_Base in the south one, their nodes facing the
    enemy (US squads are sent south, RU squads north); Point_A in a field west of the
    village, Point_B on the village square, Point_C in a field east of it."""
    a = fields.cells[POINT_A_CELL].centroid
    c = fields.cells[POINT_C_CELL].centroid
    b = SQUARE.centre
    return [
        CapturePoint("US_Base", US_BASE, (0.0, -4.0), (-28.0, -10.0), 180.0),
        CapturePoint("RU_Base", RU_BASE, (0.0, 4.0), (28.0, 10.0), 0.0),
        CapturePoint("Point_A", a, (0.0, 0.0), (18.0, -12.0), 90.0),
        CapturePoint("Point_B", b, (2.0, 2.0), (-14.0, -14.0), 45.0),
        CapturePoint("Point_C", c, (0.0, 0.0), (-18.0, 12.0), -90.0),
    ]


def clearance(p, obstacles, tree_list):
    """Metres from ground point p to the nearest obstacle footprint or tree crown."""
    near = min(f.distance_to(p) for f in obstacles)
    for t in tree_list:
        crown = TREES[t.kind][1][1] * t.scale
        near = min(near, geom.distance(p, (t.position[0], t.position[2])) - crown)
    return near


def check(points, ground, obstacles, tree_list):
    """Refuses spawn nodes crowded by obstacles; prints each point with its clearances."""
    for cp in points:
        s = clearance(cp.soldier, obstacles, tree_list)
        t = clearance(cp.tank, obstacles, tree_list)
        if s < SOLDIER_CLEARANCE or t < TANK_CLEARANCE:
            raise RuntimeError(f"{cp.name}: soldier node {s:.1f} m and tank node {t:.1f} m from the nearest obstacle")
        print(f"  {cp.name:8s} at ({cp.at[0]:7.1f}, {ground(*cp.at):5.1f}, {cp.at[1]:7.1f}); "
              f"soldier node clear by {s:.0f} m, tank node by {t:.0f} m")
