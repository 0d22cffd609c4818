// The view motions' spring: how it settles, that it does so at any frame rate, that very short
// and very long frames neither hang nor blow it up, and that a held force pushes for exactly its
// frames.

#include "soldier/motion/Spring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace soldier_motion_test {
namespace {

using engine::Vec3;

/// The values of a spring driven from 0 toward 1 (x only) for `seconds` at `hz` frames a second.
std::vector<float> stepResponse(float hz, float seconds) {
    soldier::Spring spring; // damping 16, stiffness 169, mass 1
    spring.UpdateEndValue(Vec3(1, 0, 0));
    std::vector<float> values;
    for (int frame = 0; frame < int(std::lround(seconds * hz)); ++frame) values.push_back(spring.Evaluate(1.0f / hz).x);
    return values;
}

TEST(Spring, DrivenFromZeroToOneItOvershootsOnceToItsPeakAndSettles) {
    const std::vector<float> values = stepResponse(60, 2);
    const auto               peak   = std::max_element(values.begin(), values.end());
    EXPECT_NEAR(*peak, 1.0662f, 1e-4f);
    EXPECT_EQ(peak - values.begin() + 1, 18) << "frames to the peak";
    EXPECT_NEAR(values.back(), 1.0f, 1e-3f);
}

TEST(Spring, ThirtySixtyAndHundredFortyFourFramesASecondAgreeAtHalfASecond) {
    const float at60 = stepResponse(60, 0.5f).back();
    for (float hz : {30.0f, 144.0f}) {
        SCOPED_TRACE(hz);
        EXPECT_NEAR(stepResponse(hz, 0.5f).back(), at60, 0.01f);
    }
}

TEST(Spring, FramesShorterThanASubStepFinishInAFewStepsAndNoneBelowAMillisecond) {
    struct Case {
        float dt;
        int   steps;
    };
    // Below a sub-step the frame is cut into steps of its length less 1 ms, the last step taking
    // the rest: two for most frames, none when that length is not positive, and never more than
    // the cap just above 1 ms, where the cut would make thousands.
    const Case cases[] = {{0.01f, 2}, {0.0016f, 3}, {0.001f, 0}, {0.0005f, 0}, {0.0010001f, soldier::Spring::kMaxSteps}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        soldier::Spring spring;
        spring.UpdateEndValue(Vec3(1, 0, 0));
        spring.Evaluate(1.0f / 60.0f);
        const Vec3  before   = spring.currentValue;
        const float speedWas = spring.currentVelocity.x;
        const Vec3  after    = spring.Evaluate(c.dt);
        EXPECT_EQ(spring.stepsTaken(), c.steps);
        if (c.steps == 0) EXPECT_EQ(after, before);
        else {
            // The steps add up to the frame: the value moves as far as the mean velocity carries it.
            const float carried = 0.5f * (speedWas + spring.currentVelocity.x) * c.dt;
            EXPECT_NEAR(after.x - before.x, carried, 0.01f * std::fabs(carried));
        }
    }
}

TEST(Spring, AFrameLongerThanTheStepCapLetsTheSpringLagInsteadOfBlowingUp) {
    soldier::Spring spring(soldier::SpringSettings{16, 169, 1, 50}); // 50 times the frame time
    spring.UpdateEndValue(Vec3(1, 0, 0));
    const Vec3 value = spring.Evaluate(0.3f); // 15 s of spring time, far beyond 64 sub-steps
    EXPECT_EQ(spring.stepsTaken(), soldier::Spring::kMaxSteps);
    EXPECT_TRUE(std::isfinite(value.x));
    EXPECT_NEAR(value.x, 1.0f, 0.1f) << "64 sub-steps, a second of spring time, bring it close to rest";
}

TEST(Spring, TheFirstEvaluationStartsFromStartAndAHeldForcePushesForItsFramesOnly) {
    soldier::Spring pushed, moved;
    pushed.start = moved.start = Vec3(0, 2, 0);
    pushed.currentValue        = Vec3(9, 9, 9); // replaced by the reset on the first evaluation
    pushed.SetHeldForce({Vec3(1, 0, 0), 3});
    moved.UpdateEndValue(Vec3(1, 0, 0));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(pushed.Evaluate(1.0f / 60.0f), moved.Evaluate(1.0f / 60.0f)) << "the force acts as a moved target";
    }
    EXPECT_EQ(pushed.heldForce.frames, 0) << "cleared after its third frame";
    EXPECT_EQ(pushed.hFrames, 0);
    moved.UpdateEndValue(Vec3(0.0f));
    EXPECT_EQ(pushed.Evaluate(1.0f / 60.0f), moved.Evaluate(1.0f / 60.0f)) << "and the target is the end value again";
}

} // namespace
} // namespace soldier_motion_test
