"""Builds triangle meshes with per-vertex colours in the engine's mesh file form. Front faces
wind so that cross(b - a, c - a) points out of the mesh."""

import math


def cross(u, v):
    return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])


def dot(u, v):
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2]


def sub3(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def unit(v):
    n = math.sqrt(dot(v, v))
    return (v[0] / n, v[1] / n, v[2] / n)


def hex_colour(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(x)))) for x in c)


def tint(c, f):
    return tuple(x * f for x in c)


class MeshBuilder:
    def __init__(self):
        self.vertices, self.normals, self.colors, self.triangles = [], [], [], []

    def vertex(self, p, n, colour):
        self.vertices.append(p)
        self.normals.append(n)
        self.colors.append(colour)
        return len(self.vertices) - 1

    def oriented(self, a, b, c, outward):
        """Adds triangle (a, b, c) of existing vertices facing `outward`."""
        va, vb, vc = self.vertices[a], self.vertices[b], self.vertices[c]
        if dot(cross(sub3(vb, va), sub3(vc, va)), outward) < 0:
            b, c = c, b
        self.triangles += [a, b, c]

    def polygon(self, points, colour, outward=None):
        """A flat convex polygon with its own vertices; the normal points along `outward`.
        `colour` is one colour or one per point."""
        n = unit(cross(sub3(points[1], points[0]), sub3(points[2], points[0])))
        if outward is not None and dot(n, outward) < 0:
            n = (-n[0], -n[1], -n[2])
        first = len(self.vertices)
        colours = colour if isinstance(colour, list) else [colour] * len(points)
        for p, c in zip(points, colours):
            self.vertex(p, n, c)
        for k in range(1, len(points) - 1):
            self.oriented(first, first + k, first + k + 1, n)

    def box(self, lo, hi, colour, top=None, skip=()):
        """An axis-aligned box; `top` colours its upper face; `skip` names faces to leave out."""
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        faces = {
            "+x": ([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0)),
            "-x": ([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0)),
            "+y": ([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0)),
            "-y": ([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0)),
            "+z": ([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1)),
            "-z": ([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1)),
        }
        for name, (pts, n) in faces.items():
            if name not in skip:
                self.polygon(pts, top if name == "+y" and top is not None else colour, n)

    def prism(self, centre, radius_bottom, radius_top, y0, y1, sides, colour):
        """An upright tapering prism without caps (a trunk)."""
        ring = []
        for k in range(sides + 1):
            a = 2 * math.pi * k / sides
            ring.append((math.cos(a), math.sin(a)))
        for k in range(sides):
            (c0, s0), (c1, s1) = ring[k], ring[k + 1]
            pts = [(centre[0] + c0 * radius_bottom, y0, centre[2] + s0 * radius_bottom),
                   (centre[0] + c1 * radius_bottom, y0, centre[2] + s1 * radius_bottom),
                   (centre[0] + c1 * radius_top, y1, centre[2] + s1 * radius_top),
                   (centre[0] + c0 * radius_top, y1, centre[2] + s0 * radius_top)]
            mid = ((c0 + c1) / 2, 0.0, (s0 + s1) / 2)
            self.polygon(pts, colour, mid)

    def blob(self, centre, radii, segments, rings, colour_at, wobble):
        """A smooth closed lump: an ellipsoid whose radius `wobble(u, v)` scales; colours from
        `colour_at(height 0..1)`. Normals are averaged over the faces around each vertex."""
        first = len(self.vertices)
        grid = []
        for r in range(rings + 1):
            v = r / rings
            phi = math.pi * v
            row = []
            for s in range(segments):
                u = s / segments
                theta = 2 * math.pi * u
                w = wobble(u, v) if 0 < r < rings else 1.0
                p = (centre[0] + radii[0] * w * math.sin(phi) * math.cos(theta),
                     centre[1] - radii[1] * w * math.cos(phi),
                     centre[2] + radii[2] * w * math.sin(phi) * math.sin(theta))
                row.append(self.vertex(p, (0.0, 0.0, 0.0), colour_at(v, u)))
            grid.append(row)
        tris = []
        for r in range(rings):
            for s in range(segments):
                a, b = grid[r][s], grid[r][(s + 1) % segments]
                c, d = grid[r + 1][(s + 1) % segments], grid[r + 1][s]
                tris += [(a, b, c), (a, c, d)]
        sums = {}
        for a, b, c in tris:
            va, vb, vc = self.vertices[a], self.vertices[b], self.vertices[c]
            fn = cross(sub3(vb, va), sub3(vc, va))
            # Face normals point away from the centre.
            if dot(fn, sub3(va, centre)) + dot(fn, sub3(vb, centre)) + dot(fn, sub3(vc, centre)) < 0:
                fn = (-fn[0], -fn[1], -fn[2])
            for i in (a, b, c):
                t = sums.get(i, (0.0, 0.0, 0.0))
                sums[i] = (t[0] + fn[0], t[1] + fn[1], t[2] + fn[2])
        for i in range(first, len(self.vertices)):
            self.normals[i] = unit(sums[i]) if i in sums and dot(sums[i], sums[i]) > 0 else (0.0, 1.0, 0.0)
        for a, b, c in tris:
            va, vb, vc = self.vertices[a], self.vertices[b], self.vertices[c]
            if va == vb or vb == vc or va == vc:
                continue  # the rows at the poles meet in one point
            self.oriented(a, b, c, sub3(va, centre))

    def document(self):
        r = lambda v: [round(x, 3) for x in v]
        return {
            "vertices": [r(v) for v in self.vertices],
            "normals": [r(n) for n in self.normals],
            "colors": [hex_colour(c) for c in self.colors],
            "triangles": self.triangles,
        }
