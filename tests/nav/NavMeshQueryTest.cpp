// Path and nearest-point queries on a baked mesh, and the errors bad bake input gives.

#include "NavTestGeometry.h"

#include "engine/nav/NavError.h"
#include "engine/nav/NavMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine::nav;
using navtest::flatDistance;
using engine::Vec3;

namespace {
const NavMesh& twoDoorsMesh() {
    static const std::unique_ptr<NavMesh> mesh = NavMesh::bake(navtest::twoDoors(), {});
    return *mesh;
}

} // namespace

TEST(NavMeshPath, RunsStraightThroughTheDoorBetweenTwoPoints) {
    const NavPath path = twoDoorsMesh().calculatePath({0, 0, -8}, {0, 0, 8});
    ASSERT_EQ(path.status, PathStatus::Complete);
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(flatDistance(path.corners.front(), {0, 0, -8}), 0.1f);
    EXPECT_LT(flatDistance(path.corners.back(), {0, 0, 8}), 0.1f);
    EXPECT_NEAR(path.length(), 16.0f, 0.5f);
}

TEST(NavMeshPath, GoesRoundAWallWithCornersClearOfIt) {
    const auto    mesh = NavMesh::bake(navtest::floorWithWall(), {});
    const NavPath path = mesh->calculatePath({0, 0, -8}, {0, 0, 8});
    ASSERT_EQ(path.status, PathStatus::Complete);
    // Round either end of the 20 m wall: at least twice the hypotenuse to its end.
    EXPECT_GT(path.length(), 2.0f * std::hypot(10.0f, 8.0f));
    for (const Vec3& c : path.corners) EXPECT_FALSE(std::abs(c.x) < 10.0f && std::abs(c.z) < 0.5f) << c.x << ", " << c.z;
}

TEST(NavMeshPath, EndsOnTheReachableFloorWhenTheGoalIsCutOff) {
    // The side floor at x = 26..36 is not connected to the main one.
    const Vec3    start(0, 0, -8), goal(31, 0, 0);
    const NavPath path = twoDoorsMesh().calculatePath(start, goal);
    ASSERT_EQ(path.status, PathStatus::Partial);
    EXPECT_LT(path.corners.back().x, 20.0f);
    EXPECT_LT(flatDistance(path.corners.back(), goal), flatDistance(start, goal) - 10.0f);
}

TEST(NavMeshPath, IsInvalidFromAPointFarFromTheMesh) {
    const NavPath path = twoDoorsMesh().calculatePath({0, 0, 100}, {0, 0, 8});
    EXPECT_EQ(path.status, PathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshBake, ReportsRisingProgressEndingAtOne) {
    NavBakeSettings settings;
    settings.tileSize = 16; // 8 m tiles: 8 by 5 of them over the level's 57 x 40 m
    for (int threads : {1, 4}) {
        settings.threads = threads;
        std::vector<float> seen;
        NavMesh::bake(navtest::twoDoors(), settings, [&](float fraction) { seen.push_back(fraction); });
        ASSERT_FALSE(seen.empty());
        // Alone, the baking thread reports every tile; with helpers, the tiles it baked itself.
        if (threads == 1) {
            EXPECT_EQ(seen.size(), 40u);
        }
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_GT(seen.front(), 0.0f);
        EXPECT_EQ(seen.back(), 1.0f);
    }
}

struct SampleCase {
    const char* name;
    Vec3        point;
    float       radius;
    bool        found;
    Vec3        expected; ///< Where the nearest mesh point is, when found.
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const SampleCase& c, std::ostream* out) { *out << c.name; }

class NavMeshSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(NavMeshSample, FindsTheNearestMeshPointWithinTheRadiusOnly) {
    const SampleCase& c   = GetParam();
    const auto        hit = twoDoorsMesh().samplePosition(c.point, c.radius);
    ASSERT_EQ(hit.has_value(), c.found);
    if (!hit) return;
    EXPECT_LE(hit->distance, c.radius);
    EXPECT_NEAR(hit->distance, glm::distance(hit->position, c.point), 1e-4f);
    // Within a cell of where the edge should be, and at the floor's height.
    EXPECT_LT(flatDistance(hit->position, c.expected), 0.5f) << hit->position.x << ", " << hit->position.z;
    EXPECT_NEAR(hit->position.y, 0.0f, 0.15f);
}

// The mesh keeps clear of the floor's edge at x = 20 by a cell and the agent radius (to x = 19),
// and of the wall faces at z = -0.5 and 0.5 by the agent radius, give or take a cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshSample,
    ::testing::Values(SampleCase{"OnTheMesh", {-5, 0.5f, -5}, 1.0f, true, {-5, 0, -5}},
                      SampleCase{"PastTheFloorEdgeWithinReach", {21.5f, 0, -5}, 3.0f, true, {19, 0, -5}},
                      SampleCase{"PastTheFloorEdgeOutOfReach", {21.5f, 0, -5}, 2.0f, false, {}},
                      SampleCase{"InsideTheWallWithinReach", {-6, 0, -0.2f}, 1.5f, true, {-6, 0, -0.9f}},
                      SampleCase{"InsideTheWallOutOfReach", {-6, 0, 0}, 0.4f, false, {}},
                      SampleCase{"HighAboveTheFloor", {-5, 5, -5}, 2.0f, false, {}}),
    [](const auto& test) { return std::string(test.param.name); });

struct BadInputCase {
    const char*     name;
    NavBuildInput   input;
    NavBakeSettings settings;
    const char*     message; ///< Part of the error that names what is wrong.
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadInputCase& c, std::ostream* out) { *out << c.name; }

class NavMeshBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(NavMeshBadInput, IsRefusedWithAMessageNamingTheFault) {
    const BadInputCase& c = GetParam();
    try {
        NavMesh::bake(c.input, c.settings);
        FAIL() << "baked without complaint";
    } catch (const NavError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
}

NavBakeSettings with(void (*change)(NavBakeSettings&)) {
    NavBakeSettings s;
    change(s);
    return s;
}

NavBuildInput floorWith(void (*change)(NavBuildInput&)) {
    NavBuildInput in = navtest::floorWithWall();
    change(in);
    return in;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavMeshBadInput,
    ::testing::Values(
        BadInputCase{"NoTriangles", {}, {}, "no triangles"},
        BadInputCase{"IndexPastTheVertices", floorWith([](NavBuildInput& in) { in.triangles[4] = 999; }), {},
                     "triangle 1 uses vertex 999"},
        BadInputCase{"IndicesNotInThrees", floorWith([](NavBuildInput& in) { in.triangles.pop_back(); }), {},
                     "not a multiple of 3"},
        BadInputCase{"VertexNotANumber",
                     floorWith([](NavBuildInput& in) { in.vertices[2].y = std::numeric_limits<float>::quiet_NaN(); }), {},
                     "vertex 2 is not a finite position"},
        BadInputCase{"VertexFarOut", floorWith([](NavBuildInput& in) { in.vertices[1].x = -2147483648.0f; }), {},
                     "vertex 1 lies more than a million metres from the origin"},
        BadInputCase{"SpanOfTooManyTiles",
                     floorWith([](NavBuildInput& in) { in.vertices[0].x = -9e5f, in.vertices[1].z = 9e5f; }), {},
                     "tiles at this cell and tile size"},
        BadInputCase{"TileTooLarge", navtest::floorWithWall(), with([](NavBakeSettings& s) { s.tileSize = 400; }),
                     "tileSize is 400"},
        BadInputCase{"CellSizeZero", navtest::floorWithWall(), with([](NavBakeSettings& s) { s.cellSize = 0; }),
                     "cellSize is 0"},
        BadInputCase{"AgentShorterThanThreeCells", navtest::floorWithWall(),
                     with([](NavBakeSettings& s) { s.agentHeight = 0.3f; }), "agentHeight is 0.3"},
        BadInputCase{"SlopeTooSteep", navtest::floorWithWall(), with([](NavBakeSettings& s) { s.agentMaxSlope = 90; }),
                     "agentMaxSlope is 90"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(NavMeshMainGround, PassesOverARoofForTheGroundBesideIt) {
    // A 3 m high shed on a 40 m floor: its roof is walkable but joined to nothing.
    NavBuildInput level;
    navtest::addFloor(level, -20, -20, 20, 20);
    navtest::addBox(level, {-4, 0, -3}, {4, 3, 3});
    const auto mesh = NavMesh::bake(level, {});
    const Vec3 onRoof(0, 3, 1);

    const auto anywhere = mesh->samplePosition(onRoof, 10);
    ASSERT_TRUE(anywhere);
    EXPECT_NEAR(anywhere->position.y, 3.0f, 0.3f) << "the roof is the nearest mesh";

    const auto ground = mesh->sampleMainGround(onRoof, 10);
    ASSERT_TRUE(ground);
    EXPECT_NEAR(ground->position.y, 0.0f, 0.15f);
    EXPECT_NEAR(ground->position.z, 3.5f, 0.6f) << "beside the nearer long wall";
    EXPECT_NEAR(ground->distance, glm::distance(ground->position, onRoof), 1e-4f);
    EXPECT_FALSE(mesh->sampleMainGround(onRoof, 2)) << "the ground is more than 2 m away";
}
