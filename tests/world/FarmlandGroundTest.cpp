// Ground under the battlefield with real physics queries: squads' ground tests find terrain
// everywhere they may look, and every spawn node stands on open ground.

#include "FarmlandWorld.h"

#include "engine/physics/Collider.h"

#include <cmath>

using namespace farmland_test;

namespace {
constexpr float kGridStep     = 20.0f; ///< Metres between ground tests, corners included.
constexpr float kSoldierProbe = 0.4f;  ///< Radius of the soldier clearance sphere, metres.
constexpr float kSoldierLift  = 1.0f;  ///< Its centre above the node, metres.
constexpr float kTankProbe    = 4.0f;  ///< Radius of the tank clearance sphere, metres.
constexpr float kTankLift     = 4.5f;  ///< Its centre above the node: half a metre of air under it.
const Vec3      kDown(0, -1, 0);
} // namespace

TEST_F(FarmlandWorld, RayDownFromProbeHeightFindsTheGroundEverywhereSquadsAreSent) {
    const int steps = int(std::lround(2 * kPlayHalfExtent / kGridStep));
    int       missed = 0;
    for (int i = 0; i <= steps; ++i)
        for (int k = 0; k <= steps; ++k) {
            const Vec3 start(-kPlayHalfExtent + float(i) * kGridStep, kProbeHeight, -kPlayHalfExtent + float(k) * kGridStep);
            engine::RaycastHit first;
            if (!physics().raycast(start, kDown, first)) {
                ADD_FAILURE() << "nothing below " << start.x << ", " << start.z;
                if (++missed > 10) return;
                continue;
            }
            const float ground = groundAt(start);
            ASSERT_LT(ground, kProbeHeight);
            ASSERT_GE(first.point.y, ground - kOnGround) << "hit below the ground at " << start.x << ", " << start.z;
            // Scenery may be hit first; the terrain itself must be on the ray at its height.
            bool terrainHit = false;
            for (const engine::RaycastHit& h : physics().raycastAll(start, kDown))
                terrainHit = terrainHit || (h.collider == terrain && std::abs(h.point.y - ground) < kOnGround);
            ASSERT_TRUE(terrainHit) << "no terrain at " << start.x << ", " << start.z;
        }
}

TEST_F(FarmlandWorld, CapturePointsAndTheirSpawnNodesStandOnOpenGround) {
    for (const std::string& point : kCapturePoints) {
        SCOPED_TRACE(point);
        for (const std::string name : {"", "SpawnNode_S", "SpawnNode_Tank"}) {
            const Vec3 at = node(point, name).transform().position();
            EXPECT_NEAR(at.y, groundAt(at), kOnGround) << (name.empty() ? point : name) << " is off the ground";
            engine::RaycastHit hit;
            ASSERT_TRUE(physics().raycast(at + Vec3(0, 2, 0), kDown, hit));
            EXPECT_EQ(hit.collider, terrain) << (name.empty() ? point : name) << " is under " << hit.object->name();
        }
        const Vec3 soldier = node(point, "SpawnNode_S").transform().position();
        for (engine::Collider* c : physics().overlapSphere(soldier + Vec3(0, kSoldierLift, 0), kSoldierProbe))
            EXPECT_EQ(c, terrain) << "a soldier deploying at " << point << " stands in " << c->object().name();
        const Vec3 tank = node(point, "SpawnNode_Tank").transform().position();
        for (engine::Collider* c : physics().overlapSphere(tank + Vec3(0, kTankLift, 0), kTankProbe))
            EXPECT_EQ(c, terrain) << "a tank brought in at " << point << " meets " << c->object().name();
    }
}
