"""The mill's water wheel: a rim with paddles and spokes on an axle along its local +Z."""

import math

from meshbuilder import MeshBuilder, tint

TIMBER = (96, 74, 54)
RIM = 0.3          # metres of rim inside the outer radius
SEGMENTS = 16
PADDLES = 12
SPOKES = 4
AXLE = 0.14        # metres, half the axle's thickness


def _radial_box(m, angle, r0, r1, half_thick, half_width, colour):
    """A plank from radius r0 to r1 along `angle`, `half_thick` either side of the ray."""
    d = (math.cos(angle), math.sin(angle))
    n = (-d[1], d[0])
    corners = {}
    for i, r in enumerate((r0, r1)):
        for j, t in enumerate((-half_thick, half_thick)):
            for k, z in enumerate((-half_width, half_width)):
                corners[(i, j, k)] = (d[0] * r + n[0] * t, d[1] * r + n[1] * t, z)
    faces = (
        ([(1, 0, 0), (1, 1, 0), (1, 1, 1), (1, 0, 1)], (d[0], d[1], 0)),
        ([(0, 0, 0), (0, 0, 1), (0, 1, 1), (0, 1, 0)], (-d[0], -d[1], 0)),
        ([(0, 1, 0), (0, 1, 1), (1, 1, 1), (1, 1, 0)], (n[0], n[1], 0)),
        ([(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)], (-n[0], -n[1], 0)),
        ([(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)], (0, 0, 1)),
        ([(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0)], (0, 0, -1)),
    )
    for keys, outward in faces:
        m.polygon([corners[k] for k in keys], colour, outward)


def mesh(radius, width, axle):
    """A wheel of `radius` and `width` metres whose axle reaches `axle` metres along +Z."""
    m = MeshBuilder()
    half = width / 2
    inner = radius - RIM
    for k in range(SEGMENTS):
        a0, a1 = 2 * math.pi * k / SEGMENTS, 2 * math.pi * (k + 1) / SEGMENTS
        ring = [(math.cos(a), math.sin(a)) for a in (a0, a1)]
        mid = ((ring[0][0] + ring[1][0]) / 2, (ring[0][1] + ring[1][1]) / 2, 0.0)
        corners = ((ring[0], -half), (ring[1], -half), (ring[1], half), (ring[0], half))
        m.polygon([(c * radius, s * radius, z) for (c, s), z in corners], TIMBER, mid)
        m.polygon([(c * inner, s * inner, z) for (c, s), z in corners], tint(TIMBER, 0.8), (-mid[0], -mid[1], 0.0))
        for z in (-half, half):
            side = ((ring[0], inner), (ring[1], inner), (ring[1], radius), (ring[0], radius))
            m.polygon([(c * r, s * r, z) for (c, s), r in side], tint(TIMBER, 0.9), (0, 0, 1 if z > 0 else -1))
    for k in range(PADDLES):
        _radial_box(m, 2 * math.pi * (k + 0.5) / PADDLES, inner - 0.6, radius + 0.3, 0.06, half, tint(TIMBER, 1.1))
    for k in range(SPOKES):
        _radial_box(m, 2 * math.pi * k / SPOKES, 0.0, inner, 0.09, half * 0.5, tint(TIMBER, 0.85))
    m.box((-AXLE, -AXLE, -half), (AXLE, AXLE, axle), tint(TIMBER, 0.7))
    return m
