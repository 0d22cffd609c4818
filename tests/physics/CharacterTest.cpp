// The character capsule: steps, walls, slopes, fast falls and crouching.

#include "PhysicsFixture.h"

#include "engine/physics/CharacterController.h"

#include <glm/gtc/matrix_transform.hpp>

namespace physics_test {
namespace {

using engine::CharacterController;
namespace flags = engine::collision_flags;

class CharacterTest : public PhysicsFixture {
protected:
    static constexpr float kRadius = 0.4f;

    CharacterController* soldier(const Vec3& feet) {
        auto* cc       = object("Soldier", feet)->addComponent<CharacterController>();
        cc->height     = 1.8f;
        cc->radius     = kRadius;
        cc->center     = {0, 0.9f, 0};
        cc->stepOffset = 0.3f;
        cc->slopeLimit = 45.0f;
        cc->skinWidth  = 0.05f;
        steps(1);
        return cc;
    }
    /// Walks at `velocity` (m/s, horizontal) for `frames` frames of `dt`, falling under gravity
    /// when off the ground; returns the flags seen on the way, or-ed.
    int walk(CharacterController* cc, const Vec3& velocity, int frames, float dt = kStep) {
        int   seen = 0;
        float fall = 0;
        for (int i = 0; i < frames; ++i) {
            world.step(dt);
            fall = cc->isGrounded() ? 1.0f : fall + kGravity * dt;
            seen |= cc->move(Vec3(velocity.x, -fall, velocity.z) * dt);
        }
        return seen;
    }
    float feet(const CharacterController* cc) const { return cc->transform().position().y; }
    /// A box turned about Y by `yaw` degrees.
    engine::BoxCollider* turnedBox(const Vec3& position, const Vec3& size, float yaw) {
        engine::BoxCollider* b = box(position, size);
        b->transform().setRotation(engine::math::euler(0, yaw, 0));
        return b;
    }
};

TEST_F(CharacterTest, ClimbsAStepUpToTheStepOffset) {
    floor();
    box({3, 0.15f, 0}, {2, 0.3f, 4}); // Top at 0.3 m, from x = 2 to 4.
    CharacterController* cc = soldier({0, 0.05f, 0});
    walk(cc, {3, 0, 0}, 50);
    EXPECT_GT(cc->transform().position().x, 2.5f);
    EXPECT_NEAR(feet(cc), 0.3f + cc->skinWidth, 0.05f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterTest, StopsAtAWallTooTallToStep) {
    floor();
    box({2.5f, 0.5f, 0}, {1, 1, 4}); // 1 m tall, near face at x = 2.
    CharacterController* cc   = soldier({0, 0.05f, 0});
    int                  seen = walk(cc, {6, 0, 0}, 100);
    EXPECT_TRUE(seen & flags::kSides);
    EXPECT_LE(cc->transform().position().x, 2.0f - kRadius);
    EXPECT_GT(cc->transform().position().x, 2.0f - kRadius - cc->skinWidth - 0.02f);
    EXPECT_NEAR(feet(cc), cc->skinWidth, 0.03f);
    EXPECT_TRUE(cc->isGrounded());
}

TEST_F(CharacterTest, SlidesAlongAWallMetAtAnAngle) {
    floor();
    turnedBox({3, 1, 0}, {1, 2, 20}, 30.0f); // A wall across the walk, turned 30° from square.
    CharacterController* cc = soldier({0, 0.05f, 0});
    walk(cc, {4, 0, 0}, 100);
    Vec3 p = cc->transform().position();
    // Pushing into a wall turned about Y by +30° deflects the walk toward +Z, along its face.
    EXPECT_GT(p.z, 1.0f);
    Vec3 toWall = glm::inverse(glm::translate(engine::Mat4(1.0f), Vec3(3, 1, 0)) * glm::mat4_cast(engine::math::euler(0, 30, 0))) *
                  engine::Vec4(p, 1.0f);
    EXPECT_LT(toWall.x, -0.5f - kRadius + 0.01f); // Still on the near side of the face.
}

TEST_F(CharacterTest, StaysGroundedWalkingDownAThirtyDegreeSlope) {
    // A long ramp falling toward +X at 30°, its top surface through the origin.
    engine::BoxCollider* ramp = box({0, 0, 0}, {60, 1, 10});
    ramp->transform().setRotation(engine::math::euler(0, 0, -30));
    ramp->transform().setPosition(Vec3(0, -0.5f, 0) / std::cos(30.0f * engine::math::kDeg2Rad));
    CharacterController* cc = soldier({-10, 10, 0});
    walk(cc, {0, 0, 0}, 100); // Land on the ramp.
    ASSERT_TRUE(cc->isGrounded());
    float startY = feet(cc);
    for (int i = 0; i < 100; ++i) {
        walk(cc, {5, 0, 0}, 1);
        EXPECT_TRUE(cc->isGrounded()) << "frame " << i;
    }
    EXPECT_LT(feet(cc), startY - 4.0f);
}

TEST_F(CharacterTest, TooSteepASlopeIsAWall) {
    floor();
    engine::BoxCollider* ramp = box({4, 0, 0}, {4, 0.2f, 4});
    ramp->transform().setRotation(engine::math::euler(0, 0, 60)); // Rising toward +X at 60°.
    CharacterController* cc = soldier({0, 0.05f, 0});
    walk(cc, {3, 0, 0}, 100);
    EXPECT_LT(feet(cc), 0.6f);
}

TEST_F(CharacterTest, NoTunnellingAtSpeed) {
    struct Case {
        const char* name;
        Vec3        start;
        Vec3        velocity; ///< m/s.
        float       dt;       ///< A long frame: each move spans many wall thicknesses.
    };
    for (const Case& c : {Case{"sprint into a thin wall", {0, 0.05f, 0}, {40, 0, 0}, 0.1f},
                          Case{"fall onto a thin floor", {0, 60, 0}, {0, -300, 0}, 0.1f}}) {
        engine::BoxCollider* thinFloor = box({0, -0.05f, 0}, {50, 0.1f, 50});
        engine::BoxCollider* thinWall  = box({3, 1, 0}, {0.1f, 2, 10});
        CharacterController* cc        = soldier(c.start);
        for (int i = 0; i < 20; ++i) {
            world.step(c.dt);
            cc->move(c.velocity * c.dt);
        }
        Vec3 p = cc->transform().position();
        EXPECT_LT(p.x, 3.0f - 0.05f - kRadius + 0.01f) << c.name;
        EXPECT_GT(p.y, -0.01f) << c.name;
        for (engine::Object* o : {&thinFloor->object(), &thinWall->object(), &cc->object()}) world.destroy(*o);
        steps(1);
    }
}

TEST_F(CharacterTest, CrouchedCapsulePassesUnderWhatBlocksAStandingOne) {
    floor();
    box({3, 1.5f + 0.5f, 0}, {2, 1, 4}); // An overhang from 1.5 m up, from x = 2 to 4.
    CharacterController* standing = soldier({0, 0.05f, -5});
    standing->transform().setPosition({0, 0.05f, 0});
    walk(standing, {3, 0, 0}, 60);
    EXPECT_LT(standing->transform().position().x, 2.0f);

    standing->transform().setPosition({0, 0.05f, 0});
    standing->height = 1.0f;
    standing->center = {0, 0.5f, 0};
    walk(standing, {3, 0, 0}, 100);
    EXPECT_GT(standing->transform().position().x, 4.0f);
}

TEST_F(CharacterTest, RaysFindTheCapsuleWhereItWalkedTo) {
    // Enemy rifles find the player by ray: the capsule must be found where it walked to, not
    // where its query bounds were last set.
    floor();
    CharacterController* walker = soldier({0, 0.05f, 0});
    walk(walker, {4, 0, 0}, 150); // ten metres along x
    const float x = walker->transform().position().x;
    ASSERT_GT(x, 9.0f);
    engine::RaycastHit hit;
    ASSERT_TRUE(physics().raycast({x, 1.2f, -10}, {0, 0, 1}, hit, 30.0f)) << "a ray through where the capsule stands";
    EXPECT_EQ(hit.collider, walker);
    EXPECT_FALSE(physics().raycast({0, 1.2f, -10}, {0, 0, 1}, hit, 30.0f)) << "nothing is left where it started";
}

TEST_F(CharacterTest, AStandingCapsuleRestsYetFallsWhenItsGroundGoesAndMovesWhenPlaced) {
    engine::BoxCollider* ground = box({0, -0.5f, 0}, {10, 1, 10});
    CharacterController* cc     = soldier({0, 0.05f, 0});
    walk(cc, {0, 0, 0}, 30);
    ASSERT_TRUE(cc->isGrounded());
    const float standing = feet(cc);

    world.destroy(ground->object());
    walk(cc, {0, 0, 0}, 30); // half a second pressed down, as a standing soldier is
    EXPECT_FALSE(cc->isGrounded()) << "the ground taken away is felt within the rest";
    EXPECT_LT(feet(cc), standing - 0.1f) << "and the soldier falls";

    // Placed somewhere else while resting, the capsule looks for ground there at once.
    box({20, -0.5f, 0}, {4, 1, 4});
    box({30, 1.5f, 0}, {4, 1, 4}); // Top at 2 m.
    cc->transform().setPosition({20, 0.05f, 0});
    walk(cc, {0, 0, 0}, 30);
    ASSERT_TRUE(cc->isGrounded());
    cc->transform().setPosition({30, 2.05f, 0});
    walk(cc, {0, 0, 0}, 1);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(feet(cc), 2.0f + cc->skinWidth, 0.03f);
}

} // namespace
} // namespace physics_test
