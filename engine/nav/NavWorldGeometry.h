#pragma once
// The bake input of a world: the triangles of its static colliders, from the physics module.

#include "engine/core/Types.h"
#include "engine/nav/NavBuildInput.h"

namespace engine {
class World;
}

namespace engine::nav {

/// Triangles of every static collider (terrain, buildings, boxes) on `layers`, in world space.
NavBuildInput gatherStaticGeometry(World& world, LayerMask layers);

} // namespace engine::nav
