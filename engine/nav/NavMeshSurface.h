#pragma once
// Puts a navmesh under a scene: it bakes the static colliders on its layers, or loads the bake
// from the cache when the geometry and settings have not changed. Waking only books the bake:
// the colliders of the rest of the scene are enabled after this wakes, so the bake runs once
// the whole scene is awake, at the first navigation query or at the latest when this starts.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/nav/NavBakeSettings.h"

namespace engine::nav {

class NavMeshSurface : public Component {
    BOCAGE_COMPONENT(NavMeshSurface)
public:
    float     agentRadius   = 0.5f;  ///< Metres.
    float     agentHeight   = 2.0f;  ///< Metres.
    float     agentClimb    = 0.4f;  ///< Metres.
    float     agentMaxSlope = 45.0f; ///< Degrees.
    float     cellSize      = 0.5f;  ///< Metres.
    float     cellHeight    = 0.2f;  ///< Metres.
    int       tileSize      = 64;    ///< Cells per tile side.
    int       maxObstacles  = 1024;  ///< Carving obstacles at once.
    LayerMask layers        = LayerMask::all(); ///< Layers whose static colliders are walked on.
    bool      useCache      = true;  ///< Loads and writes the cache; false always bakes.

    NavBakeSettings bakeSettings() const;
    /// Bakes or loads now; a failure is logged with its reason and leaves the world without a navmesh.
    void bake();

    void Awake() override;
    void Start() override;
};

} // namespace engine::nav
