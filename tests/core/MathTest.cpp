#include "ExpectVec.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

using engine::Vec3;
namespace m = engine::math;
using core_test::expectNear;

namespace {

TEST(Math, EulerAnglesFollowTheLeftHandedConvention) {
    struct Case {
        Vec3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw right turns forward toward +X
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // positive pitch looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},   // roll turns right toward up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}}, // pitch applies before yaw
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  // roll applies first
        {{30, 45, 0}, {0, 0, 1}, {0.6123724f, -0.5f, 0.6123724f}},
    };
    for (const auto& c : cases) expectNear(m::euler(c.euler) * c.input, c.expected);
}

TEST(Math, EulerRoundTrips) {
    for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 5, 0), Vec3(45, 300, 120), Vec3(0, 180, 0)}) {
        engine::Quat q = m::euler(e);
        EXPECT_LT(m::angle(q, m::euler(m::toEuler(q))), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    expectNear(m::toEuler(m::euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
}

TEST(Math, ScalarHelpersMatchKnownValues) {
    EXPECT_FLOAT_EQ(m::lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(m::lerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(m::moveTowards(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(m::moveTowards(9, 10, 3), 10);
    EXPECT_FLOAT_EQ(m::deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(m::deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(m::deltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(m::moveTowardsAngle(350, 20, 15), 365);
    EXPECT_FLOAT_EQ(m::repeat(-1, 360), 359);
    EXPECT_FLOAT_EQ(m::pingPong(3, 2), 1);
    EXPECT_FLOAT_EQ(m::lerpAngle(350, 10, 0.5f), 360);
}

TEST(Math, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    for (int i = 0; i < 600; ++i) {
        x = m::smoothDamp(x, 10, v, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-3f);
    // One step from rest, by hand: omega = 2 / smoothTime, change = -10, temp = omega * change * dt.
    float vel = 0, omega = 2 / 0.3f, dt = 0.1f, k = omega * dt;
    float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    EXPECT_NEAR(m::smoothDamp(0, 10, vel, 0.3f, dt), 10 + (-10 + omega * -10 * dt) * e, 1e-5f);
    float av = 0;
    EXPECT_NEAR(m::smoothDampAngle(350, 10, av, 0.3f, 10.0f), 370, 0.05f) << "the short way round, past 360";
}

TEST(Math, VectorAndRotationHelpers) {
    EXPECT_FLOAT_EQ(m::angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90);
    EXPECT_FLOAT_EQ(m::signedAngle(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)), 90);
    EXPECT_FLOAT_EQ(m::signedAngle(Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)), -90);
    expectNear(m::lookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(m::lookRotation({0, 0, 1}) * Vec3(0, 1, 0), {0, 1, 0});
    expectNear(m::fromToRotation({0, 0, 1}, {0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
    EXPECT_NEAR(m::angle(m::rotateTowards(m::euler(0, 0, 0), m::euler(0, 90, 0), 30), m::euler(0, 30, 0)), 0, 0.05f);
    expectNear(m::slerp(Vec3(1, 0, 0), Vec3(0, 0, 1), 0.5f), {0.7071068f, 0, 0.7071068f});
    expectNear(m::moveTowards(Vec3(0), Vec3(10, 0, 0), 4), {4, 0, 0});
    expectNear(m::projectOnPlane({1, 1, 0}, {0, 1, 0}), {1, 0, 0});
}

} // namespace
