// Ray casts, line casts, sphere casts and overlaps against single colliders, bodies with several
// colliders on different layers, and terrain.

#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Layers.h"
#include "engine/physics/MeshCollider.h"

#include <array>
#include <cmath>
#include <random>

namespace physics_test {
namespace {

using engine::Collider;
using engine::LayerMask;
using engine::RaycastHit;
namespace layer = engine::layer;

/// A tank-like body: one Rigidbody, colliders on four layers along its +Z axis.
class TankQueryTest : public PhysicsFixture {
protected:
    void SetUp() override {
        engine::Object* tank = object("Tank", {0, 0, 0});
        hullBody             = body(tank, 30000.0f, false);
        // Along Z the hull spans -2 to 2, the armour 2.5 to 3.5, the extra piece -3.5 to -2.5 and
        // the ignored one 5.5 to 6.5. The gaps between them give each a distance of its own on a
        // ray along the axis.
        hull    = box({0, 0, 0}, Vec3(4.0f), layer::kTankHull, &tank->transform(), "Hull");
        turret  = object("Turret", {0, 0, 0}, &tank->transform());
        // Hangs from the turret, which has no body of its own, so it belongs to the tank's body
        // through two levels of parents.
        armour  = box({0, 0, 3}, Vec3(1.0f), layer::kTankArmour, &turret->transform(), "Armour");
        extra   = box({0, 0, -3}, Vec3(1.0f), layer::kTankExtra, &tank->transform(), "Extra");
        ignored = box({0, 0, 6}, Vec3(1.0f), layer::kIgnored, &tank->transform(), "Ignored");
        // The colliders are taken in by a step, so the tests can cast straight away.
        steps(1);
    }

    engine::Rigidbody*   hullBody = nullptr;
    engine::Object*      turret   = nullptr;
    engine::BoxCollider *hull = nullptr, *armour = nullptr, *extra = nullptr, *ignored = nullptr;
};

TEST_F(TankQueryTest, RayReportsTheColliderOfTheMaskedLayerInsideOneBody) {
    struct Case {
        LayerMask     mask;
        Collider*     expected;
        float         distance; ///< From z = 20 along −Z to the collider's front face.
    };
    // Each distance is 20 less the z of the face turned to the ray: 20 - 3.5 = 16.5 for the armour
    // and 20 - (-2.5) = 22.5 for the extra piece. The last case shows the default mask passing
    // over the ignored box, though at 13.5 m it is the nearest.
    const std::array cases{Case{LayerMask::of({layer::kTankArmour}), armour, 16.5f},
                           Case{LayerMask::of({layer::kTankHull}), hull, 18.0f},
                           Case{LayerMask::of({layer::kTankExtra}), extra, 22.5f},
                           Case{LayerMask::of({layer::kIgnored}), ignored, 13.5f},
                           Case{layer::kDefaultQueryMask, armour, 16.5f}};
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(physics().raycast({0, 0, 20}, {0, 0, -1}, hit, 100.0f, c.mask)) << c.expected->object().name();
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_EQ(hit.object, &c.expected->object());
        // Whichever collider is struck, the hit names the one body that owns them all.
        EXPECT_EQ(hit.rigidbody, hullBody);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, 1.0f, 1e-3f);
    }
}

TEST_F(TankQueryTest, TurningTheTurretMovesItsCollider) {
    turret->transform().setLocalEulerAngles({0, 90, 0}); // Armour swings from +Z to +X.
    steps(1);
    RaycastHit hit;
    // The armour's centre is now at x = 3 and its outer face at 3.5, so from x = 20 the distance
    // is 16.5 again.
    ASSERT_TRUE(physics().raycast({20, 0, 0}, {-1, 0, 0}, hit, 100.0f, LayerMask::of({layer::kTankArmour})));
    EXPECT_EQ(hit.collider, armour);
    EXPECT_NEAR(hit.distance, 16.5f, 1e-3f);
    // The same mask along the old line must find nothing, or the collider was left behind.
    EXPECT_FALSE(physics().raycast({0, 0, 20}, {0, 0, -1}, hit, 100.0f, LayerMask::of({layer::kTankArmour})));
}

TEST_F(TankQueryTest, RaycastAllIsSortedNearestFirstWithOneHitPerCollider) {
    box({0, 0, -10}, {10, 10, 1}, 0, nullptr, "Wall");
    auto hits = physics().raycastAll({0, 0, 20}, {0, 0, -1}, 100.0f, LayerMask::all());
    // Four colliders of one body and the wall: the body must not be merged into a single hit.
    ASSERT_EQ(hits.size(), 5u);
    std::vector<std::string> names;
    for (const RaycastHit& h : hits) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Ignored", "Armour", "Hull", "Extra", "Wall"}));
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    // The nearest face is 13.5 m away, so a reach of 5 m gives an empty list.
    EXPECT_TRUE(physics().raycastAll({0, 0, 20}, {0, 0, -1}, 5.0f, LayerMask::all()).empty());
}

TEST_F(TankQueryTest, RayStartingInsideAColliderSkipsIt) {
    RaycastHit hit;
    // From inside the hull, as a gun fires from inside its own tank.
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, -1}, hit, 100.0f, LayerMask::all()));
    // The hull around the start gives no hit, neither where the ray begins nor where it leaves;
    // the next collider along the line is reported.
    EXPECT_EQ(hit.collider, extra);
    ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, LayerMask::all()));
    EXPECT_EQ(hit.collider, armour);
}

class QueryTest : public PhysicsFixture {};

TEST_F(QueryTest, RayStartingInsideEachShapeSkipsIt) {
    // Spans x = -35 to 65, so it stands behind all four shapes, which are set 10 m apart from x =
    // 0 to 30.
    box({15, 0, -20}, {100, 10, 1}, 0, nullptr, "Wall");
    auto cube = std::make_shared<engine::CollisionMesh>();
    // The three low bits of i choose the signs of x, y and z: i = 5 is binary 101 and gives (1,
    // -1, 1).
    for (int i = 0; i < 8; ++i) cube->vertices.push_back({(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f});
    // Twelve triangles, two to a face, over the corner numbers made above.
    cube->triangles = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5, 2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    std::vector<Collider*> shapes;
    shapes.push_back(box({0, 0, 0}, Vec3(2.0f)));
    shapes.push_back(object("Sphere", {10, 0, 0})->addComponent<engine::SphereCollider>());
    auto* capsule = object("Capsule", {20, 0, 0})->addComponent<engine::CapsuleCollider>();
    shapes.push_back(capsule);
    auto* hull   = object("Hull", {30, 0, 0})->addComponent<engine::MeshCollider>();
    hull->convex = true;
    hull->setMesh(cube);
    shapes.push_back(hull);
    steps(1);
    for (Collider* c : shapes) {
        RaycastHit hit;
        // A little above the centre, so the ray starts inside the shape without running exactly
        // through its middle.
        Vec3       start = c->transform().position() + Vec3(0, 0.2f, 0);
        ASSERT_TRUE(physics().raycast(start, {0, 0, -1}, hit)) << c->object().name();
        EXPECT_EQ(hit.object->name(), "Wall") << c->object().name();
        // From outside, the same collider is hit.
        ASSERT_TRUE(physics().raycast(start + Vec3(0, 0, 5), {0, 0, -1}, hit));
        // Without this check a shape that no ray could ever hit would pass the first half of the
        // test.
        EXPECT_EQ(hit.collider, c);
    }
}

TEST_F(QueryTest, LinecastAgreesWithRaycast) {
    box({0, 0, 0}, Vec3(2.0f));
    object("Ball", {5, 1, 3})->addComponent<engine::SphereCollider>()->radius = 1.5f;
    terrain(17, 32.0f, [](float x, float z) { return 0.2f * x - 4.0f; }, {-16, -6, -16});
    steps(1);
    // In order: through the box, down onto the ball, slanting past the box into the terrain,
    // ending 1 m short of the box, and climbing away from everything. Both hits and misses are
    // compared.
    const std::array<std::pair<Vec3, Vec3>, 5> segments{{{{-5, 0.3f, 0}, {5, 0.3f, 0}},
                                                          {{5, 8, 3}, {5, -3, 3}},
                                                          {{-10, 5, -10}, {10, -10, 10}},
                                                          {{-5, 0, 0}, {-2, 0, 0}},
                                                          {{10, 20, 10}, {12, 22, 10}}}};
    for (const auto& [a, b] : segments) {
        RaycastHit line, ray;
        bool       lineHit = physics().linecast(a, b, line);
        // The direction is passed at its full length, not as a unit vector. For the distances to
        // agree in metres the cast has to normalise it.
        bool       rayHit  = physics().raycast(a, b - a, ray, glm::distance(a, b));
        ASSERT_EQ(lineHit, rayHit);
        // Both missed, which is agreement enough; the hit records hold nothing to compare.
        if (!lineHit) continue;
        EXPECT_EQ(line.collider, ray.collider);
        EXPECT_NEAR(line.distance, ray.distance, 1e-4f);
        EXPECT_LT(glm::distance(line.point, ray.point), 1e-4f);
        EXPECT_LE(line.distance, glm::distance(a, b));
    }
    RaycastHit hit;
    EXPECT_FALSE(physics().linecast({-5, 0, 0}, {-2, 0, 0}, hit)); // Ends before the box.
}

TEST_F(QueryTest, TerrainRayMeetsTheSurfaceHeight) {
    auto* t = terrain(33, 64.0f, [](float x, float z) { return 3.0f * std::sin(x * 0.2f) + 2.0f * std::cos(z * 0.15f); },
                      {-32, 0, -32});
    steps(1);
    for (Vec3 p : {Vec3(-20.3f, 0, 7.7f), Vec3(0.5f, 0, 0.5f), Vec3(13.1f, 0, -29.0f), Vec3(31.0f, 0, 31.5f)}) {
        RaycastHit hit;
        ASSERT_TRUE(physics().raycast(p + Vec3(0, 50, 0), {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider, t);
        // Compared with the terrain's own height at the point, not with the sine formula, since
        // the surface between its samples need not follow the formula.
        EXPECT_NEAR(hit.point.y, t->heightAt(p), 1e-3f);
        EXPECT_GT(hit.normal.y, 0.0f);
        // Terrain is one-sided: from below it is not there.
        EXPECT_FALSE(physics().raycast(p + Vec3(0, -50, 0), {0, 1, 0}, hit, 40.0f));
    }
}

TEST_F(QueryTest, SweepsMeetATerrainSlopeWhereASphereFirstTouchesIt) {
    // A plane rising 0.3 m a metre along x: a sphere of radius r swept onto it first touches it
    // with its centre r along the plane's normal above the surface.
    constexpr float kRise = 0.3f, kRadius = 0.4f;
    auto*           t     = terrain(17, 64.0f, [](float x, float) { return kRise * x; }, {-32, -10, -32});
    steps(1);
    // The slope of y = 0.3x has the normal (-0.3, 1, 0) before it is scaled to unit length.
    const Vec3  normal = glm::normalize(Vec3(-kRise, 1, 0));
    // Going r along the normal clears the plane by r divided by the normal's y, which is r *
    // sqrt(1 + rise²): 0.4 * 1.044 = 0.418 m.
    const float lift   = kRadius * std::sqrt(1 + kRise * kRise); // Centre above the surface, straight up.
    struct Case {
        float x, z;
        float gap; ///< How far above touching the sweep starts, straight up.
        Vec3  dir;
    };
    const Case cases[] = {
        {-20.3f, 7.7f, 30, {0, -1, 0}},                       // straight down from far above
        {3.1f, -5.0f, 0.05f, {0, -1, 0}},                     // a step down from a skin's width above
        {11.0f, 2.0f, 6, glm::normalize(Vec3(1, -1, 0))},     // into the rising slope
        {-6.0f, 20.0f, 4, glm::normalize(Vec3(-1, -2, 1))},
    };
    for (const Case& c : cases) {
        // Starts the centre at the touching height plus the gap, so a gap of 0 would be contact at
        // the start.
        const Vec3 from(c.x, t->heightAt({c.x, 0, c.z}) + lift + c.gap, c.z);
        RaycastHit hit;
        ASSERT_TRUE(physics().sphereCast(from, kRadius, c.dir, hit, 100)) << c.x;
        EXPECT_EQ(hit.collider, t);
        // The hit's distance is how far the centre travelled, so this is where the sphere stood at
        // contact.
        const Vec3 centre = from + c.dir * hit.distance;
        // Checked straight below the centre rather than at the hit point, which lies to the side
        // on a slope.
        EXPECT_NEAR(centre.y, t->heightAt(centre) + lift, 2e-3f) << "touching, not short of it nor into it, at " << c.x;
        EXPECT_GT(glm::dot(hit.normal, normal), 0.999f) << c.x;
    }
    // Along the slope and above it, a sweep meets nothing.
    RaycastHit hit;
    // Runs parallel to the plane with the centre 1 m above it. Touching needs 0.418 m, so the gap
    // never closes.
    EXPECT_FALSE(physics().sphereCast({-10, t->heightAt({-10, 0, 0}) + 1, 0}, kRadius, glm::normalize(Vec3(1, kRise, 0)), hit, 20));
}

TEST_F(QueryTest, TerrainRaysMeetTheFirstGroundAMarchAlongThemMeets) {
    // A flat plain with one steep hill in a corner: rays skim over whole blocks of plain and dip
    // into the hill's flanks, at shallow angles and steep ones.
    auto* t = terrain(81, 160.0f,
                      [](float x, float z) {
                          // The function's coordinates run from the terrain's corner, which is at
                          // -80 in the world, so the hill at (115, 105) stands at x = 35, z = 25.
                          const float r = std::hypot(x - 115.0f, z - 105.0f);
                          // A bell 12 m high, fallen to about a third of that 14 m from its
                          // middle, with ripples of up to 0.3 m everywhere so that the plain is
                          // not perfectly level.
                          return 12.0f * std::exp(-r * r / 200.0f) + 0.3f * std::sin(x * 0.7f) * std::cos(z * 0.5f);
                      },
                      {-80, 0, -80});
    steps(1);
    // A fixed seed, so a failing ray number can be met again on the next run.
    std::mt19937                          rng(11);
    // Starts keep 20 m from the terrain's edges. A positive pitch dips the ray, so most go down at
    // a shallow angle and a few rise.
    std::uniform_real_distribution<float> across(-60.0f, 60.0f), above(0.5f, 8.0f), yaw(0.0f, 360.0f),
        pitch(-3.0f, 14.0f);
    // Both are lengths in metres; this kStep hides the time step of the same name used elsewhere
    // in the tests.
    constexpr float kReach = 150.0f, kStep = 0.01f;
    int             hits = 0;
    for (int ray = 0; ray < 150; ++ray) {
        Vec3 from(across(rng), 0, across(rng));
        from.y = t->heightAt(from) + above(rng);
        const Vec3 dir = engine::math::euler(pitch(rng), yaw(rng), 0) * Vec3(0, 0, 1);
        // Stays negative when the march meets no ground.
        float      marched = -1;
        for (float d = 0; d <= kReach && marched < 0; d += kStep) {
            const Vec3 p = from + dir * d;
            // Past the edge there is no ground to meet, so the march ends as a miss.
            if (std::abs(p.x) > 80 || std::abs(p.z) > 80) break;
            // The first sample at or below the surface lies up to one step beyond the true
            // crossing, which is why the distances are allowed to differ by two steps.
            if (p.y <= t->heightAt(p)) marched = d;
        }
        RaycastHit hit;
        const bool found = physics().raycast(from, dir, hit, kReach);
        // A miss must match as well as a hit, which catches blocks of terrain wrongly skipped or
        // wrongly struck.
        ASSERT_EQ(found, marched >= 0) << "ray " << ray << " marched to " << marched;
        if (!found) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, marched, 2 * kStep) << "ray " << ray;
    }
    // Guards the test itself: of 150 rays more than 30 must hit and more than 10 must miss, or one
    // of the two outcomes would hardly be tried.
    EXPECT_GT(hits, 30);
    EXPECT_LT(hits, 140);
}

TEST_F(QueryTest, ColliderSizeAndEnabledFlagChangeAtRunTime) {
    auto* ball   = object("Ball", {0, 0, 0})->addComponent<engine::SphereCollider>();
    auto* crate  = box({5, 0, 0}, Vec3(1.0f));
    ball->radius = 1.0f;
    steps(1);
    RaycastHit hit;
    // Casts from 10 m in front of the target toward it. The result is 10 less the collider's
    // extent along z, or -1 for a miss.
    auto       distanceTo = [&](const Vec3& target) {
        Vec3 from = target + Vec3(0, 0, 10);
        return physics().raycast(from, {0, 0, -1}, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distanceTo({0, 0, 0}), 9.0f, 1e-3f);
    EXPECT_NEAR(distanceTo({5, 0, 0}), 9.5f, 1e-3f);
    // Plain fields are written and the next step must notice: the ball's radius of 2 gives 8 m,
    // the crate's half depth of 1.5 gives 8.5 m.
    ball->radius = 2.0f;
    crate->size  = {1, 1, 3};
    steps(1);
    EXPECT_NEAR(distanceTo({0, 0, 0}), 8.0f, 1e-3f);
    EXPECT_NEAR(distanceTo({5, 0, 0}), 8.5f, 1e-3f);
    crate->setEnabled(false);
    steps(1);
    EXPECT_EQ(distanceTo({5, 0, 0}), -1.0f);
}

TEST_F(QueryTest, StaticSceneryIsFoundWhereItMovedAndOnTheLayerItMovedTo) {
    engine::BoxCollider* wall = box({0, 0, 5}, Vec3(1.0f), 0, nullptr, "Wall");
    wall->object().setStatic(true);
    box({0, 0, 12}, Vec3(1.0f), 0, nullptr, "Backstop");
    steps(1);
    RaycastHit hit;
    // Name and distance in tenths of a metre as one text: the wall at z = 5 has its near face at
    // 4.5 and reads "Wall 45".
    auto       firstHit = [&] {
        return physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f) ? hit.object->name() + " " + std::to_string(int(hit.distance * 10))
                                                                     : std::string("nothing");
    };
    EXPECT_EQ(firstHit(), "Wall 45");
    steps(3); // Frames in which nothing static changes keep it where it is.
    EXPECT_EQ(firstHit(), "Wall 45");
    wall->transform().setPosition({0, 0, 8});
    steps(1);
    EXPECT_EQ(firstHit(), "Wall 75");
    // No move this time, just a layer that the default mask leaves out. The ray must pass through
    // to the backstop, whose near face is at 11.5.
    wall->object().setLayer(layer::kIgnored);
    steps(1);
    EXPECT_EQ(firstHit(), "Backstop 115");
}

TEST_F(QueryTest, QueriesFindTheNearestAcrossLayersAndBodiesAndFollowWhatMoves) {
    // Along +Z from the origin: layer 5 at 10 m, layer 0 at 20 m, a body on layer 7 at 30 m;
    // a walker on layer 9 stands off the line at x = 3.
    box({0, 0, 10}, Vec3(1.0f), 5, nullptr, "Layer5");
    box({0, 0, 20}, Vec3(1.0f), 0, nullptr, "Layer0");
    engine::Object* crate = object("Crate", {0, 0, 30}, nullptr, 7);
    crate->addComponent<engine::BoxCollider>()->size = Vec3(1.0f);
    body(crate, 1.0f, false);
    // Spans x = 2.5 to 3.5, so a ray along x = 0 misses it until it walks over.
    engine::BoxCollider* walker = box({3, 0, 15}, Vec3(1.0f), 9, nullptr, "Walker");
    steps(1);
    struct Case {
        const char* what;
        LayerMask   layers;
        std::string nearest; ///< Name and distance in tenths of a metre.
    };
    auto nearest = [&](LayerMask layers) {
        RaycastHit hit;
        return physics().raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, layers)
                   ? hit.object->name() + " " + std::to_string(int(std::lround(hit.distance * 10)))
                   : std::string("nothing");
    };
    auto check = [&](std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(nearest(c.layers), c.nearest) << c.what;
    };
    // Layers 0 and 7 together must compare the box at 19.5 m with the body at 29.5 m and give the
    // nearer, whichever is searched first.
    check({{"every layer", LayerMask::all(), "Layer5 95"},
           {"a far layer after the body", LayerMask::of({0, 7}), "Layer0 195"},
           {"the body alone", LayerMask::of({7}), "Crate 295"},
           {"the walker, not yet on the line", LayerMask::of({9}), "nothing"}});

    // The body jumps in front of the rest; the walker walks onto the line 5 cm a frame.
    crate->transform().setPosition({0, 0, 5});
    // Sixty moves of 0.05 m add up to 3 m and end at x = 0. Each is small against the 1 m box, so
    // a structure that tolerates small moves must still not lose it.
    for (int i = 1; i <= 60; ++i) {
        walker->transform().setPosition({3.0f - 0.05f * float(i), 0, 15});
        steps(1);
    }
    // The body is now nearest at 4.5 m, but a mask without layer 7 must not let it hide what
    // stands behind it.
    check({{"every layer", LayerMask::all(), "Crate 45"},
           {"layers the body does not hold", LayerMask::of({0, 5}), "Layer5 95"},
           {"the walker", LayerMask::of({9}), "Walker 145"}});
    std::vector<RaycastHit> all;
    physics().raycastAll({0, 0, 0}, {0, 0, 1}, all, 100.0f);
    std::vector<std::string> order;
    for (const RaycastHit& h : all) order.push_back(h.object->name());
    // Near faces at 4.5, 9.5, 14.5 and 19.5 m: the body, the walker and the still boxes must be
    // merged into one order.
    EXPECT_EQ(order, (std::vector<std::string>{"Crate", "Layer5", "Walker", "Layer0"}));
    EXPECT_TRUE(physics().overlapSphere({3, 0, 15}, 0.4f, LayerMask::of({9})).empty()) << "nothing is left where it was";
    EXPECT_EQ(physics().overlapSphere({0, 0, 15}, 0.4f, LayerMask::of({9})).size(), 1u);
}

TEST_F(QueryTest, OverlapSphereMeetsTurnedBoxesCapsulesAndSpheresExactly) {
    struct Case {
        const char* what;
        Vec3        centre; ///< Of the probing sphere of radius 0.5.
        bool        touches;
    };
    // A box 2 × 2 × 4 turned 90° about Y (so it is 4 long along X), a capsule along Z of radius
    // 0.5 and length 3 at x = 10, and a ball of radius 1 at x = -10.
    engine::BoxCollider* turned = box({0, 0, 0}, {2, 2, 4}, 0, nullptr, "Box");
    turned->transform().setRotation(engine::math::euler(0, 90, 0));
    auto* capsule      = object("Capsule", {10, 0, 0})->addComponent<engine::CapsuleCollider>();
    capsule->radius    = 0.5f;
    capsule->height    = 3;
    // Height counts the round ends: 3 m reaches 1.5 m each way from the centre, with 1 m each way
    // of straight side.
    capsule->direction = 2;
    object("Ball", {-10, 0, 0})->addComponent<engine::SphereCollider>()->radius = 1;
    steps(1);
    // Pairs that lie just either side of touching. The box's end is at x = 2, so a 0.5 m sphere
    // touches up to 2.5. At its edge, offsets of 0.34 both ways are 0.48 m away and touch, while
    // 0.37 gives 0.52 and does not. Padding a shape by a few centimetres would fail the second of
    // each pair.
    const Case cases[] = {
        {"box end face", {2.49f, 0, 0}, true},    {"past the box end", {2.51f, 0, 0}, false},
        {"box side", {0, 0, 1.49f}, true},        {"past the box side", {0, 0, 1.51f}, false},
        {"box edge", {2.34f, 1.34f, 0}, true},     {"past the box edge", {2.37f, 1.37f, 0}, false},
        {"capsule cap", {10, 0, 1.99f}, true},     {"past the capsule cap", {10, 0, 2.01f}, false},
        {"capsule side", {10.99f, 0, 0.5f}, true}, {"past the capsule side", {11.01f, 0, 0.5f}, false},
        {"ball", {-11.49f, 0, 0}, true},           {"past the ball", {-11.51f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        const auto found = physics().overlapSphere(c.centre, 0.5f);
        EXPECT_EQ(found.size(), c.touches ? 1u : 0u) << c.what;
    }
}

TEST_F(QueryTest, TriggersAreHitOnlyWhenAsked) {
    engine::BoxCollider* zone = box({0, 0, 0}, Vec3(2.0f));
    zone->isTrigger           = true;
    box({0, 0, -5}, Vec3(2.0f), 0, nullptr, "Wall");
    steps(1);
    RaycastHit hit;
    // The zone's face is nearer, at 4 m, yet the plain call goes through it to the wall.
    ASSERT_TRUE(physics().raycast({0, 0, 5}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.object->name(), "Wall");
    // The final argument lets triggers count, and then the zone in front wins.
    ASSERT_TRUE(physics().raycast({0, 0, 5}, {0, 0, -1}, hit, 100.0f, LayerMask::all(), true));
    EXPECT_EQ(hit.collider, zone);
}

TEST_F(QueryTest, SphereCastFindsWhatARayPassesBy) {
    object("Post", {0.8f, 0, -5})->addComponent<engine::SphereCollider>()->radius = 0.5f;
    steps(1);
    RaycastHit hit;
    EXPECT_FALSE(physics().raycast({0, 0, 5}, {0, 0, -1}, hit));
    // The post's centre is 0.8 m off the line. Its radius of 0.5 leaves a ray 0.3 m clear, but
    // with the cast's 0.5 added the reach is 1 m.
    ASSERT_TRUE(physics().sphereCast({0, 0, 5}, 0.5f, {0, 0, -1}, hit));
    EXPECT_EQ(hit.object->name(), "Post");
    // Centres 1 m apart at contact: the sweep travels 10 − sqrt(1 − 0.8²) metres.
    EXPECT_NEAR(hit.distance, 10.0f - 0.6f, 0.02f);
    // Radii of 0.2 and 0.5 make 0.7, less than the 0.8 m between the line and the post.
    EXPECT_FALSE(physics().sphereCast({0, 0, 5}, 0.2f, {0, 0, -1}, hit));
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersIntoAListOrABuffer) {
    box({0, 0, 0}, Vec3(1.0f), 0, nullptr, "Inside");
    // Its surface comes in to x = 1.9, so it touches a sphere of radius 2 although its centre lies
    // outside.
    object("Edge", {2.4f, 0, 0})->addComponent<engine::SphereCollider>()->radius = 0.5f;
    box({5, 0, 0}, Vec3(1.0f), 0, nullptr, "Outside");
    box({0, 1, 0}, Vec3(1.0f), layer::kIgnored, nullptr, "IgnoredLayer");
    steps(1);
    // Sorted by name, because the order in which an overlap lists its results is not part of what
    // is checked.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    auto found = physics().overlapSphere({0, 0, 0}, 2.0f);
    EXPECT_EQ(names(found), (std::vector<std::string>{"Edge", "Inside"}));
    EXPECT_EQ(names(physics().overlapSphere({0, 0, 0}, 2.0f, LayerMask::all())),
              (std::vector<std::string>{"Edge", "IgnoredLayer", "Inside"}));
    std::array<Collider*, 1> buffer{};
    // Two colliders touch but the buffer has room for one: the call fills it and returns the
    // number written, not the number touching.
    EXPECT_EQ(physics().overlapSphere({0, 0, 0}, 2.0f, buffer), 1);
    // Holds as long as both forms walk the colliders in the same order.
    EXPECT_EQ(buffer[0], found.front());
}

} // namespace
} // namespace physics_test
