#pragma once
// Cuts its volume out of the world's navmesh so agents path round it: a box or an upright
// cylinder in its object's frame. A moving obstacle is re-cut once it has moved past a
// threshold, or, with carveOnlyStationary, only after it has come to rest.

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/nav/NavMesh.h"

namespace engine::nav {

enum class ObstacleShape { Box, Cylinder };

class NavMeshObstacle : public Component {
    BOCAGE_COMPONENT(NavMeshObstacle)
public:
    ObstacleShape shape               = ObstacleShape::Box; ///< "box" or "cylinder" in scene files.
    Vec3          center{0.0f};          ///< Metres from the object origin, in its frame.
    Vec3          size{1.0f};            ///< Box edge lengths in the object's frame, metres.
    float         radius              = 0.5f; ///< Cylinder radius, metres.
    float         height              = 2.0f; ///< Cylinder height, metres.
    bool          carving             = true; ///< Cuts the navmesh; false leaves it whole.
    bool          carveOnlyStationary = true; ///< Cuts only once at rest, not while moving.
    float         moveThreshold       = 0.1f; ///< Metres moved before the cut is redone.
    float         timeToStationary    = 0.5f; ///< Seconds without moving that count as at rest.

    /// The volume in world space, with the object's position, yaw and scale.
    NavObstacleShape worldShape() const;
    /// True while the volume is cut into the navmesh (or waiting for its tiles to be rebuilt).
    bool isCarving() const { return mCarved != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    /// Adds, moves or removes the cut in `mesh` as the obstacle moves and rests.
    void sync(NavMesh& mesh, float deltaTime);
    /// Forgets the cut (the mesh it was in is gone).
    void forget() { mCarved = 0; }
    void uncut(NavMesh& mesh);

    NavObstacleId    mCarved = 0;
    NavObstacleShape mCarvedShape;
    Vec3             mLastCenter{0.0f};
    float            mRestTime = 1e9f; ///< Seconds since it last moved; an obstacle starts at rest.
};

} // namespace engine::nav

namespace engine {
template <>
struct SettingCodec<nav::ObstacleShape> {
    static void read(const nlohmann::json& j, nav::ObstacleShape& v, LoadContext& ctx);
    static void write(nlohmann::json& j, nav::ObstacleShape v);
};
} // namespace engine
