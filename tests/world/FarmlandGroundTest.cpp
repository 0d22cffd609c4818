// Ground under the battlefield with real physics queries: squads' ground tests find terrain
// everywhere they may look, and every spawn node stands on open ground.

#include "FarmlandWorld.h"

#include "engine/physics/Collider.h"

#include <cmath>

using namespace farmland_test;

namespace {
constexpr float kSoldierProbe = 0.4f;  ///< Radius of the soldier clearance sphere, metres.
constexpr float kSoldierLift  = 1.0f;  ///< Its centre above the node, metres.
constexpr float kTankProbe    = 4.0f;  ///< Radius of the tank clearance sphere, metres.
constexpr float kTankLift     = 4.5f;  ///< Its centre above the node: half a metre of air under it.
} // namespace

TEST_F(FarmlandWorld, RayDownFromProbeHeightFindsTheGroundEverywhereSquadsAreSent) {
    expectGroundEverywhereSquadsAreSent();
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
