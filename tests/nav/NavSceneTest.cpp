// Navigation set up from scene descriptions over real physics colliders: a surface bakes the
// level's terrain and walls, an agent walks it, and bad settings are refused with their place.

#include "NavTestGeometry.h"

#include "engine/core/Content.h"
#include "engine/core/LoadContext.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorldGeometry.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Heightfield.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine::nav;
using navtest::kFrame;
using engine::Object;
using engine::Vec3;

namespace {
constexpr float kTerrainSize = 64;  ///< Metres on each side, centred on the origin.
// 65 samples enclose 64 intervals, so over 64 m the samples lie exactly 1 m apart.
constexpr int   kSamples     = 65;

/// Gentle hills, a metre and a half high.
float hill(float x, float z) { return 1.5f * std::sin(x * 0.1f) * std::cos(z * 0.08f) + 1.5f; }

// Samples hill() row by row, z advancing with the rows and x with the columns, and stores the
// result under the id that the level's TerrainCollider names. The test calls it before
// instantiating the level, so that the id can be found.
void registerHills() {
    std::vector<float> heights;
    for (int r = 0; r < kSamples; ++r)
        for (int c = 0; c < kSamples; ++c) {
            // Comes to 64 / 64 = 1 m, so column 0 is sampled at x = -32 and column 64 at x = 32.
            const float step = kTerrainSize / float(kSamples - 1);
            heights.push_back(hill(-kTerrainSize / 2 + float(c) * step, -kTerrainSize / 2 + float(r) * step));
        }
    engine::AssetCache<engine::Heightfield>::put(
        "nav-test-hills", std::make_shared<engine::Heightfield>(kSamples, kSamples, engine::Vec2(kTerrainSize), heights));
}

/// The surface comes first, so it wakes before the colliders it is to bake.
const engine::Template& hillsLevel() {
    // The Ground object sits at (-32, 0, -32) because the field's first sample was taken at that
    // corner, which makes the terrain's height at any world x and z agree with hill(x, z). The
    // wall and the soldier stand on x = 0, where the sine is zero, so both are placed at height
    // 1.5.
    return engine::defineTemplate("nav-test-hills-level", {
        {"name", "Level"},
        {"children",
         {{{"name", "Navigation"}, {"components", {{{"type", "NavMeshSurface"}, {"useCache", false}}}}},
          {{"name", "Ground"},
           {"position", {-kTerrainSize / 2, 0, -kTerrainSize / 2}},
           {"components", {{{"type", "TerrainCollider"}, {"terrainData", "nav-test-hills"}}}}},
          {{"name", "Wall"},
           {"position", {0, hill(0, 0), 0}},
           {"components", {{{"type", "BoxCollider"}, {"size", {20, 8, 1}}}}}},
          {{"name", "Soldier"},
           {"position", {0, hill(0, -8), -8}},
           {"components", {{{"type", "NavMeshAgent"}, {"speed", 4}}}}}}},
    });
}
} // namespace

TEST(NavScene, SurfaceBakesTheCollidersAndAgentsWalkOverTheHillsRoundTheWall) {
    registerHills();
    engine::World world;
    Object*       level = world.instantiate(hillsLevel());
    NavMeshAgent* agent = level->findChild("Soldier")->getComponent<NavMeshAgent>();
    // Mirrors the soldier's start at z = -8, so the straight line between them runs into the
    // middle of the wall.
    const Vec3    goal(0, hill(0, 8), 8);
    agent->setDestination(goal);

    float widest = 0, worstHeight = 0;
    // The first second runs unconditionally, since a path need not exist yet on the first frames.
    // After that the loop ends once no path is held or pending. The way round the wall is at least
    // 2 * hypot(10, 8) = 25.6 m, some 6.4 s at speed 4, so the 20 s limit leaves ample room.
    for (float t = 0; t < 20 && (t < 1 || agent->hasPath() || agent->pathPending()); t += kFrame) {
        world.step(kFrame);
        const Vec3 at = agent->transform().position();
        ASSERT_FALSE(std::abs(at.x) < 10 && std::abs(at.z) < 0.5f) << "walked through the wall";
        widest      = std::max(widest, std::abs(at.x));
        // Compares against the formula the terrain was sampled from, so sinking into a slope and
        // floating above it both count.
        worstHeight = std::max(worstHeight, std::abs(at.y - hill(at.x, at.z)));
    }
    ASSERT_NE(world.system<NavigationSystem>().navMesh(), nullptr);
    // The wall ends at x = -10 and x = 10, so passing 10 on either side shows that the agent went
    // round an end.
    EXPECT_GT(widest, 10.0f);
    EXPECT_LT(worstHeight, 0.35f);
    // Measured in plan only, as the height was already checked on every frame.
    EXPECT_LT(std::hypot(agent->transform().position().x - goal.x, agent->transform().position().z - goal.z), 0.2f);
}

TEST(NavScene, ObstacleShapeIsReadByName) {
    engine::World world;
    Object*       crate = engine::buildObject(
        world, {{"name", "Crate"}, {"components", {{{"type", "NavMeshObstacle"}, {"shape", "cylinder"}, {"radius", 2}}}}},
        "crate.json", nullptr);
    const auto* obstacle = crate->getComponent<NavMeshObstacle>();
    EXPECT_EQ(obstacle->shape, ObstacleShape::Cylinder);
    // The scene gives the radius as the integer 2, which must still arrive in the float field.
    EXPECT_EQ(obstacle->radius, 2.0f);
}

// The message has to carry the source name handed to buildObject, the field and the accepted
// values. An exception of another type is not caught here and fails the test as well.
TEST(NavScene, UnknownObstacleShapeIsRefusedNamingFileAndField) {
    engine::World world;
    try {
        engine::buildObject(world, {{"name", "Crate"}, {"components", {{{"type", "NavMeshObstacle"}, {"shape", "triangle"}}}}},
                            "crate.json", nullptr);
        FAIL() << "accepted a triangle";
    } catch (const engine::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("crate.json"), std::string::npos) << what;
        EXPECT_NE(what.find("shape"), std::string::npos) << what;
        EXPECT_NE(what.find("\"box\" or \"cylinder\""), std::string::npos) << what;
    }
}

// A collider too big or far out for a bake is left out of its input, not handed to Recast.
TEST(NavScene, GeometryBeyondTheWorldIsLeftOutOfTheBakeByName) {
    // Each entry spoils a different input of the box's world-space corners: size, scale or
    // position. The far position is still finite, just under the largest float, while NaN makes
    // every ordered comparison false, so a plain "greater than the limit" check would let it
    // through.
    const struct {
        const char* what;
        void (*spoil)(Object&);
    } cases[] = {
        {"box of size -2^31", [](Object& o) { o.getComponent<engine::BoxCollider>()->size = Vec3(-2147483648.0f, 1, 1); }},
        {"box scaled up", [](Object& o) { o.transform().setLocalScale(Vec3(1e15f)); }},
        {"box far out", [](Object& o) { o.transform().setPosition({0, 0, 3.4e38f}); }},
        {"box at NaN", [](Object& o) { o.transform().setPosition({std::nanf(""), 0, 0}); }},
    };
    for (const auto& c : cases) {
        // Created anew for each case, so a warning from one case cannot satisfy the next.
        testing_support::LogCapture log;
        engine::World world;
        auto* floor = world.createObject("Floor")->addComponent<engine::BoxCollider>();
        floor->size = Vec3(40, 1, 40);
        Object* bad = world.createObject("Bad");
        bad->addComponent<engine::BoxCollider>();
        c.spoil(*bad);
        const NavBuildInput input = gatherStaticGeometry(world, engine::LayerMask::all());
        // A box has 6 faces of 2 triangles each, so any triangle from the bad box would raise the
        // count above 12.
        EXPECT_EQ(input.triangleCount(), 12) << c.what << ": the floor's box alone";
        bool named = false;
        // The level and the quoted object path must occur on the same line; a warning that names
        // no object does not count.
        for (const auto& line : log.lines())
            named |= line.level == engine::log::Level::Warning && line.text.find("'/Bad'") != std::string::npos;
        EXPECT_TRUE(named) << c.what;
        // The input that remains must still bake; a NavError thrown here would fail the test.
        EXPECT_NE(NavMesh::bake(input, {}), nullptr) << c.what;
    }
}
