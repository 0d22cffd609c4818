// Carving obstacles through the tile cache: paths reroute round them and come back when they go.

#include "NavTestGeometry.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

#include <gtest/gtest.h>

using namespace engine::nav;
using navtest::kFrame;
using engine::Vec3;

namespace {
constexpr int kMaxUpdates = 200; ///< Far more tile-cache updates than any of these changes need.

/// Runs obstacle updates until every change is in the mesh; false if that never happens.
bool settle(NavMesh& mesh) {
    for (int i = 0; i < kMaxUpdates; ++i)
        if (mesh.updateObstacles()) return true;
    return false;
}

NavObstacleShape box(const Vec3& center, const Vec3& half, float yaw = 0) {
    NavObstacleShape s;
    s.kind        = NavObstacleShape::Kind::Box;
    s.center      = center;
    s.halfExtents = half;
    s.yawDegrees  = yaw;
    return s;
}

NavObstacleShape cylinder(const Vec3& center, float radius, float height) {
    NavObstacleShape s;
    s.kind   = NavObstacleShape::Kind::Cylinder;
    s.center = center;
    s.radius = radius;
    s.height = height;
    return s;
}

/// Walk through the wall of twoDoors(), which goes through the middle door when it is open.
NavPath throughTheWall(const NavMesh& mesh) { return mesh.calculatePath({0, 0, -8}, {0, 0, 8}); }

bool usesSideDoor(const NavPath& path) {
    for (const Vec3& c : path.corners)
        if (c.x > navtest::kSideDoorMinX - 1.0f) return true;
    return false;
}
} // namespace

struct DoorBlockCase {
    const char*      name;
    NavObstacleShape shape;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const DoorBlockCase& c, std::ostream* out) { *out << c.name; }

class NavObstacleInDoor : public ::testing::TestWithParam<DoorBlockCase> {};

TEST_P(NavObstacleInDoor, SendsThePathRoundBySideDoorUntilRemoved) {
    auto mesh = NavMesh::bake(navtest::twoDoors(), {});
    ASSERT_NEAR(throughTheWall(*mesh).length(), 16.0f, 0.5f);

    const NavObstacleId id = mesh->addObstacle(GetParam().shape);
    ASSERT_NE(id, 0u);
    ASSERT_TRUE(settle(*mesh));
    const NavPath round = throughTheWall(*mesh);
    EXPECT_EQ(round.status, PathStatus::Complete);
    EXPECT_TRUE(usesSideDoor(round));
    EXPECT_GT(round.length(), 28.0f);

    mesh->removeObstacle(id);
    ASSERT_TRUE(settle(*mesh));
    EXPECT_NEAR(throughTheWall(*mesh).length(), 16.0f, 0.5f);
    EXPECT_EQ(mesh->obstacleSlotsInUse(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, NavObstacleInDoor,
                         ::testing::Values(DoorBlockCase{"Box", box({0, 1, 0}, {1.2f, 1.5f, 1.2f})},
                                           DoorBlockCase{"TurnedBox", box({0, 1, 0}, {0.3f, 1.5f, 2.0f}, 90)},
                                           DoorBlockCase{"Cylinder", cylinder({0, 1, 0}, 1.2f, 3)}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(NavObstacle, BoxTurnsWithItsYaw) {
    // A 12 m long, thin box on the diagonal walk from (-8, -8) to (8, 8): turned by +45 degrees
    // its length points along the walk (a small detour), by -45 degrees across it (a long one).
    NavBuildInput open;
    navtest::addFloor(open, -20, -20, 20, 20);
    const Vec3 from(-8, 0, -8), to(8, 0, 8);
    for (float yaw : {45.0f, -45.0f}) {
        auto mesh = NavMesh::bake(open, {});
        mesh->addObstacle(box({0, 1, 0}, {0.25f, 1, 6}, yaw));
        ASSERT_TRUE(settle(*mesh));
        const float length = mesh->calculatePath(from, to).length();
        if (yaw > 0) {
            EXPECT_LT(length, 24.0f);
        } else {
            EXPECT_GT(length, 25.0f);
        }
    }
}

TEST(NavObstacle, ReachingNoTileNeverHoldsASlot) {
    NavBakeSettings settings;
    settings.maxObstacles = 4;
    auto mesh             = NavMesh::bake(navtest::twoDoors(), settings);
    // Many more rounds than there are slots: any slot kept by an obstacle off the mesh would
    // run the cache out of them.
    for (int round = 0; round < 50; ++round) {
        const NavObstacleId far = mesh->addObstacle(box({500, 1, 500}, Vec3(1)));
        ASSERT_TRUE(settle(*mesh));
        mesh->removeObstacle(far);
        ASSERT_TRUE(settle(*mesh));
    }
    EXPECT_EQ(mesh->obstacleSlotsInUse(), 0);
    for (int round = 0; round < 3 * settings.maxObstacles; ++round) {
        const NavObstacleId door = mesh->addObstacle(box({0, 1, 0}, {1.2f, 1.5f, 1.2f}));
        ASSERT_TRUE(settle(*mesh));
        ASSERT_TRUE(usesSideDoor(throughTheWall(*mesh))) << "round " << round;
        mesh->removeObstacle(door);
        ASSERT_TRUE(settle(*mesh));
    }
    EXPECT_EQ(mesh->obstacleSlotsInUse(), 0);
}

TEST(NavObstacle, ManyAtOnceAllReachTheMesh) {
    // More obstacles than the tile cache takes requests per update, spread over many tiles.
    NavBakeSettings settings;
    settings.tileSize = 16; // 8 m tiles
    NavBuildInput open;
    navtest::addFloor(open, -40, -40, 40, 40);
    auto mesh = NavMesh::bake(open, settings);
    std::vector<NavObstacleId> ids;
    for (int i = 0; i < 100; ++i) ids.push_back(mesh->addObstacle(cylinder({-36.0f + float(i % 10) * 8, 1, -36.0f + float(i / 10) * 8}, 1, 2)));
    ASSERT_TRUE(settle(*mesh));
    for (int i = 0; i < 100; ++i) {
        const Vec3 center(-36.0f + float(i % 10) * 8, 0, -36.0f + float(i / 10) * 8);
        EXPECT_FALSE(mesh->samplePosition(center, 0.5f)) << "obstacle " << i << " did not cut the mesh";
    }
    for (NavObstacleId id : ids) mesh->removeObstacle(id);
    ASSERT_TRUE(settle(*mesh));
    EXPECT_EQ(mesh->obstacleSlotsInUse(), 0);
    EXPECT_TRUE(mesh->samplePosition({-36, 0, -36}, 0.5f));
}

namespace {

/// A world on twoDoors() with a crate obstacle that starts west of the middle door.
struct CrateWorld {
    engine::World     world;
    NavigationSystem& nav = world.system<NavigationSystem>();
    engine::Object*   crate = nullptr;
    NavMeshObstacle*  obstacle = nullptr;

    explicit CrateWorld(bool carveOnlyStationary) {
        nav.bake(navtest::twoDoors(), {});
        crate = world.createObject("Crate");
        crate->transform().setPosition({-6, 1, -5});
        obstacle                      = crate->addComponent<NavMeshObstacle>();
        obstacle->size                = {2.4f, 3, 2.4f};
        obstacle->carveOnlyStationary = carveOnlyStationary;
    }
    /// Slides the crate by `step` a frame for `frames` frames.
    void slide(const Vec3& step, int frames) {
        for (int i = 0; i < frames; ++i) {
            crate->transform().setPosition(crate->transform().position() + step);
            world.step(kFrame);
        }
    }
    void settle(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) world.step(kFrame);
    }
    bool doorBlocked() { return usesSideDoor(nav.calculatePath({0, 0, -8}, {0, 0, 8})); }
    bool cutAt(const Vec3& spot) { return !nav.samplePosition(spot, 0.3f); }
};
} // namespace

TEST(NavObstacleComponent, CarveOnlyStationaryCutsOnceTheCrateComesToRest) {
    CrateWorld w(true);
    w.settle(0.1f);
    EXPECT_TRUE(w.cutAt({-6, 0, -5})) << "a crate placed at rest cuts at once";
    w.slide({0.1f, 0, 0.25f}, 20); // pushed into the middle door, at (-4, 0)
    EXPECT_FALSE(w.obstacle->isCarving());
    EXPECT_FALSE(w.cutAt({-6, 0, -5}));
    w.slide({0.2f, 0, 0}, 20);
    EXPECT_FALSE(w.doorBlocked()) << "a moving crate leaves the door open";
    w.settle(w.obstacle->timeToStationary + 0.3f);
    EXPECT_TRUE(w.obstacle->isCarving());
    EXPECT_TRUE(w.doorBlocked());
    w.crate->setActive(false);
    w.settle(0.3f);
    EXPECT_FALSE(w.doorBlocked()) << "a disabled crate cuts nothing";
}

TEST(NavObstacleComponent, MovingCarverFollowsPastItsThreshold) {
    CrateWorld w(false);
    w.slide({0.1f, 0, 0.25f}, 20);
    w.slide({0.2f, 0, 0}, 20);
    w.settle(0.2f);
    EXPECT_TRUE(w.obstacle->isCarving());
    EXPECT_TRUE(w.doorBlocked());
    EXPECT_FALSE(w.cutAt({-6, 0, -5})) << "the cut where the crate was has been filled in";
}
