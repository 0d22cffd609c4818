"""The template documents: the world, its parts, and the pieces they instance."""

from buildings import FOUNDATION, NAVE, TOWER, house_collider
from flora import CROWN_COLLIDER, TREES, TRUNK_FOOT
from terrain import HEIGHT_SCALE, ORIGIN, SIZE

# The navmesh of the whole map: soldier-sized agents on a voxel grid coarse enough to bake
# two square kilometres in seconds.
NAV_SETTINGS = {"agentRadius": 0.5, "agentHeight": 2.0, "agentClimb": 0.4, "agentMaxSlope": 40.0,
                "cellSize": 0.5, "cellHeight": 0.2, "tileSize": 64}
SUN = {"rotation": [42, 135, 0], "color": "#FFF1DA", "intensity": 1.15}
SKY = {"skyColor": "#A9BCCF", "ambientMode": "gradient", "ambientColor": "#9AA6B6", "ambientEquatorColor": "#7F8777",
       "ambientGroundColor": "#4A4A3A", "ambientIntensity": 1.0, "fog": True, "fogColor": "#B4BFC9",
       "fogMode": "exponentialSquared", "fogDensity": 0.0011}


def r3(v):
    return [round(x, 3) for x in v]


def renderer(mesh, material):
    return {"type": "MeshRenderer", "mesh": mesh, "material": material}


def hedge_piece(mesh_id):
    return {"name": "Hedge", "components": [renderer(mesh_id, "farmland_foliage"), {"type": "BoxCollider"}]}


def wall_piece():
    return {"name": "Wall", "components": [renderer("box", "farmland_stone"), {"type": "BoxCollider"}]}


def tree_template(kind):
    (r0, _, top), (cy, rx, ry, rz) = TREES[kind]
    trunk = {"type": "CapsuleCollider", "center": r3([0, (TRUNK_FOOT + top) / 2, 0]), "radius": r0,
             "height": round(top - TRUNK_FOOT, 3)}
    if ry > 2 * rx:  # a tall narrow crown
        crown = {"type": "CapsuleCollider", "center": [0, cy, 0], "radius": round(rx * CROWN_COLLIDER, 3),
                 "height": round(2 * ry * CROWN_COLLIDER, 3)}
    else:
        crown = {"type": "SphereCollider", "center": [0, cy, 0], "radius": round(min(rx, ry, rz) * CROWN_COLLIDER, 3)}
    name = kind.replace("farmland_", "").capitalize()
    # Blasts wear a tree down and tanks knock it over (IsTree); the blasts find it by its tag.
    return {"name": name, "tag": "IsTree", "components": [renderer(kind, "farmland_foliage"), trunk, crown, {"type": "IsTree"}]}


def house_template(house_id):
    centre, size = house_collider(house_id)
    name = "Barn" if house_id == "farmland_barn" else "House"
    return {"name": name, "components": [renderer(house_id, "farmland_building"),
                                         {"type": "BoxCollider", "center": r3(centre), "size": r3(size)}]}


def church_template():
    nx0, nx1, nw, nh, nr = NAVE
    tx0, tx1, tw, th = TOWER
    nave_top = nh + nr * 0.5
    return {"name": "Church", "components": [
        renderer("farmland_church", "farmland_building"),
        {"type": "BoxCollider", "center": r3([(nx0 + nx1) / 2, (nave_top - FOUNDATION) / 2, 0]),
         "size": r3([nx1 - nx0, nave_top + FOUNDATION, nw])},
        {"type": "BoxCollider", "center": r3([(tx0 + tx1) / 2, (th - FOUNDATION) / 2, 0]),
         "size": r3([tx1 - tx0, th + FOUNDATION, tw])},
    ]}


def instance(template_id, name, position, euler=None, size=None):
    out = {"template": template_id, "name": name, "position": r3(position)}
    if euler is not None and any(abs(a) > 1e-6 for a in euler):
        out["rotation"] = r3(euler)
    if size is not None:
        out["scale"] = r3(size)
    return out


def box_instances(template_id, prefix, boxes):
    return [instance(template_id, f"{prefix}_{i + 1:03d}", b.centre, b.euler, b.size) for i, b in enumerate(boxes)]


def hedgerows(hedge_boxes):
    """hedge_boxes: list of (mesh id, piece)."""
    children = [instance(tid, f"Hedge_{i + 1:03d}", b.centre, b.euler, b.size) for i, (tid, b) in enumerate(hedge_boxes)]
    return {"name": "Hedgerows", "children": children}


def trees(tree_list):
    counts, children = {}, []
    for t in tree_list:
        base = t.kind.replace("farmland_", "").capitalize()
        counts[base] = counts.get(base, 0) + 1
        children.append(instance(t.kind, f"{base}_{counts[base]:03d}", t.position, (0, t.yaw, 0), [t.scale] * 3))
    return {"name": "Trees", "children": children}


def building_instance(b):
    return instance(b.kind, b.name, b.position, (0, b.yaw, 0))


def village(v):
    return {"name": "Village", "children": [
        building_instance(v.church),
        {"name": "Houses", "children": [building_instance(h) for h in v.houses]},
        {"name": "Walls", "children": box_instances("farmland_wall", "Wall", v.walls)},
    ]}


def farms(v):
    return {"name": "Farms", "children": [building_instance(b) for b in v.farmsteads]}


def capture_point(cp, ground):
    """The point's object with its two spawn nodes, each at the height `ground(x, z)` gives."""
    x, z = cp.at
    y = ground(x, z)

    def node(name, p):
        return {"name": name, "position": r3([p[0] - x, ground(*p) - y, p[1] - z]), "rotation": [0, cp.yaw, 0]}

    return {"name": cp.name, "position": r3([x, y, z]),
            "children": [node("SpawnNode_S", cp.soldier), node("SpawnNode_Tank", cp.tank)]}


def world(points, heights):
    sun = {"name": "Sun", "rotation": SUN["rotation"], "components": [
        {"type": "Light", "lightType": "directional", "color": SUN["color"], "intensity": SUN["intensity"]}]}
    terrain = {"name": "Terrain", "static": True, "position": [ORIGIN[0], 0, ORIGIN[1]], "components": [
        {"type": "TerrainCollider", "terrainData": "farmland_heights"},
        renderer("farmland_terrain", "farmland_ground")]}
    return {"name": "Farmland", "children": [
        # First, so that it wakes before the colliders it bakes.
        {"name": "Navigation", "components": [dict({"type": "NavMeshSurface"}, **NAV_SETTINGS)]},
        sun,
        {"name": "Sky", "components": [dict({"type": "RenderSettings"}, **SKY)]},
        # Scenery never moves: the physics system skips it while nothing static changes.
        terrain,
        {"template": "farmland_hedgerows", "name": "Hedgerows", "static": True},
        {"template": "farmland_trees", "name": "Trees", "static": True},
        {"template": "farmland_village", "name": "Village", "static": True},
        {"template": "farmland_farms", "name": "Farms", "static": True},
        {"name": "CapturePoints", "children": [capture_point(cp, heights.ground) for cp in points]},
    ]}


def terrain_file(heights):
    return {"columns": len(heights.rows()[0]), "rows": len(heights.rows()), "size": [SIZE, HEIGHT_SCALE, SIZE]}
