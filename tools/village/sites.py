"""The capture points: the US base in the north, the RU base in the south, the bridge between
them, the mill on the north bank and the church on the south bank."""

import geom
import hamlet
import river as riverplan
from points import CapturePoint

BASES = ((0.0, 800.0), (0.0, -800.0))   # the clearings across the main road, north (US) and south (RU)
MILL_YARD = (-25.0, 34.0)               # metres from the mill to its capture point
BRIDGE_TANK = (-16.0, -44.0)            # metres from the bridge's middle: on the south square
# Metres from a clearing's middle to its base: both bases sit south of their clearings' middles,
# the US base nearer the bridge than the RU base. The church on the south bank lies much nearer
# the RU base; a shorter way to the bridge and the mill makes up for it on the US side.
US_BASE_OFFSET = (-40.0, -30.0)
RU_BASE_OFFSET = (40.0, -30.0)


def toward(p, q):
    """Yaw in degrees that faces from p toward q."""
    return round(geom.yaw_degrees(geom.sub(q, p)), 1)


def capture_points(river):
    """Base nodes face the enemy (US squads are sent south, RU squads north); free points'
    nodes face the bridge, the bridge's own face downstream."""
    bridge = (riverplan.BRIDGE_X, river.bridge_z)
    mill = (hamlet.MILL_X + MILL_YARD[0], river.centre(hamlet.MILL_X) + hamlet.MILL_BANK + MILL_YARD[1])
    church = geom.add(bridge, hamlet.CHURCH_SQUARE[0])
    us_base, ru_base = (geom.add(c, off) for c, off in zip(BASES, (US_BASE_OFFSET, RU_BASE_OFFSET)))
    return [
        CapturePoint("US_Base", us_base, (0.0, -4.0), (-28.0, -10.0), 180.0),
        CapturePoint("RU_Base", ru_base, (0.0, 4.0), (28.0, 10.0), 0.0),
        CapturePoint("Bridge", bridge, (0.0, 0.0), BRIDGE_TANK, 90.0),
        CapturePoint("Mill", mill, (0.0, 0.0), (16.0, 12.0), toward(mill, bridge)),
        CapturePoint("Church", church, (0.0, 0.0), (0.0, 20.0), toward(church, bridge)),
    ]
