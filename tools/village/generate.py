#!/usr/bin/env python3
"""Writes the village battlefield, a village on a river: terrain heights with the river's
channel, ground texture, water, bridge and mill meshes, materials and templates under
content/. It builds on the farmland generator's modules and pieces (hedges, trees, houses,
church, walls). Run by hand from anywhere: python3 tools/village/generate.py; with --check it
writes to a temporary folder and fails when the committed files differ."""

import os
import random
import sys

sys.dont_write_bytecode = True  # keep the tools' folders free of caches
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, "..", "farmland"))

import bridge as bridgeplan  # noqa: E402
import documents  # noqa: E402
import geom  # noqa: E402
import hedges  # noqa: E402
import output  # noqa: E402
import paint  # noqa: E402
import points as spawns  # noqa: E402
import river as riverplan  # noqa: E402
import sites  # noqa: E402
import templates  # noqa: E402
import terrain  # noqa: E402
import valley  # noqa: E402
import water  # noqa: E402
import wheel  # noqa: E402
from hamlet import WHEEL_RADIUS, WHEEL_REACH, WHEEL_WIDTH, Hamlet  # noqa: E402
from plan import Countryside  # noqa: E402
from planting import Planter  # noqa: E402

SEED = 1066
LEVELLED = (                # (x, z, inner, outer) metres: ground made flat for buildings and spawns
    (0.0, 0.0, 190.0, 340.0),      # the village on both banks
    (0.0, 800.0, 110.0, 170.0),    # the US base clearing
    (0.0, -800.0, 110.0, 170.0),   # the RU base clearing
)
POINT_FLAT = (30.0, 70.0)   # (inner, outer) metres levelled round every capture point
MATERIALS = {
    "village_ground": {"color": "#FFFFFF", "texture": "village_ground"},
    # Vertex colours give the water its colour; the material lets the shallows show through.
    "village_water": {"color": [1, 1, 1, 0.9]},
}


def rng(purpose):
    """A random stream of its own per job, so that changing one job leaves the others as they were."""
    return random.Random(f"{SEED}-{purpose}")


def channel_footprints(river, bridge):
    """The water over every column step, except where the bridge deck covers it."""
    out = []
    for x0, x1, z0, z1 in river.water_cells():
        f = geom.Footprint(((x0 + x1) / 2, (z0 + z1) / 2), (x1 - x0) / 2, (z1 - z0) / 2, 0.0)
        if not bridge.on_deck(*f.centre):
            out.append(f)
    return out


def generate(out):
    river = riverplan.River(rng("river"))
    bridge = bridgeplan.Bridge(river)
    points = sites.capture_points(river)
    places = LEVELLED + tuple((cp.at[0], cp.at[1]) + POINT_FLAT for cp in points)
    heights = valley.heights(SEED, river, places)
    land = Countryside(river, sites.BASES, [p for cp in points for p in (cp.soldier, cp.tank)], rng("land"))
    hamlet = Hamlet(river, heights, land.orchard_footprints(), rng("hamlet"))
    crossings = [(bridge.x, bridge.z)] + [f.at for f in river.fords]
    tree_list = Planter(land, river, hamlet, points, heights, crossings, rng("trees")).trees
    hedge_boxes = hedges.lay(land.hedges, heights, rng("hedges"))

    obstacles = [p.footprint() for _, p in hedge_boxes] + [p.footprint() for p in hamlet.walls]
    obstacles += hamlet.footprints() + bridge.parapets() + channel_footprints(river, bridge)
    surface = bridge.surface(heights)
    spawns.check(points, surface, obstacles, tree_list)

    out.terrain(heights, templates.terrain_file(heights), "village_heights", "village_terrain")
    out.mesh("village_water", water.mesh(river))
    out.mesh("village_bridge", bridgeplan.mesh())
    out.mesh("village_mill_wheel", wheel.mesh(WHEEL_RADIUS, WHEEL_WIDTH, WHEEL_REACH))
    for mid, doc in MATERIALS.items():
        out.json("materials", mid, doc)
    paint.paint(out.path("textures", "village_ground.png"), land, river, hamlet, bridge, SEED)

    out.json("templates", "village_world", documents.world(points, surface, river, bridge))
    out.json("templates", "village_hedgerows", templates.hedgerows(hedge_boxes))
    out.json("templates", "village_trees", templates.trees(tree_list))
    out.json("templates", "village_buildings", documents.buildings(hamlet))
    out.json("templates", "village_bridge", documents.bridge_piece())
    out.json("templates", "village_mill", documents.mill_piece(hamlet.mill))

    kinds = {}
    for t in tree_list:
        kinds[t.kind] = kinds.get(t.kind, 0) + 1
    print(f"  terrain {terrain.SAMPLES}x{terrain.SAMPLES} samples, heights {heights.lowest():.1f}..{heights.highest():.1f} m, "
          f"steepest off the channel {valley.steepest_off_channel(heights, river):.1f} deg")
    print("  crossings: bridge at (%.1f, %.1f); " % (bridge.x, bridge.z) +
          "; ".join(f"{f.name} at ({f.at[0]:.1f}, {f.at[1]:.1f})" for f in river.fords))
    print(f"  {len(hedge_boxes)} hedge boxes on {len(land.hedges)} hedgerows, {len(hamlet.houses)} village houses, "
          f"{len(hamlet.walls)} wall pieces, {len(hamlet.farmsteads)} farm buildings")
    print(f"  trees: " + ", ".join(f"{k} {n}" for k, n in sorted(kinds.items())))


if __name__ == "__main__":
    sys.exit(output.main(sys.argv[1:], generate, "village_", "tools/village/generate.py"))
