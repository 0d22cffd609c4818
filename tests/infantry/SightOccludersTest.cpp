// The sight grid against the line test it spares: over solid static scenery of every shape it
// turns down only lines the line test also turns down (a target beside or inside a wall, an eye in
// a wall, a wall too thin to be sure of), it does turn down the lines behind walls, and scenery
// moved, switched off or changed after the build is no longer trusted.

#include "infantry/SightOccluders.h"

#include "support/CaseName.h"
#include "support/WorldFixture.h"

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

#include <functional>

namespace infantry_test {
namespace {

using testing_support::CaseName;

const engine::LayerMask kSightLayers = engine::LayerMask::of({engine::layer::kDefault, engine::layer::kSpottable});

class SightGrid : public testing_support::WorldFixture {
protected:
    /// Scenery as the battle maps mark it: static, on the default layer.
    engine::Object* scenery(const engine::Vec3& at, const engine::Quat& rotation = engine::kIdentityRotation) {
        engine::Object* o = world.createObject("Scenery");
        o->transform().setPositionAndRotation(at, rotation);
        o->setStatic(true);
        return o;
    }
    engine::Object* box(const engine::Vec3& at, const engine::Vec3& size, const engine::Quat& rotation = engine::kIdentityRotation) {
        engine::Object* o = scenery(at, rotation);
        o->addComponent<engine::BoxCollider>()->size = size;
        return o;
    }
    /// A soldier's target: a 0.3 m sphere on the spottable layer, as the soldier templates carry.
    engine::Object* target(const engine::Vec3& at) {
        engine::Object* o = world.createObject("Target");
        o->setLayer(engine::layer::kSpottable);
        o->transform().setPosition(at);
        o->addComponent<engine::SphereCollider>()->radius = 0.3f;
        return o;
    }
    /// The line test of the soldier's eye: the first thing hit is the target itself.
    bool seen(const engine::Vec3& eye, engine::Object& t) {
        engine::RaycastHit hit;
        return world.system<engine::PhysicsSystem>().linecast(eye, t.transform().position(), hit, kSightLayers) &&
               hit.object == &t;
    }
    bool blocked(const engine::Vec3& eye, engine::Object& t) {
        infantry::SightOccluders grid;
        grid.build(world, kSightLayers);
        return grid.blocks(eye, t);
    }
};

struct LineCase {
    const char*  name;
    engine::Vec3 eye, target;
    bool         seen;    ///< By the line test.
    bool         blocked; ///< Turned down by the grid without a ray.
};

class SightGridLine : public SightGrid, public ::testing::WithParamInterface<LineCase> {
protected:
    // A wall 3 m thick turned 30° about the vertical, a tree of a trunk and a crown, a pole lying
    // along x, a sheet 6 cm thin and a box a target may stand against or in.
    SightGridLine() {
        box({0, 2, 20}, {12, 4, 3}, engine::math::euler(0, 30, 0));
        engine::Object* tree = scenery({40, 0, 20});
        auto*           trunk = tree->addComponent<engine::CapsuleCollider>();
        trunk->center = {0, 2, 0}, trunk->radius = 0.5f, trunk->height = 4;
        auto* crown = tree->addComponent<engine::SphereCollider>();
        crown->center = {0, 7.5f, 0}, crown->radius = 2.5f;
        auto* pole = scenery({80, 1.5f, 20})->addComponent<engine::CapsuleCollider>();
        pole->radius = 0.4f, pole->height = 10, pole->direction = 0;
        box({120, 1.5f, 20}, {8, 3, 0.06f});
        box({160, 1.5f, 20}, {8, 3, 2});
    }
};

TEST_P(SightGridLine, TurnsDownOnlyWhatTheLineTestTurnsDown) {
    const LineCase& c = GetParam();
    engine::Object* t = target(c.target);
    EXPECT_EQ(seen(c.eye, *t), c.seen);
    EXPECT_EQ(blocked(c.eye, *t), c.blocked);
}

INSTANTIATE_TEST_SUITE_P(
    Scenery, SightGridLine,
    ::testing::Values(LineCase{"ThroughTheTurnedWall", {0, 1.6f, 0}, {0, 1.2f, 40}, false, true},
                      LineCase{"ThroughTheWallSlantwise", {-20, 1.6f, 5}, {15, 1.2f, 40}, false, true},
                      LineCase{"OverTheWall", {0, 6, 0}, {0, 5, 40}, true, false},
                      LineCase{"PastTheWallEnd", {12, 1.6f, 0}, {12, 1.2f, 40}, true, false},
                      LineCase{"ThroughTheTrunk", {40, 1.6f, 0}, {40, 1.2f, 40}, false, true},
                      LineCase{"ThroughTheCrown", {40, 7.5f, 0}, {40, 7.5f, 40}, false, true},
                      LineCase{"BetweenTrunkAndCrown", {40, 4.5f, 0}, {40, 4.5f, 40}, true, false},
                      LineCase{"ThroughTheLyingPole", {84, 1.5f, 0}, {84, 1.5f, 40}, false, true},
                      LineCase{"OverTheLyingPole", {84, 2.2f, 0}, {84, 2.2f, 40}, true, false},
                      LineCase{"ThroughTheThinSheet", {120, 1.6f, 0}, {120, 1.2f, 40}, false, false},
                      LineCase{"TargetLeaningOnTheBox", {160, 1.5f, 0}, {160, 1.5f, 18.75f}, true, false},
                      LineCase{"TargetHalfInTheBox", {160, 1.5f, 0}, {160, 1.5f, 19.1f}, true, false},
                      LineCase{"TargetDeepInTheBox", {160, 1.5f, 0}, {160, 1.5f, 20}, false, true},
                      LineCase{"EyeInTheBox", {160, 1.5f, 20}, {160, 1.5f, 40}, true, false},
                      LineCase{"OutsideTheScenery", {-100, 1.6f, -100}, {-60, 1.2f, -100}, true, false}),
    CaseName());

// Eyes and targets spread over a field of hedges, sheds and trees: a line the grid turns down is
// never one the line test lets through, and most lines the line test turns down need no ray.
TEST_F(SightGrid, NeverTurnsDownASeenLineAcrossAField) {
    for (int i = 0; i < 6; ++i) {
        box({-60.0f + 24 * float(i), 2, 10 + 7 * float(i % 3)}, {18, 3 + float(i % 2), 2.5f}, engine::math::euler(0, 15.0f * float(i), 0));
        box({-50.0f + 20 * float(i), 1.5f, -30}, {4, 3, 4}, engine::math::euler(0, 40.0f * float(i), 0));
        auto* trunk   = scenery({-55.0f + 22 * float(i), 0, 45})->addComponent<engine::CapsuleCollider>();
        trunk->center = {0, 2, 0}, trunk->radius = 0.4f, trunk->height = 4;
    }
    std::vector<engine::Object*> targets;
    for (int x = -3; x <= 3; ++x)
        for (int z = -2; z <= 2; ++z) targets.push_back(target({25.0f * float(x) + 3, 1.2f, 30.0f * float(z) + 1}));
    infantry::SightOccluders grid;
    grid.build(world, kSightLayers);
    int hidden = 0, spared = 0;
    for (int x = -4; x <= 4; ++x)
        for (int z = -3; z <= 3; ++z) {
            const engine::Vec3               eye(19.0f * float(x) - 2, 1.6f, 23.0f * float(z) + 4);
            infantry::SightOccluders::Recent recent; // as a soldier's refresh passes it along
            for (engine::Object* t : targets) {
                const bool lineSees = seen(eye, *t), gridBlocks = grid.blocks(eye, *t);
                EXPECT_EQ(grid.blocks(eye, *t, &recent), gridBlocks) << "with the blockers of the lines before";
                EXPECT_FALSE(lineSees && gridBlocks) << "eye " << eye.x << ", " << eye.z << " target " << t->transform().position().x
                                                     << ", " << t->transform().position().z;
                hidden += !lineSees;
                spared += gridBlocks;
            }
        }
    ASSERT_GT(hidden, 0);
    EXPECT_GT(spared, hidden / 2) << spared << " of " << hidden << " hidden lines turned down without a ray";
}

struct ChangeCase {
    const char*                          name;
    std::function<void(engine::Object&)> change; ///< Done to the wall after the grid was built.
};

class SightGridChange : public SightGrid, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SightGridChange, SceneryChangedAfterTheBuildIsNotTrusted) {
    engine::Object*    wall = box({0, 2, 20}, {12, 4, 3});
    engine::Object*    t    = target({0, 1.2f, 40});
    const engine::Vec3 eye(0, 1.6f, 0);
    infantry::SightOccluders         grid;
    infantry::SightOccluders::Recent recent;
    grid.build(world, kSightLayers);
    ASSERT_TRUE(grid.blocks(eye, *t, &recent));

    GetParam().change(*wall);
    frame();
    EXPECT_FALSE(grid.blocks(eye, *t));
    EXPECT_FALSE(grid.blocks(eye, *t, &recent)) << "nor as the blocker of the line before";
    EXPECT_TRUE(seen(eye, *t));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SightGridChange,
    ::testing::Values(ChangeCase{"Moved", [](engine::Object& w) { w.transform().setPosition({30, 2, 20}); }},
                      ChangeCase{"Deactivated", [](engine::Object& w) { w.setActive(false); }},
                      ChangeCase{"ColliderDisabled", [](engine::Object& w) { w.getComponent<engine::BoxCollider>()->setEnabled(false); }},
                      ChangeCase{"MadeATrigger", [](engine::Object& w) { w.getComponent<engine::BoxCollider>()->isTrigger = true; }},
                      ChangeCase{"OffTheSightLayers", [](engine::Object& w) { w.setLayer(engine::layer::kFallenTrees); }},
                      ChangeCase{"Lowered", [](engine::Object& w) { w.getComponent<engine::BoxCollider>()->size = {12, 0.5f, 3}; }},
                      ChangeCase{"Destroyed", [](engine::Object& w) { w.world().destroy(w); }}),
    CaseName());

} // namespace
} // namespace infantry_test
