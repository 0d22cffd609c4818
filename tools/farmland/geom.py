"""Plane geometry on (x, z) pairs: distances, polygons and footprints."""

import math


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def scale(a, s):
    return (a[0] * s, a[1] * s)


def length(a):
    return math.hypot(a[0], a[1])


def distance(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def normalised(a):
    n = length(a)
    return (a[0] / n, a[1] / n)


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def right_of(direction):
    """The horizontal right of a direction in the left-handed frame (+Z forward, +X right)."""
    return (direction[1], -direction[0])


def yaw_degrees(direction):
    """Turn about Y that points +Z along `direction` (positive turns +Z toward +X)."""
    return math.degrees(math.atan2(direction[0], direction[1]))


def distance_to_segment(p, a, b):
    ab = sub(b, a)
    denom = ab[0] * ab[0] + ab[1] * ab[1]
    t = 0.0 if denom == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / denom))
    return distance(p, lerp(a, b, t))


def polygon_centroid(points):
    area = cx = cz = 0.0
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        cross = a[0] * b[1] - b[0] * a[1]
        area += cross
        cx += (a[0] + b[0]) * cross
        cz += (a[1] + b[1]) * cross
    area *= 0.5
    return (cx / (6 * area), cz / (6 * area))


def inside_polygon(p, points):
    inside = False
    for i, a in enumerate(points):
        b = points[(i + 1) % len(points)]
        if (a[1] > p[1]) != (b[1] > p[1]):
            x = a[0] + (p[1] - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
            if p[0] < x:
                inside = not inside
    return inside


def distance_to_outline(p, points):
    return min(distance_to_segment(p, a, points[(i + 1) % len(points)]) for i, a in enumerate(points))


class Footprint:
    """A rectangle on the ground: centre, half sizes along its own X and Z, and its yaw."""

    def __init__(self, centre, half_x, half_z, yaw_deg):
        self.centre = centre
        self.half = (half_x, half_z)
        r = math.radians(yaw_deg)
        # Local +Z turns toward +X with positive yaw; local +X is its right.
        self.axis_z = (math.sin(r), math.cos(r))
        self.axis_x = right_of(self.axis_z)

    def corners(self):
        c, hx, hz = self.centre, self.half[0], self.half[1]
        out = []
        for sx, sz in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            out.append(add(c, add(scale(self.axis_x, sx * hx), scale(self.axis_z, sz * hz))))
        return out

    def grown(self, margin):
        f = Footprint(self.centre, self.half[0] + margin, self.half[1] + margin, 0.0)
        f.axis_x, f.axis_z = self.axis_x, self.axis_z
        return f

    def overlaps(self, other):
        """Separating-axis test of two rectangles."""
        for axis in (self.axis_x, self.axis_z, other.axis_x, other.axis_z):
            a = [c[0] * axis[0] + c[1] * axis[1] for c in self.corners()]
            b = [c[0] * axis[0] + c[1] * axis[1] for c in other.corners()]
            if max(a) < min(b) or max(b) < min(a):
                return False
        return True

    def distance_to(self, p):
        """Metres from a point to the rectangle; 0 inside."""
        d = sub(p, self.centre)
        lx = abs(d[0] * self.axis_x[0] + d[1] * self.axis_x[1]) - self.half[0]
        lz = abs(d[0] * self.axis_z[0] + d[1] * self.axis_z[1]) - self.half[1]
        return math.hypot(max(lx, 0.0), max(lz, 0.0))
