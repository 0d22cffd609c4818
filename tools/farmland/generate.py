#!/usr/bin/env python3
"""Writes the farmland battlefield: terrain heights, ground texture, meshes, materials and
templates under content/. Run by hand from anywhere: python3 tools/farmland/generate.py.
The same seed always writes the same files; with --check it writes them to a temporary
folder instead and fails when the committed files differ from them."""

import filecmp
import glob
import os
import random
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the tool's folder free of caches
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fields as fieldplan  # noqa: E402
import geom  # noqa: E402
import groundtex  # noqa: E402
import jsonout  # noqa: E402
import models  # noqa: E402
import pieces  # noqa: E402
import png  # noqa: E402
import templates  # noqa: E402
import terrain  # noqa: E402
from flora import TREES  # noqa: E402
from points import SOLDIER_CLEARANCE, TANK_CLEARANCE, capture_points  # noqa: E402
from trees import Planter  # noqa: E402
from village import Village  # noqa: E402

SEED = 1944
CONTENT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
HEDGE_HEIGHT = (2.6, 3.4)   # metres above the ground, per hedgerow
HEDGE_BURY = 1.2            # metres of the box below the ground
LEVELLED = (                # (x, z, inner, outer) metres: ground made flat for buildings and spawns
    (0.0, 0.0, 170.0, 260.0),      # the village
    (0.0, -800.0, 110.0, 170.0),   # the US base clearing
    (0.0, 800.0, 110.0, 170.0),    # the RU base clearing
)
POINT_FLAT = (30.0, 70.0)   # (inner, outer) metres levelled round every capture point
GENERATED_FOLDERS = ("meshes", "materials", "textures", "terrain", "templates")
MATERIALS = {
    "farmland_ground": {"color": "#FFFFFF", "texture": "farmland_ground"},
    "farmland_foliage": {"color": "#FFFFFF"},
    "farmland_building": {"color": "#FFFFFF"},
    "farmland_stone": {"color": "#9C968A"},
}


def rng(purpose):
    """A random stream of its own per job, so that changing one job leaves the others as they were."""
    return random.Random(f"{SEED}-{purpose}")


OUTPUT = {"root": CONTENT, "written": []}


def path(*parts):
    p = os.path.join(OUTPUT["root"], *parts)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    OUTPUT["written"].append(os.path.join(*parts))
    return p


def build_heights(points):
    land = terrain.Landform(SEED)
    for x, z, inner, outer in LEVELLED:
        land.level(x, z, inner, outer)
    for cp in points:
        land.level(cp.at[0], cp.at[1], *POINT_FLAT)
    return terrain.Heights(land)


BUSH_LENGTH = 6.0            # metres of hedge per bush, roughly


def hedge_variant(length):
    """The hedge mesh whose bushes come nearest BUSH_LENGTH apart on a box this long."""
    return models.hedge_mesh_id(min(models.HEDGE_LUMPS, key=lambda n: abs(length / n - BUSH_LENGTH)))


def lay_hedges(plan, heights):
    r = rng("hedges")
    boxes = []
    for line in plan.hedges:
        height = HEDGE_HEIGHT[0] + (HEDGE_HEIGHT[1] - HEDGE_HEIGHT[0]) * r.random()
        for a, b in line.pieces():
            for piece in pieces.lay(heights, a, b, fieldplan.HEDGE_WIDTH, height, HEDGE_BURY, fieldplan.HEDGE_WIDTH / 2):
                boxes.append((hedge_variant(piece.size[2]), piece))
    return boxes


def box_footprint(piece):
    return geom.Footprint((piece.centre[0], piece.centre[2]), piece.size[0] / 2, piece.size[2] / 2, piece.euler[1])


def clearance(p, obstacles, tree_list):
    near = min(f.distance_to(p) for f in obstacles)
    for t in tree_list:
        crown = TREES[t.kind][1][1] * t.scale
        near = min(near, geom.distance(p, (t.position[0], t.position[2])) - crown)
    return near


def check_points(points, heights, obstacles, tree_list):
    for cp in points:
        s = clearance(cp.soldier, obstacles, tree_list)
        t = clearance(cp.tank, obstacles, tree_list)
        if s < SOLDIER_CLEARANCE or t < TANK_CLEARANCE:
            raise RuntimeError(f"{cp.name}: soldier node {s:.1f} m and tank node {t:.1f} m from the nearest obstacle")
        print(f"  {cp.name:8s} at ({cp.at[0]:7.1f}, {heights.ground(*cp.at):5.1f}, {cp.at[1]:7.1f}); "
              f"soldier node clear by {s:.0f} m, tank node by {t:.0f} m")


def write_terrain(heights):
    head = templates.terrain_file(heights)
    rows = heights.rows()
    with open(path("terrain", "farmland_heights.json"), "w", encoding="utf-8") as f:
        f.write(jsonout.dumps(head)[:-1] + ',\n  "heights": [\n')
        f.write(",\n".join("    " + ", ".join(repr(v) for v in row) for row in rows))
        f.write("\n  ]\n}\n")
    with open(path("meshes", "farmland_terrain.json"), "w", encoding="utf-8") as f:
        f.write('{"terrain": {\n  "size": ' + jsonout.dumps(head["size"]) + ',\n  "heights": [\n')
        f.write(",\n".join("    [" + ", ".join(repr(v) for v in row) + "]" for row in rows))
        f.write("\n  ]\n}}\n")


def write_mesh(mesh_id, builder):
    doc = builder.document()
    with open(path("meshes", mesh_id + ".json"), "w", encoding="utf-8") as f:
        f.write("{\n")
        keys = list(doc)
        for k in keys:
            items = doc[k]
            if k == "triangles":
                lines = [", ".join(str(i) for i in items[n:n + 24]) for n in range(0, len(items), 24)]
                f.write(f'  "{k}": [\n    ' + ",\n    ".join(lines) + "\n  ]")
            else:
                f.write(f'  "{k}": [\n    ' + ",\n    ".join(jsonout.dumps(v) for v in items) + "\n  ]")
            f.write(",\n" if k != keys[-1] else "\n")
        f.write("}\n")


def generate():
    plan = fieldplan.Fields(rng("fields"))
    points = capture_points(plan)
    heights = build_heights(points)
    village = Village(plan, heights, rng("village"))
    tree_list = Planter(plan, village, points, heights, rng("trees")).trees
    hedge_boxes = lay_hedges(plan, heights)

    obstacles = [box_footprint(p) for _, p in hedge_boxes] + [box_footprint(p) for p in village.walls]
    obstacles += [b.footprint for b in village.buildings() + village.farmsteads]
    check_points(points, heights, obstacles, tree_list)

    write_terrain(heights)
    for mesh_id, builder in models.all_models(SEED).items():
        write_mesh(mesh_id, builder)
    for mid, doc in MATERIALS.items():
        jsonout.write(path("materials", mid + ".json"), doc)
    groundtex.paint(path("textures", "farmland_ground.png"), plan, village, SEED)

    tdir = ("templates",)
    jsonout.write(path(*tdir, "farmland_world.json"), templates.world(points, heights))
    jsonout.write(path(*tdir, "farmland_hedgerows.json"), templates.hedgerows(hedge_boxes))
    jsonout.write(path(*tdir, "farmland_trees.json"), templates.trees(tree_list))
    jsonout.write(path(*tdir, "farmland_village.json"), templates.village(village))
    jsonout.write(path(*tdir, "farmland_farms.json"), templates.farms(village))
    for lumps in models.HEDGE_LUMPS:
        mesh_id = models.hedge_mesh_id(lumps)
        jsonout.write(path(*tdir, mesh_id + ".json"), templates.hedge_piece(mesh_id))
    jsonout.write(path(*tdir, "farmland_wall.json"), templates.wall_piece())
    for kind in TREES:
        jsonout.write(path(*tdir, kind + ".json"), templates.tree_template(kind))
    for house_id in models.HOUSE_LOOKS:
        jsonout.write(path(*tdir, house_id + ".json"), templates.house_template(house_id))
    jsonout.write(path(*tdir, "farmland_church.json"), templates.church_template())

    kinds = {}
    for t in tree_list:
        kinds[t.kind] = kinds.get(t.kind, 0) + 1
    print(f"  terrain {terrain.SAMPLES}x{terrain.SAMPLES} samples, heights {heights.lowest():.1f}..{heights.highest():.1f} m, "
          f"steepest {heights.steepest_degrees():.1f} deg")
    print(f"  {len(hedge_boxes)} hedge boxes on {len(plan.hedges)} hedgerows, {len(village.houses)} village houses, "
          f"{len(village.walls)} wall pieces, {len(village.farmsteads)} farm buildings")
    print(f"  trees: " + ", ".join(f"{k} {n}" for k, n in sorted(kinds.items())))


def same_content(committed, fresh):
    """Files match byte for byte; pictures by their pixels, as zlib builds compress differently."""
    if not os.path.exists(committed):
        return False
    if committed.endswith(".png"):
        return png.picture(committed) == png.picture(fresh)
    return filecmp.cmp(committed, fresh, shallow=False)


def check():
    """Regenerates into a temporary folder and compares with the committed content."""
    scratch = tempfile.mkdtemp(prefix="farmland-")
    try:
        OUTPUT["root"] = scratch
        generate()
        written = set(OUTPUT["written"])
        problems = [f"{rel}: differs from what the generator writes" for rel in sorted(written)
                    if not same_content(os.path.join(CONTENT, rel), os.path.join(scratch, rel))]
        owned = [os.path.join(CONTENT, d, "farmland_*") for d in GENERATED_FOLDERS]
        for f in sorted(f for pattern in owned for f in glob.glob(pattern)):
            rel = os.path.relpath(f, CONTENT)
            if rel not in written:
                problems.append(f"{rel}: not written by the generator")
    finally:
        shutil.rmtree(scratch)
    for p in problems:
        print(f"content/{p}", file=sys.stderr)
    if problems:
        print("run python3 tools/farmland/generate.py and commit its output", file=sys.stderr)
    return 1 if problems else 0


def main(args):
    if args == ["--check"]:
        return check()
    if args:
        print("usage: generate.py [--check]", file=sys.stderr)
        return 2
    generate()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
