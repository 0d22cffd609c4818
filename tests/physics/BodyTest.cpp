// Bodies under gravity, drag, forces and continuous collision detection.

#include "PhysicsFixture.h"

#include <cmath>
#include <optional>

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;

// Steps small scenes at a fixed 0.02 s and compares the resulting motion with values worked out by
// hand. The tests place colliders and bodies through the fixture, apply forces, velocities or
// transform changes, step the world and then read the body back. Those that loop over cases in one
// world destroy their objects and step once more, so that nothing is left in the way of the next
// case. The determinism test stands apart from the fixture, since it needs two separate worlds to
// compare.
class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, DroppedBodyFallsHalfGTSquared) {
    Rigidbody* rb = sphereBody({0, 100, 0}, 0.5f);
    steps(50); // 1 s
    float expected = 0.5f * kGravity * 1.0f * 1.0f;
    EXPECT_NEAR(100.0f - rb->transform().position().y, expected, expected * 0.01f);
    EXPECT_NEAR(rb->velocity().y, -kGravity, kGravity * 0.01f);
}

TEST_F(BodyTest, BoxComesToRestOnTerrain) {
    // Rolling hills with a flat plateau of height 12 m around (32, 32).
    auto hills = [](float x, float z) {
        float d = std::hypot(x - 32.0f, z - 32.0f);
        // The plateau is flat within 8 m of its centre; beyond that the ground drops 0.15 m per
        // metre, with a ripple of up to 0.5 m on top.
        return d < 8.0f ? 12.0f : 12.0f - 0.15f * (d - 8.0f) + 0.5f * std::sin(x * 0.3f);
    };
    terrain(65, 64.0f, hills);
    // The local variable hides the fixture's box() even within its own initialiser, so the call
    // needs this->.
    engine::BoxCollider* box = this->box({32, 16, 32}, Vec3(1.0f));
    Rigidbody*           rb  = body(&box->object());
    steps(150);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // The plateau's 12 m plus half of the 1 m box.
    EXPECT_NEAR(rb->transform().position().y, 12.5f, 0.03f);
    // The y part of the up vector is the cosine of the tilt, so this allows less than one degree.
    EXPECT_GT(rb->transform().up().y, std::cos(engine::math::kDeg2Rad * 1.0f)); // Flat on its face.
}

// One wheel set-up and the spin about its axle, the x axis, that should remain after the given
// number of steps.
struct SpinCase {
    const char* name;
    float       angularDrag;
    float       maxAngularVelocity;
    float       spin;    ///< rad/s about the axle at the start.
    float       torque;  ///< N·m about the axle every step.
    int         steps;
    float       expected; ///< rad/s afterwards.
};

// Takes only the parameter interface, because PhysicsFixture already brings the gtest base class
// and TestWithParam would add a second one.
class WheelSpinTest : public PhysicsFixture, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(WheelSpinTest, SpinFollowsDragAndCap) {
    const SpinCase& c  = GetParam();
    Rigidbody*      rb = sphereBody({0, 0, 0}, 0.4f, 40.0f, false);
    rb->angularDrag        = c.angularDrag;
    rb->maxAngularVelocity = c.maxAngularVelocity;
    steps(1);
    rb->setAngularVelocity({c.spin, 0, 0});
    engine::Quat before = rb->transform().rotation();
    for (int i = 0; i < c.steps; ++i) {
        // A torque acts for one step only, so a steady one has to be added again before each step.
        if (c.torque != 0) rb->addTorque({c.torque, 0, 0});
        steps(1);
    }
    // The tolerance is relative for large spins but never below 0.001 rad/s, which keeps it usable
    // when the expected spin is 0.
    EXPECT_NEAR(rb->angularVelocity().x, c.expected, 1e-3f * std::max(1.0f, std::abs(c.expected)));
    EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-4f);
    // Under infinite drag the wheel must not turn at all, even with a starting spin and 500 N·m on
    // it.
    if (std::isinf(c.angularDrag)) {
        EXPECT_LT(engine::math::angle(rb->transform().rotation(), before), 1e-3f);
    }
}

// Drag multiplies the spin by exp(-drag x time): 50 steps are 1 s, so drag 2 takes 10 rad/s down
// to about 1.35. The cap has to hold both against torque and against a spin set directly, where 40
// becomes 7.
INSTANTIATE_TEST_SUITE_P(
    Wheels, WheelSpinTest,
    ::testing::Values(
        // exp(-150 · 0.06) of the start after three steps.
        SpinCase{"drag150", 150.0f, 1000.0f, 50.0f, 0.0f, 3, 50.0f * std::exp(-150.0f * 0.06f)},
        SpinCase{"drag2", 2.0f, 1000.0f, 10.0f, 0.0f, 50, 10.0f * std::exp(-2.0f)},
        SpinCase{"infiniteDragLocks", Rigidbody::kInfinity, 1000.0f, 50.0f, 500.0f, 10, 0.0f},
        SpinCase{"capHoldsUnderTorque", 0.0f, 7.0f, 0.0f, 5000.0f, 20, 7.0f},
        SpinCase{"capClampsSetSpin", 0.0f, 7.0f, 40.0f, 0.0f, 1, 7.0f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float     expected; ///< m/s after one step of pushing a 4 kg body with 10 units.
    };
    // With 4 kg, 10 units and a 0.02 s step, the four modes give 0.05, 0.2, 2.5 and 10 m/s. Only
    // the first and third divide by mass, and only the first two scale with the step.
    for (Case c : {Case{ForceMode::Force, 10.0f / 4.0f * kStep}, Case{ForceMode::Acceleration, 10.0f * kStep},
                   Case{ForceMode::Impulse, 10.0f / 4.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        Rigidbody* rb = sphereBody({0, 0, 0}, 0.5f, 4.0f, false);
        rb->addForce({10, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        steps(1); // Forces last one step.
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << int(c.mode);
        world.destroy(rb->object());
        steps(1);
    }
}

TEST_F(BodyTest, ForceOffTheCentreOfMassSpinsTheBody) {
    struct Case {
        const char*         name;
        std::optional<Vec3> centerOfMass;
        float               spinZ; ///< rad/s: torque (0.5 N·m·s) over the unit cube's inertia (1/6 kg·m²).
    };
    // A push of 1 N·s along x, 0.5 m above the centre, gives -0.5 N·m·s about z; divided by 1/6
    // that is -3 rad/s. With the centre of mass moved to the push point there is no lever arm,
    // hence no spin.
    for (const Case& c : {Case{"atCentre", std::nullopt, -3.0f}, Case{"atPushPoint", Vec3(0, 0.5f, 0), 0.0f}}) {
        engine::BoxCollider* cube = box({0, 0, 0}, Vec3(1.0f));
        Rigidbody*           rb   = body(&cube->object(), 1.0f, false);
        rb->centerOfMass          = c.centerOfMass;
        steps(1);
        rb->addForceAtPosition({1, 0, 0}, {0, 0.5f, 0}, ForceMode::Impulse);
        // Read without a step in between: an impulse changes the velocities at once.
        EXPECT_NEAR(rb->angularVelocity().z, c.spinZ, 1e-3f) << c.name;
        EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << c.name;
        world.destroy(cube->object());
        steps(1);
    }
}

TEST_F(BodyTest, ExplosionPushesAwayWeakerWithDistanceAndNotBeyondRadius) {
    Vec3       centre(0, 0, 0);
    Rigidbody* near = sphereBody({2, 0, 0}, 0.5f, 1.0f, false);
    Rigidbody* mid  = sphereBody({0, 0, -5}, 0.5f, 1.0f, false);
    Rigidbody* far  = sphereBody({0, 11, 0}, 0.5f, 1.0f, false);
    steps(1);
    for (Rigidbody* rb : {near, mid, far}) rb->addExplosionForce(100.0f, centre, 10.0f, 0.0f, ForceMode::Impulse);
    steps(1);
    EXPECT_GT(near->velocity().x, 0.0f);
    EXPECT_LT(mid->velocity().z, 0.0f);
    // The push fades linearly to zero at the radius, measured to the body's centre and not its
    // surface: 80 m/s at 2 m and 50 m/s at 5 m for these 1 kg bodies. The body at 11 m is outside
    // and gets nothing.
    EXPECT_NEAR(glm::length(near->velocity()), 100.0f * (1 - 2.0f / 10.0f), 1e-3f);
    EXPECT_NEAR(glm::length(mid->velocity()), 100.0f * (1 - 5.0f / 10.0f), 1e-3f);
    EXPECT_EQ(glm::length(far->velocity()), 0.0f);
}

TEST_F(BodyTest, FastShellWithContinuousDetectionStopsAtThinWall) {
    box({20, 0, 0}, {0.2f, 4, 4});
    Rigidbody* shell          = sphereBody({0, 0, 0}, 0.05f, 10.0f, false);
    shell->collisionDetection = engine::CollisionDetectionMode::Continuous;
    steps(1);
    shell->setVelocity({500, 0, 0});
    steps(5); // 10 m a step: a discrete body would jump the wall.
    EXPECT_LT(shell->transform().position().x, 20.0f);
}

TEST_F(BodyTest, FrozenAxesStayPut) {
    Rigidbody* rb   = sphereBody({0, 10, 0}, 0.5f);
    // Freezing y holds the body up against gravity, and freezing rotation has to withstand the
    // torque impulse below. Motion along x stays free, which the last checks rely on.
    rb->constraints = engine::freeze::kPositionY | engine::freeze::kRotation;
    steps(1);
    rb->addForce({50, 0, 0}, ForceMode::Impulse);
    rb->addTorque({0, 30, 0}, ForceMode::Impulse);
    steps(25);
    EXPECT_NEAR(rb->transform().position().y, 10.0f, 1e-4f);
    EXPECT_GT(rb->transform().position().x, 10.0f);
    EXPECT_LT(engine::math::angle(rb->transform().rotation(), engine::kIdentityRotation), 1e-3f);
}

TEST_F(BodyTest, SleepingBodyWakesWhenItsSupportGoesOrMoves) {
    for (bool scenery : {false, true})
        for (bool removeIt : {true, false}) {
            // The table top is at y = 1.1, exactly where the underside of the crate starts, so the
            // crate begins at rest on it.
            engine::BoxCollider* table = box({0, 1, 0}, {2, 0.2f, 2});
            table->object().setStatic(scenery);
            engine::BoxCollider* crate = box({0, 1.6f, 0}, Vec3(1.0f));
            Rigidbody*           rb    = body(&crate->object());
            steps(200);
            // Without a body that is really asleep, the fall below would say nothing about waking.
            ASSERT_TRUE(rb->isSleeping());
            if (removeIt) table->setEnabled(false);
            else table->transform().setPosition({0, -3, 0});
            steps(25);
            // Half a second of falling is enough to drop well below 1.0 from 1.6, and the moved
            // table is too far down to catch the crate by then.
            EXPECT_LT(rb->transform().position().y, 1.0f) << (removeIt ? "removed" : "moved") << (scenery ? " scenery" : "");
            world.destroy(table->object());
            world.destroy(crate->object());
            steps(1);
        }
}

TEST_F(BodyTest, KinematicBodyMovedByMovePositionPushesWhatItMeets) {
    engine::BoxCollider* paddle = box({-2, 0, 0}, {1, 2, 2});
    Rigidbody*           kin    = body(&paddle->object(), 100.0f);
    kin->isKinematic            = true;
    Rigidbody* ball             = sphereBody({0, 0, 0}, 0.5f, 1.0f, false);
    steps(1);
    for (int i = 0; i < 25; ++i) {
        kin->movePosition(kin->transform().position() + Vec3(5 * kStep, 0, 0)); // 5 m/s toward +X.
        kin->addForce({0, 1000, 0});                                             // Ignored: kinematic.
        steps(1);
    }
    // 25 steps of 0.1 m carry the paddle 2.5 m, from x = -2 to 0.5. Its front face ends at x = 1,
    // so the ball's centre has to be beyond that.
    EXPECT_NEAR(kin->transform().position().x, -2.0f + 2.5f, 1e-3f);
    EXPECT_NEAR(kin->transform().position().y, 0.0f, 1e-5f);
    EXPECT_GT(ball->velocity().x, 4.0f);
    EXPECT_GT(ball->transform().position().x, 1.0f);
}

TEST(BodyDeterminism, SameSceneGivesTheSamePosesBitForBit) {
    auto run = [] {
        engine::World world;
        // Matches the time passed to world.step() below, so that each call advances one fixed
        // step.
        world.time().fixedDeltaTime = 0.02f;
        auto* ground = world.createObject("Ground")->addComponent<engine::BoxCollider>();
        ground->size = {50, 1, 50};
        std::vector<engine::Rigidbody*> bodies;
        for (int i = 0; i < 30; ++i) {
            engine::Object* o = world.createObject("Crate");
            // Offsets that repeat every 3 and 5 crates, with differing turns, make the stack
            // topple into many contacts, where any dependence on order would show.
            o->transform().setPosition({float(i % 3) * 0.7f, 1.0f + float(i) * 1.1f, float(i % 5) * 0.3f});
            o->transform().setEulerAngles({float(i) * 7.0f, float(i) * 13.0f, 0});
            o->addComponent<engine::BoxCollider>();
            bodies.push_back(o->addComponent<engine::Rigidbody>());
        }
        for (int i = 0; i < 200; ++i) world.step(0.02f);
        std::vector<float> poses;
        for (auto* rb : bodies) {
            Vec3         p = rb->transform().position();
            engine::Quat q = rb->transform().rotation();
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    };
    // Compares all floats exactly, with no tolerance: seven per crate, 210 in each run.
    EXPECT_EQ(run(), run());
}

TEST_F(BodyTest, MovingTheTransformTeleportsTheBody) {
    Rigidbody* rb = sphereBody({0, 5, 0}, 0.5f, 1.0f, false);
    steps(1);
    rb->setVelocity({1, 0, 0});
    rb->transform().setPosition({100, 5, 0});
    steps(1);
    // The teleport keeps the velocity, so the step after it adds 1 m/s x 0.02 s to the new
    // position.
    EXPECT_NEAR(rb->transform().position().x, 100.0f + kStep, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
}

} // namespace
} // namespace physics_test
