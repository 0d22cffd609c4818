"""Shapes of the trees, shared by their meshes and their colliders (metres, before an
instance's scale). Each tree stands on its local origin."""

# kind: trunk (bottom radius, top radius, top height), crown (centre height, radii x, y, z)
TREES = {
    "farmland_oak": ((0.42, 0.3, 4.8), (6.8, 3.8, 3.0, 3.8)),
    "farmland_poplar": ((0.28, 0.2, 3.2), (9.5, 1.8, 7.2, 1.8)),
    "farmland_apple": ((0.18, 0.14, 1.9), (3.0, 2.2, 1.6, 2.2)),
}
TRUNK_FOOT = -0.6   # metres; trunks reach below the origin so that slopes show no gap
CROWN_COLLIDER = 0.85  # crown colliders are this fraction of the drawn crown
