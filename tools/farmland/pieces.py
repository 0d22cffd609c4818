"""Long low boxes laid on the ground (hedgerows, stone walls): a straight run is split into
boxes short enough that the ground under each stays within a small distance of its base."""

import math

import geom

SAMPLE_STEP = 4.0     # metres between ground checks along a run
MAX_SAG = 0.6        # metres the ground may stray from a box's base line
MAX_PIECE = 120.0    # metres, longest box
MIN_PIECE = 6.0       # metres, shortest box worth splitting to


class Piece:
    """One box: centre (x, y, z), Euler degrees (X, Y, Z) and full sizes (x, y, z)."""

    def __init__(self, centre, euler, size):
        self.centre, self.euler, self.size = centre, euler, size

    def footprint(self):
        """The ground rectangle the box covers."""
        return geom.Footprint((self.centre[0], self.centre[2]), self.size[0] / 2, self.size[2] / 2, self.euler[1])


def _sag(heights, a, b):
    ya, yb = heights.ground(*a), heights.ground(*b)
    n = max(2, int(geom.distance(a, b) / SAMPLE_STEP))
    worst = 0.0
    for k in range(1, n):
        t = k / n
        p = geom.lerp(a, b, t)
        worst = max(worst, abs(heights.ground(*p) - (ya + (yb - ya) * t)))
    return worst


def _split(heights, a, b, out):
    d = geom.distance(a, b)
    if d > MIN_PIECE * 2 and (d > MAX_PIECE or _sag(heights, a, b) > MAX_SAG):
        m = geom.lerp(a, b, 0.5)
        _split(heights, a, m, out)
        _split(heights, m, b, out)
    else:
        out.append((a, b))


def lay(heights, a, b, width, height, bury, overlap):
    """Boxes `width` wide standing `height` above the ground from `a` to `b`, sunk `bury`
    metres into it; each reaches `overlap` metres past its ends so that neighbours join."""
    runs = []
    _split(heights, a, b, runs)
    pieces = []
    for p, q in runs:
        yp, yq = heights.ground(*p), heights.ground(*q)
        flat = geom.distance(p, q)
        d = geom.normalised(geom.sub(q, p))
        pitch = math.degrees(math.atan2(yq - yp, flat))
        mid = geom.lerp(p, q, 0.5)
        # The base follows the lower of the ground under the middle and the end line.
        base = min((yp + yq) / 2, heights.ground(*mid))
        box_h = height + bury
        centre = (mid[0], base - bury + box_h / 2, mid[1])
        size = (width, box_h, math.hypot(flat, yq - yp) + 2 * overlap)
        # Positive X turns +Z toward -Y, so a run that climbs takes a negative X.
        pieces.append(Piece(centre, (-pitch, geom.yaw_degrees(d), 0.0), size))
    return pieces
