/*
 * Gives a scene its navmesh by gathering static colliders and handing them, with the settings held
 * here, to NavigationSystem. Awake() books the bake and Start() runs it if it is still booked,
 * while bake() can also be called by name to do it at once. The resulting mesh belongs to
 * NavigationSystem; nothing of it is kept here.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavError.h"
#include "engine/nav/NavWorldGeometry.h"
#include "engine/nav/NavigationSystem.h"

namespace engine::nav {

BOCAGE_REGISTER(NavMeshSurface, engine::Component) {
    t.setting("agentRadius", &NavMeshSurface::agentRadius, range::kLength);
    t.setting("agentHeight", &NavMeshSurface::agentHeight, range::kLength);
    t.setting("agentClimb", &NavMeshSurface::agentClimb, range::kLength);
    t.setting("agentMaxSlope", &NavMeshSurface::agentMaxSlope);
    t.setting("cellSize", &NavMeshSurface::cellSize, range::kLength);
    t.setting("cellHeight", &NavMeshSurface::cellHeight, range::kLength);
    t.setting("tileSize", &NavMeshSurface::tileSize);
    t.setting("maxObstacles", &NavMeshSurface::maxObstacles);
    t.setting("layers", &NavMeshSurface::layers);
    t.setting("useCache", &NavMeshSurface::useCache);
    t.method("Bake", &NavMeshSurface::bake);
}

// Built afresh for each bake, so changed fields take effect at the next one and leave the current
// mesh alone.
NavBakeSettings NavMeshSurface::bakeSettings() const {
    NavBakeSettings s;
    s.agentRadius   = agentRadius;
    s.agentHeight   = agentHeight;
    s.agentClimb    = agentClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize      = cellSize;
    s.cellHeight    = cellHeight;
    s.tileSize      = tileSize;
    s.maxObstacles  = maxObstacles;
    return s;
}

void NavMeshSurface::Awake() { world().system<NavigationSystem>().scheduleBake(*this); }
// Does nothing when an earlier query or frame update has already used up the booking.
void NavMeshSurface::Start() { world().system<NavigationSystem>().bakeScheduled(); }

void NavMeshSurface::bake() {
    NavigationSystem& nav = world().system<NavigationSystem>();
    try {
        // The direct branch neither reads nor writes a cache file.
        if (useCache) nav.bakeFromWorld(world(), bakeSettings(), layers);
        else nav.bake(gatherStaticGeometry(world(), layers), bakeSettings());
    } catch (const NavError& e) {
        // Only NavError ends here, letting a scene run on after a failed bake; other exceptions
        // pass to the caller.
        log::error("NavMeshSurface on '" + object().name() + "': " + e.what());
    }
}

} // namespace engine::nav
