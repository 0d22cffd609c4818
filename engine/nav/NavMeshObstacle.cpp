/*
 * Turns an object's transform into a world-space volume and keeps one matching cut in the navmesh.
 * NavigationSystem calls sync() each frame before it has the mesh rebuild tiles. A cut is never
 * shifted in place: it is removed and added anew. mCarved names the current cut, with 0 for none,
 * and mCarvedShape remembers what was cut so that later changes can be measured against it.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

#include <cmath>

namespace engine {

void SettingCodec<nav::ObstacleShape>::read(const nlohmann::json& j, nav::ObstacleShape& v, LoadContext& ctx) {
    if (j == "box") v = nav::ObstacleShape::Box;
    else if (j == "cylinder") v = nav::ObstacleShape::Cylinder;
    else ctx.fail("expected \"box\" or \"cylinder\"");
}

void SettingCodec<nav::ObstacleShape>::write(nlohmann::json& j, nav::ObstacleShape v) {
    j = v == nav::ObstacleShape::Box ? "box" : "cylinder";
}

} // namespace engine

namespace engine::nav {

namespace {
constexpr float kRestEpsilon   = 1e-3f; ///< Metres per frame below which the obstacle is at rest.
constexpr float kTurnThreshold = 2.0f;  ///< Degrees of turn before a box is re-cut.
} // namespace

BOCAGE_REGISTER(NavMeshObstacle, engine::Component) {
    t.setting("shape", &NavMeshObstacle::shape);
    t.setting("center", &NavMeshObstacle::center, range::kOffset);
    t.setting("size", &NavMeshObstacle::size, range::kLength);
    t.setting("radius", &NavMeshObstacle::radius, range::kLength);
    t.setting("height", &NavMeshObstacle::height, range::kLength);
    t.setting("carving", &NavMeshObstacle::carving);
    t.setting("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary);
    t.setting("moveThreshold", &NavMeshObstacle::moveThreshold);
    t.setting("timeToStationary", &NavMeshObstacle::timeToStationary);
}

void NavMeshObstacle::OnEnable() {
    // Without this the first sync() would measure from a stale centre, take it for movement and
    // restart the rest time.
    mLastCenter = worldShape().center;
    world().system<NavigationSystem>().addObstacle(*this);
}
void NavMeshObstacle::OnDisable() { world().system<NavigationSystem>().removeObstacle(*this); }

NavObstacleShape NavMeshObstacle::worldShape() const {
    const Transform& t     = transform();
    // Mirrored objects have negative scale, which would otherwise give negative sizes.
    const Vec3       scale = glm::abs(t.lossyScale());
    const Vec3       ahead = t.forward();
    NavObstacleShape s;
    s.kind        = shape == ObstacleShape::Box ? NavObstacleShape::Kind::Box : NavObstacleShape::Kind::Cylinder;
    s.center      = t.transformPoint(center);
    s.halfExtents = size * scale * 0.5f;
    // Only the heading is kept, so a tilted box is cut as an upright one. Facing +X gives atan2(1,
    // 0), which is 90 degrees.
    s.yawDegrees  = std::atan2(ahead.x, ahead.z) * math::kRad2Deg;
    // A cylinder stays round under uneven scale by taking the larger side: radius 0.5 with scale
    // (2, 1, 3) becomes 1.5.
    s.radius      = radius * std::max(scale.x, scale.z);
    s.height      = height * scale.y;
    return s;
}

void NavMeshObstacle::uncut(NavMesh& mesh) {
    mesh.removeObstacle(mCarved);
    mCarved = 0;
}

void NavMeshObstacle::sync(NavMesh& mesh, float deltaTime) {
    const NavObstacleShape now = worldShape();
    // Rest is judged by the centre alone, so turning on the spot does not count as moving.
    mRestTime                  = glm::distance(now.center, mLastCenter) > kRestEpsilon ? 0.0f : mRestTime + deltaTime;
    mLastCenter                = now.center;
    // With the default settings a nudge of 0.05 m resets the rest time and lifts the cut, though
    // it is below moveThreshold; the cut returns after 0.5 s at rest.
    const bool wanted          = carving && (!carveOnlyStationary || mRestTime >= timeToStationary);
    if (mCarved) {
        // Compared with the shape as cut, not with last frame, so slow creep adds up: 0.0005 m a
        // frame passes as rest but exceeds 0.1 m after some 200 frames.
        const bool moved = glm::distance(now.center, mCarvedShape.center) > moveThreshold ||
                           std::abs(math::deltaAngle(now.yawDegrees, mCarvedShape.yawDegrees)) > kTurnThreshold ||
                           now.halfExtents != mCarvedShape.halfExtents || now.radius != mCarvedShape.radius ||
                           now.height != mCarvedShape.height || now.kind != mCarvedShape.kind;
        if (!wanted || moved) uncut(mesh);
    }
    // Not an else branch: a cut lifted just above for having moved is replaced in the same call.
    if (!mCarved && wanted) {
        mCarved      = mesh.addObstacle(now);
        mCarvedShape = now;
    }
}

} // namespace engine::nav
