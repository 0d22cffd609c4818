#include "ExpectVec.h"

#include "engine/core/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using engine::Vec3;
namespace m = engine::math;
using core_test::expectNear;

namespace {

// Roll (z) applies first, then pitch (x), then yaw (y). In the last row a pitch of 30 turns
// forward into (0, -0.5, 0.866), and a yaw of 45 then splits 0.866 evenly between x and z: 0.866 *
// 0.7071 = 0.6124.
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

// Different Euler triples can describe one rotation, so the loop compares rotations. Only the
// plain case (10, 20, 30) is compared angle by angle.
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
    // Angle results are not wrapped back below 360: the short way from 350 to 20 is +30, limited
    // to 15, which gives 365.
    EXPECT_FLOAT_EQ(m::moveTowardsAngle(350, 20, 15), 365);
    EXPECT_FLOAT_EQ(m::repeat(-1, 360), 359);
    // The value climbs to 2 and comes back by the remaining 1.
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
    float av = 0;
    EXPECT_NEAR(m::smoothDampAngle(350, 10, av, 0.3f, 10.0f), 370, 0.05f) << "the short way round, past 360";
}

TEST(Math, SmoothDampFollowsTheCriticallyDampedSpring) {
    // The spring x'' = -2 w x' - w^2 (x - target), w = 2 / smoothTime, from offset y0 = x0 - target
    // and velocity v0, is at y(t) = (y0 + (v0 + w y0) t) e^(-w t), v(t) = (v0 - w (v0 + w y0) t) e^(-w t).
    // Frame by frame the damping factor is approximated, so the error grows with w * dt: about
    // 0.1 % of the offset at w * dt up to 0.7, 2 % at w * dt = 1.7. None of the cases overshoots.
    struct Case {
        float smoothTime, dt, x0, v0, target, seconds;
        float tolerance; ///< Of |y0| for the position, of w |y0| + |v0| for the velocity.
    };
    const Case cases[] = {
        {0.3f, 1 / 60.0f, 0, 0, 10, 2, 0.002f},     // from rest at 60 frames a second
        {0.3f, 1 / 60.0f, 0, -20, 10, 2, 0.002f},   // starting away from the target
        {0.3f, 1 / 60.0f, 0, 10, 10, 2, 0.002f},    // starting toward it, too slowly to overshoot
        {0.5f, 1 / 30.0f, -5, 3, 10, 3, 0.002f},    // below the target, at 30 frames a second
        {0.3f, 0.1f, 0, 0, 10, 2, 0.002f},          // 10 frames a second: w * dt = 0.67
        {1.0f, 1 / 60.0f, 100, 0, -50, 5, 0.002f},  // slow and far
        {0.3f, 0.25f, 0, 0, 10, 3, 0.03f},          // 4 frames a second: w * dt = 1.7
    };
    for (const Case& c : cases) {
        const double w = 2.0 / c.smoothTime, y0 = c.x0 - c.target, v0 = c.v0;
        float        x = c.x0, v = c.v0;
        Vec3         p(c.x0, 0, -c.x0), pv(c.v0, 0, -c.v0);
        const int    frames = int(std::lround(c.seconds / c.dt));
        double       worstX = 0, worstV = 0;
        for (int i = 1; i <= frames; ++i) {
            x = m::smoothDamp(x, c.target, v, c.smoothTime, c.dt);
            p = m::smoothDamp(p, Vec3(c.target, 0, -c.target), pv, c.smoothTime, c.dt);
            const double t = i * double(c.dt), decay = std::exp(-w * t);
            const double y = (y0 + (v0 + w * y0) * t) * decay, vel = (v0 - w * (v0 + w * y0) * t) * decay;
            worstX = std::max(worstX, std::abs(x - (c.target + y)));
            worstV = std::max(worstV, std::abs(v - vel));
            ASSERT_FLOAT_EQ(p.x, x) << "each axis of a vector is damped alike";
            ASSERT_FLOAT_EQ(p.z, -x);
            ASSERT_FLOAT_EQ(p.y, 0);
        }
        const std::string which = "smoothTime " + std::to_string(c.smoothTime) + ", dt " + std::to_string(c.dt) +
                                  ", v0 " + std::to_string(c.v0);
        EXPECT_LE(worstX, c.tolerance * std::abs(y0)) << which;
        EXPECT_LE(worstV, c.tolerance * (w * std::abs(y0) + std::abs(v0))) << which;
    }
}

TEST(Math, VectorAndRotationHelpers) {
    EXPECT_FLOAT_EQ(m::angle(Vec3(1, 0, 0), Vec3(0, 0, 1)), 90);
    EXPECT_FLOAT_EQ(m::signedAngle(Vec3(0, 0, 1), Vec3(1, 0, 0), Vec3(0, 1, 0)), 90);
    EXPECT_FLOAT_EQ(m::signedAngle(Vec3(0, 0, 1), Vec3(-1, 0, 0), Vec3(0, 1, 0)), -90);
    expectNear(m::lookRotation({1, 0, 0}) * Vec3(0, 0, 1), {1, 0, 0});
    expectNear(m::lookRotation({0, 0, 1}) * Vec3(0, 1, 0), {0, 1, 0});
    expectNear(m::fromToRotation({0, 0, 1}, {0, 1, 0}) * Vec3(0, 0, 1), {0, 1, 0});
    // The turn is capped at 30 of the 90 degrees.
    EXPECT_NEAR(m::angle(m::rotateTowards(m::euler(0, 0, 0), m::euler(0, 90, 0), 30), m::euler(0, 30, 0)), 0, 0.05f);
    expectNear(m::slerp(Vec3(1, 0, 0), Vec3(0, 0, 1), 0.5f), {0.7071068f, 0, 0.7071068f});
    expectNear(m::moveTowards(Vec3(0), Vec3(10, 0, 0), 4), {4, 0, 0});
    expectNear(m::projectOnPlane({1, 1, 0}, {0, 1, 0}), {1, 0, 0});
}

} // namespace
