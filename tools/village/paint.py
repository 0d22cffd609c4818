"""Paints the village map's ground texture with the farmland's canvas and surfaces, and a few
of its own: the river's muddy banks and bed, the fords' shingle and the cobbled squares."""

import math
import random

import groundtex
from groundtex import Canvas, furrows
from river import CELL, WATER_ROWS

SURFACES = groundtex.SURFACES + [
    ("mud", (104, 92, 70)),
    ("riverbed", (62, 66, 54)),
    ("shingle", (150, 142, 122)),
    ("cobbles", (132, 126, 114)),
]
SURFACE = {name: i for i, (name, _) in enumerate(SURFACES)}
VILLAGE_GREEN = 215.0      # metres round the bridge painted as the village's grass
YARD_MARGIN = 9.0          # metres of farm yard round a farm building
BANK_MARGIN = 1.5          # metres of mud past the top of the channel's walls
BED_HALF_WIDTH = 11.0      # metres either side of the bed line painted as river bed
GREEN_WOBBLE = 0.12        # share by which the village green's edge strays from a circle


def _crop_surface(crop, rng):
    if crop == "pasture":
        return "pasture" if rng.random() < 0.6 else "pasture_lush"
    return crop


def paint(path, land, river, hamlet, bridge, seed):
    rng = random.Random(seed)
    canvas = Canvas()
    for outline, crop in land.cells:
        surface = _crop_surface(crop, rng)
        canvas.fill(outline, SURFACE[surface], furrows(outline, canvas) if surface == "ploughed" else None)
    for outline in land.woods:
        canvas.fill(outline, SURFACE["wood_floor"])
    canvas.fill([(bridge.x + VILLAGE_GREEN * (1 + GREEN_WOBBLE * (rng.random() * 2 - 1)) * math.cos(2 * math.pi * k / 36),
                  bridge.z + VILLAGE_GREEN * (1 + GREEN_WOBBLE * (rng.random() * 2 - 1)) * math.sin(2 * math.pi * k / 36))
                 for k in range(36)], SURFACE["village_green"])
    for footprint in land.orchard_footprints():
        canvas.fill(footprint.grown(4.0).corners(), SURFACE["pasture_lush"])
    for line in land.hedges:
        for a, b in line.pieces():
            canvas.strip(a, b, groundtex.BANK_WIDTH, SURFACE["bank"])
    for farm in hamlet.farmsteads + [hamlet.mill]:
        canvas.fill(farm.footprint.grown(YARD_MARGIN).corners(), SURFACE["yard"])
    for width, road in land.roads:
        for a, b in zip(road, road[1:]):
            canvas.strip(a, b, width + 2 * groundtex.VERGE, SURFACE["verge"])
    for width, road in land.roads:
        for a, b in zip(road, road[1:]):
            canvas.strip(a, b, width, SURFACE["road"])
        for p in road:
            canvas.disc(p, width / 2, SURFACE["road"])
    # Streets and lanes run into the squares and out of them.
    for square in hamlet.squares:
        canvas.fill(square.corners(), SURFACE["cobbles"])
    _river(canvas, river)
    groundtex.write(path, canvas, seed, SURFACES)


def _river(canvas, river):
    """Mud from the top of one bank to the other along the bed line, the bed below the water
    and shingle over the fords."""
    half = 1000.0
    line = [(x, river.centre(x)) for x in (-half + k * CELL for k in range(int(2 * half / CELL) + 1))]
    for a, b in zip(line, line[1:]):
        canvas.strip(a, b, 2 * (WATER_ROWS * CELL + BANK_MARGIN), SURFACE["mud"])
        canvas.disc(b, WATER_ROWS * CELL + BANK_MARGIN, SURFACE["mud"])
    for a, b in zip(line, line[1:]):
        canvas.strip(a, b, 2 * BED_HALF_WIDTH, SURFACE["riverbed"])
    for f in river.fords:
        x, z = f.at
        canvas.fill([(x - f.half_width, z - BED_HALF_WIDTH), (x + f.half_width, z - BED_HALF_WIDTH),
                     (x + f.half_width, z + BED_HALF_WIDTH), (x - f.half_width, z + BED_HALF_WIDTH)], SURFACE["shingle"])
