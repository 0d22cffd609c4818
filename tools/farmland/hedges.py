"""Hedgerows as boxes: each hedged stretch laid on the ground as earth-bank boxes, each box
taking the hedge mesh whose bushes come out about a bush length apart."""

import fields
import models
import pieces

HEDGE_HEIGHT = (2.6, 3.4)   # metres above the ground, per hedgerow
HEDGE_BURY = 1.2            # metres of the box below the ground
BUSH_LENGTH = 6.0           # metres of hedge per bush, roughly


def variant(length):
    """The hedge mesh whose bushes come nearest BUSH_LENGTH apart on a box this long."""
    return models.hedge_mesh_id(min(models.HEDGE_LUMPS, key=lambda n: abs(length / n - BUSH_LENGTH)))


def lay(lines, heights, rng):
    """(mesh id, piece) for every box of the hedge lines, each line a height of its own."""
    boxes = []
    for line in lines:
        height = HEDGE_HEIGHT[0] + (HEDGE_HEIGHT[1] - HEDGE_HEIGHT[0]) * rng.random()
        for a, b in line.pieces():
            for piece in pieces.lay(heights, a, b, fields.HEDGE_WIDTH, height, HEDGE_BURY, fields.HEDGE_WIDTH / 2):
                boxes.append((variant(piece.size[2]), piece))
    return boxes
