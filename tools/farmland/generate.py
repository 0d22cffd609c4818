#!/usr/bin/env python3
"""Writes the farmland battlefield: terrain heights, ground texture, meshes, materials and
templates under content/. Run by hand from anywhere: python3 tools/farmland/generate.py.
The same seed always writes the same files; with --check it writes them to a temporary
folder instead and fails when the committed files differ from them."""

import os
import random
import sys

sys.dont_write_bytecode = True  # keep the tool's folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fields as fieldplan  # noqa: E402
import groundtex  # noqa: E402
import hedges  # noqa: E402
import models  # noqa: E402
import output  # noqa: E402
import points as spawns  # noqa: E402
import templates  # noqa: E402
import terrain  # noqa: E402
from flora import TREES  # noqa: E402
from trees import Planter  # noqa: E402
from village import Village  # noqa: E402

SEED = 1944
LEVELLED = (                # (x, z, inner, outer) metres: ground made flat for buildings and spawns
    (0.0, 0.0, 170.0, 260.0),      # the village
    (0.0, -800.0, 110.0, 170.0),   # the RU base clearing
    (0.0, 800.0, 110.0, 170.0),    # the US base clearing
)
POINT_FLAT = (30.0, 70.0)   # (inner, outer) metres levelled round every capture point
MATERIALS = {
    "farmland_ground": {"color": "#FFFFFF", "texture": "farmland_ground"},
    "farmland_foliage": {"color": "#FFFFFF"},
    "farmland_building": {"color": "#FFFFFF"},
    "farmland_stone": {"color": "#9C968A"},
}


def rng(purpose):
    """A random stream of its own per job, so that changing one job leaves the others as they were."""
    return random.Random(f"{SEED}-{purpose}")


def build_heights(points):
    land = terrain.Landform(SEED)
    for x, z, inner, outer in LEVELLED:
        land.level(x, z, inner, outer)
    for cp in points:
        land.level(cp.at[0], cp.at[1], *POINT_FLAT)
    return terrain.Heights(land)


def generate(out):
    plan = fieldplan.Fields(rng("fields"))
    points = spawns.capture_points(plan)
    heights = build_heights(points)
    village = Village(plan, heights, rng("village"))
    tree_list = Planter(plan, village, points, heights, rng("trees")).trees
    hedge_boxes = hedges.lay(plan.hedges, heights, rng("hedges"))

    obstacles = [p.footprint() for _, p in hedge_boxes] + [p.footprint() for p in village.walls]
    obstacles += [b.footprint for b in village.buildings() + village.farmsteads]
    spawns.check(points, heights.ground, obstacles, tree_list)

    out.terrain(heights, templates.terrain_file(heights), "farmland_heights", "farmland_terrain")
    for mesh_id, builder in models.all_models(SEED).items():
        out.mesh(mesh_id, builder)
    for mid, doc in MATERIALS.items():
        out.json("materials", mid, doc)
    groundtex.paint(out.path("textures", "farmland_ground.png"), plan, village, SEED)

    out.json("templates", "farmland_world", templates.world(points, heights))
    out.json("templates", "farmland_hedgerows", templates.hedgerows(hedge_boxes))
    out.json("templates", "farmland_trees", templates.trees(tree_list))
    out.json("templates", "farmland_village", templates.village(village))
    out.json("templates", "farmland_farms", templates.farms(village))
    for lumps in models.HEDGE_LUMPS:
        mesh_id = models.hedge_mesh_id(lumps)
        out.json("templates", mesh_id, templates.hedge_piece(mesh_id))
    out.json("templates", "farmland_wall", templates.wall_piece())
    for kind in TREES:
        out.json("templates", kind, templates.tree_template(kind))
    for house_id in models.HOUSE_LOOKS:
        out.json("templates", house_id, templates.house_template(house_id))
    out.json("templates", "farmland_church", templates.church_template())

    kinds = {}
    for t in tree_list:
        kinds[t.kind] = kinds.get(t.kind, 0) + 1
    print(f"  terrain {terrain.SAMPLES}x{terrain.SAMPLES} samples, heights {heights.lowest():.1f}..{heights.highest():.1f} m, "
          f"steepest {heights.steepest_degrees():.1f} deg")
    print(f"  {len(hedge_boxes)} hedge boxes on {len(plan.hedges)} hedgerows, {len(village.houses)} village houses, "
          f"{len(village.walls)} wall pieces, {len(village.farmsteads)} farm buildings")
    print(f"  trees: " + ", ".join(f"{k} {n}" for k, n in sorted(kinds.items())))


if __name__ == "__main__":
    sys.exit(output.main(sys.argv[1:], generate, "farmland_", "tools/farmland/generate.py"))
