"""The river's water surface: one level sheet over the channel, a quad per terrain column
whose edges run under the banks so that the shore is where the ground rises through it."""

from meshbuilder import MeshBuilder

COLOUR = (52, 76, 84)


def mesh(river):
    """Vertices local to the river object, which stands at the water level."""
    m = MeshBuilder()
    for x0, x1, z0, z1 in river.water_cells():
        m.polygon([(x0, 0.0, z0), (x1, 0.0, z0), (x1, 0.0, z1), (x0, 0.0, z1)], COLOUR, (0, 1, 0))
    return m
