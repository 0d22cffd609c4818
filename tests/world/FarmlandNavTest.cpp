// The navmesh baked from the battlefield's colliders: soldiers can walk from each base to the
// village and the free points through the gates in the hedgerows.

#include "FarmlandWorld.h"

#include "engine/nav/NavMesh.h"

using namespace farmland_test;
using engine::nav::NavPath;
using engine::nav::PathStatus;
using battlefield_test::kArrival;
using battlefield_test::kSnap;

namespace {
constexpr float kFrame        = 1.0f / 30.0f;
constexpr float kMaxDetour    = 2.0f; ///< A walk may be at most this many times the straight distance.
constexpr float kFairWalk     = 20.0f; ///< Metres by which one base's walk to the village square may be the longer.
} // namespace

class FarmlandNav : public FarmlandWorld {
protected:
    void SetUp() override {
        FarmlandWorld::SetUp();
        world.step(kFrame); // the surface bakes when it starts
        mesh = world.system<engine::nav::NavigationSystem>().navMesh();
        ASSERT_NE(mesh, nullptr) << "the farmland did not bake";
    }
    Vec3 soldierNode(const std::string& point) { return node(point, "SpawnNode_S").transform().position(); }

    engine::nav::NavMesh* mesh = nullptr;
};

TEST_F(FarmlandNav, EverySpawnNodeIsOnTheNavmesh) {
    for (const std::string& point : kCapturePoints)
        for (const char* child : {"SpawnNode_S", "SpawnNode_Tank"}) {
            const Vec3 at  = node(point, child).transform().position();
            const auto hit = mesh->samplePosition(at, kSnap);
            EXPECT_TRUE(hit.has_value()) << point << "/" << child << " is off the navmesh";
        }
}

TEST_F(FarmlandNav, SoldiersWalkFromEachBaseToTheVillageAndTheFreePoints) {
    const std::vector<std::pair<std::string, std::string>> trips = {
        {"US_Base", "Point_B"}, {"RU_Base", "Point_B"}, {"US_Base", "Point_A"}, {"US_Base", "Point_C"},
        {"RU_Base", "Point_A"}, {"RU_Base", "Point_C"}, {"US_Base", "RU_Base"},
    };
    for (const auto& [from, to] : trips) {
        SCOPED_TRACE(from + " to " + to);
        const Vec3    start = soldierNode(from), goal = soldierNode(to);
        const NavPath path  = mesh->calculatePath(start, goal);
        ASSERT_EQ(path.status, PathStatus::Complete);
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(glm::distance(path.corners.back(), goal), kArrival);
        EXPECT_LT(path.length(), kMaxDetour * glm::distance(start, goal));
    }
}

// Squads head for the nearest point their side does not hold, and the side that holds the square
// first spawns there: the square must be no nearer a walk from one base than from the other.
TEST_F(FarmlandNav, TheVillageSquareIsAsLongAWalkFromEitherBase) {
    float walk[2] = {};
    const char* bases[2] = {"US_Base", "RU_Base"};
    for (int side = 0; side < 2; ++side) {
        const NavPath path = mesh->calculatePath(soldierNode(bases[side]), soldierNode("Point_B"));
        ASSERT_EQ(path.status, PathStatus::Complete) << bases[side];
        walk[side] = path.length();
    }
    EXPECT_NEAR(walk[0], walk[1], kFairWalk) << "US walk " << walk[0] << " m, RU walk " << walk[1] << " m";
}
