/*
 * Fills a bake input by passing its vertex and triangle lists to the physics module.
 */
#include "engine/nav/NavWorldGeometry.h"

#include "engine/physics/StaticGeometry.h"

namespace engine::nav {

NavBuildInput gatherStaticGeometry(World& world, LayerMask layers) {
    NavBuildInput input;
    collectStaticGeometry(world, input.vertices, input.triangles, layers);
    return input;
}

} // namespace engine::nav
