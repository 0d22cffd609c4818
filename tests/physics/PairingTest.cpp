// Which colliders Bullet pairs and which live in the query trees alone, and that colliders only
// placed again when their pose changed still answer queries and report what they must.

#include "PhysicsFixture.h"

#include "engine/physics/Layers.h"

#include <cmath>
#include <functional>

namespace physics_test {
namespace {

using engine::Collider;

/// Counts the trigger calls its object receives.
class TriggerEar : public engine::Component {
    BOCAGE_COMPONENT(TriggerEar)
public:
    // Totals since the listener was added, so one full crossing leaves both at 1.
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
};
BOCAGE_REGISTER(TriggerEar, engine::Component) {}

/// Hears contacts only: it does not make a trigger worth pairing.
class ContactEar : public engine::Component {
    BOCAGE_COMPONENT(ContactEar)
public:
    int enters = 0;
    void OnCollisionEnter(const engine::Collision&) override { ++enters; }
};
BOCAGE_REGISTER(ContactEar, engine::Component) {}

// The layer given to the fixed boxes in most of these tests.
constexpr int kHitLayer = engine::layer::kSoldierHit;

class PairingTest : public PhysicsFixture {
protected:
    // How many colliders live in the query trees alone after the latest step. Dynamic bodies'
    // colliders do not add to it in these tests, so it reads as 0 or 1 for the one fixed collider
    // under test.
    int queryOnly() { return physics().stats().queryOnlyColliders; }
    // True when the nearest hit within 50 m is `expected`. False can therefore mean a miss or
    // another collider in front.
    bool rayHits(const Vec3& from, const Vec3& dir, const Collider* expected) {
        engine::RaycastHit hit;
        return physics().raycast(from, dir, hit, 50.0f) && hit.collider == expected;
    }
};

TEST_F(PairingTest, QueryOnlyColliderIsFoundWhereItMovedTo) {
    engine::BoxCollider* hitbox = box({0, 1, 0}, Vec3(1.0f), kHitLayer);
    steps(1);
    ASSERT_EQ(queryOnly(), 1) << "nothing that moves can meet it";

    // The collider has no body, so its transform is set directly, and the step that follows
    // carries the new pose into the query trees.
    hitbox->transform().setPosition({10, 1, 0});
    steps(1);
    EXPECT_TRUE(rayHits({10, 1, -5}, {0, 0, 1}, hitbox));
    EXPECT_FALSE(rayHits({0, 1, -5}, {0, 0, 1}, hitbox)) << "still found where it was";
    // The sphere's centre is 0.5 m from the box's face at z = 0.5, inside its radius of 0.6. The
    // list must hold the box once and nothing else.
    std::vector<Collider*> near = physics().overlapSphere({10, 1, 1}, 0.6f, engine::LayerMask::all());
    EXPECT_EQ(near, std::vector<Collider*>{hitbox});
    EXPECT_TRUE(physics().overlapSphere({0, 1, 0}, 0.6f, engine::LayerMask::all()).empty());
    // A sphere passing above the top face meets its front edge, which a ray there misses.
    EXPECT_FALSE(rayHits({10, 1.8f, -5}, {0, 0, 1}, hitbox));
    engine::RaycastHit swept;
    ASSERT_TRUE(physics().sphereCast({10, 1.8f, -5}, 0.4f, {0, 0, 1}, swept, 20.0f, engine::LayerMask::all()));
    EXPECT_EQ(swept.collider, hitbox);
    // The sphere's centre passes 0.3 m above the top edge, so at contact it is still sqrt(0.4² -
    // 0.3²) = 0.265 m short of the front face. That face is 4.5 m away, which leaves a travel of
    // about 4.235 m.
    EXPECT_NEAR(swept.distance, 4.5f - std::sqrt(0.4f * 0.4f - 0.3f * 0.3f), 0.05f) << "Bullet rounds the edge by its margin";
}

TEST_F(PairingTest, StillColliderIsNotPlacedAgain) {
    engine::BoxCollider* moving = box({0, 1, 0}, Vec3(1.0f), kHitLayer);
    engine::Object*      holder = object("Holder", Vec3(0.0f));
    steps(1);
    // The counter runs on from the first placing, so the checks below compare against this
    // baseline.
    const uint64_t placed = physics().stats().placements;

    moving->transform().setPosition({2, 1, 0});
    steps(1);
    EXPECT_EQ(physics().stats().placements, placed + 1);
    // Steps without a move must leave the counter alone, which is what makes a still collider
    // cheap.
    steps(3);
    EXPECT_EQ(physics().stats().placements, placed + 1) << "placed again while still";
    // A new parent where the world origin is: its transform changes, its pose does not.
    moving->transform().setParent(&holder->transform());
    steps(1);
    EXPECT_EQ(physics().stats().placements, placed + 1) << "placed again at the same pose";
    // Moving the parent changes the child's world pose without touching the child's own local
    // position, and has to count as one more placement.
    holder->transform().setPosition({0, 0, 3});
    steps(1);
    EXPECT_EQ(physics().stats().placements, placed + 2);
    EXPECT_TRUE(rayHits({2, 1, -5}, {0, 0, 1}, moving));
    // The box now stands at z = 3 with its near face at 2.5, which is 7.5 m from the start at z =
    // -5.
    EXPECT_NEAR(physics().raycastAll({2, 1, -5}, {0, 0, 1}, 50.0f)[0].distance, 7.5f, 1e-3f);
}

TEST_F(PairingTest, FixedColliderIsPairedWhileADynamicBodyIsNear) {
    // A moving platform (not scenery), and a ball that falls far from it, then onto it.
    engine::BoxCollider* platform = box({0, 0, 0}, {4, 1, 4}, kHitLayer);
    engine::Rigidbody*   ball     = sphereBody({30, 2, 0}, 0.25f);
    // Without gravity the ball hangs 30 m to the side, so the first count is taken with no body
    // near the platform.
    ball->useGravity              = false;
    steps(5);
    EXPECT_EQ(queryOnly(), 1) << "no body is near it";

    // Brought 2 m above the origin with gravity on, the ball must get the platform paired before
    // it arrives, or it would drop through.
    ball->transform().setPosition({0, 2, 0});
    ball->useGravity = true;
    steps(60);
    EXPECT_EQ(queryOnly(), 0);
    // The platform's top is at 0.5 and the ball's radius is 0.25, so it rests with its centre at
    // 0.75.
    EXPECT_NEAR(ball->transform().position().y, 0.5f + 0.25f, 0.05f) << "fell through the platform";

    // The platform slides away from under the resting ball, which falls once it is gone.
    platform->transform().setPosition({10, 0, 0});
    // The platform now spans x = 8 to 12. Losing the pair must also let the resting ball go, as
    // its height below 0 shows.
    steps(30);
    EXPECT_EQ(queryOnly(), 1);
    EXPECT_LT(ball->transform().position().y, 0.0f);
    EXPECT_TRUE(rayHits({10, 3, 0}, {0, -1, 0}, platform)) << "queries still find it";
}

TEST_F(PairingTest, LayerMatrixDecidesWhichBodiesCount) {
    engine::BoxCollider* platform = box({0, 0, 0}, {4, 1, 4}, kHitLayer);
    // Set before the ball exists: a body whose layer ignores the platform's does not get it
    // paired, however near it comes.
    physics().ignoreLayerCollision(kHitLayer, engine::layer::kDefault);
    engine::Rigidbody* ball = sphereBody({0, 2, 0}, 0.25f);
    steps(40);
    EXPECT_EQ(queryOnly(), 1) << "the ball's layer passes through it";
    EXPECT_LT(ball->transform().position().y, 0.0f);

    // Passing false lifts the ignore while both are in the world, and the next steps must pair
    // them.
    physics().ignoreLayerCollision(kHitLayer, engine::layer::kDefault, false);
    ball->transform().setPosition({0, 2, 0});
    // The ball kept the speed of its first fall; zeroing it makes the second one start from rest.
    ball->setVelocity(Vec3(0.0f));
    steps(60);
    EXPECT_EQ(queryOnly(), 0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f + 0.25f, 0.05f);
    // Cast at x = 1.5, beside the ball resting at the middle, so the platform is the first thing
    // met.
    EXPECT_TRUE(rayHits({1.5f, 3, 0}, {0, -1, 0}, platform));
}

// A change made to a box or its parent between two steps, and what it must do to the cached
// geometry.
struct ShapeChange {
    const char*                                                    name;
    std::function<void(engine::BoxCollider&, engine::Transform&)> change;
    // Whether the change must give the box a new shape version.
    bool                                                           remade;
    Vec3                                                           halfExtents; ///< After the change.
};

class ShapeCacheTest : public PairingTest, public ::testing::WithParamInterface<ShapeChange> {};

TEST_P(ShapeCacheTest, GeometryIsMadeAgainOnlyWhenSizeOrScaleChange) {
    const ShapeChange&   c      = GetParam();
    engine::Object*      parent = object("Parent", Vec3(0.0f));
    engine::BoxCollider* b      = box({0, 1, 0}, Vec3(1.0f), kHitLayer, &parent->transform());
    steps(1);
    const uint32_t made = b->shapeVersion();

    c.change(*b, parent->transform());
    steps(1);
    // Compares for a difference, not an increase of one, so the number of rebuilds within the step
    // is left open.
    EXPECT_EQ(b->shapeVersion() != made, c.remade);
    EXPECT_EQ(b->shape().halfExtents, c.halfExtents);
    // Physics follows: a ray along the ground meets the box's face where the geometry puts it.
    const Vec3         centre = b->transform().position() + b->transform().rotation() * (b->center * b->transform().lossyScale());
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().raycast(centre - Vec3(0, 0, 10), {0, 0, 1}, hit, 20.0f));
    // The ray starts 10 m before the centre, so it travels 10 less the half depth: 8.5 m for the
    // box resized to a depth of 3.
    EXPECT_NEAR(hit.distance, 10.0f - c.halfExtents.z, 1e-3f);
}

// Writing the size it already has must not remake a box, so values are compared, not writes.
// Scaling the parent by 2 along z doubles the half depth to 1. Recentring remakes the shape
// although its half extents stay 0.5.
INSTANTIATE_TEST_SUITE_P(
    Changes, ShapeCacheTest,
    ::testing::Values(ShapeChange{"moved", [](auto&, auto& p) { p.setPosition({3, 0, 1}); }, false, Vec3(0.5f)},
                      ShapeChange{"sameSize", [](auto& b, auto&) { b.size = Vec3(1.0f); }, false, Vec3(0.5f)},
                      ShapeChange{"resized", [](auto& b, auto&) { b.size = {1, 1, 3}; }, true, Vec3(0.5f, 0.5f, 1.5f)},
                      ShapeChange{"parentScaled", [](auto&, auto& p) { p.setLocalScale({1, 1, 2}); }, true, Vec3(0.5f, 0.5f, 1.0f)},
                      ShapeChange{"recentred", [](auto& b, auto&) { b.center = {0, 0, 2}; }, true, Vec3(0.5f)}),
    [](const auto& param) { return std::string(param.param.name); });

// Who listens in one crossing of a trigger zone.
struct TriggerCase {
    const char* name;
    bool        zoneHears;  ///< A trigger listener on the fixed zone.
    bool        moverHears; ///< A trigger listener on the body that crosses it.
    bool        contactEar; ///< A contact listener on the zone, which trigger calls do not reach.
};

class ZoneListenerTest : public PairingTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(ZoneListenerTest, ZoneIsPairedExactlyWhenSomeoneHearsIt) {
    const TriggerCase&   c    = GetParam();
    engine::BoxCollider* zone = box({0, 1, 0}, {2, 2, 2}, engine::layer::kFieldOfView, nullptr, "Zone");
    zone->isTrigger           = true;
    TriggerEar* zoneEar       = c.zoneHears ? zone->object().addComponent<TriggerEar>() : nullptr;
    if (c.contactEar) zone->object().addComponent<ContactEar>();

    engine::Object* mover = object("Mover", {-5, 1, 0});
    mover->addComponent<engine::SphereCollider>()->radius = 0.3f;
    TriggerEar*        moverEar = c.moverHears ? mover->addComponent<TriggerEar>() : nullptr;
    engine::Rigidbody* rb       = body(mover, 1.0f, false);
    steps(1);
    const bool heard = c.zoneHears || c.moverHears;
    // Settled after a single step with the mover still 3.7 m from the zone: for a trigger, having
    // a listener on either side decides, not a body being near as with a solid platform.
    EXPECT_EQ(queryOnly(), heard ? 0 : 1);

    rb->setVelocity({5, 0, 0});
    steps(100);
    for (TriggerEar* ear : {zoneEar, moverEar}) {
        // Cases without a listener on that side leave its pointer null. With no listener at all
        // the loop checks nothing, and the overlap below carries the test.
        if (!ear) continue;
        EXPECT_EQ(ear->enters, 1);
        EXPECT_EQ(ear->exits, 1);
    }
    // The last argument asks for triggers. The mover has passed through by now, so the zone is the
    // sole result.
    std::vector<Collider*> inZone = physics().overlapSphere({0, 1, 0}, 0.1f, engine::LayerMask::all(), true);
    EXPECT_EQ(inZone, std::vector<Collider*>{zone}) << "triggers are found by overlaps either way";
}

INSTANTIATE_TEST_SUITE_P(Listeners, ZoneListenerTest,
                         ::testing::Values(TriggerCase{"nobody", false, false, false},
                                           TriggerCase{"contactsOnly", false, false, true},
                                           TriggerCase{"zone", true, false, false},
                                           TriggerCase{"mover", false, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PairingTest, ZoneGainingAListenerIsHeardFromThen) {
    engine::BoxCollider* zone = box({0, 1, 0}, {2, 2, 2}, engine::layer::kMorale, nullptr, "Zone");
    zone->isTrigger           = true;
    engine::Object* mover     = object("Mover", {-5, 1, 0});
    mover->addComponent<engine::SphereCollider>()->radius = 0.3f;
    engine::Rigidbody* rb = body(mover, 1.0f, false);
    steps(1);
    // Nobody listens yet, so the zone starts outside the pairing.
    ASSERT_EQ(queryOnly(), 1);

    // Added after the zone has been placed without one; the following steps must notice the
    // listener and pair the zone before the mover reaches it.
    auto* ear = zone->object().addComponent<TriggerEar>();
    rb->setVelocity({5, 0, 0});
    steps(100);
    EXPECT_EQ(queryOnly(), 0);
    EXPECT_EQ(ear->enters, 1);
    EXPECT_EQ(ear->exits, 1);
}

} // namespace
} // namespace physics_test
