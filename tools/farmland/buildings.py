"""Sizes of the buildings, shared by their meshes, their colliders and the village plan.
Every building stands on its local origin with its front (door) facing +Z."""

# id: (width along X, depth along Z, wall height, roof rise) in metres
HOUSES = {
    "farmland_house_a": (10.0, 7.0, 5.6, 3.4),   # two storeys, stone, slate
    "farmland_house_b": (8.0, 6.5, 4.2, 3.8),    # cottage, cream render, red tile
    "farmland_house_c": (13.0, 7.5, 4.6, 3.2),   # long farmhouse, grey stone, slate
    "farmland_barn": (18.0, 10.0, 6.0, 4.5),     # timber barn, dark roof
}
FOUNDATION = 1.5      # metres of wall below the origin, hiding sloping ground
ROOF_OVERHANG = 0.4   # metres

# The church: nave along X, tower at its west (-X) end.
NAVE = (-10.0, 14.0, 10.0, 9.0, 5.5)   # x from, x to, width, wall height, roof rise
TOWER = (-16.0, -10.0, 6.0, 21.0)      # x from, x to, width, height
SPIRE_HEIGHT = 11.0
CHURCHYARD = (-22.0, 30.0, -18.0, 18.0)  # walls around it, x from/to, z from/to, relative to the church
CHURCHYARD_GATE = 6.0                  # metres, in the west wall


def house_collider(house_id):
    """(centre, size) of a house's box collider: the walls and the lower roof."""
    w, d, h, r = HOUSES[house_id]
    top = h + r * 0.5
    return (0.0, (top - FOUNDATION) / 2, 0.0), (w, top + FOUNDATION, d)
