"""The village map's template documents: the world, its parts, and the bridge and mill pieces.
Hedges, trees, houses, the church and walls are the farmland's pieces."""

import bridge as bridgeplan
import river as riverplan
import templates
from hamlet import MILL_HOUSE
from templates import NAV_SETTINGS, SKY, SUN, building_instance, box_instances, instance, r3, renderer
from terrain import ORIGIN

WATER = "village_water"


def world(points, surface, river, bridge):
    """`surface(x, z)` is the height soldiers stand on, the bridge deck included."""
    sun = {"name": "Sun", "rotation": SUN["rotation"], "components": [
        {"type": "Light", "lightType": "directional", "color": SUN["color"], "intensity": SUN["intensity"]}]}
    terrain = {"name": "Terrain", "static": True, "position": [ORIGIN[0], 0, ORIGIN[1]], "components": [
        {"type": "TerrainCollider", "terrainData": "village_heights"},
        renderer("village_terrain", "village_ground")]}
    w = riverplan.WATER_LEVEL
    crossings = [instance("village_bridge", "Bridge", (bridge.x, bridgeplan.TOP - w, bridge.z))]
    crossings += [{"name": f.name, "position": r3([f.at[0], 0, f.at[1]])} for f in river.fords]
    return {"name": "Village", "children": [
        # First, so that it wakes before the colliders it bakes.
        {"name": "Navigation", "components": [dict({"type": "NavMeshSurface"}, **NAV_SETTINGS)]},
        sun,
        {"name": "Sky", "components": [dict({"type": "RenderSettings"}, **SKY)]},
        # Scenery never moves: the physics system skips it while nothing static changes.
        terrain,
        # The water surface; its children are where soldiers get across.
        {"name": "River", "static": True, "position": [0, w, 0], "components": [renderer(WATER, WATER)],
         "children": crossings},
        {"template": "village_hedgerows", "name": "Hedgerows", "static": True},
        {"template": "village_trees", "name": "Trees", "static": True},
        {"template": "village_buildings", "name": "Buildings", "static": True},
        {"name": "CapturePoints", "children": [templates.capture_point(cp, surface) for cp in points]},
    ]}


def buildings(hamlet):
    m = hamlet.mill
    return {"name": "Buildings", "children": [
        building_instance(hamlet.church),
        {"name": "Houses", "children": [building_instance(h) for h in hamlet.houses]},
        {"name": "Walls", "children": box_instances("farmland_wall", "Wall", hamlet.walls)},
        instance("village_mill", m.name, m.position, (0, m.yaw, 0)),
        {"name": "Farms", "children": [building_instance(b) for b in hamlet.farmsteads]},
    ]}


def bridge_piece():
    return {"name": "Bridge", "components": [renderer("village_bridge", "farmland_building")] + bridgeplan.colliders()}


def mill_piece(mill):
    centre, size = mill.collider
    return {"name": "Mill", "components": [renderer(MILL_HOUSE, "farmland_building"),
                                           {"type": "BoxCollider", "center": r3(centre), "size": r3(size)}],
            "children": [{"name": "Wheel", "position": r3(mill.wheel),
                          "components": [renderer("village_mill_wheel", "farmland_building")]}]}
